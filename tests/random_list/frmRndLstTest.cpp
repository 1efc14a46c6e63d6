/*
 * Drives the random list window with keys, clicks and its context menu, then checks the drawn
 * text, the message boxes and the bytes of the files. The window reads VELOKRAN.RND again as it is
 * used, so tests change that file behind its back and press a key to see the effect. The drawn
 * runs are gathered back into lines, which tell the first and last record on the page, while
 * topOffset() gives the number of records above it. Answers to boxes have to be queued before the
 * key that opens them, and FailingFiles makes a chosen file operation fail.
 */
#include "random_list/frmRndLst.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "core/ListPage.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "runtime/ContextCommands.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// Negative, so that neither marker can be mistaken for a Qt key code in the same list.
constexpr int kClick = -1; // a click on the window in a list of keys
constexpr int kDoubleClick = -2;

// Record 1 sums to 21, every other record to 155.
core::ColumnRecord pageColumn(std::int64_t n) {
    // The two sums differ in digits on purpose: 21 has to be drawn with a leading zero as 021,
    // while 155 fills all three places.
    return n == 1 ? column({1, 2, 3, 4, 5, 6}, 0) : column({5, 12, 17, 33, 40, 48}, 0);
}

// The label's own run is cells[0], so the balls stand at 1 to 6 and the sum at 7. The pointers
// refer to runs held by the surface and must not be used after the page is drawn again.
struct Line {
    QString label;
    std::vector<const rt::TextRun*> cells; // six balls, then the sum
};

// The runs of a page, a label and its seven cells to a line.
std::vector<Line> linesOf(const rt::TextSurface& surface) {
    std::vector<Line> lines;
    for (const rt::TextRun& run : surface.runs()) {
        // A label opens a new line and the runs after it belong to that line until the next label,
        // so the grouping depends on the drawing order. Runs before the first label are dropped.
        if (run.text.startsWith(QStringLiteral("Kolon - ")))
            lines.push_back({run.text, {&run}});
        else if (!lines.empty())
            lines.back().cells.push_back(&run);
    }
    return lines;
}

class RndLstTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    std::vector<unsigned char> bytes(const char* name) { return readBytes(forms.dir() / name); }
    // Plays the list in order, sending clicks to the drawing surface and keys to the window
    // itself.
    void press(random_list::frmRndLst& w, const std::vector<int>& keys) {
        for (int key : keys) {
            if (key == kClick) {
                QTest::mouseClick(w.surface, Qt::LeftButton);
            } else if (key == kDoubleClick) {
                // As the window system delivers it: a click, then the second press as a
                // double click.
                QTest::mouseClick(w.surface, Qt::LeftButton);
                QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w.surface, &second);
                QTest::mouseRelease(w.surface, Qt::LeftButton);
            } else
                QTest::keyClick(&w, static_cast<Qt::Key>(key));
        }
    }
};

// The page is the number in the window title, and first and last are record numbers counted from
// 1. An empty file is written as 0, 0, 0.
struct PageCase {
    std::int64_t count;
    std::vector<int> keys;
    int page;
    std::int64_t first, last;
};

