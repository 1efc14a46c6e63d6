/*
 * Plays the eight-column page without waiting for real time: Form_Load begins a page, the tests
 * call the timer's handler themselves, and the timer turns inactive once the page is complete. The
 * printed text is then read back from the surface and compared. The balls to draw from come out of
 * the shared core::Main, and the last column drawn stays there. Keys ask for a new page, show the
 * help or close the window.
 */
#include "main_window/frmList.h"
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using main_window::frmList;
using testing_support::MainWindowTest;

class EightColumnsTest : public MainWindowTest {
protected:
    // Ticks until the page is complete; the number of ticks it took.
    int finishPage(frmList& list) {
        int ticks = 0;
        // The limit keeps a page that never completes from hanging the test. It would return 1000,
        // which matches no expected count.
        while (ticks < 1000 && list.Timer1->isActive()) {
            list.Timer1_Timer();
            ++ticks;
        }
        return ticks;
    }

    struct Line {
        QString heading;
        std::vector<int> numbers;
    };
    // The surface read back line by line: a heading in dark red, numbers in dark blue.
    static std::vector<Line> lines(const frmList& list) {
        std::vector<Line> out;
        double y = -1;
        for (const rt::TextRun& run : list.surface->runs()) {
            // Runs of one line share the same y, so a change of y starts a new line. This relies
            // on the surface giving the runs in the order they were printed.
            if (out.empty() || run.y != y) {
                out.emplace_back();
                y = run.y;
            }
            if (run.color == 4) {
                out.back().heading += run.text;
            } else {
                EXPECT_EQ(run.color, 1);
                EXPECT_EQ(run.text.size(), 4) << run.text.toStdString();
                EXPECT_TRUE(run.text.startsWith(' ') && run.text.endsWith(' '));
                out.back().numbers.push_back(run.text.trimmed().toInt());
            }
        }
        return out;
    }
};

TEST_F(EightColumnsTest, APageOfEightSortedColumnsTakes57Ticks) {
    const std::int16_t banko[] = {7, 21};
    main.setBanko(banko);
    frmList list(main, forms);
    list.Form_Load();
    // 8 columns of 7 ticks, one for the heading and six for the numbers, plus a last tick that
    // ends the page: 8 * 7 + 1 = 57. The 48 beeps below match the 8 * 6 numbers.
    EXPECT_EQ(finishPage(list), 57);
    EXPECT_TRUE(list.Label1->isHidden());
    EXPECT_EQ(forms.beeps, 48);
    const auto page = lines(list);
    ASSERT_EQ(page.size(), 8u);
    for (std::size_t c = 0; c < page.size(); ++c) {
        EXPECT_EQ(page[c].heading, QStringLiteral(" Kolon  %1 - ").arg(c + 1));
        const auto& numbers = page[c].numbers;
        ASSERT_EQ(numbers.size(), 6u);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        // Equal neighbours are enough to look for, because the line above has shown the numbers to
        // be sorted.
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), 7), numbers.end());
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), 21), numbers.end());
    }
    EXPECT_GT(list.surface->runs().front().y, 200); // a line break before the first heading
    // The eighth column is what the main window's save would take.
    EXPECT_EQ(std::vector<int>(main.DrawnColumn.begin() + 1, main.DrawnColumn.end()),
              page[7].numbers);
}

TEST_F(EightColumnsTest, ANewPageDuringAColumnCarriesOnWithoutItsHeading) {
    frmList list(main, forms);
    list.Form_Load();
    // Two whole columns take 7 ticks each, and 4 more print the third heading and three of its
    // numbers.
    for (int tick = 0; tick < 7 + 7 + 4; ++tick) // column 3 has three numbers
        list.Timer1_Timer();
    QTest::keyClick(&list, Qt::Key_Space);
    // Still to come are the 3 other numbers of column 3, columns 4 to 8 with 7 ticks each, and the
    // closing tick: 39 in all.
    EXPECT_EQ(finishPage(list), 3 + 5 * 7 + 1);
    const auto page = lines(list);
    ASSERT_EQ(page.size(), 6u);
    EXPECT_TRUE(page[0].heading.isEmpty());
    EXPECT_EQ(page[0].numbers.size(), 3u);
    EXPECT_EQ(page[0].numbers.front() > 0, true);
    // The new page begins with numbers, so there is no line break before them and they stand
    // exactly at 200.
    EXPECT_EQ(list.surface->runs().front().y, 200);
    EXPECT_EQ(page[1].heading, " Kolon  4 - ");

    QTest::keyClick(&list, Qt::Key_Space); // after a complete page: a whole new one
    EXPECT_EQ(finishPage(list), 57);
    EXPECT_EQ(lines(list).size(), 8u);
}

TEST_F(EightColumnsTest, HelpTouchesNothingAndEscCloses) {
    frmList list(main, forms);
    list.Form_Load();
    // Five ticks print a heading and four numbers, so numberCounter must still be 4 after the help
    // box.
    for (int tick = 0; tick < 5; ++tick)
        list.Timer1_Timer();
    const auto printed = list.surface->runs().size();
    forms.answerOk();
    QTest::keyClick(&list, Qt::Key_F10);
    EXPECT_EQ(forms.lastBox().text, "FONKSİYON TUŞLARI : \r\rF10= Yardım\r\rESC= Kapat\r\r"
                                    "Diğer Tuşlar= Yeni Bir Sayfa/Kupon Göster");
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(list.surface->runs().size(), printed);
    EXPECT_EQ(list.numberCounter, 4);
    QTest::keyClick(&list, Qt::Key_Shift); // a modifier alone is no request for a page
    EXPECT_EQ(list.surface->runs().size(), printed);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(list.unloaded());
    EXPECT_FALSE(list.Timer1->isActive());
}

TEST_F(EightColumnsTest, TooFewBallsAreRefusedBeforeThePageStarts) {
    const std::int16_t bag[] = {1, 2, 3};
    main.setBag(bag);
    main_window::frmLoto w(main, forms);
    forms.answerOk();
    w.mnuShow8Columns_Click();
    EXPECT_EQ(forms.lastBox().text, "En az 6 top seçmiş olmanız gerekiyor!");
    EXPECT_EQ(forms.lastBox().title, " ! Eksik top seçimi !");
    EXPECT_EQ(forms.beeps, 1);
    // The refusal comes from the main window before any list window exists, and the zero below
    // shows that no ball was drawn.
    EXPECT_EQ(forms.windows().find<frmList>(), nullptr);
    EXPECT_EQ(main.DrawnColumn[1], 0);
}

TEST_F(EightColumnsTest, TheCaptionIsTheProgramsAddress) {
    frmList list(main, forms);
    EXPECT_EQ(list.windowTitle(), "http://www.kelvorenta.example/velokran");
}

} // namespace
