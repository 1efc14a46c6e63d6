/*
 * Drives the draw results window through its handlers and key events, then checks its boxes, its
 * table, the messages it raised and the archive file it saved. ScriptedForms supplies the folder,
 * the chosen paths and the answers to message boxes. An answer has to be queued before the command
 * that raises its box, and an archive has to be written before the window loads it. Most tests end
 * with expectAllAnswered, so that a queued answer no box asked for is noticed too. The later tests
 * repeat the work with the archives, boxes and lists of other games.
 */
#include "draws/ui/DrawsWindow.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"
#include "games/ListFile.h"
#include "runtime/Work.h"

#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <fstream>

namespace {

using namespace draws_testing;

using namespace testing_support;

// The archive's saved form: a header, then number, ISO date and balls, with semicolons between
// fields and a line feed after each line. Several tests compare the file byte for byte with this
// layout.
const char* kTwoDraws = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                        "2;2026-12-18;3;14;22;31;40;45\n";

// Writes exactly six boxes, so it suits only windows with at least six main balls; a five-ball
// game would be indexed past its end.
void setBalls(draws::DrawsWindow& w, std::array<int, 6> balls) {
    for (std::size_t i = 0; i < 6; ++i)
        w.spnBall[i]->setValue(balls[i]);
}

TEST(DrawsWindow, ShowsTheNewestDrawFirstAndProposesTheNextNumber) {
    // Declared before the window, so it is destroyed after it; the other tests keep the same
    // order.
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    ASSERT_EQ(w.tblDraws->model()->rowCount(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 0).data().toInt(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 1).data().toString(), QStringLiteral("18.12.2026"));
    // Columns 0 and 1 are the number and the date, so the sixth ball of a draw stands in column 7.
    EXPECT_EQ(w.tblDraws->model()->index(0, 7).data().toInt(), 45);
    // The next number, and the last date a week on, as the archive's draws came weekly.
    EXPECT_EQ(w.spnNumber->value(), 3);
    EXPECT_EQ(w.dteDate->date(), QDate(2026, 12, 25));
    forms.expectAllAnswered();
}

TEST(DrawsWindow, AddsCorrectsAndDeletesADrawInTheFile) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    draws::DrawsWindow w(forms);
    w.Form_Load();

    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    // The number is not set here: loading two draws proposed 3, and adding saves at once under it.
    // The file is read back from disk to prove the save, not just the change in memory.
    w.onAdd();
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;12\n"),
              std::string::npos);
    EXPECT_EQ(w.spnNumber->value(), 4);

    // A repeated ball, and the date of another draw, are refused with a box.
    w.selectDraw(3);
    // Ball 7 twice must be refused before anything is saved; the box says "iki kez", twice.
    setBalls(w, {7, 7, 9, 10, 11, 12});
    forms.answerOk();
    w.onEdit();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("iki kez")));
    // Selecting the draw again fills the boxes from the archive, which drops the refused 7, 7 so
    // that only the date is wrong in the next attempt.
    w.selectDraw(3);
    w.dteDate->setDate(QDate(2026, 12, 18));
    forms.answerOk();
    w.onEdit();
    // The count includes the box for the repeated ball, so two means that the date of draw 2 was
    // refused as well.
    EXPECT_EQ(forms.boxes.size(), 2u);

    w.selectDraw(3);
    // Only the sixth ball changes, 12 to 13. The other fields come from the selection, so the
    // saved line also shows that the two refused edits left nothing behind.
    w.spnBall[5]->setValue(13);
    w.onEdit();
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;13\n"),
              std::string::npos);

    w.selectDraw(1);
    // Deleting asks first, so a yes has to be waiting.
    forms.answerYes();
    w.onDelete();
    // The remaining draws keep their numbers 2 and 3; a deletion does not renumber the archive.
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;t6\n2;2026-12-18;3;14;22;31;40;45\n"
              "3;2026-12-25;7;8;9;10;11;13\n");
    forms.expectAllAnswered();
}

