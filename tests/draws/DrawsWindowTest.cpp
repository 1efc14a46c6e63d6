#include "draws/ui/DrawsWindow.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"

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

const char* kTwoDraws = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                        "2;2026-12-18;3;14;22;31;40;45\n";

void setBalls(draws::DrawsWindow& w, std::array<int, 6> balls) {
    for (std::size_t i = 0; i < 6; ++i)
        w.spnBall[i]->setValue(balls[i]);
}

TEST(DrawsWindow, ShowsTheNewestDrawFirstAndProposesTheNextNumber) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kTwoDraws);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    ASSERT_EQ(w.tblDraws->model()->rowCount(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 0).data().toInt(), 2);
    EXPECT_EQ(w.tblDraws->model()->index(0, 1).data().toString(), QStringLiteral("18.12.2026"));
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
    w.onAdd();
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;12\n"),
              std::string::npos);
    EXPECT_EQ(w.spnNumber->value(), 4);

    // A repeated ball, and the date of another draw, are refused with a box.
    w.selectDraw(3);
    setBalls(w, {7, 7, 9, 10, 11, 12});
    forms.answerOk();
    w.onEdit();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("iki kez")));
    w.selectDraw(3);
    w.dteDate->setDate(QDate(2026, 12, 18));
    forms.answerOk();
    w.onEdit();
    EXPECT_EQ(forms.boxes.size(), 2u);

    w.selectDraw(3);
    w.spnBall[5]->setValue(13);
    w.onEdit();
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2026-12-25;7;8;9;10;11;13\n"),
              std::string::npos);

    w.selectDraw(1);
    forms.answerYes();
    w.onDelete();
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
    EXPECT_TRUE(summary.contains(QStringLiteral("bugünden sonra")));
    EXPECT_EQ(w.archive().draws().size(), 3u);
    EXPECT_NE(readText(forms.dir() / "VELOKRAN.CKL").find("3;2027-01-01;5;6;7;8;9;10"),
              std::string::npos);

    forms.choosePath(QStringLiteral("disa.csv"));
    w.onExport();
    EXPECT_EQ(readText(forms.dir() / "disa.csv"), readText(forms.dir() / "VELOKRAN.CKL"));
    forms.expectAllAnswered();
}

TEST(DrawsWindow, LeavesAnUnreadableArchiveAloneAndReportsDamagedLines) {
    {
        ScriptedForms forms;
        writeBytes(forms.dir() / "VELOKRAN.CKL", {0, 1, 2, 3});
        draws::DrawsWindow w(forms);
        forms.answerOk();
        w.Form_Load();
        EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("okunamadı")));
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdImport->isEnabled());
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
    forms.setFiles(failing);
    draws::DrawsWindow w(forms);
    w.Form_Load();
    failing.failNth(FileOp::Rename, 1);
    w.dteDate->setDate(QDate(2026, 12, 25));
    setBalls(w, {7, 8, 9, 10, 11, 12});
    forms.answerOk();
    w.onAdd();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("kaydedilemedi")));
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
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

} // namespace

namespace {

using namespace draws_testing;
using namespace testing_support;

const char* kWeekly = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-05;1;2;3;4;5;6\n"
                      "2;2026-12-12;3;14;22;31;40;45\n";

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
    writeText(undated.dir() / "VELOKRAN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n");
    draws::DrawsWindow u(undated);
    u.Form_Load();
    EXPECT_EQ(u.dteDate->text().trimmed(), QString());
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
        w.onNew();
        QApplication::clipboard()->setText(c.line);
        c.into->setFocus();
        c.into->findChild<QLineEdit*>()->selectAll();
        QTest::keySequence(c.into, QKeySequence::Paste);
        EXPECT_EQ(boxes(w), c.filled);
        EXPECT_EQ(w.dteDate->date(), c.date);
    }
    w.onNew();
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
    writeColumns(forms.disk(), "VELOKRAN.RND", {{3, 11, 19, 27, 35, 46}, {3, 11, 19, 1, 2, 4}});
    writeColumns(forms.disk(), "VELOKRAN.LST",
                 {{3, 11, 19, 27, 35, 1}, {7, 8, 9, 10, 12, 13}, {3, 11, 19, 27, 2, 4}});
    draws::DrawsWindow w(forms);
    forms.windows().present(&w);
    w.onNew();
    QTest::keyClicks(w.spnBall[0], QStringLiteral("3 11 19 27 35 46"));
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
    const auto seen = forms.boxes.size();
    w.onAdd();
    EXPECT_EQ(forms.boxes.size(), seen);
    EXPECT_EQ(w.archive().draws().size(), 5u);
    forms.expectAllAnswered();
}

} // namespace