TEST_F(RndLstTest, PagesFollowTheKeys) {
    // A page holds 25 lines, and in each case the page number is the last shown record divided by
    // 25, rounded up. Going past the end settles on the last full page: with 30 records, PageDown
    // shows 26 to 30, four Downs leave only 30, and a fifth goes to 6 to 30. A double click turns
    // one page, not two, so 60 records show 26 to 50.
    const PageCase cases[] = {
        {25, {}, 1, 1, 25},
        {25, {Qt::Key_PageDown}, 1, 1, 25},
        {25, {Qt::Key_End}, 1, 1, 25},
        {25, {Qt::Key_Down, Qt::Key_Home}, 1, 1, 25},
        {26, {Qt::Key_PageDown}, 2, 26, 26},
        {26, {Qt::Key_Space}, 2, 26, 26},
        {26, {Qt::Key_Return}, 2, 26, 26},
        {26, {Qt::Key_PageDown, Qt::Key_End}, 2, 2, 26},
        {26, {Qt::Key_Down}, 2, 2, 26},
        {26, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, 1, 1, 25},
        {30, {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 2, 30, 30},
        {30,
         {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         2,
         6,
         30},
        {30, {Qt::Key_PageDown, Qt::Key_PageUp}, 1, 1, 25},
        {30, {kClick}, 2, 26, 30},
        {30, {kClick, kClick}, 2, 6, 30},
        {60, {kDoubleClick}, 2, 26, 50},
        {10, {kClick}, 1, 1, 10},
        {0, {Qt::Key_PageDown}, 0, 0, 0},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, " << c.keys.size() << " keys");
        writeColumns(forms.files(), core::kRandomFile, c.count, pageColumn);
        random_list::frmRndLst w(main, forms);
        forms.windows().present(&w);
        press(w, c.keys);
        EXPECT_EQ(
            w.windowTitle(),
            QStringLiteral(" Rastgele Kolon Listesi - Sayfa %1  [ F10= Yardım ]").arg(c.page));
        const auto lines = linesOf(*w.surface);
        // An empty file needs its own branch, because 0 - 0 + 1 would ask for one line.
        ASSERT_EQ(static_cast<std::int64_t>(lines.size()), c.count ? c.last - c.first + 1 : 0);
        if (lines.empty())
            continue;
        EXPECT_EQ(lines.front().label, QStringLiteral("Kolon - %1 : ").arg(c.first));
        EXPECT_EQ(lines.back().label, QStringLiteral("Kolon - %1 : ").arg(c.last));
    }
}

TEST_F(RndLstTest, ALineHasItsLabelBallsAndSumInPlace) {
    // Twelve records take the labels from one digit to two, so the placing is checked for labels
    // of different width.
    writeColumns(forms.files(), core::kRandomFile, 12, pageColumn);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    const auto lines = linesOf(*w.surface);
    ASSERT_EQ(lines.size(), 12u);
    const rt::TextRun& first = *lines[0].cells[0];
    EXPECT_EQ(first.x, 200);
    EXPECT_EQ(first.y, 200);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        ASSERT_EQ(line.cells.size(), 8u);
        const rt::TextRun& label = *line.cells[0];
        EXPECT_EQ(label.color, 12);
        EXPECT_EQ(label.x, 200);
        EXPECT_DOUBLE_EQ(label.y, 200 + w.surface->rowHeight() * static_cast<double>(i));
        // The balls start at a place worked out from where the label ends, and never left of 1600.
        // From there they stand 400 apart, so the sixth is at x0 + 2000 and the sum, at x0 + 2500,
        // begins 500 further on.
        const double x0 = core::ballColumnStart(label.x + w.surface->textWidth(label.text));
        EXPECT_GE(x0, 1600);
        for (int k = 1; k <= 6; ++k) {
            const rt::TextRun& ball = *line.cells[static_cast<std::size_t>(k)];
            EXPECT_EQ(ball.color, 9);
            EXPECT_DOUBLE_EQ(ball.x, x0 + 400 * (k - 1));
            EXPECT_EQ(ball.y, label.y);
        }
        const rt::TextRun& sum = *line.cells[7];
        EXPECT_EQ(sum.color, 9);
        EXPECT_DOUBLE_EQ(sum.x, x0 + 2500);
        EXPECT_EQ(sum.text, i == 0 ? QStringLiteral("[ 021 ]") : QStringLiteral("[ 155 ]"));
    }
    // Numbers are not padded to equal width; one and two digits get the same blanks around them.
    EXPECT_EQ(lines[0].cells[1]->text, QStringLiteral(" 1  "));
    EXPECT_EQ(lines[1].cells[6]->text, QStringLiteral(" 48  "));
}

TEST_F(RndLstTest, EveryKeyButEscRedrawsFromTheFile) {
    writeColumns(forms.files(), core::kRandomFile, 3);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(linesOf(*w.surface).size(), 3u);

    writeColumns(forms.files(), core::kRandomFile, 30);
    // A is bound to no command, yet the window takes the new count from the file and fills the
    // page with 25 of the 30 records.
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(linesOf(*w.surface).size(), 25u);
    EXPECT_EQ(w.recordCount(), 30);

    // Cut to two records before Esc, so a redraw would leave two lines. The 25 lines still there
    // show that closing draws nothing.
    writeColumns(forms.files(), core::kRandomFile, 2);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(linesOf(*w.surface).size(), 25u);
    EXPECT_EQ(forms.beeps, 0);
}

TEST_F(RndLstTest, ActivationGoesBackToTheFirstPage) {
    writeColumns(forms.files(), core::kRandomFile, 60);
    random_list::frmRndLst other(main, forms);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_End);
    // End puts the last full page on show: 60 - 25 = 35 records lie above it.
    EXPECT_EQ(w.topOffset(), 35);
    // Activation passes to another window and back, as when the user switches between them. The
    // return puts the offset back to 0.
    forms.windows().activated(&other);
    forms.windows().activated(&w);
    EXPECT_EQ(w.topOffset(), 0);
    EXPECT_EQ(linesOf(*w.surface).front().label, QStringLiteral("Kolon - 1 : "));
}