TEST(DrawsWindow, ImportsAFileAndSummarisesWhatItLeftOut) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    writeText(forms.dir() / "sonuclar.txt", "Tarih Sayılar\r\n18.12.2026 3 14 22 31 40 45\r\n"
                                            "25.12.2026 1 2 3 4 5\r\n01/01/2027 5 6 7 8 9 10\r\n");
    draws::DrawsWindow w(forms);
    w.Form_Load();
    forms.choosePath(QStringLiteral("sonuclar.txt"));
    forms.answerOk();
    w.onImport();
    const QString summary = forms.lastBox().text;
    EXPECT_TRUE(summary.contains(QStringLiteral("Alınan çekiliş: 1"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("zaten olan (atlanan): 1")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Satır 3: 6 sayıdan az sayı var")));
    // The draw of 01/01/2027 is mentioned as later than today but is still taken; it is the one
    // draw counted as imported.
    EXPECT_TRUE(summary.contains(QStringLiteral("bugünden sonra")));
    EXPECT_EQ(w.archive().draws().size(), 3u);
    // The imported line carries no number of its own, so it gets the one after the archive's last,
    // 3, and its date is saved in ISO form.
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2027-01-01;5;6;7;8;9;10"),
              std::string::npos);

    forms.choosePath(QStringLiteral("disa.csv"));
    w.onExport();
    // An export has the same bytes as the archive, so the two can be compared whole.
    EXPECT_EQ(readText(forms.dir() / "disa.csv"), readText(forms.dir() / "VELOKRAN.CKL"));
    forms.expectAllAnswered();
}

TEST(DrawsWindow, LeavesAnUnreadableArchiveAloneAndReportsDamagedLines) {
    {
        ScriptedForms forms;
        // Bytes that are no text make the whole file unreadable, unlike a single bad line, which
        // the second half of the test loads around.
        writeBytes(forms.dir() / "VELOKRAN.CKL", {0, 1, 2, 3});
        draws::DrawsWindow w(forms);
        forms.answerOk();
        w.Form_Load();
        EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("okunamadı")));
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdImport->isEnabled());
        // A second answer is needed because calling the handler directly goes past the disabled
        // button and raises a box of its own.
        forms.answerOk();
        w.onAdd(); // however the command comes, the file is not saved over
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.CKL"),
                  (std::vector<unsigned char>{0, 1, 2, 3}));
    }
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", std::string(kTwoDraws) + "elle bozuldu\n");
    draws::DrawsWindow w(forms);
    forms.answerOk();
    w.Form_Load();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("Satır 4")));
    EXPECT_EQ(w.tblDraws->model()->rowCount(), 2);
}

// An archive of old Mac line ends opens with its draws and names its damaged lines, and the
// next save keeps them all.
TEST(DrawsWindow, KeepsTheDrawsAndDamagedLinesOfAnArchiveOfCarriageReturns) {
    ScriptedForms forms;
    std::string archive = "no;tarih;t1;t2;t3;t4;t5;t6\r1;2026-12-11;1;2;3;4;5;6\r"
                          "2;2026-12-18;3;14;22;31;40;45\r";
    for (int i = 0; i < 25; ++i)
        archive += "bozuk " + std::to_string(i) + "\r";
    writeText(forms.dir() / "VELOKRAN.CKL", archive);
    draws::DrawsWindow w(forms);
    forms.answerOk();
    w.Form_Load();
    const QString told = forms.lastBox().text;
    EXPECT_TRUE(told.contains(QStringLiteral("okunamayan 25 satır"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\rSatır 4: ")));
    EXPECT_TRUE(told.endsWith(QStringLiteral("\r... ve 5 satır daha")));
    EXPECT_EQ(w.tblDraws->model()->rowCount(), 2);

    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    w.onAdd();
    const std::string saved = readText(forms.dir() / "VELOKRAN.CKL");
    // The save turns the carriage returns into line feeds and puts the damaged lines after the
    // draws, in their old order, so "bozuk 0" follows the new draw 3 directly.
    EXPECT_TRUE(saved.starts_with("no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                                  "2;2026-12-18;3;14;22;31;40;45\n3;2026-12-25;7;8;9;10;11;12\n"
                                  "bozuk 0\n"))
        << saved;
    EXPECT_TRUE(saved.ends_with("bozuk 24\n"));
    forms.expectAllAnswered();
}

TEST(DrawsWindow, AFailedSaveKeepsTheArchiveAndSaysSo) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    FailingFiles failing(forms.disk());
    // Set before the window is made, so that its loads and saves go through the failing files.
    forms.setFiles(failing);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    // Armed after loading, so the first rename from here on is the one that belongs to the save.
    failing.failNth(FileOp::Rename, 1);
    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    forms.answerOk();
    w.onAdd();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("kaydedilemedi")));
    // The draw must leave the list in memory too. Otherwise the window would show a draw the file
    // does not hold, and a later save could write it unnoticed.
    EXPECT_EQ(w.archive().draws().size(), 2u);
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.CKL"), kTwoDraws);
}

} // namespace

