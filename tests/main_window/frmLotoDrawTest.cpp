/*
 * Tests a draw from the main window. Command1_Click fills main.DrawnColumn from the bag when
 * Option1 is chosen, or from a random record of VELOKRAN.LST when Option2 is. Random values and
 * message box answers are scripted in forms and must be set before the click. The outcome is read
 * from the shared column, the labels, the caption and the boxes.
 */
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "TempDir.h"
#include "core/ColumnFile.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace testing_support;

class DrawTest : public MainWindowTest {
protected:
    std::vector<int> shown(const main_window::frmLoto& w) const {
        std::vector<int> numbers;
        // The numbers stand in the labels with even indexes, 0 to 10. A label without a number
        // reads as 0.
        for (int k = 0; k < 6; ++k)
            numbers.push_back(w.Label1[static_cast<std::size_t>(2 * k)]->text().toInt());
        return numbers;
    }
};

TEST_F(DrawTest, TooFewBallsAreRefusedWithTheMessage) {
    // Three bag balls and two banko balls make five, one short of a column.
    const std::int16_t bag[] = {1, 2, 3};
    const std::int16_t banko[] = {10, 11};
    main.setBag(bag);
    main.setBanko(banko);
    main_window::frmLoto w(main, forms);
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.beeps, 1);
    ASSERT_EQ(forms.boxes.size(), 1u);
    EXPECT_EQ(forms.lastBox().text, "En az 6 top seçmiş olmanız gerekiyor!");
    EXPECT_EQ(forms.lastBox().title, " ! Eksik top seçimi !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    EXPECT_EQ(main.DrawnColumn[1], 0);
}

TEST_F(DrawTest, ABagDrawHoldsTheBankoBallsFirstAndSortsWhenAsked) {
    // Four bag balls and two banko balls are exactly six, so every one of them is drawn and the
    // random values can change only the order.
    const std::int16_t bag[] = {1, 2, 3, 4};
    const std::int16_t banko[] = {30, 20};
    main.setBag(bag);
    main.setBanko(banko);
    forms.scriptedRandom.values = {0.1f, 0.3f, 0.6f, 0.9f};
    main_window::frmLoto w(main, forms);
    w.Command1_Click();
    EXPECT_EQ(main.DrawnColumn[1], 30);
    EXPECT_EQ(main.DrawnColumn[2], 20);
    EXPECT_EQ(w.windowTitle(), " VELOKRAN 2005 Kelvorenta");
    EXPECT_GE(forms.scriptedRandom.reseeds, 1);

    w.Check1->setChecked(true); // sorts the column shown at once
    EXPECT_EQ(shown(w), (std::vector<int>{1, 2, 3, 4, 20, 30}));
    // Clearing the box does not bring the drawn order back.
    w.Check1->setChecked(false);
    EXPECT_EQ(shown(w), (std::vector<int>{1, 2, 3, 4, 20, 30}));
}

TEST_F(DrawTest, EnterPressesKolon) {
    main_window::frmLoto w(main, forms);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(main.BagBalls[0], 49);
    EXPECT_EQ(std::set<int>(main.DrawnColumn.begin() + 1, main.DrawnColumn.end()).size(), 6u);
    EXPECT_TRUE(w.Timer1->isActive()); // the reveal shows them
    // Qt gives the keyboard focus only within an active window, so the window is shown and
    // activated before the button asks for it.
    forms.windows().present(&w);
    QApplication::setActiveWindow(&w);
    w.Command2->setFocus();
    QTest::keyClick(w.Command2, Qt::Key_Return); // a focused button takes Enter itself
    EXPECT_TRUE(forms.ended);
}

TEST_F(DrawTest, AMissingListFallsBackToTheBag) {
    main_window::frmLoto w(main, forms);
    w.Option2->setChecked(true);
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Kombinasyon Listesi dosyası yok!");
    EXPECT_EQ(forms.lastBox().title, " ! VELOKRAN.LST bulunamadı !");
    EXPECT_TRUE(w.Option1->isChecked());
}

TEST_F(DrawTest, AnEmptyListKeepsTheListChoice) {
    // The file exists but counts as having no record, which has its own message and, unlike a
    // missing file, leaves Option2 chosen.
    writeBytes(forms.dir() / "VELOKRAN.LST", std::vector<unsigned char>(8, 0));
    main_window::frmLoto w(main, forms);
    w.Option2->setChecked(true);
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Kombinasyon Listesi dosyası boş!");
    EXPECT_EQ(forms.lastBox().title, " ! VELOKRAN.LST geçersiz !");
    EXPECT_TRUE(w.Option2->isChecked());
}

TEST_F(DrawTest, AListDrawShowsTheRecordUnsortedWithItsNumber) {
    writeColumns("VELOKRAN.LST", 250);
    // int(0.065 * 250) + 1 = 17
    forms.scriptedRandom.values = {0.065f};
    main_window::frmLoto w(main, forms);
    w.Check1->setChecked(true);
    w.Option2->setChecked(true);
    w.Command1_Click();
    EXPECT_EQ(w.windowTitle(), " VELOKRAN.LST  Kayıt = 17 [ 250 ]");
    // writeColumns gives record 17 the balls 17 % 40 + 1 to 17 % 40 + 6, which are 18 to 23.
    EXPECT_EQ(shown(w), (std::vector<int>{18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(forms.beeps, 1);
}

TEST_F(DrawTest, APartialRecordIsNotReadAndTheCaptionStillNamesIt) {
    writeColumns("VELOKRAN.LST", 1);
    auto bytes = readBytes(forms.dir() / "VELOKRAN.LST");
    // The 0xFF filler would show up as numbers other than zero if the incomplete record were read.
    bytes.resize(24, 0xFF); // rounds to two records
    writeBytes(forms.dir() / "VELOKRAN.LST", bytes);
    // int(0.9 * 2) + 1 = 2 picks the incomplete second record.
    forms.scriptedRandom.values = {0.9f};
    main_window::frmLoto w(main, forms);
    w.Option2->setChecked(true);
    w.Command1_Click();
    EXPECT_EQ(w.windowTitle(), " VELOKRAN.LST  Kayıt = 2 [ 2 ]");
    EXPECT_EQ(shown(w), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

} // namespace
