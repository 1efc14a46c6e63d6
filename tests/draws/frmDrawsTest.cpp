/*
 * Drives the draws window through its own handlers, with real files in each test's folder and
 * scripted answers standing in for the user. The archive is written first, the window is built and
 * loaded after it, and answers are queued before the command that raises the box. Results are then
 * read from three places: the widgets, the archive in memory and the text on disk, so a command
 * that updates one and forgets another fails.
 */
#include "draws/frmDraws.h"

#include "DrawsFixture.h"

#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QTest>

#include <fstream>

namespace {

using namespace draws_testing;

using namespace testing_support;

// The oldest draw comes first and the dates are ISO, while the table shows newest first and
// day.month.year. The tests can therefore tell a converted value from one passed through as it
// stood.
const char* kTwoDraws = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                        "2;2026-12-18;3;14;22;31;40;45\n";

// Only fills the six spin boxes, in the order t1 to t6. Nothing reaches the archive until an add
// or edit command is clicked.
void setBalls(draws::frmDraws& w, std::array<int, 6> balls) {
    for (std::size_t i = 0; i < 6; ++i)
        w.spnBall[i]->setValue(balls[i]);
}

// The file ends with draw 2, so table row 0 must be draw 2: number in column 0, date in column 1,
// balls in columns 2 to 7. Column 7 is thus t6, which is 45. The proposed number is the newest
// plus one, 2 + 1 = 3.
TEST(frmDraws, ShowsTheNewestDrawFirstAndProposesTheNextNumber) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    draws::frmDraws w(forms);
    w.Form_Load();
    // Stops the test here if the rows are missing, as the cell checks below would only read
    // invalid indexes.
    ASSERT_EQ(w.tblDraws->model()->rowCount(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 0).data().toInt(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 1).data().toString(), QStringLiteral("18.12.2026"));
    EXPECT_EQ(w.tblDraws->model()->index(0, 7).data().toInt(), 45);
    EXPECT_EQ(w.spnNumber->value(), 3);
    // The date field starts on the newest draw's own date; only the number moves on.
    EXPECT_EQ(w.dteDate->date(), QDate(2026, 12, 18));
    forms.expectAllAnswered();
}

// The steps build on one another: the draw added as number 3 is the one refused twice, then
// corrected, and is still there when draw 1 is deleted.
TEST(frmDraws, AddsCorrectsAndDeletesADrawInTheFile) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    draws::frmDraws w(forms);
    w.Form_Load();

    // The number is left as Form_Load proposed it, so the new line must begin with 3.
    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    w.cmdAdd_Click();
    // The closing line end is part of the search, so the line must stop after 12 and hold nothing
    // more.
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;12\n"),
              std::string::npos);
    EXPECT_EQ(w.spnNumber->value(), 4);

    // A repeated ball, and the date of another draw, are refused with a box.
    w.selectDraw(3);
    // 7 stands twice while the date stays the draw's own, so the repeated ball is the only reason
    // to refuse.
    setBalls(w, {7, 7, 9, 10, 11, 12});
    forms.answerOk();
    w.cmdEdit_Click();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("iki kez")));
    // Selecting again brings the stored draw back into the fields. Without it the repeated 7 would
    // still be there and the second refusal would not show that the date was checked.
    w.selectDraw(3);
    w.dteDate->setDate(QDate(2026, 12, 18));
    forms.answerOk();
    w.cmdEdit_Click();
    // Two boxes in all: one for each refusal, and none for the add that went before.
    EXPECT_EQ(forms.boxes.size(), 2u);

    // Only the last ball is set after this, yet the saved line must hold 25 December and 7 to 11
    // again: neither refused edit left anything in the stored draw.
    w.selectDraw(3);
    w.spnBall[5]->setValue(13);
    w.cmdEdit_Click();
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;13\n"),
              std::string::npos);

    // Deleting asks first, hence the queued Yes. The draws left keep their numbers: 2 and 3 are
    // not moved down to 1 and 2.
    w.selectDraw(1);
    forms.answerYes();
    w.cmdDelete_Click();
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;t6\n2;2026-12-18;3;14;22;31;40;45\n"
              "3;2026-12-25;7;8;9;10;11;13\n");
    forms.expectAllAnswered();
}

