/*
 * Drives the frmRnd window and GenerateColumn with scripted message boxes, files and random
 * values. A test writes a list if it needs one, presents the window, picks Option1 for a new list
 * or Option2 to append, sets the count in Text1 and calls Command1_Click. Answers are queued
 * before the action that opens the boxes, in the order the boxes appear. The checks then look at
 * the list and its backup, the last box, the titles and whether the window closed. Many expected
 * numbers follow from one limit: 32767 columns, counting those already in the list when appending.
 */
#include "combination_list/ColumnGenerator.h"
#include "combination_list/frmRnd.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TitleRecorder.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace testing_support;
using combination_list::frmRnd;

class GeneratorTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    // Carries the bag and banko selections into the window. Most tests set neither and generate
    // from the default selection.
    core::Main main;

    void writeList(int count) {
        writeColumns(forms.files(), core::kListFile, numberedColumns(count));
    }
    std::vector<core::ColumnRecord> list() { return readColumns(forms.files(), core::kListFile); }

    // Every record: the given mark sequence, six distinct ascending balls 1..49.
    void expectWellFormed(const std::vector<core::ColumnRecord>& records, std::int32_t firstMark) {
        // Marks must run on without a gap: with firstMark 101, the fifth record has mark 105. An
        // empty list would pass here, so the callers check the size first.
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].Mark, firstMark + static_cast<std::int32_t>(i));
            ASSERT_TRUE(core::hasValidBalls(records[i]));
            // Balls sit at 1 to 6, so k stops at 5 to compare the last pair. A strictly rising
            // order also rules out repeats.
            for (int k = 1; k < 6; ++k)
                ASSERT_LT(records[i].Balls[k], records[i].Balls[k + 1]) << "record " << i + 1;
        }
    }
};

TEST_F(GeneratorTest, ANewListWithoutAListWritesMarkedSortedColumnsAndCloses) {
    frmRnd w(main, forms);
    forms.windows().present(&w);
    // Without a list there is nothing to append to, so only a new list can be chosen and the whole
    // limit is offered.
    EXPECT_FALSE(w.Option2->isEnabled());
    EXPECT_EQ(w.Text1->text(), "32767");
    w.Text1->clear();
    QTest::keyClicks(w.Text1, "123456");
    EXPECT_EQ(w.Text1->text(), "12345"); // five typed characters at most
    // Attached after the window is shown, so the first title caught is that of the first column.
    TitleRecorder titles(&w);
    w.Text1->setText("500");
    forms.answerOk();
    w.Command1_Click();
    const auto records = list();
    ASSERT_EQ(records.size(), 500u);
    expectWellFormed(records, 1);
    EXPECT_EQ(forms.lastBox().text, " 500 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);
    EXPECT_EQ(titles.titles.first(), "KOLON= 1");
    EXPECT_TRUE(titles.titles.contains("KOLON= 500"));
    EXPECT_EQ(titles.titles.last(), "6/49 Rastgele Kolon Üreteci");
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
    EXPECT_FALSE(forms.files().exists(core::kFilterWorkFile));
    EXPECT_GE(forms.scriptedRandom.reseeds, 1);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(GeneratorTest, ANewListReplacesAnOldOneAfterYesAndBacksItUp) {
    writeList(100);
    const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
    frmRnd w(main, forms);
    forms.windows().present(&w);
    EXPECT_TRUE(w.Option2->isChecked());
    // The room left for an append: 32767 - 100. Option1 shows the present size of the list
    // instead.
    EXPECT_EQ(w.Text1->text(), "32667");
    w.Option1->click();
    EXPECT_EQ(w.Text1->text(), "100");

    w.Text1->setText("10");
    // A No must leave the list bytes alone, make no backup and keep the window open for another
    // try.
    forms.answerNo();
    w.Command1_Click();
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
    EXPECT_FALSE(w.unloaded());

    // Yes answers the question about replacing the list, OK closes the report that follows.
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    // 10 records of 16 bytes each, with nothing left over from the 100 old ones.
    EXPECT_EQ(forms.files().length(core::kListFile), 160);
    expectWellFormed(list(), 1);
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.OLD"), old);
}

TEST_F(GeneratorTest, AListOfSixDigitsIsShownWholeAndRefusedAsANewCount) {
    writeList(100000);
    const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
    frmRnd w(main, forms);
    forms.windows().present(&w);
    // The limit of five characters holds for typing; a count that the window fills in itself can
    // be longer.
    w.Option1->click();
    EXPECT_EQ(w.Text1->text(), "100000");
    // A single OK is queued, because the count is refused before the question about replacing the
    // list comes up.
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "En az 1 ve en çok 32767 kolon kayıtlayabilirsiniz!");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);
}

