// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/frmLoto.h"

#include "wheels/frmWheel.h"
#include "wheels/frmWheelCheck.h"

namespace main_window {

void frmLoto::buildToolsMenu() {
    // Guarantee systems: build one, or check any list's guarantees.
    connect(mnuAraclar->addAction(QStringLiteral("&Garanti Sistemi...")), &QAction::triggered, this,
            [this] {
                forms().windows().show<wheels::frmWheel>(
                    this, [&] { return new wheels::frmWheel(main_, forms()); });
            });
    connect(mnuAraclar->addAction(QStringLiteral("Sistemi &Doğrula...")), &QAction::triggered, this,
            [this] {
                forms().windows().show<wheels::frmWheelCheck>(
                    this, [&] { return new wheels::frmWheelCheck(forms()); });
            });
}

} // namespace main_window
