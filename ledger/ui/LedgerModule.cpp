// The entry of the "Kuponlarım" window's module: the program resolves this one name when the
// window first opens. The ledger keeps the tickets of 6 of 49 whatever game the tools work on.
#include "ledger/ui/LedgerWindow.h"

namespace games {
struct Game;
} // namespace games

extern "C" Q_DECL_EXPORT rt::Form* velokranLedgerWindow(rt::Forms& forms, const games::Game&) {
    return new ledger::LedgerWindow(forms);
}
