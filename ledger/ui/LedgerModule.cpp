// The entry of the "Kuponlarım" window's module: the program resolves this one name when the
// window first opens.
#include "ledger/ui/LedgerWindow.h"

extern "C" Q_DECL_EXPORT rt::Form* velokranLedgerWindow(rt::Forms& forms) {
    return new ledger::LedgerWindow(forms);
}