TEST(frmDraws, ImportsAFileAndSummarisesWhatItLeftOut) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    writeText(forms.dir() / "sonuclar.txt", "Tarih Sayılar\r\n18.12.2026 3 14 22 31 40 45\r\n"
                                            "25.12.2026 1 2 3 4 5\r\n01/01/2027 5 6 7 8 9 10\r\n");
    draws::frmDraws w(forms);
    w.Form_Load();
    forms.choosePath(QStringLiteral("sonuclar.txt"));
    forms.answerOk();
    w.cmdImport_Click();
    const QString summary = forms.lastBox().text;
    EXPECT_TRUE(summary.contains(QStringLiteral("Alınan çekiliş: 1"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("zaten olan (atlanan): 1")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Satır 3: 6 sayıdan az sayı var")));
    // The summary also speaks of dates after today, but that is no reason to refuse: the draw of 1
    // January 2027 is taken, giving 2 + 1 = 3 draws.
    EXPECT_TRUE(summary.contains(QStringLiteral("bugünden sonra")));
    EXPECT_EQ(w.archive().draws().size(), 3u);
    // The import file gives no draw numbers, so the draw gets the next one, 3, and its date
    // written with slashes is stored in ISO form.
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2027-01-01;5;6;7;8;9;10"),
              std::string::npos);

    // The export must give the same text as the archive, so an exported file can serve as one.
    forms.choosePath(QStringLiteral("disa.csv"));
    w.cmdExport_Click();
    EXPECT_EQ(readText(forms.dir() / "disa.csv"), readText(forms.dir() / "VELOKRAN.CKL"));
    forms.expectAllAnswered();
}

TEST(frmDraws, LeavesAnUnreadableArchiveAloneAndReportsDamagedLines) {
    {
        // The inner block gives the unreadable file a folder and window of its own, gone before
        // the damaged one is tried.
        ScriptedForms forms;
        writeBytes(forms.dir() / "VELOKRAN.CKL", {0, 1, 2, 3});
        draws::frmDraws w(forms);
        forms.answerOk();
        w.Form_Load();
        EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("okunamadı")));
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdImport->isEnabled());
        // A second box is expected here: the command is refused aloud even though its button is
        // disabled.
        forms.answerOk();
        w.cmdAdd_Click(); // however the command comes, the file is not saved over
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.CKL"),
                  (std::vector<unsigned char>{0, 1, 2, 3}));
    }
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", std::string(kTwoDraws) + "elle bozuldu\n");
    draws::frmDraws w(forms);
    forms.answerOk();
    w.Form_Load();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("Satır 4")));
    EXPECT_EQ(w.tblDraws->model()->rowCount(), 2);
}

// An archive of old Mac line ends opens with its draws and names its damaged lines, and the
// next save keeps them all.
TEST(frmDraws, KeepsTheDrawsAndDamagedLinesOfAnArchiveOfCarriageReturns) {
    ScriptedForms forms;
    std::string archive = "no;tarih;t1;t2;t3;t4;t5;t6\r1;2026-12-11;1;2;3;4;5;6\r"
                          "2;2026-12-18;3;14;22;31;40;45\r";
    for (int i = 0; i < 25; ++i)
        archive += "bozuk " + std::to_string(i) + "\r";
    writeText(forms.dir() / "VELOKRAN.CKL", archive);
    draws::frmDraws w(forms);
    forms.answerOk();
    w.Form_Load();
    const QString told = forms.lastBox().text;
    EXPECT_TRUE(told.contains(QStringLiteral("okunamayan 25 satır"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\rSatır 4: ")));
    EXPECT_TRUE(told.endsWith(QStringLiteral("\r... ve 5 satır daha")));
    EXPECT_EQ(w.tblDraws->model()->rowCount(), 2);

    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    w.cmdAdd_Click();
    const std::string saved = readText(forms.dir() / "VELOKRAN.CKL");
    // The save writes ordinary line ends, puts the new draw right after the other draws, and moves
    // the damaged lines behind it in their old order.
    EXPECT_TRUE(saved.starts_with("no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                                  "2;2026-12-18;3;14;22;31;40;45\n3;2026-12-25;7;8;9;10;11;12\n"
                                  "bozuk 0\n"))
        << saved;
    EXPECT_TRUE(saved.ends_with("bozuk 24\n"));
    forms.expectAllAnswered();
}

TEST(frmDraws, AFailedSaveKeepsTheArchiveAndSaysSo) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    // Has to be set before the window is built, so the window works through it. The window is
    // declared last and so destroyed first, while these files still exist.
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    draws::frmDraws w(forms);
    w.Form_Load();
    // Armed only after loading, so the first rename counted is one made by the save.
    failing.failNth(FileOp::Rename, 1);
    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    forms.answerOk();
    w.cmdAdd_Click();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("kaydedilemedi")));
    // The draw is taken out of memory again as well; otherwise the window would show a third draw
    // that the file does not have.
    EXPECT_EQ(w.archive().draws().size(), 2u);
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.CKL"), kTwoDraws);
}

} // namespace

namespace {

// The key goes to the window itself, with no archive written and no Form_Load, so closing must not
// depend on loaded draws.
TEST(frmDraws, EscClosesTheWindow) {
    using testing_support::ScriptedForms;
    ScriptedForms forms;
    draws::frmDraws w(forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

} // namespace
