// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/DesktopCommands.h"
#include "main_window/frmLoto.h"
#include "main_window/frmPrintLists.h"

namespace main_window {

void frmLoto::buildToolsMenu() {
    // The program's folder and the list's backup.
    connect(mnuAraclar->addAction(QStringLiteral("Veri Klasörünü Aç")), &QAction::triggered, this,
            [this] { openDataFolder(*this); });
    connect(mnuAraclar->addAction(QStringLiteral("Listeyi Geri Al")), &QAction::triggered, this,
            [this] { undoList(*this); });
    connect(mnuAraclar->addAction(QStringLiteral("Yazdır...")), &QAction::triggered, this, [this] {
        forms().windows().show<frmPrintLists>(this, [&] { return new frmPrintLists(forms()); });
    });
}

} // namespace main_window
