// The "Oyun" submenu: the games offered, the choice kept for the next start, the former game's
// windows closed (asking first while a tool works), a damaged VELOKRAN.OYN told once and left as
// it is, and every game's work files removed at the start.
#include "main_window/GameMenu.h"
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "draws/ui/CheckWindow.h"
#include "draws/ui/DrawsWindow.h"
#include "games/ui/GameFiles.h"
#include "runtime/ToolWindow.h"
#include "runtime/Work.h"
#include "space/ui/SystemWindow.h"
#include "wheels/ui/WheelCheckWindow.h"
#include "wheels/ui/WheelWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <thread>

namespace {

using main_window::frmLoto;
using testing_support::MainWindowTest;
using testing_support::readBytes;
using testing_support::writeBytes;

// One game of the user's own. In these tests the ad value comes back as the game's name and the
// kok value as its stem. The text must end with a newline and keep the game last, because the
// damaged-file test appends one more line to it.
const std::string kOwnGames = "VELOKRAN OYUNLAR 1\n"
                              "\n[oyun]\nad=Loto 6/45\nkok=VKL645\nana=45 6 6\n"
                              "ikramiye=6;-;6 Bilen\nikramiye=5;-;5 Bilen\ngunler=3 6\nfiyat=750\n";

void writeText(const std::filesystem::path& path, const std::string& text) {
    writeBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::string readText(const std::filesystem::path& path) {
    const auto bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Reaches the menus through their actions, as a user would, on top of the fixture's scripted
// desktop and temporary folder. The item helpers read the submenu afresh on each call, so an
// action is looked up again after every choice instead of being kept.
class GameMenuTest : public MainWindowTest {
protected:
    // The submenu's game items, their captions and which one is checked.
    static std::vector<QAction*> gameItems(frmLoto& w) {
        // No menu is popped up in a test, so the signal Qt sends before showing one is sent by
        // hand. Whatever the submenu brings up to date on opening is then done before its actions
        // are read.
        emit w.mnuOyun->aboutToShow();
        std::vector<QAction*> out;
        for (QAction* a : w.mnuOyun->actions()) {
            // The games stand before the first separator. The commands for making, changing and
            // deleting a game must stay behind it, or they would be counted as games here.
            if (a->isSeparator())
                break;
            out.push_back(a);
        }
        return out;
    }
    // The name must be a caption on offer, letter for letter: a miss is recorded as a failure and
    // gives null, and the tests trigger the result at once.
    static QAction* gameItem(frmLoto& w, const QString& name) {
        for (QAction* a : gameItems(w))
            if (a->text() == name)
                return a;
        ADD_FAILURE() << "no game " << name.toStdString();
        return nullptr;
    }
    // Gives an empty string when no game is checked, which equals none of the expected names.
    static QString checked(frmLoto& w) {
        for (QAction* a : gameItems(w))
            if (a->isChecked())
                return a->text();
        return {};
    }
    // The pointer leads into the open window, so it must be asked for again after anything that
    // may close that window.
    template <class W> const games::Game* gameOf() {
        const W* window = forms.windows().find<W>();
        return window ? &window->game() : nullptr;
    }
    // Captions are compared without their '&' marks, so moving a shortcut letter does not break a
    // test. The text is copied first because remove() changes the string it is called on.
    static QAction* toolItem(frmLoto& w, const QString& caption) {
        for (QAction* a : w.mnuAraclar->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == caption)
                return a;
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
};

TEST_F(GameMenuTest, TheChosenGameIsKeptForTheNextStart) {
    writeText(path("VELOKRAN.OYN"), kOwnGames);
    {
        // This window lives only inside the block. It is gone before the file is read back and
        // before a second window is built on the same folder, which plays the next start.
        frmLoto w(main, forms);
        // "Oyun" opens the menu, and lists the built-in games first, 6 of 49 chosen.
        ASSERT_EQ(w.mnuAraclar->actions().front(), w.mnuOyun->menuAction());
        EXPECT_EQ(w.mnuOyun->title(), QStringLiteral("&Oyun"));
        QStringList names;
        for (QAction* a : gameItems(w))
            names << a->text();
        EXPECT_EQ(names,
                  QStringList({"Sayısal Loto 6/49", "Süper Loto 6/60", "Çılgın Sayısal Loto 6/90",
                               "Şans Topu 5/34 + 1/14", "On Numara 10/80", "Loto 6/45"}));
        // The file has no secili line yet, so the choice falls on the first built-in game.
        EXPECT_EQ(checked(w), QStringLiteral("Sayısal Loto 6/49"));
        EXPECT_FALSE(w.gameMenu().mnuEditGame->isEnabled()) << "a built-in game is not the user's";

        gameItem(w, QStringLiteral("Şans Topu 5/34 + 1/14"))->trigger();
        EXPECT_EQ(w.gameMenu().game().name, "Şans Topu 5/34 + 1/14");
        EXPECT_EQ(checked(w), QStringLiteral("Şans Topu 5/34 + 1/14"));
        gameItem(w, QStringLiteral("Loto 6/45"))->trigger();
        EXPECT_TRUE(w.gameMenu().mnuEditGame->isEnabled());
        EXPECT_TRUE(w.gameMenu().mnuDeleteGame->isEnabled());
    }
    // The newline in the searched text pins the end of the value, so a longer name would not
    // match. The kok line shows that saving the choice kept the user's own game in the file.
    EXPECT_NE(readText(path("VELOKRAN.OYN")).find("secili=Loto 6/45\n"), std::string::npos);
    EXPECT_NE(readText(path("VELOKRAN.OYN")).find("kok=VKL645\n"), std::string::npos);
    frmLoto again(main, forms);
    EXPECT_EQ(checked(again), QStringLiteral("Loto 6/45"));
    EXPECT_EQ(again.gameMenu().game().stem, "VKL645");
    EXPECT_TRUE(forms.boxes.empty());
}

// Each window that works on a game opens on the one chosen, and closes when another is chosen.
TEST_F(GameMenuTest, TheToolWindowsOpenOnTheChosenGame) {
    frmLoto w(main, forms);
    forms.windows().present(&w);
    toolItem(w, QStringLiteral("Kolon Kontrolü..."))->trigger();
    // A QPointer turns null when its window is destroyed, so it can still be asked after the
    // window is gone, where a plain pointer would dangle.
    QPointer<draws::CheckWindow> check = forms.windows().find<draws::CheckWindow>();
    ASSERT_NE(check, nullptr);
    // Choosing the game already chosen changes nothing.
    gameItem(w, QStringLiteral("Sayısal Loto 6/49"))->trigger();
    // Getting the very same window back shows it was left open, not closed and opened anew.
    EXPECT_EQ(forms.windows().find<draws::CheckWindow>(), check);

    gameItem(w, QStringLiteral("Çılgın Sayısal Loto 6/90"))->trigger();
    EXPECT_EQ(forms.windows().find<draws::CheckWindow>(), nullptr);
    // A closed window is no longer found at once, but its object goes only with a DeferredDelete
    // event. No event loop runs here, so those events are delivered by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(check.isNull());
    // The game each window works on, null while it is not open.
    const std::pair<const char*, std::function<const games::Game*()>> windows[] = {
        {"Çekiliş Sonuçları...", [&] { return gameOf<draws::DrawsWindow>(); }},
        {"Kolon Kontrolü...", [&] { return gameOf<draws::CheckWindow>(); }},
        {"Sistem ve Filtreler...", [&] { return gameOf<space_ui::SystemWindow>(); }},
        {"Garanti Sistemi...", [&] { return gameOf<wheels::WheelWindow>(); }},
        {"Sistemi Doğrula...", [&] { return gameOf<wheels::WheelCheckWindow>(); }},
    };
    // The test closes nothing between the steps. Each function looks its window up when called, so
    // the same table serves again below to show that all five are gone.
    for (const auto& [caption, game] : windows) {
        toolItem(w, QString::fromUtf8(caption))->trigger();
        ASSERT_NE(game(), nullptr) << caption;
        EXPECT_EQ(game()->name, "Çılgın Sayısal Loto 6/90") << caption;
    }
    EXPECT_EQ(forms.windows().find<wheels::WheelCheckWindow>()->windowTitle(),
              QStringLiteral("Sistemi Doğrula – Çılgın Sayısal Loto 6/90"));
    EXPECT_TRUE(forms.boxes.empty());

    // They all close for the next game, and open on it.
    gameItem(w, QStringLiteral("On Numara 10/80"))->trigger();
    for (const auto& [caption, game] : windows)
        EXPECT_EQ(game(), nullptr) << caption;
    toolItem(w, QStringLiteral("Garanti Sistemi..."))->trigger();
    ASSERT_NE(gameOf<wheels::WheelWindow>(), nullptr);
    EXPECT_EQ(gameOf<wheels::WheelWindow>()->stem, "VKONNUM");
}

// A window whose long work runs until it is asked to stop.
class BusyWindow : public rt::ToolWindow {
public:
    // Returns only once the work is really running, so a test can choose a game right afterwards
    // without racing the start of the thread.
    explicit BusyWindow(rt::Forms& forms) : rt::ToolWindow(forms), work(new rt::Work(forms, this)) {
        // Started in the body and not in the initialiser list: running is declared after work, and
        // its default false must be in place before the worker sets it to true.
        work->start<int>(
            {},
            [this](std::stop_token stop, const rt::Work::Progress<double>&) {
                running = true;
                // The work has no other end than a stop request, so whoever closes the window has
                // to ask for the stop before waiting for the thread.
                while (!stop.stop_requested())
                    std::this_thread::yield();
                return 0;
            },
            [](rt::WorkResult<int>) {});
        while (!running)
            std::this_thread::yield();
    }
    rt::Work* work;
    // Written by the worker and read by the constructing thread, hence atomic.
    std::atomic<bool> running = false;
};

// Uses ThreadedForms so that the work truly runs beside the test. It is therefore not built on
// GameMenuTest, and it finds its menu item itself.
TEST(GameMenuWork, AGameChosenWhileAToolWorksAsksFirst) {
    testing_support::ThreadedForms forms;
    core::Main main;
    frmLoto w(main, forms);
    forms.windows().present(&w);
    auto* busy = new BusyWindow(forms);
    // Without this a close would only hide the window, and the pointer below would never turn
    // null.
    busy->setAttribute(Qt::WA_DeleteOnClose);
    busy->show();
    QPointer<BusyWindow> alive = busy;
    // The test made this window itself instead of using a menu item, so the game menu has to be
    // told of it.
    w.gameMenu().opened(busy);
    ASSERT_TRUE(forms.workRunning());
    QAction* super = nullptr;
    emit w.mnuOyun->aboutToShow();
    for (QAction* a : w.mnuOyun->actions())
        if (a->text() == QStringLiteral("Süper Loto 6/60"))
            super = a;
    ASSERT_NE(super, nullptr);

    // The question is asked inside trigger(), so its answer has to be lined up beforehand.
    forms.answerNo();
    super->trigger();
    ASSERT_EQ(forms.boxes.size(), 1u);
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("oyunu değiştirmek")));
    EXPECT_EQ(w.gameMenu().game().name, "Sayısal Loto 6/49");
    // Qt flips a checkable action before it reports the trigger, so after a "No" the mark has to
    // be put back on the former game.
    EXPECT_FALSE(super->isChecked()) << "the former game stays checked";
    EXPECT_TRUE(busy->isVisible());

    forms.answerYes();
    super->trigger();
    EXPECT_EQ(w.gameMenu().game().name, "Süper Loto 6/60");
    EXPECT_FALSE(busy->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(forms.workRunning());
    forms.expectAllAnswered();
}

// A file that cannot be read is told once, when a game is first needed, and never written over:
// the built-in games are offered and a choice lasts until the end.
TEST_F(GameMenuTest, ADamagedGamesFileIsToldOnceAndLeftAsItIs) {
    // A single bad line after a valid game is enough to refuse the whole file.
    const std::string damaged = kOwnGames + "ikramiye=9;-;9 Bilen\n";
    writeText(path("VELOKRAN.OYN"), damaged);
    frmLoto w(main, forms);
    // Five are the built-in games alone: Loto 6/45, sound in itself, is not offered either.
    EXPECT_EQ(gameItems(w).size(), 5u);
    EXPECT_TRUE(forms.boxes.empty()) << "opening the menu tells nothing yet";

    forms.answerOk();
    gameItem(w, QStringLiteral("Süper Loto 6/60"))->trigger();
    ASSERT_EQ(forms.boxes.size(), 1u);
    EXPECT_TRUE(forms.lastBox().text.startsWith(QStringLiteral("'VELOKRAN.OYN' okunamadı (satır ")))
        << forms.lastBox().text.toStdString();
    EXPECT_EQ(forms.lastBox().title, rt::kWarningTitle);
    EXPECT_EQ(w.gameMenu().game().name, "Süper Loto 6/60");

    forms.answerOk();
    w.gameMenu().mnuNewGame->trigger();
    // The second box is the refusal to save a new game. The reading error is not told again.
    ASSERT_EQ(forms.boxes.size(), 2u);
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("yeni oyun kaydedilemez")));
    EXPECT_EQ(readText(path("VELOKRAN.OYN")), damaged);
    EXPECT_FALSE(exists("VELOKRAN.OYY"));
    forms.expectAllAnswered();
}

// What a killed copy left of any game's files goes at the next start; the games' own files stay.
TEST_F(GameMenuTest, TheStartRemovesEveryGamesWorkFiles) {
    // The games file has to be there first: it is what makes VKL645 the stem of a known game.
    writeText(path("VELOKRAN.OYN"), kOwnGames);
    const std::set<std::string> work = {"VKSUPER.TMP",  "VKONNUM.CKW",        "VKL645.TMP",
                                        "VKL645.CKW",   ".VKSANS.LST.part",   ".VKL645.FYT.part",
                                        "VELOKRAN.OYW", ".VELOKRAN.OYN.part", "VELOKRAN.TMP"};
    // VKOTHER.TMP ends like the removed VKSUPER.TMP but carries no game's stem, so it stays: the
    // ending alone does not condemn a file.
    const std::set<std::string> kept = {"VELOKRAN.OYN", "VELOKRAN.OYY", "VKSUPER.LST",
                                        "VKCILGIN.CKL", "VKL645.OLD",   "VKOTHER.TMP"};
    for (const std::string& name : work)
        writeText(path(name), "x");
    // VELOKRAN.OYN already holds the games, and an "x" would wipe them out before they are read.
    for (const std::string& name : kept)
        if (name != "VELOKRAN.OYN")
            writeText(path(name), "x");

    EXPECT_EQ(core::removeStaleWorkFiles(forms.disk(), games_ui::gameFilesIn(forms.disk())),
              static_cast<int>(work.size()));
    std::set<std::string> left;
    // Comparing the whole folder catches a work file left behind as well as a file removed by
    // mistake. Names starting with a dot are listed too.
    for (const auto& entry : std::filesystem::directory_iterator(forms.dir()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, kept);
}

} // namespace
