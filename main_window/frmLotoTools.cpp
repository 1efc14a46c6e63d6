// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/DesktopCommands.h"
#include "main_window/frmLoto.h"
#include "main_window/frmPrintLists.h"

#include <QDir>

namespace main_window {

void frmLoto::buildToolsMenu() {
    // The program's folder, the list's backup and printing either list.
    QAction* folder = mnuAraclar->addAction(QStringLiteral("Veri Klasörünü Aç"));
    folder->setToolTip(QDir::toNativeSeparators(forms().folder())); // the item names the folder
    mnuAraclar->setToolTipsVisible(true);
    connect(folder, &QAction::triggered, this, [this] { openDataFolder(*this); });
    connect(mnuAraclar->addAction(QStringLiteral("Listeyi Geri Al")), &QAction::triggered, this,
            [this] { undoList(*this); });
    connect(mnuAraclar->addAction(QStringLiteral("Yazdır...")), &QAction::triggered, this, [this] {
        forms().windows().show<frmPrintLists>(this, [&] { return new frmPrintLists(forms()); });
    });
}

} // namespace main_window