TEST_F(RndLstTest, ADamagedFileIsShownAsItIsAndToldOnce) {
    // Two kinds of damage: a file of 24 bytes that are all 1, and, marked by the empty vector, a
    // file of whole columns where the second holds the ball 50. The empty vector does not stand
    // for an empty file.
    for (const auto& damage : {std::vector<unsigned char>(24, 1), std::vector<unsigned char>{}}) {
        if (damage.empty())
            writeColumns(forms.files(), core::kRandomFile, 2, [](std::int64_t n) {
                return n == 2 ? column({1, 2, 3, 4, 5, 50}) : numbered(n);
            });
        else
            writeBytes(forms.dir() / "VELOKRAN.RND", damage);
        rt::Form other(forms);
        random_list::frmRndLst w(main, forms);
        forms.answerOk();
        forms.windows().present(&w);
        EXPECT_EQ(forms.lastBox().title, "! DİKKAT !");
        EXPECT_TRUE(forms.lastBox().text.startsWith("VELOKRAN.RND dosyası bozuk"));
        // Damage does not stop the drawing; both files still give two lines.
        EXPECT_EQ(linesOf(*w.surface).size(), 2u);
        forms.windows().activated(&other);
        forms.windows().activated(&w);
        // Still the one box from the first showing, although the window has been activated again.
        // Only one answer was queued.
        EXPECT_EQ(forms.boxes.size(), 1u);
        forms.boxes.clear();
    }
}

// The window is never presented here; the key alone brings up the box, together with one beep.
TEST_F(RndLstTest, HelpBox) {
    random_list::frmRndLst w(main, forms);
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_EQ(forms.lastBox().title, " FONKSİYON TUŞLARI");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);
    EXPECT_EQ(forms.lastBox().buttons, rt::Buttons::Ok);
    EXPECT_EQ(forms.lastBox().text,
              "F1= Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne (VELOKRAN.LST'ye) ekle\r"
              "F2= Rastgele Kolon Listesi'ni Kombinasyon Listesi (VELOKRAN.LST) olarak kayıtla\r"
              "F3= Bir kolon sil\rF4= Rastgele Kolon Listesi'ni (VELOKRAN.RND dosyasını) sil\r\r"
              "F9= Rastgele Kolon Listesi'ni bas (VELOKRAN.TXT dosyasına yaz)\r\r"
              "F10 = Komut Tuşları (Yardım)\r\rHOME= İlk Sayfa\rEND= Son Sayfa\r"
              "PAGEDOWN= Sonraki Sayfa\rPAGEUP= Önceki Sayfa\r\rESC= Kapat/Çık");
}

TEST_F(RndLstTest, F1AppendsTheColumnsBehindTheListAndStaysOnThePage) {
    // The old list is numbered 1001 to 1100, so its columns cannot be confused with the appended 1
    // to 30.
    writeColumns(forms.files(), core::kListFile, 100,
                 [](std::int64_t n) { return numbered(n + 1000); });
    writeColumns(forms.files(), core::kRandomFile, 30);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_PageDown);
    // Answering no has to leave the list at its 100 columns.
    forms.answerNo();
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(marksOf(forms.files(), core::kListFile).size(), 100u);

    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F1);
    // Index 0 is the question answered with no, 1 the question answered with yes, and 2 the
    // closing message. Each of the three came with a beep, which gives the count at the end.
    EXPECT_EQ(forms.boxes[1].text,
              "Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne eklemek istiyormusunuz ?");
    EXPECT_EQ(forms.boxes[1].icon, rt::Icon::Question);
    EXPECT_EQ(forms.lastBox().text, "Rastgele Kolon Listesi Kombinasyon Listesi'ne eklendi.");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);
    const auto list = readColumns(forms.files(), core::kListFile);
    ASSERT_EQ(list.size(), 130u);
    // The old columns keep indexes 0 to 99, so the last of them is 1100 and the appended ones
    // begin at index 100.
    EXPECT_EQ(list[99], numbered(1100));
    const auto saved = readColumns(forms.files(), core::kRandomFile);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), list.begin() + 100));
    // Still the offset reached with PageDown, so appending does not send the user back to the
    // first page.
    EXPECT_EQ(w.topOffset(), 25);
    EXPECT_EQ(forms.beeps, 3);
}

// With nothing to append there is no question, so no answer is queued, and the list file must not
// come into being.
TEST_F(RndLstTest, F1OnAnEmptyFileOnlyBeeps) {
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_FALSE(forms.files().exists(core::kListFile));
}

