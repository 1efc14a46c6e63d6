// The "Araçlar" menu: the game the tools work on, the tools that work beside the draw and the
// two lists, each in a window of its own, and the desktop's commands on the program's folder and
// the list's backup. Every window opens through the window registry, like the other menus'
// windows; a window that works on a game opens on the one chosen in "Oyun".
#include "list_tools/ui/CsvWindows.h"
#include "list_tools/ui/PrintListsWindow.h"
#include "main_window/DesktopCommands.h"
#include "main_window/GameMenu.h"
#include "main_window/WindowModules.h"
#include "main_window/frmLoto.h"

#include "draws/PastDraws.h"
#include "draws/ui/CheckWindow.h"
#include "draws/ui/DrawsWindow.h"
#include "ledger/Ledger.h"
#include "space/ui/SystemWindow.h"
#include "wheels/ui/WheelCheckWindow.h"
#include "wheels/ui/WheelWindow.h"

#include "runtime/Messages.h"

#include <QDir>
#include <QFile>

namespace main_window {

namespace {

// An item that opens the tool window W, made by make() on first use.
template <class W, class Make>
QAction* addWindowItem(frmLoto& owner, QMenu& menu, const QString& caption, Make make) {
    QAction* action = menu.addAction(caption);
    QObject::connect(action, &QAction::triggered, &owner,
                     [&owner, make] { owner.windows().show<W>(&owner, make); });
    return action;
}

// An item that opens the tool window W on the chosen game, made by make(game) on first use; the
// window closes when another game is chosen.
template <class W, class Make>
void addGameItem(frmLoto& owner, QMenu& menu, const QString& caption, Make make) {
    QObject::connect(menu.addAction(caption), &QAction::triggered, &owner, [&owner, make] {
        GameMenu& games = owner.gameMenu();
        const games::Game game = games.game();
        games.opened(owner.windows().show<W>(&owner, [&] { return make(game); }));
    });
}

// The statistics window's key in the window registry: its type lives in its module.
struct StatisticsWindow {};
// "Kuponlarım" draws with Qt Charts too, so it lives in a module of its own.
struct LedgerWindow {};
constexpr WindowModule kLedgerModule{"velokran_ledger.so", "velokranLedgerWindow"};

// An item that opens the window of a module, keyed by Key, telling the user when the module
// cannot be loaded. A window on a game closes when another game is chosen.
template <class Key>
void addModuleItem(frmLoto& owner, QMenu& menu, const QString& caption, const WindowModule& module,
                   const QString& failed, bool onGame) {
    rt::Forms& services = owner.forms();
    QObject::connect(
        menu.addAction(caption), &QAction::triggered, &owner,
        [&owner, &services, &module, failed, onGame] {
            GameMenu& games = owner.gameMenu();
            const games::Game game = onGame ? games.game() : games::defaultGame();
            rt::Form* window = owner.windows().show(typeid(Key), &owner, [&] {
                QString problem;
                const MakeWindow make = loadWindowModule(module, moduleFolders(), problem);
                if (make)
                    return make(services, game);
                services.msgBox(&owner, failed + QLatin1Char('\r') + problem, rt::Buttons::Ok,
                                rt::Icon::Exclamation, rt::kErrorTitle);
                return static_cast<rt::Form*>(nullptr);
            });
            if (onGame)
                games.opened(window);
        });
}

} // namespace

void frmLoto::buildToolsMenu() {
    QMenu& menu = *mnuAraclar;
    rt::Forms& services = forms();
    core::Main& state = main_;

    mnuOyun = menu.addMenu(QStringLiteral("&Oyun"));
    mnuOyun->setAccessibleName(mnuOyun->menuAction()->iconText());
    gameMenu_ = new GameMenu(*this, *mnuOyun);
    menu.addSeparator();

    // The draws: their archive, columns checked against them, and their statistics.
    addGameItem<draws::DrawsWindow>(
        *this, menu, QStringLiteral("&Çekiliş Sonuçları..."), [&services](const games::Game& game) {
            auto* window = new draws::DrawsWindow(services, game);
            // The tickets played for a new draw are checked as soon as it is in the archive.
            window->setAfterDrawsAdded([&services](const std::vector<draws::Draw>& added,
                                                   const std::vector<draws::DrawPrizes>& prizes) {
                const std::filesystem::path folder(
                    QFile::encodeName(services.folder()).toStdString());
                return QString::fromStdString(ledger::checkAfterDraws(
                    ledger::ledgerFile(services.files(), folder), added, prizes));
            });
            return window;
        });
    addGameItem<draws::CheckWindow>(
        *this, menu, QStringLiteral("&Kolon Kontrolü..."),
        [&services](const games::Game& game) { return new draws::CheckWindow(services, game); });
    addModuleItem<StatisticsWindow>(*this, menu, QStringLiteral("İ&statistikler..."),
                                    kStatisticsModule,
                                    QStringLiteral("İstatistikler penceresi açılamadı."), true);
    // The tickets played, checked against the draws, and what they cost and won.
    addModuleItem<LedgerWindow>(*this, menu, QStringLiteral("K&uponlarım..."), kLedgerModule,
                                QStringLiteral("Kuponlarım penceresi açılamadı."), false);
    menu.addSeparator();

    // The whole space of columns, and guarantee systems built or checked.
    addGameItem<space_ui::SystemWindow>(
        *this, menu, QStringLiteral("Sistem ve &Filtreler..."),
        [&state, &services](const games::Game& game) {
            return new space_ui::SystemWindow(
                state, services,
                [&services] { return draws::pastDraws(services.files(), space::kSayisalLoto); },
                game, [&services, game] { return draws::gamePastDraws(services.files(), game); });
        });
    addGameItem<wheels::WheelWindow>(*this, menu, QStringLiteral("&Garanti Sistemi..."),
                                     [&state, &services](const games::Game& game) {
                                         return new wheels::WheelWindow(state, services, game);
                                     });
    addGameItem<wheels::WheelCheckWindow>(*this, menu, QStringLiteral("Sistemi &Doğrula..."),
                                          [&services](const games::Game& game) {
                                              return new wheels::WheelCheckWindow(services, game);
                                          });
    menu.addSeparator();

    // The list's backup brought back, either list printed or kept as CSV, and the program's folder.
    connect(menu.addAction(QStringLiteral("&Listeyi Geri Al")), &QAction::triggered, this,
            [this] { undoList(*this); });
    addWindowItem<list_tools::PrintListsWindow>(
        *this, menu, QStringLiteral("&Yazdır..."),
        [&services] { return new list_tools::PrintListsWindow(services); });
    addWindowItem<list_tools::CsvExportWindow>(
        *this, menu, QStringLiteral("Dışa &Aktar..."),
        [&services] { return new list_tools::CsvExportWindow(services); });
    addWindowItem<list_tools::CsvImportWindow>(
        *this, menu, QStringLiteral("&İçe Aktar..."),
        [&services] { return new list_tools::CsvImportWindow(services); });
    QAction* folder = menu.addAction(QStringLiteral("&Veri Klasörünü Aç"));
    folder->setToolTip(QDir::toNativeSeparators(services.folder())); // the item names the folder
    menu.setToolTipsVisible(true);
    connect(folder, &QAction::triggered, this, [this] { openDataFolder(*this); });
}

} // namespace main_window