namespace {

TEST(DrawsWindow, EscClosesTheWindow) {
    using testing_support::ScriptedForms;
    ScriptedForms forms;
    draws::DrawsWindow w(forms);
    forms.windows().present(&w);
    // Sent to the window itself, not to one of its boxes.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

} // namespace

namespace {

using namespace draws_testing;
using namespace testing_support;

// Two draws a week apart, 5 and 12 December, so the next date proposed is the 19th.
const char* kWeekly = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-05;1;2;3;4;5;6\n"
                      "2;2026-12-12;3;14;22;31;40;45\n";

// The number first, then the main balls in box order, with 0 for an empty box: a fresh third draw
// reads 3, 0, 0, 0, 0, 0, 0. The date and any extra balls are not included.
std::vector<int> boxes(const draws::DrawsWindow& w) {
    std::vector<int> v{w.spnNumber->value()};
    for (QSpinBox* s : w.spnBall)
        v.push_back(s->value());
    return v;
}

TEST(DrawsWindowWeekly, NewDrawEmptiesTheBoxesAndProposesTheNextOne) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kWeekly);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    // Fills the boxes with an old draw first, so that onNew has something to clear.
    w.selectDraw(1);
    w.onNew();
    EXPECT_EQ(boxes(w), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w.dteDate->date(), QDate(2026, 12, 19));
    EXPECT_EQ(w.spnBall[0]->text().trimmed(), QString()); // an empty box, not a ball
    // Nothing is added from empty boxes.
    forms.answerOk();
    w.onAdd();
    EXPECT_TRUE(forms.lastBox().text.startsWith(QStringLiteral("1. top boş")))
        << forms.lastBox().text.toStdString();
    EXPECT_EQ(w.archive().draws().size(), 2u);

    // An archive without dates leaves the date empty, and a draw goes in without one.
    ScriptedForms undated;
    // The empty field between the two semicolons is a draw without a date; the last assertion
    // expects the new draw to be saved the same way.
    writeText(undated.dir() / "VELOKRAN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n");
    draws::DrawsWindow u(undated);
    u.Form_Load();
    EXPECT_EQ(u.dteDate->text().trimmed(), QString());
    // Fills the balls as a pasted line would. A line of six bare balls leaves the proposed number
    // 2 and the empty date as they are.
    ASSERT_TRUE(u.takeResultsLine(QStringLiteral("7 8 9 10 11 12")));
    u.onAdd();
    EXPECT_EQ(readText(undated.dir() / "VELOKRAN.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n2;;7;8;9;10;11;12\n");
    forms.expectAllAnswered();
    undated.expectAllAnswered();
}

// A line pasted into a box fills every box; one that is no draw is told and fills none.
TEST(DrawsWindowWeekly, APastedResultsLineFillsEveryBox) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kWeekly);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    w.show();
    // The expected values are in the order boxes() returns them. The cases show that balls given
    // from high to low are put in rising order, that the box pasted into does not matter, and that
    // a number and date at the front replace the proposed ones, as 7 replaces 3.
    struct Case {
        QString line;
        QSpinBox* into;
        std::vector<int> filled;
        QDate date;
    };
    const Case cases[] = {
        {QStringLiteral("3 11 19 27 35 46"),
         w.spnBall[0],
         {3, 3, 11, 19, 27, 35, 46},
         QDate(2026, 12, 19)},
        {QStringLiteral("46-35-27-19-11-3"),
         w.spnBall[3],
         {3, 3, 11, 19, 27, 35, 46},
         QDate(2026, 12, 19)},
        {QStringLiteral("7 20.12.2026 1 2 3 4 5 9"),
         w.spnNumber,
         {7, 1, 2, 3, 4, 5, 9},
         QDate(2026, 12, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Resets the boxes, number and date, so that no case can pass on what the one before it
        // filled in.
        w.onNew();
        QApplication::clipboard()->setText(c.line);
        c.into->setFocus();
        // The paste goes to the line edit inside the spin box; with all its text selected, nothing
        // old is left to mix with the line.
        c.into->findChild<QLineEdit*>()->selectAll();
        QTest::keySequence(c.into, QKeySequence::Paste);
        EXPECT_EQ(boxes(w), c.filled);
        EXPECT_EQ(w.dteDate->date(), c.date);
    }
    w.onNew();
    // Taken after onNew and before the paste, to prove that one bad ball, 52, keeps the five good
    // ones out as well.
    const auto before = boxes(w);
    QApplication::clipboard()->setText(QStringLiteral("3 11 19 27 35 52"));
    w.spnBall[0]->findChild<QLineEdit*>()->selectAll();
    forms.answerOk();
    QTest::keySequence(w.spnBall[0], QKeySequence::Paste);
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral("Sonuç satırı okunamadı: «52»: 1..49 dışında bir sayı.\r"
                             "Hiçbir kutu doldurulmadı."));
    EXPECT_EQ(boxes(w), before);
    EXPECT_EQ(w.spnBall[0]->text().trimmed(), QString());
    forms.expectAllAnswered();
}