TEST_F(GeneratorTest, AnAppendWritesAfterTheListWithoutABackup) {
    writeList(100);
    frmRnd w(main, forms);
    forms.windows().present(&w);
    TitleRecorder titles(&w);
    w.Text1->setText("5");
    forms.answerOk();
    w.Command1_Click();
    const auto records = list();
    ASSERT_EQ(records.size(), 105u);
    // The first 100 records are the old list, and the new marks go on from its length.
    expectWellFormed(std::vector(records.begin() + 100, records.end()), 101);
    // The title gives the place in the whole list and, in brackets, the place within this run.
    EXPECT_EQ(titles.titles.first(), "KOLON= 101  [1]");
    EXPECT_TRUE(titles.titles.contains("KOLON= 105  [5]"));
    EXPECT_EQ(forms.lastBox().text, " 5 kolon 'VELOKRAN.LST' dosyasına eklendi.");
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
}

TEST_F(GeneratorTest, CountsOutsideTheBoundsAreRefused) {
    struct Case {
        bool append;
        const char* text;
        const char* message; // null: a beep only
    };
    const char* kNew = "En az 1 ve en çok 32767 kolon kayıtlayabilirsiniz!";
    // The list of 32100 columns leaves room for 667. Text without a usable count brings a message
    // for a new list but only a beep for an append. 99999999999 does not fit in 32 bits and must
    // be refused as too large, not wrap into the allowed range.
    const Case cases[] = {
        {false, "abc", kNew},
        {false, "0", kNew},
        {false, "32768", kNew},
        {false, "1e10", kNew},
        {true, "abc", nullptr},
        {true, "-3", nullptr},
        {true, "700", "En çok 667 kolon ekleyebilirsiniz!"},
        {true, "99999999999", "En çok 667 kolon ekleyebilirsiniz!"},
    };
    writeList(32100);
    const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
    for (const Case& c : cases) {
        frmRnd w(main, forms);
        forms.windows().present(&w);
        (c.append ? w.Option2 : w.Option1)->setChecked(true);
        // Set after the option, because a change of option writes that option's own count into the
        // field.
        w.Text1->setText(c.text);
        // Beeps and boxes add up over the cases, so each case compares with the numbers taken just
        // before its click.
        const int beeps = forms.beeps;
        const auto boxes = forms.boxes.size();
        if (c.message)
            forms.answerOk();
        w.Command1_Click();
        EXPECT_EQ(forms.beeps, beeps + 1) << c.text;
        if (c.message) {
            EXPECT_EQ(forms.lastBox().text, QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(forms.lastBox().title, "! DİKKAT !");
        } else {
            EXPECT_EQ(forms.boxes.size(), boxes) << c.text;
        }
        EXPECT_EQ(w.focusTarget(), w.Text1);
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);
    }
}

TEST_F(GeneratorTest, HalvesRoundToEven) {
    // The two values tell the rounding rules apart: rounding half up would turn 2.5 into 3, and
    // cutting off would turn 3.5 into 3.
    for (const auto& [text, count] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        frmRnd w(main, forms);
        forms.windows().present(&w);
        w.Option1->setChecked(true);
        w.Text1->setText(text);
        // The first pass creates the list, so the second is asked about replacing it and needs a
        // Yes ahead of the OK.
        if (forms.files().exists(core::kListFile))
            forms.answerYes();
        forms.answerOk();
        w.Command1_Click();
        EXPECT_EQ(list().size(), static_cast<std::size_t>(count)) << text;
    }
}

TEST_F(GeneratorTest, TheAppendBoundHoldsWhenAnotherWindowGrewTheList) {
    writeList(32000);
    frmRnd w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(w.Text1->text(), "767");
    // The field still offers 767, but the bound is worked out again on the click: 32767 - 32700 =
    // 67. Going by the older figure would let the list grow to 33467.
    writeList(32700); // the random column list appended meanwhile
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "En çok 67 kolon ekleyebilirsiniz!");
    EXPECT_EQ(list().size(), 32700u);
}

TEST_F(GeneratorTest, ASelectionThatCannotFillAColumnIsRefused) {
    // Three bag balls and two banko balls make five, one short of a column.
    const std::int16_t bag[] = {1, 2, 3};
    const std::int16_t banko[] = {10, 11};
    main.setBag(bag);
    main.setBanko(banko);
    frmRnd w(main, forms);
    forms.windows().present(&w);
    w.Text1->setText("10");
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "En az 6 top seçmiş olmanız gerekiyor!");
    EXPECT_EQ(forms.lastBox().title, " ! Eksik top seçimi !");
    EXPECT_FALSE(forms.files().exists(core::kListFile));
    EXPECT_FALSE(w.unloaded());
}

