// "Yeni Oyun": a game the user defines is saved only when it can be played among the others;
// every refusal says why in Turkish and leaves VELOKRAN.OYN as it was.
#include "games/ui/GameDialog.h"
#include "main_window/GameMenu.h"
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "Mnemonics.h"
#include "games/GameBook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using games_ui::GameDialog;
using testing_support::MainWindowTest;

// Loto 6/45 with two classes, played on Wednesdays and Saturdays for 7,50 TL.
void fillLoto645(GameDialog& d) {
    // The valid starting point: each refusal case changes one thing in it, so the reason given can
    // only come from that change.
    d.txtName->setText(QStringLiteral("Loto 6/45"));
    d.txtStem->setText(QStringLiteral("VKL645"));
    d.spnBalls->setValue(45);
    d.spnPicks->setValue(6);
    d.spnDrawn->setValue(6);
    d.cboExtra->setCurrentIndex(0);
    // The rows must exist before they are filled, because a table widget takes no item outside its
    // rows.
    d.tblPrizes->setRowCount(2);
    // The middle column is the count from the second drum. A dash and a blank cell mean the same
    // and are both saved as kAnyExtra.
    const char* rows[2][3] = {{"6", "-", "6 Bilen"}, {"5", "", "5 Bilen"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            d.tblPrizes->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rows[r][c])));
    // The boxes count days from 0 and the saved game from 1, so boxes 2 and 5 become days 3 and 6.
    for (std::size_t day = 0; day < 7; ++day)
        d.chkDay[day]->setChecked(day == 2 || day == 5);
    d.txtPrice->setText(QStringLiteral("7,50"));
}

class GameDialogTest : public MainWindowTest {};

TEST_F(GameDialogTest, AGameThatCannotBePlayedIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(GameDialog&)> change;
        const char* told;
    };
    // Cases worth noting: with six balls drawn, no column can match 7, and a stem typed as
    // "vksans" is compared in capitals, so it still meets the built-in VKSANS.
    const Case cases[] = {
        {"more picks than balls", [](GameDialog& d) { d.spnPicks->setValue(50); },
         "bir kolondaki top sayısı (50) 1 ile top sayısı (45) arasında olmalı"},
        {"a built-in game's name",
         [](GameDialog& d) { d.txtName->setText(QStringLiteral("Süper Loto 6/60")); },
         "'Süper Loto 6/60' adında bir oyun zaten var."},
        {"a built-in game's stem",
         [](GameDialog& d) { d.txtStem->setText(QStringLiteral("vksans")); },
         "'VKSANS' dosya adı kökünü 'Şans Topu 5/34 + 1/14' oyunu kullanıyor."},
        {"a class no column can win",
         [](GameDialog& d) { d.tblPrizes->item(1, 0)->setText(QStringLiteral("7")); },
         "'5 Bilen' ikramiyesi bu oyunda olamaz"},
        {"a second-drum class without a second drum",
         [](GameDialog& d) { d.tblPrizes->item(1, 1)->setText(QStringLiteral("1")); },
         "'5 Bilen' ikramiyesi bu oyunda olamaz"},
        {"a class that is no number",
         [](GameDialog& d) { d.tblPrizes->item(0, 0)->setText(QStringLiteral("altı")); },
         "İkramiye tablosunun 1. satırında ana bilen sayısı bir sayı olmalı."},
        {"no class at all", [](GameDialog& d) { d.tblPrizes->setRowCount(0); },
         "Oyunun en az bir ikramiye sınıfı olmalı."},
        {"a price that is no amount",
         [](GameDialog& d) { d.txtPrice->setText(QStringLiteral("on lira")); },
         "Kolon fiyatı 'on lira' okunamadı"},
        {"a stem that is no file name",
         [](GameDialog& d) { d.txtStem->setText(QStringLiteral("9LOTO")); },
         "Dosya adı kökü '9LOTO' olamaz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool saved = false;
        // A new dialog for each case keeps one change from reaching the next. The callback takes
        // the place of the real saving and only notes that it was called.
        GameDialog d(forms, {}, {}, [&](const games::Game&) {
            saved = true;
            return std::string();
        });
        fillLoto645(d);
        c.change(d);
        forms.answerOk();
        // Counted first so that exactly one box is allowed: a refusal gives a single reason and
        // not a series of them.
        const std::size_t before = forms.boxes.size();
        d.onSave();
        ASSERT_EQ(forms.boxes.size(), before + 1);
        EXPECT_TRUE(forms.lastBox().text.contains(QString::fromUtf8(c.told)))
            << forms.lastBox().text.toStdString();
        EXPECT_EQ(forms.lastBox().title, rt::kErrorTitle);
        EXPECT_FALSE(saved);
        // The dialog stays open after a refusal, so what was typed can be corrected.
        EXPECT_FALSE(d.unloaded());
        EXPECT_FALSE(exists("VELOKRAN.OYN"));
    }
}