// The weekly job: a line typed into the first box, Enter adds it, and the window offers the
// check of the saved columns and the list and shows their classes.
TEST(DrawsWindowWeekly, EnterAddsTheDrawAndTheCheckShowsTheClasses) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kWeekly);
    // Against the draw 3 11 19 27 35 46 the saved columns share 6 and 3 balls, and the list's
    // columns share 5, 0 and 4. The class counts expected below follow from these.
    writeColumns(forms.disk(), "VELOKRAN.RND", {{3, 11, 19, 27, 35, 46}, {3, 11, 19, 1, 2, 4}});
    writeColumns(forms.disk(), "VELOKRAN.LST",
                 {{3, 11, 19, 27, 35, 1}, {7, 8, 9, 10, 12, 13}, {3, 11, 19, 27, 2, 4}});
    draws::DrawsWindow w(forms);
    forms.windows().present(&w);
    // There is no explicit Form_Load here; the new draw coming out as number 3 shows that the two
    // archived draws had been read by then.
    w.onNew();
    // Typed as keystrokes into a single ball box, which therefore has to accept a whole line with
    // spaces until Return is pressed.
    QTest::keyClicks(w.spnBall[0], QStringLiteral("3 11 19 27 35 46"));
    // Queued before Return because that one key both adds the draw and raises the offer to check.
    forms.answerYes();
    QTest::keyClick(w.spnBall[0], Qt::Key_Return);
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-19;3;11;19;27;35;46\n"),
              std::string::npos);
    EXPECT_TRUE(forms.lastBox().text.contains(
        QStringLiteral("Kayıtlı kolonlar (VELOKRAN.RND) ve liste (VELOKRAN.LST)")))
        << forms.lastBox().text.toStdString();
    ASSERT_TRUE(w.txtCheck->isVisible());
    const QString shown = w.txtCheck->toPlainText();
    for (const char* part : {"VELOKRAN.RND, 3. çekilişle: 2 kolon\n6 bilen: 1\n5 bilen: 0\n"
                             "4 bilen: 0\n3 bilen: 1\n",
                             "VELOKRAN.LST, 3. çekilişle: 3 kolon\n6 bilen: 0\n5 bilen: 1\n"
                             "4 bilen: 1\n",
                             "Kayıt 1: [3] [11] [19] [27] [35] [46]  (6 bilen)"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << shown.toStdString();
    // The boxes wait for the next draw.
    EXPECT_EQ(boxes(w), (std::vector<int>{4, 0, 0, 0, 0, 0, 0}));

    // Without saved columns or a list nothing is offered; a "no" shows nothing.
    std::filesystem::remove(forms.dir() / "VELOKRAN.LST");
    ASSERT_TRUE(w.takeResultsLine(QStringLiteral("1 2 3 4 5 7")));
    forms.answerNo();
    w.onAdd();
    EXPECT_TRUE(
        forms.lastBox().text.contains(QStringLiteral("Kayıtlı kolonlar (VELOKRAN.RND) bu")));
    std::filesystem::remove(forms.dir() / "VELOKRAN.RND");
    ASSERT_TRUE(w.takeResultsLine(QStringLiteral("1 2 3 4 5 8")));
    // With both column files gone no box may appear, so the count of boxes is compared before and
    // after.
    const auto seen = forms.boxes.size();
    w.onAdd();
    EXPECT_EQ(forms.boxes.size(), seen);
    // Two archived draws and three added ones: neither the "no" nor the missing files kept a draw
    // out.
    EXPECT_EQ(w.archive().draws().size(), 5u);
    forms.expectAllAnswered();
}

} // namespace

