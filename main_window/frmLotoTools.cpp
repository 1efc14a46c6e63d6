// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/frmLoto.h"

#include "space/ui/SystemWindow.h"

namespace main_window {

void frmLoto::buildToolsMenu() {
    connect(mnuAraclar->addAction(QStringLiteral("&Sistem ve Filtreler...")), &QAction::triggered,
            this, [this] {
                forms().windows().show<space_ui::SystemWindow>(
                    this, [&] { return new space_ui::SystemWindow(main_, forms()); });
            });
}

} // namespace main_window