// Through the menu: the game is saved, offered and chosen; changed, it keeps its name's place.
TEST_F(GameDialogTest, ANewGameIsSavedOfferedAndChosen) {
    main_window::frmLoto w(main, forms);
    forms.windows().present(&w);
    w.gameMenu().mnuNewGame->trigger();
    auto* d = forms.windows().find<GameDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Yeni Oyun"));
    // Two controls sharing a letter mark would make its Alt key ambiguous, so both the dialog and
    // the main window are checked.
    EXPECT_THAT(testing_support::repeatedMnemonics(d), ::testing::IsEmpty());
    EXPECT_THAT(testing_support::repeatedMnemonics(&w), ::testing::IsEmpty());
    // The stem follows the name until one is typed.
    d->txtName->setText(QStringLiteral("Şanslı Çarşamba"));
    // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand.
    // The proposal is VK and the first word in plain capitals, eight characters in all.
    emit d->txtName->textEdited(d->txtName->text());
    EXPECT_EQ(d->txtStem->text(), QStringLiteral("VKSANSLI"));
    fillLoto645(*d);
    // The dot groups thousands and the comma starts the kuruş, so this amount is saved as 123450.
    d->txtPrice->setText(QStringLiteral("1.234,50"));
    d->onSave();
    EXPECT_TRUE(d->unloaded());
    EXPECT_TRUE(forms.boxes.empty());

    // Read back from the disk, so the checks cover what was written and not what the dialog holds.
    const games::GameBookRead read = games::loadGames(forms.disk());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.book.own.size(), 1u);
    const games::Game& g = read.book.own[0];
    EXPECT_EQ(read.book.chosen, "Loto 6/45");
    EXPECT_EQ(g.stem, "VKL645");
    EXPECT_EQ(g.main, (games::Drum{45, 6, 6}));
    EXPECT_EQ(g.prizes, (std::vector<games::PrizeClass>{{6, games::kAnyExtra, "6 Bilen"},
                                                        {5, games::kAnyExtra, "5 Bilen"}}));
    EXPECT_EQ(g.drawDays, (std::vector<int>{3, 6}));
    EXPECT_EQ(g.priceKurus, 123450);
    // Saving also makes the new game the menu's current one, with no further choice by the user.
    EXPECT_EQ(w.gameMenu().game(), g);

    // Changed, the game keeps its stem, so its files stay its own.
    w.gameMenu().mnuEditGame->trigger();
    // The pointer is fetched again because the first dialog was unloaded by its save.
    d = forms.windows().find<GameDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Oyunu Düzenle – Loto 6/45"));
    EXPECT_TRUE(d->txtStem->isReadOnly());
    EXPECT_EQ(d->txtPrice->text(), QStringLiteral("1.234,50"));
    // A new name must also replace the old one as the chosen game, or the file would name a game
    // that no longer exists.
    d->txtName->setText(QStringLiteral("Loto 6/45 Şans Topu"));
    // Index 1 adds a second drum. Only its balls and picks are set here, and the saved drum {10,
    // 1, 1} shows that one ball is drawn from it.
    d->cboExtra->setCurrentIndex(1);
    d->spnSecondBalls->setValue(10);
    d->spnSecondPicks->setValue(1);
    // The first class now asks for one ball of the second drum in place of the dash, so its extra
    // becomes 1.
    d->tblPrizes->item(0, 1)->setText(QStringLiteral("1"));
    d->onSave();
    EXPECT_TRUE(forms.boxes.empty());
    const games::Game changed = w.gameMenu().game();
    EXPECT_EQ(changed.name, "Loto 6/45 Şans Topu");
    EXPECT_EQ(changed.stem, "VKL645");
    EXPECT_EQ(changed.second, (games::Drum{10, 1, 1}));
    EXPECT_EQ(changed.prizes[0].extra, 1);
    EXPECT_EQ(games::loadGames(forms.disk()).book.chosen, "Loto 6/45 Şans Topu");

    // Deleted after the question, the default game is chosen again.
    forms.answerYes();
    w.gameMenu().mnuDeleteGame->trigger();
    EXPECT_TRUE(
        forms.lastBox().text.contains(QStringLiteral("Dosyaları (VKL645.*) klasörde kalır.")));
    EXPECT_EQ(w.gameMenu().game(), games::defaultGame());
    EXPECT_TRUE(games::loadGames(forms.disk()).book.own.empty());
    forms.expectAllAnswered();
}

