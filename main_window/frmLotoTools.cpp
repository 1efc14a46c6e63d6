// The "Araçlar" menu: the tools that work beside the draw and the two lists, each in a window
// of its own. Every item opens its window through the window registry, like the other menus.
#include "main_window/frmLoto.h"

#include "draws/frmCheck.h"
#include "draws/frmDraws.h"
#include "draws/frmStats.h"
#include "space/ui/SystemWindow.h"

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
}

} // namespace main_window
