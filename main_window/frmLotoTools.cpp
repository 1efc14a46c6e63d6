// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/frmLoto.h"

#include "draws/frmCheck.h"
#include "draws/frmDraws.h"
#include "draws/frmStats.h"
#include "space/ui/SystemWindow.h"
#include "wheels/frmWheel.h"
#include "wheels/frmWheelCheck.h"

namespace main_window {

void frmLoto::buildToolsMenu() {
    connect(mnuAraclar->addAction(QStringLiteral("&Çekiliş Sonuçları...")), &QAction::triggered,
            this, [this] {
                forms().windows().show<draws::frmDraws>(
                    this, [&] { return new draws::frmDraws(forms()); });
            });
    connect(mnuAraclar->addAction(QStringLiteral("&Kolon Kontrolü...")), &QAction::triggered, this,
            [this] {
                forms().windows().show<draws::frmCheck>(
                    this, [&] { return new draws::frmCheck(forms()); });
            });
    connect(mnuAraclar->addAction(QStringLiteral("İ&statistikler...")), &QAction::triggered, this,
            [this] {
                forms().windows().show<draws::frmStats>(
                    this, [&] { return new draws::frmStats(forms()); });
            });
    connect(mnuAraclar->addAction(QStringLiteral("Sistem ve &Filtreler...")), &QAction::triggered,
            this, [this] {
                forms().windows().show<space_ui::SystemWindow>(
                    this, [&] { return new space_ui::SystemWindow(main_, forms()); });
            });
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
