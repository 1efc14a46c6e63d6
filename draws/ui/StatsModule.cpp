// The entry of the statistics window's module: the program resolves this one name when the window
// first opens.
#include "draws/ui/StatsWindow.h"

extern "C" Q_DECL_EXPORT rt::Form* velokranStatisticsWindow(rt::Forms& forms,
                                                            const games::Game& game) {
    return new draws::StatsWindow(forms, game);
}