TEST_F(RndLstTest, AFailedAppendLeavesTheListAsItWas) {
    writeColumns(forms.files(), core::kListFile, 10);
    writeColumns(forms.files(), core::kRandomFile, 5);
    const auto before = bytes("VELOKRAN.LST");
    // Whichever of these steps fails first, the list must keep its bytes, and no partly written
    // file may stay beside it under the partial name.
    for (FileOp op : {FileOp::Copy, FileOp::Write, FileOp::Close, FileOp::Rename, FileOp::Read}) {
        FailingFiles failing(forms.disk());
        forms.setFiles(failing);
        random_list::frmRndLst w(main, forms);
        failing.failNth(op, 1);
        forms.answerYes();
        forms.answerOk();
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(forms.lastBox().title, "! HATA !") << int(op);
        EXPECT_TRUE(forms.lastBox().text.startsWith(
            "Rastgele Kolon Listesi Kombinasyon Listesi'ne eklenemedi !"));
        EXPECT_EQ(bytes("VELOKRAN.LST"), before) << int(op);
        EXPECT_FALSE(forms.disk().exists(rt::partialName(core::kListFile)));
        forms.setFiles(forms.disk());
    }
}

TEST_F(RndLstTest, F2MakesTheColumnsTheListKeepingABackup) {
    writeColumns(forms.files(), core::kRandomFile, 30);
    random_list::frmRndLst w(main, forms);
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    // There was no list before the first F2, so there was nothing to back up.
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
    EXPECT_EQ(bytes("VELOKRAN.LST"), bytes("VELOKRAN.RND"));
    EXPECT_EQ(forms.lastBox().text, " 30 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta");

    // Kept for comparison, because the second F2 has to move these 30 columns to the backup. The
    // random file is cut to 3 so that the new list and the backup differ.
    const auto list = bytes("VELOKRAN.LST");
    writeColumns(forms.files(), core::kRandomFile, 3);
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    EXPECT_EQ(bytes("VELOKRAN.LST"), bytes("VELOKRAN.RND"));
    EXPECT_EQ(forms.lastBox().text, " 3 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    // Two runs of F2 with two boxes each, a question and a result.
    EXPECT_EQ(forms.beeps, 4);
}

// A missing random file and an empty one are treated differently. The missing one is refused and
// neither the list nor its backup changes; the empty one is copied as a list of 0 columns, with
// the old list going to the backup.
TEST_F(RndLstTest, F2CopiesAnEmptyFileRefusesAMissingOneAndReportsFailedCopies) {
    writeColumns(forms.files(), core::kListFile, 7);
    writeColumns(forms.files(), core::kBackupFile, 2);
    const auto list = bytes("VELOKRAN.LST");
    const auto backup = bytes("VELOKRAN.OLD");
    writeBytes(forms.dir() / "VELOKRAN.RND", {});
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    ASSERT_TRUE(forms.files().remove(core::kRandomFile)); // deleted by another window
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.RND dosyasında kayıt yok !");
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), backup);

    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_FALSE(forms.files().exists(core::kRandomFile)); // a reader never makes one again
    writeBytes(forms.dir() / "VELOKRAN.RND", {});
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(forms.lastBox().text, " 0 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    EXPECT_TRUE(bytes("VELOKRAN.LST").empty());
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    // Puts back the seven columns that the empty copy replaced, so the bytes in `list` again
    // describe the file for the failure checks below.
    writeColumns(forms.files(), core::kListFile, 7);

    writeColumns(forms.disk(), core::kRandomFile, 4);
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    failing.failNth(FileOp::Copy, 1); // the backup
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(forms.lastBox().text.startsWith(
        "VELOKRAN.LST dosyası VELOKRAN.OLD olarak yedeklenemedi !"));
    failing.failNth(FileOp::Copy, 2); // the list itself
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(forms.lastBox().text.startsWith(
        "Rastgele Kolon Listesi VELOKRAN.LST dosyasına kayıtlanamadı !"));
    // A failed copy onto the list must leave the old list in place, not a shortened or empty one.
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list); // the backup had been made
    // The first backup had two columns and the list seven, so the comparison above cannot hold
    // merely because the two were alike from the start.
    EXPECT_NE(list, backup);
}

