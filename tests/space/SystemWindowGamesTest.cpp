// The system window on the games other than 6 of 49: exact counts from the window's own grid of
// the game's numbers and from its fields, and the writes to the game's own list, which never
// touch VELOKRAN.LST.
#include "space/ui/SystemWindow.h"

#include "space/ui/GameFields.h"
#include "space/ui/NumberGrid.h"
#include "space/ui/SumHistogram.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "SystemWindowWaits.h"
#include "TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace testing_support;
using space_ui::NumberGrid;
using space_ui::SystemWindow;

// Throws for an unknown stem, so a misspelt name in a test fails at once instead of running on
// another game.
const games::Game& gameOf(std::string_view stem) {
    for (const games::Game& g : games::builtInGames())
        if (g.stem == stem)
            return g;
    throw std::logic_error("no such game");
}

void mark(NumberGrid* grid, std::initializer_list<int> numbers, NumberGrid::Mark m) {
    for (int n : numbers)
        grid->setMark(n, m);
}

// The main numbers are turned into bits one by one, while the second part is stored just as it is
// given.
games::Column col(std::initializer_list<int> main, std::uint64_t second = 0) {
    games::Column c;
    for (int b : main)
        c.main |= games::Mask::ball(b);
    c.second = second;
    return c;
}

class SystemWindowGamesTest : public ::testing::Test {
protected:
    // Answers to message boxes are queued here before the step that raises the box, because the
    // box is answered while that step is still running.
    ScriptedForms forms;
    core::Main main; // its 6/49 bag plays no part for another game
    const games::Game& cilgin = gameOf("VKCILGIN");

    // In 6 of 90: a bag of eight (two of them above 49) and two banko, C(8, 4) = 70 columns.
    static void bagOfTen(SystemWindow& w) {
        // The two banko are in every column, so four of these eight fill the rest. With 88 and 90
        // the numbers run past 64, more than one 64-bit word can hold.
        mark(w.mainGrid, {4, 8, 15, 16, 23, 30, 61, 90}, NumberGrid::Mark::Bag);
        mark(w.mainGrid, {7, 88}, NumberGrid::Mark::Banko);
    }
    games::ListRead list(const games::Game& g) { return games::readList(forms.files(), g); }
};