namespace {

// Each game's window: a box for each ball it draws (in rows of eleven), its Joker's or its
// second drum's boxes, its name in the title and its fields in the table.
TEST(DrawsWindow, ShowsTheBoxesAndColumnsOfEachGame) {
    struct Case {
        const char* stem;
        std::size_t main;
        bool joker;
        std::size_t second;
        const char* lastColumn;
    };
    const Case cases[] = {
        {"VELOKRAN", 6, false, 0, "6. Top"},  {"VKSUPER", 6, false, 0, "6. Top"},
        {"VKCILGIN", 6, true, 0, "Joker"},    {"VKSANS", 5, false, 1, "1. Ek Top"},
        {"VKONNUM", 22, false, 0, "22. Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        ScriptedForms forms;
        const games::Game& g = builtIn(c.stem);
        draws::DrawsWindow w(forms, g);
        EXPECT_EQ(w.windowTitle(),
                  QStringLiteral("Çekiliş Sonuçları – ") + QString::fromStdString(g.name));
        EXPECT_EQ(w.spnBall.size(), c.main);
        EXPECT_EQ(w.spnJoker != nullptr, c.joker);
        EXPECT_EQ(w.spnSecond.size(), c.second);
        const auto* table = w.tblDraws->model();
        // The 2 stands for the number and date, and joker adds 1 when true: VKCILGIN gives 2 + 6 +
        // 1 = 9 columns, VKSANS 2 + 5 + 1 = 8.
        const auto columns = static_cast<int>(2 + c.main + c.joker + c.second);
        ASSERT_EQ(table->columnCount(), columns);
        EXPECT_EQ(table->headerData(columns - 1, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.lastColumn));
        EXPECT_EQ(w.spnBall.back()->maximum(), g.main.balls);
    }
    // 22 boxes stand in two rows of eleven.
    ScriptedForms forms;
    draws::DrawsWindow w(forms, builtIn("VKONNUM"));
    // Shown first so that the layout has placed the boxes; their positions mean nothing before
    // that. Box 11 is the twelfth, the start of the second row.
    w.show();
    EXPECT_EQ(w.spnBall[11]->x(), w.spnBall[0]->x());
    EXPECT_GT(w.spnBall[11]->y(), w.spnBall[10]->y());
}

// A draw of Şans Topu pasted, added to its own archive and offered to check the game's list.
TEST(DrawsWindow, AddsADrawOfAnotherGameAndChecksItsList) {
    ScriptedForms forms;
    const games::Game& sans = builtIn("VKSANS");
    // Against 3 7 12 19 30 + 5 these columns match 5+1, 4+1 and 1+1. All three have the second
    // ball right, so the class of plain 5 must stay at 0.
    ASSERT_EQ(games::writeList(forms.files(), sans,
                               std::vector<games::Column>{{balls({3, 7, 12, 19, 30}), second({5})},
                                                          {balls({3, 7, 12, 19, 31}), second({5})},
                                                          {balls({3, 2, 4, 5, 6}), second({5})}}),
              "");
    draws::DrawsWindow w(forms, sans);
    // The ledger's tickets are of 6 of 49: another game's draw is not handed to it.
    bool handed = false;
    w.setAfterDrawsAdded(
        [&](const std::vector<draws::Draw>&, const std::vector<draws::DrawPrizes>&) {
            handed = true;
            return QString();
        });
    // No archive exists yet, so the window starts empty and the draw saved below becomes number 1.
    w.Form_Load();
    ASSERT_TRUE(w.takeResultsLine(QStringLiteral("3 7 12 19 30 + 5")));
    EXPECT_EQ(w.spnSecond[0]->value(), 5);
    w.dteDate->setDate(QDate(2026, 12, 16));
    forms.answerYes(); // check the list
    w.onAdd();
    // The check has to be finished when onAdd returns, as its text is read right after this; hence
    // an ASSERT.
    ASSERT_FALSE(w.work()->busy());
    EXPECT_EQ(readText(forms.dir() / "VKSANS.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;s1\n1;2026-12-16;3;7;12;19;30;5\n");
    EXPECT_FALSE(std::filesystem::exists(forms.dir() / "VELOKRAN.CKL"));
    EXPECT_FALSE(handed);
    EXPECT_NE(forms.boxes.back().text.indexOf(QStringLiteral("Liste (VKSANS.LST)")), -1);
    const QString shown = w.txtCheck->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("5+1 Bilen: 1\n5 Bilen: 0\n4+1 Bilen: 1\n")))
        << shown.toStdString();
    // Brackets mark the balls that were hit, so 31, the one miss of column 2, stands without them.
    EXPECT_TRUE(shown.contains(QStringLiteral("Kolon 2: [3] [7] [12] [19] 31 + [5]  (4 + 1, 4+1 "
                                              "Bilen)")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1+1 Bilen: 1"))) << shown.toStdString();
    forms.expectAllAnswered();
}

// A draw that breaks its game's rule is refused and named, and the archive stays as it was.
TEST(DrawsWindow, RefusesADrawThatDoesNotFitItsGame) {
    // extra goes into the Joker box or the second drum's box, whichever the game has, and is
    // ignored by games with neither. A 0 leaves that box empty.
    struct Case {
        const char* stem;
        std::vector<int> main;
        int extra;
        const char* message;
    };
    const Case cases[] = {
        {"VKCILGIN", {1, 2, 3, 4, 5, 6}, 6, "Joker (6) çekilen toplardan biri olamaz."},
        {"VKCILGIN", {1, 2, 3, 4, 5, 6}, 0, "Joker boş: çekilişin Joker topunu da yazın."},
        {"VKSANS", {1, 2, 3, 4, 5}, 0, "1. ek top boş: ikinci çekilişin topunu da yazın."},
        {"VKSUPER",
         {1, 2, 3, 4, 5, 5},
         0,
         "5 iki kez yazılmış: bir çekilişin altı topu farklı olmalı."},
        {"VKONNUM", {1, 2, 3}, 0, "4. top boş: bir çekilişin 22 topunu da yazın."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        ScriptedForms forms;
        draws::DrawsWindow w(forms, builtIn(c.stem));
        // Only the listed balls are set, so main may be shorter than the game's draw: VKONNUM gets
        // 3 of 22 and the fourth box is the first one named as empty.
        for (std::size_t i = 0; i < c.main.size(); ++i)
            w.spnBall[i]->setValue(c.main[i]);
        if (w.spnJoker)
            w.spnJoker->setValue(c.extra);
        if (!w.spnSecond.empty())
            w.spnSecond[0]->setValue(c.extra);
        forms.answerOk();
        w.onAdd();
        EXPECT_EQ(forms.lastBox().text, QString::fromUtf8(c.message));
        // A refused draw must not even create an archive file.
        EXPECT_TRUE(std::filesystem::is_empty(forms.dir()));
        forms.expectAllAnswered();
    }
}

} // namespace

namespace {

// Another game's line in a game's archive is named by the game's rule when the window opens, and
// a save keeps it after the draws.
TEST(DrawsWindow, NamesAndKeepsALineOfAnotherGameInTheArchive) {
    ScriptedForms forms;
    // The header names a joker, but the line has only six balls after its date, so it is no draw
    // of this game.
    writeText(forms.dir() / "VKCILGIN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6;joker\n"
                                            "1;2026-12-16;3;14;22;31;40;45\n");
    draws::DrawsWindow w(forms, builtIn("VKCILGIN"));
    forms.answerOk();
    w.Form_Load();
    EXPECT_TRUE(
        forms.lastBox().text.contains(QStringLiteral("(VKCILGIN.CKL) okunamayan 1 satır var")))
        << forms.lastBox().text.toStdString();
    EXPECT_TRUE(forms.lastBox().text.contains(
        QStringLiteral("Satır 2: bir çekilişin 6 ve Joker sayısı olmalı, 6 sayı var")));
    // "J" sets the Joker apart from the six balls. The line has no date, and as the archive has no
    // readable draw to count a week from, the date stays empty.
    ASSERT_TRUE(w.takeResultsLine(QStringLiteral("1 2 3 4 5 86 J 17")));
    w.onAdd();
    // The kept line does not count as a draw, so the new one is number 1 although that line also
    // starts with 1, and its text is written back unchanged.
    EXPECT_EQ(readText(forms.dir() / "VKCILGIN.CKL"), "no;tarih;t1;t2;t3;t4;t5;t6;joker\n"
                                                      "1;;1;2;3;4;5;86;17\n"
                                                      "1;2026-12-16;3;14;22;31;40;45\n");
    forms.expectAllAnswered();
}

} // namespace