TEST_F(RndLstTest, F4DeletesTheFileAndShowsPageZero) {
    writeColumns(forms.files(), core::kRandomFile, 30);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    forms.answerNo();
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_EQ(w.recordCount(), 30);

    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    // Only the first removal fails. The window has to keep its 30 records then, and the next F4
    // goes through.
    failing.failNth(FileOp::Remove, 1);
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.RND dosyası silinemedi !");
    EXPECT_EQ(w.recordCount(), 30);

    // One answer is enough, because a successful deletion shows no further box. The last box is
    // therefore still the question.
    forms.answerYes();
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?");
    EXPECT_EQ(forms.files().length(core::kRandomFile), 0); // left behind empty
    EXPECT_EQ(w.windowTitle(), " Rastgele Kolon Listesi - Sayfa 0  [ F10= Yardım ]");
    EXPECT_TRUE(w.surface->runs().empty());
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2); // and found by a later F2
    EXPECT_EQ(forms.lastBox().text, " 0 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
}

TEST_F(RndLstTest, F4InAReadOnlyFolderMakesNoFile) {
    // A privileged process may write into a folder whatever its mode bits say, so the test goes on
    // only when asUser reports that it is active.
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    writeColumns(forms.files(), core::kRandomFile, 3);
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    ASSERT_TRUE(forms.files().remove(core::kRandomFile)); // deleted by another window
    // Without write permission on the folder no file can be created in it, so neither F4 nor a
    // redraw can bring the deleted one back.
    std::filesystem::permissions(forms.dir(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    QTest::keyClick(&w, Qt::Key_F4);
    QTest::keyClick(&w, Qt::Key_Home);
    // Write permission returns before the test ends, since files cannot be removed from a folder
    // without it.
    std::filesystem::permissions(forms.dir(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(forms.files().exists(core::kRandomFile));
    EXPECT_EQ(w.windowTitle(), " Rastgele Kolon Listesi - Sayfa 0  [ F10= Yardım ]");
}

TEST_F(RndLstTest, F3AndF9OpenTheirDialogsOnlyWhenThereAreColumns) {
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    // No random file exists yet, so each key gives only a beep and no dialog is made.
    QTest::keyClick(&w, Qt::Key_F3);
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(forms.beeps, 2);
    EXPECT_EQ(forms.windows().find<random_list::frmRndDel>(), nullptr);
    EXPECT_EQ(forms.windows().find<random_list::frmRLPrint>(), nullptr);

    // Written after the window was shown; F3 finds the columns without the window being opened
    // again.
    writeColumns(forms.files(), core::kRandomFile, 3);
    QTest::keyClick(&w, Qt::Key_F3);
    auto* deletion = forms.windows().find<random_list::frmRndDel>();
    ASSERT_NE(deletion, nullptr);
    EXPECT_TRUE(deletion->isVisible());
    QTest::keyClick(&w, Qt::Key_F9);
    auto* output = forms.windows().find<random_list::frmRLPrint>();
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->isVisible());
    // The key handlers made these dialogs and the test holds them only by plain pointers. They are
    // destroyed here, before the window and the forms they work with.
    delete deletion;
    delete output;
}

// The random viewer's "Kolon Bul..." looks in VELOKRAN.RND, not in the list.
TEST_F(RndLstTest, TheContextMenuFindsAColumnOfTheRandomFile) {
    std::vector<core::ColumnRecord> records(30, pageColumn(2));
    // Index 27 is the 28th column, which lies on page 2 because 28 / 25 rounds up to 2. The other
    // 29 columns are all alike and cannot match.
    records[27] = column({7, 8, 9, 10, 11, 12});
    writeColumns(forms.files(), core::kRandomFile, records);
    // This column stands only in the list file, so the second search must fail; finding it would
    // mean that the wrong file was read.
    writeColumns(forms.files(), core::kListFile, {column({7, 8, 9, 10, 11, 13})});
    random_list::frmRndLst w(main, forms);
    forms.windows().present(&w);
    const rt::ContextCommands* commands = rt::ContextCommands::of(w.surface);
    // The menu owns its actions, so it has to outlive both calls to run(find).
    std::unique_ptr<QMenu> menu(commands->buildMenu(nullptr));
    QAction* find = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Kolon Bul..."))
            find = action;
    ASSERT_NE(find, nullptr);
    // Typed from high to low although the file holds 7 to 12 rising, so the order of typing must
    // not matter.
    forms.type(QStringLiteral("12 11 10 9 8 7"));
    forms.answerOk();
    commands->run(find);
    EXPECT_EQ(forms.lastBox().text, QStringLiteral("Kolon listede 28. sırada (Sayfa 2)."));
    EXPECT_EQ(w.topOffset(), 25);
    forms.type(QStringLiteral("7 8 9 10 11 13"));
    forms.answerOk();
    commands->run(find);
    EXPECT_EQ(forms.lastBox().text, QStringLiteral("Liste bu kolonu içermiyor."));
    forms.expectAllAnswered();
}

} // namespace