// Each case opens a window of its own, so no mark or filter of one game carries over into the
// next.
TEST_F(SystemWindowGamesTest, CountsEveryBuiltInGameExactly) {
    struct Case {
        const char* stem;
        std::function<void(SystemWindow&)> set;
        space::Rank count;
        const char* cost;
    };
    // The costs are the count times the price of a column: 70 columns at 20 TL make 1.400,00 TL,
    // and the 50,063,860 columns of 6 of 60 at 15 TL make 750.957.900,00 TL.
    const Case cases[] = {
        {"VKSUPER", [](SystemWindow&) {}, 50'063'860u, "Tutar: 750.957.900,00 TL"},
        {"VKCILGIN", bagOfTen, 70u, "Tutar: 1.400,00 TL"},
        // The second drum multiplies: C(34, 5) with one fixed ball of 14, then with three.
        {"VKSANS", [](SystemWindow& w) { w.secondGrid->setMark(5, NumberGrid::Mark::Banko); },
         278'256u, "Tutar: 2.782.560,00 TL"},
        {"VKSANS",
         [](SystemWindow& w) {
             // With three second balls each of the 278,256 main columns comes three times, 834,768
             // in all.
             mark(w.secondGrid, {1, 2, 3}, NumberGrid::Mark::Bag);
         },
         834'768u, "Tutar: 8.347.680,00 TL"},
        // Every ball of the ten among 1..40.
        {"VKONNUM", [](SystemWindow& w) { w.spnLowMin->setValue(10); }, 847'660'528u,
         "Tutar: 8.476.605.280,00 TL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const games::Game& g = gameOf(c.stem);
        SystemWindow w(main, forms, {}, g);
        forms.windows().present(&w);
        EXPECT_EQ(w.windowTitle(),
                  QStringLiteral("Sistem ve Filtreler – ") + QString::fromStdString(g.name));
        // A missing grid ends the test here, before the lines below reach through the pointer.
        ASSERT_NE(w.mainGrid, nullptr);
        EXPECT_EQ(w.mainGrid->balls(), g.main.balls);
        // The second grid is null for a game with one drum, so only the VKSANS cases may mark it.
        EXPECT_EQ(w.secondGrid != nullptr, g.hasSecondDrum());
        // Counted before the case sets its filter, so that a wrong total for the game shows apart
        // from a wrong filter.
        EXPECT_EQ(countOf(w), g.columns()) << "the whole game before any filter";
        // Room for the frame on a laptop's 1366x768, the grid of 90 numbers too.
        EXPECT_LE(w.sizeHint().width(), 1300);
        EXPECT_LE(w.sizeHint().height(), 680);
        c.set(w);
        EXPECT_EQ(countOf(w), c.count);
        EXPECT_EQ(w.lblCost->text(), c.cost);
        // The spread adds up to the count.
        space::Rank spread = 0;
        // The histogram is worked out per sum of the numbers, so its bars must add up to the same
        // total as the count in the label.
        for (const space::Rank s : w.histogram->sums())
            spread += s;
        EXPECT_EQ(spread, c.count);
    }
}

TEST_F(SystemWindowGamesTest, TheFieldsTakeEveryNumberOfTheGame) {
    // The newer draw stands first, which is why a draw count of 1 below takes in only the one with
    // 4 and 8.
    const std::vector<games::Mask> draws{
        games::maskOf(std::span<const int>{{7, 88, 4, 8, 1, 2}}),
        games::maskOf(std::span<const int>{{7, 88, 15, 16, 23, 30}})};
    SystemWindow w(main, forms, {}, cilgin, [&] { return draws; });
    forms.windows().present(&w);
    bagOfTen(w);
    EXPECT_EQ(countOf(w), 70u);
    EXPECT_EQ(w.lblSelection->text(), "Torba: 4 8 15 16 23 30 61 90    Banko: 7 88");
    EXPECT_EQ(w.lblDraws->text(), "Arşivde 2 çekiliş var.");
    EXPECT_FALSE(w.chkNotInSaved->isEnabled()) << "VELOKRAN.RND holds 6/49 columns only";

    // A step without a count is one whose field cannot be read or whose marks are refused; it must
    // show its problem text instead.
    struct Step {
        const char* what;
        std::function<void()> set;
        std::optional<space::Rank> count;
        const char* problem;
    };
    // The steps build on each other, as each starts from the fields the last one left. Excluding
    // 61 with 90 starts at the 55 columns that hold either, and 15 of those hold both, which
    // leaves 40. The two wanted pairs give 15 columns each and share the single one with 4, 8, 61
    // and 90, so 29 remain.
    const Step steps[] = {
        {"unwanted 90", [&] { w.txtUnwanted->setText("90"); }, 35, ""}, // C(7, 4)
        {"and 61", [&] { w.txtUnwanted->setText("90, 61"); }, 15, ""},  // C(6, 4)
        {"a number beyond the game", [&] { w.txtUnwanted->setText("91"); }, std::nullopt,
         "İstenmeyen sayılar okunamadı: \"91\" (bu oyunun sayıları 1-90)"},
        {"wanted 61 or 90",
         [&] {
             // The unwanted field still holds the 91 that does not read, and no count would come
             // until it is emptied.
             w.txtUnwanted->clear();
             w.txtWanted->setText("61 90");
         },
         55, ""}, // 70 - C(6, 4)
        {"not 61 with 90", [&] { w.txtUnwantedPair->setText("61-90"); }, 40, ""},
        {"two unwanted pairs", [&] { w.txtUnwantedPair->setText("61-90, 4-8"); }, std::nullopt,
         "İstenmeyen ikili tek bir ikili olmalı: \"61-90, 4-8\""},
        {"fields cleared",
         [&] {
             w.txtUnwantedPair->clear();
             w.txtWanted->clear();
         },
         70, ""},
        {"a wanted pair", [&] { w.txtWantedPairs->setText("90-61"); }, 15, ""}, // C(6, 2)
        {"or another", [&] { w.txtWantedPairs->setText("90-61, 4-8"); }, 15 + 15 - 1, ""},
        {"no wanted pair", [&] { w.txtWantedPairs->clear(); }, 70, ""},
        // The newer draw holds 7, 88, 4 and 8: the columns with both 4 and 8 go, C(6, 2).
        {"near the last draw",
         [&] {
             // Both banko are in each draw, so sharing four numbers takes just two more from the
             // bag. Of the newer draw only 4 and 8 are in the bag, as 1 and 2 are not.
             w.spnDrawCount->setValue(1);
             w.spnShared->setValue(4);
             w.chkDraws->setChecked(true);
         },
         55, ""},
        // The older one takes the 53 with two or more of 15, 16, 23 and 30, 6 of them gone with
        // 4 and 8 already.
        {"near both draws", [&] { w.spnDrawCount->setValue(2); }, 70 - (15 + 53 - 6), ""},
        {"a banko too many",
         [&] {
             // Five more banko beside 7 and 88 make seven, one more than a column of six can hold.
             mark(w.mainGrid, {1, 2, 3, 5, 6}, NumberGrid::Mark::Banko);
         },
         std::nullopt, "En çok 6 banko top seçebilirsiniz."},
    };
    for (const Step& s : steps) {
        // The count, the problem text and the write button are checked together: the button must
        // be off whenever there is no count, or a list could be written from fields that were not
        // read.
        s.set();
        EXPECT_EQ(countOf(w), s.count) << s.what;
        EXPECT_EQ(w.lblProblem->text(), s.problem) << s.what;
        EXPECT_EQ(w.cmdWriteAll->isEnabled(), s.count.has_value()) << s.what;
    }
}

TEST_F(SystemWindowGamesTest, WritesPicksAndEverythingLeftToTheGamesOwnList) {
    SystemWindow w(main, forms, {}, cilgin);
    forms.windows().present(&w);
    bagOfTen(w);
    ASSERT_EQ(countOf(w), 70u);
    std::set<std::pair<std::uint64_t, std::uint64_t>> left;
    // A column fits when it has six numbers, holds both banko and has nothing outside the ten
    // chosen.
    const auto fits = [&](const games::Column& c) {
        return c.main.count() == 6 && c.main.has(7) && c.main.has(88) &&
               (c.main &
                ~games::maskOf(std::span<const int>{{4, 7, 8, 15, 16, 23, 30, 61, 88, 90}}))
                   .empty();
    };

    // Thirty picks and forty appended ones use up all 70 columns, so any repeat would leave one of
    // them missing.
    pickThirtyThenAddForty(w, forms, "VKCILGIN.LST", [&] { return list(cilgin).columns.size(); });
    const games::ListRead all = list(cilgin);
    ASSERT_TRUE(all.ok()) << all.error;
    ASSERT_EQ(all.columns.size(), 70u);
    for (const games::Column& c : all.columns) {
        EXPECT_TRUE(fits(c));
        // Both halves of the mask go into the key, since columns can differ only in numbers above
        // 64.
        left.insert({c.main.lo, c.main.hi});
    }
    EXPECT_EQ(left.size(), 70u) << "no repeats";

    // The list now holds the whole selection, so an append has nothing to add and ends with a
    // message instead of a write.
    forms.answerOk();
    w.onAppend();
    EXPECT_EQ(forms.lastBox().text,
              "Eklenecek kolon yok: kalan kolonların hepsi VKCILGIN.LST listesinde.");

    // Everything left, in the list's order, after the replace question.
    w.txtUnwanted->setText("90");
    ASSERT_EQ(countOf(w), 35u);
    // Two boxes come up in this order: the replace question takes the Yes, the closing message the
    // OK.
    forms.answerYes();
    forms.answerOk();
    writeWith(w, [&] { w.onWriteAll(); });
    // The question is the last box but one, because the closing message came after it.
    EXPECT_EQ(forms.boxes[forms.boxes.size() - 2].text,
              "Mevcut kombinasyon listesini yenisi ile değiştirmek istiyormusunuz?");
    EXPECT_EQ(forms.lastBox().text, " 35 kolon 'VKCILGIN.LST' dosyasına kayıtlandı.");
    const games::ListRead written = list(cilgin);
    ASSERT_EQ(written.columns.size(), 35u);
    // Without 90 the bag has seven numbers left. The first column takes the lowest four, 4, 8, 15
    // and 16, and the last the highest four, 16, 23, 30 and 61, each with 7 and 88.
    EXPECT_EQ(written.columns.front(), col({4, 7, 8, 15, 16, 88}));
    EXPECT_EQ(written.columns.back(), col({7, 16, 23, 30, 61, 88}));
    // Each rank must be higher than the one before, which proves the order and rules out repeats
    // in one pass.
    for (std::size_t i = 1; i < written.columns.size(); ++i)
        EXPECT_LT(games::rankOf(written.columns[i - 1].main, 90, 6),
                  games::rankOf(written.columns[i].main, 90, 6));
    EXPECT_FALSE(forms.files().exists(core::kListFile));
    forms.expectAllAnswered();
}

// The new list has a header of its own, and the old one is backed up first.
TEST_F(SystemWindowGamesTest, AWriteCountsTheBackupAndTheNewListsHeader) {
    // An empty text from writeList means that it succeeded.
    ASSERT_EQ(games::writeList(forms.files(), cilgin, std::vector{col({1, 2, 3, 4, 5, 6})}), "");
    const auto old = readBytes(forms.dir() / "VKCILGIN.LST");
    // One column makes a file of 70 bytes, a header of 64 and 6 for the numbers. The sum below
    // rests on this.
    ASSERT_EQ(old.size(), 70u);
    SystemWindow w(main, forms, {}, cilgin);
    forms.windows().present(&w);
    bagOfTen(w);
    ASSERT_EQ(countOf(w), 70u);
    // 70 bytes backed up, 64 + 70 * 6 written: 554, more than the 550 free.
    FailingFiles smallDisk(forms.disk());
    // 550 is chosen so that leaving out either part would let the write through: 484 bytes without
    // the backup, 490 without the header. Both sizes round to 0,5 KB in the message.
    smallDisk.reportFreeSpace(550);
    forms.setFiles(smallDisk);
    forms.answerYes();
    forms.answerOk();
    w.onWriteAll();
    EXPECT_EQ(forms.lastBox().text,
              "Diskte yeterli yer yok: 0,5 KB gerekiyor, 0,5 KB boş. VKCILGIN.LST değiştirilmedi.");
    // The refusal comes before a write begins, so there is nothing to wait for.
    EXPECT_FALSE(w.writing());
    EXPECT_EQ(readBytes(forms.dir() / "VKCILGIN.LST"), old);
    // The small disk is destroyed before the window and the forms are, so the forms go back to
    // their own disk first.
    forms.setFiles(forms.disk());
    forms.expectAllAnswered();
}

TEST_F(SystemWindowGamesTest, TheListOfAGameKeepsItsLimitAndLosesItsRepeats) {
    const games::Game& sans = gameOf("VKSANS");
    // The third column repeats the first, second drum included, so the list has three records but
    // two different columns.
    const std::vector<games::Column> listed{col({1, 2, 3, 4, 5}, 1), col({1, 2, 3, 4, 6}, 2),
                                            col({1, 2, 3, 4, 5}, 1)};
    ASSERT_EQ(games::writeList(forms.files(), sans, listed), "");
    SystemWindow w(main, forms, {}, sans);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 3'895'584u);

    forms.answerOk();
    // For this game the limit is a refusal: the window shows a message and asks no question.
    w.onWriteAll();
    EXPECT_EQ(forms.lastBox().text,
              "3.895.584 kolon yazılamaz: VKSANS.LST listesi en çok 32.767 kolon tutar. "
              "Filtrelerle kolonları azaltın ya da rastgele seçin.");

    // The filter takes off columns, not records: three records remove only two from 3,895,584.
    w.chkNotInList->setChecked(true);
    EXPECT_EQ(countOf(w), 3'895'582u) << "its two different columns left out";
    forms.answerOk();
    // The total in the message counts the records as they stand, repeat included: 3,895,582 + 3 =
    // 3,895,585.
    w.onAppend(); // all of them new to the list, none taken off twice
    EXPECT_EQ(forms.lastBox().text, "3.895.582 kolon eklenemez: VKSANS.LST listesi en çok 32.767 "
                                    "kolon tutar, eklenince 3.895.585 kolon olurdu.");

    forms.answerOk();
    writeWith(w, [&] { w.onRepeats(); });
    EXPECT_EQ(forms.lastBox().text,
              " 1 tekrar eden kolon silindi; 2 kolon kaldı. Eski liste VKSANS.OLD dosyasında.");
    // The first of two equal records is the one kept, and the order of the rest does not change.
    EXPECT_EQ(list(sans).columns, (std::vector<games::Column>{listed[0], listed[1]}));
    forms.answerOk();
    w.onRepeats();
    EXPECT_EQ(forms.lastBox().text, "VKSANS.LST listesinde tekrar eden kolon yok.");

    // A list of another game under this name is named and left alone.
    ASSERT_EQ(games::writeList(forms.files(), cilgin, std::vector{col({1, 2, 3, 4, 5, 6})}), "");
    // The rename replaces the VKSANS list, so the name now belongs to one game and the content to
    // another.
    std::filesystem::rename(forms.dir() / "VKCILGIN.LST", forms.dir() / "VKSANS.LST");
    forms.answerOk();
    w.onAppend();
    // Only the end of the message is checked, the part that promises an unchanged list.
    EXPECT_TRUE(forms.lastBox().text.endsWith(" Liste değiştirilmedi."))
        << forms.lastBox().text.toStdString();
    forms.expectAllAnswered();
}

TEST_F(SystemWindowGamesTest, EachGameKeepsItsOwnColumnPrice) {
    {
        // This window is gone before the file is read, so the later ones can know the price only
        // from disk.
        SystemWindow w(main, forms, {}, cilgin);
        forms.windows().present(&w);
        EXPECT_EQ(w.spnPrice->value(), 20.0) << "the game's own price until one is set";
        w.spnPrice->setValue(25.5);
    }
    // The price is stored as plain text with a point and two decimals, whatever the comma in the
    // labels.
    EXPECT_EQ(readBytes(forms.dir() / "VKCILGIN.FYT"),
              (std::vector<unsigned char>{'2', '5', '.', '5', '0'}));
    EXPECT_FALSE(forms.files().exists("VELOKRAN.FYT"));
    SystemWindow again(main, forms, {}, cilgin);
    forms.windows().present(&again);
    bagOfTen(again);
    EXPECT_EQ(countOf(again), 70u);
    // 70 columns at 25.50 TL make 1.785,00 TL, so the saved price is used for the cost and not
    // just shown in its field.
    EXPECT_EQ(again.lblCost->text(), "Tutar: 1.785,00 TL");
    // This window is never presented, so its price must be there once it is constructed.
    SystemWindow other(main, forms, {}, gameOf("VKSUPER"));
    EXPECT_EQ(other.spnPrice->value(), 15.0);
}

TEST_F(SystemWindowGamesTest, FiltersThatDoNotFitTheGameAreOffAndSayWhy) {
    // Starts from a complete built-in game and changes only what a column of one number needs;
    // validate then confirms that the result is a usable game.
    games::Game one = gameOf("VKSUPER");
    one.name = "Tek Top 1/8";
    one.stem = "VKTEK";
    one.main = {8, 1, 1};
    one.prizes = {{1, games::kAnyExtra, "1 Bilen"}};
    ASSERT_EQ(games::validate(one), "");
    SystemWindow w(main, forms, {}, one);
    forms.windows().present(&w);
    EXPECT_EQ(countOf(w), 8u);
    // The numbers 1 to 8 share one decade and end in eight different digits, so the decade and
    // digit filters could not take away a single column.
    const std::pair<QWidget*, const char*> off[] = {
        {w.txtWantedPairs, "Bu oyunun kolonu tek sayı tutar: ikili ve ardışık sayı olmaz."},
        {w.cboRuns, "Bu oyunun kolonu tek sayı tutar: ikili ve ardışık sayı olmaz."},
        {w.spnDecade, "Bu oyunun bütün sayıları aynı onlukta."},
        {w.spnDigit, "Bu oyunda her son rakamdan en çok bir sayı var."},
        {w.chkNotInSaved, "VELOKRAN.RND yalnız Sayısal Loto 6/49 kolonlarını tutar."},
    };
    for (const auto& [widget, why] : off) {
        EXPECT_FALSE(widget->isEnabled()) << why;
        EXPECT_EQ(widget->toolTip(), why);
    }
    EXPECT_TRUE(w.spnLowMin->isEnabled());
    // Text can still be set from code in a disabled field. No column of one number holds a pair,
    // so a count that stays at 8 shows the field is ignored.
    w.txtWantedPairs->setText("1-2"); // read no more
    EXPECT_EQ(countOf(w), 8u);
}

TEST_F(SystemWindowGamesTest, TheGridIsOneStopOfTabWorkedByArrowsAndSpace) {
    SystemWindow w(main, forms, {}, cilgin);
    forms.windows().present(&w);
    NumberGrid* grid = w.mainGrid;
    grid->setFocus();
    // The rows hold ten numbers: End goes to 90, Up to 80 and Left to 79, where Space sets a bag
    // mark. Right returns to 80, where two presses of Space pass through bag to banko.
    for (const auto key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right,
                           Qt::Key_Space, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(grid, key);
    EXPECT_EQ(grid->current(), 90) << "Down stays on the last row";
    EXPECT_EQ(grid->mark(79), NumberGrid::Mark::Bag);
    EXPECT_EQ(grid->mark(80), NumberGrid::Mark::Banko);
    EXPECT_EQ(grid->button(80)->accessibleName(), "80, banko");
    EXPECT_EQ(w.lblSelection->text(), "Torba: 79    Banko: 80");
    // A third press on 80 takes the banko off again, which closes the round of none, bag, banko.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->mark(80), NumberGrid::Mark::None);
}

TEST(GameFieldsTest, ReadsNumbersAndPairsOfTheGame) {
    struct Case {
        const char* text;
        bool pairs;
        bool reads;
        const char* bad;
    };
    // An empty field reads well and means no numbers. Zero, a number above 90, a pair of one
    // number with itself and a half pair are refused.
    const Case cases[] = {
        {"", false, true, ""},       {"5, 17 33;90", false, true, ""},
        {"91", false, false, "91"},  {"0", false, false, "0"},
        {"5,x", false, false, "x"},  {"3-9, 15-90", true, true, ""},
        {"3-3", true, false, "3-3"}, {"3-", true, false, "3-"},
        {"3", true, false, "3"},     {"1-91", true, false, "1-91"},
    };
    // The text is started afresh for each case, so what is compared is the piece refused this time
    // and nothing left from the last.
    for (const Case& c : cases) {
        std::string bad;
        const bool reads = c.pairs ? space_ui::readPairs(c.text, 90, bad).has_value()
                                   : space_ui::readNumbers(c.text, 90, bad).has_value();
        EXPECT_EQ(reads, c.reads) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
    std::string bad;
    // A mask keeps no order, so 90 before 2 reads the same as 2 before 90.
    EXPECT_EQ(space_ui::readNumbers("90 2", 90, bad), games::Mask::ball(2) | games::Mask::ball(90));
    // A pair comes back with its lower number first, however it was typed.
    EXPECT_EQ(space_ui::readPairs("9-3", 90, bad), (std::vector<std::pair<int, int>>{{3, 9}}));
}

} // namespace