// The menu goes on while the dialog is open: a change saved afterwards keeps what was chosen and
// deleted meanwhile.
TEST_F(GameDialogTest, AChangeSavedLaterKeepsTheChoiceMadeMeanwhile) {
    // Two games, with the first one chosen. Prices stand in the file as kuruş, so fiyat=750 is
    // 7,50 TL, and ana gives the balls, picks and drawn count of the main drum.
    const std::string text =
        "VELOKRAN OYUNLAR 1\nsecili=Loto 6/45\n"
        "\n[oyun]\nad=Loto 6/45\nkok=VKL645\nana=45 6 6\nikramiye=6;-;6 Bilen\n"
        "gunler=3\nfiyat=750\n"
        "\n[oyun]\nad=Loto 5/50\nkok=VKL550\nana=50 5 5\nikramiye=5;-;5 Bilen\n"
        "gunler=5\nfiyat=500\n";
    testing_support::writeBytes(path("VELOKRAN.OYN"),
                                std::vector<unsigned char>(text.begin(), text.end()));
    main_window::frmLoto w(main, forms);
    forms.windows().present(&w);
    main_window::GameMenu& menu = w.gameMenu();
    // Emitted by hand because no menu is really opened here.
    emit w.mnuOyun->aboutToShow();
    menu.mnuEditGame->trigger();
    auto* d = forms.windows().find<GameDialog>();
    ASSERT_NE(d, nullptr);
    // The choice moves to the second game while the dialog still edits the first, so deleteGame
    // below removes Loto 5/50.
    ASSERT_TRUE(menu.choose("Loto 5/50"));
    forms.answerYes();
    menu.deleteGame();
    ASSERT_EQ(forms.boxes.size(), 1u) << "the question whether to delete";
    // An amount without a comma is whole lira: 8 is saved as 800.
    d->txtPrice->setText(QStringLiteral("8"));
    d->onSave();

    // The save has to put its one game into the book as it stands now. Writing back the book from
    // when the dialog opened would restore Loto 5/50 and choose Loto 6/45 again.
    const games::GameBookRead read = games::loadGames(forms.disk());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.book.chosen, "");
    ASSERT_EQ(read.book.own.size(), 1u) << "Loto 5/50 stays deleted";
    EXPECT_EQ(read.book.own[0].name, "Loto 6/45");
    EXPECT_EQ(read.book.own[0].priceKurus, 800);
    EXPECT_EQ(menu.game(), games::defaultGame());
}

TEST(GameStem, TheStemIsProposedFromTheName) {
    struct Case {
        const char* name;
        const char* stem;
    };
    // A stem is VK and the name's letters and digits in plain capitals, cut to eight characters:
    // "Loto 6/45" gives LOTO645 and so VKLOTO64. A stem already taken gets a number from 2 up, as
    // in VKSUPER2, and a name with no usable character falls back to VKOYUN.
    const Case cases[] = {
        {"Loto 6/45", "VKLOTO64"},
        {"Şans Çarkı", "VKSANSCA"},
        {"ığüöİ", "VKIGUOI"},
        {"Süper", "VKSUPER2"},
        {"", "VKOYUN"},
        {"!?", "VKOYUN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(games_ui::proposeStem(c.name, games::builtInGames()), c.stem) << c.name;
    // With VKLOTO64 taken, the number replaces the last character to keep the length at eight.
    // VKLOTO62 is taken as well, so the next try, VKLOTO63, is the answer.
    std::vector<games::Game> taken = games::builtInGames();
    for (const char* stem : {"VKLOTO64", "VKLOTO62"}) {
        // A copy of the default game serves as filler; only its stem matters to the proposal.
        taken.push_back(games::defaultGame());
        taken.back().stem = stem;
    }
    EXPECT_EQ(games_ui::proposeStem("Loto 6/45", taken), "VKLOTO63");
}

} // namespace