TEST_F(GeneratorTest, ColumnsHoldTheBankoBallsAndDistinctBagBalls) {
    // With exactly six balls in the bag, each column can only be those six. They are given out of
    // order to show that the result is sorted.
    const std::int16_t six[] = {40, 3, 17, 9, 25, 33};
    main.setBag(six);
    for (int i = 0; i < 50; ++i) {
        const auto c = combination_list::GenerateColumn(main, forms.scriptedRandom);
        EXPECT_EQ(std::vector(c.begin() + 1, c.end()),
                  (std::vector<std::int16_t>{3, 9, 17, 25, 33, 40}));
    }
    core::Main withBanko;
    const std::int16_t banko[] = {21, 7};
    withBanko.setBanko(banko);
    // 0 and a value just under 1 reach both ends of the range to pick from, where an index off by
    // one would give a ball outside 1..49. The two equal values must still lead to different
    // balls.
    forms.scriptedRandom.values = {0.0f, 0.9999999f, 0.5f, 0.5f};
    for (int i = 0; i < 200; ++i) {
        const auto c = combination_list::GenerateColumn(withBanko, forms.scriptedRandom);
        const std::set<std::int16_t> balls(c.begin() + 1, c.end());
        EXPECT_EQ(balls.size(), 6u);
        EXPECT_TRUE(balls.count(7) && balls.count(21));
        EXPECT_TRUE(std::is_sorted(c.begin() + 1, c.end()));
        EXPECT_GE(*balls.begin(), 1);
        EXPECT_LE(*balls.rbegin(), 49);
    }
}

TEST_F(GeneratorTest, OptionOneWithoutAListKeepsACountOfEightOrMore) {
    frmRnd w(main, forms);
    forms.windows().present(&w);
    w.Text1->setText("5");
    // There is no list whose size could be shown, so the handler either fills in the limit, as for
    // 5, or lets the count stand, as for 12.
    w.Option1_Click();
    EXPECT_EQ(w.Text1->text(), "32767");
    w.Text1->setText("12");
    w.Option1_Click();
    EXPECT_EQ(w.Text1->text(), "12");
}

TEST_F(GeneratorTest, KeysCloseGenerateAndHelp) {
    frmRnd w(main, forms);
    forms.windows().present(&w);
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(forms.lastBox().text, "F1= Oluştur\r\rESC= İptal/Kapat");
    EXPECT_EQ(forms.lastBox().title, " FONKSİYON TUŞLARI");
    w.Text1->setText("3");
    forms.answerOk();
    // The key goes to the text field and not to the window, so F1 has to work while the field has
    // the focus.
    QTest::keyClick(w.Text1, Qt::Key_F1);
    EXPECT_EQ(list().size(), 3u);

    // A successful run closes its window, so Escape is tried on a new one.
    frmRnd second(main, forms);
    forms.windows().present(&second);
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(second.unloaded());
}

TEST_F(GeneratorTest, AnOptionSelectedWithoutAClickSetsItsCount) {
    writeList(100);
    frmRnd w(main, forms);
    forms.windows().present(&w);
    // Toggling an option this way, or with setChecked, sends no clicked signal, so the count has
    // to follow the checked state.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.Option1);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(w.Text1->text(), "100");
    w.Option2->setChecked(true);
    EXPECT_EQ(w.Text1->text(), "32667");
}

TEST_F(GeneratorTest, EnterPressesOlusturUnlessAnotherButtonHasTheFocus) {
    frmRnd w(main, forms);
    forms.windows().present(&w);
    w.Text1->setText("3");
    forms.answerOk();
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(list().size(), 3u);
    EXPECT_TRUE(w.unloaded());

    // With a list present the window opens on append, so an Enter that generated here would make
    // it 5 columns.
    frmRnd second(main, forms);
    forms.windows().present(&second);
    second.Text1->setText("2");
    QTest::keyClick(second.Command2, Qt::Key_Return);
    EXPECT_TRUE(second.unloaded());
    EXPECT_EQ(list().size(), 3u) << "Enter on \"Kapat\" only closes";
}

TEST_F(GeneratorTest, AFailedWriteLeavesTheListAsItWas) {
    struct Case {
        bool append;
        FileOp op;
    };
    // An append makes no backup, so its rows fail only the write and the close.
    for (const Case c :
         {Case{false, FileOp::Copy}, Case{false, FileOp::Write}, Case{false, FileOp::Rename},
          Case{true, FileOp::Write}, Case{true, FileOp::Close}}) {
        writeList(100);
        // An earlier turn may have left a backup; removing it lets each turn start alike.
        forms.files().remove(core::kBackupFile);
        const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
        FailingFiles failing(forms.disk());
        forms.setFiles(failing);
        frmRnd w(main, forms);
        forms.windows().present(&w);
        (c.append ? w.Option2 : w.Option1)->setChecked(true);
        w.Text1->setText("50");
        if (!c.append)
            forms.answerYes();
        forms.answerOk();
        // Armed once the window is up, so the failure falls on generating and not on the setup.
        failing.failNth(c.op, 1);
        w.Command1_Click();
        EXPECT_EQ(forms.lastBox().title, "! HATA !") << static_cast<int>(c.op);
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old) << static_cast<int>(c.op);
        EXPECT_FALSE(forms.disk().exists(core::kFilterWorkFile));
        EXPECT_FALSE(w.unloaded());
        EXPECT_EQ(w.windowTitle(), "6/49 Rastgele Kolon Üreteci");
        // failing ends with this turn while forms lives on, so forms goes back to the plain disk,
        // which the next writeList also needs.
        forms.setFiles(forms.disk());
    }
}

} // namespace
