#include "draws/ui/CheckWindow.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"
#include "runtime/Work.h"

#include "ScriptedForms.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>
#include <functional>

namespace {

using namespace draws_testing;

using namespace testing_support;

class CheckTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    void SetUp() override {
        writeText(forms.dir() / "VELOKRAN.CKL",
                  "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
                  "2;2026-12-18;3;14;22;31;40;45\n");
        writeColumns(forms.disk(), "VELOKRAN.RND",
                     {{3, 14, 22, 31, 40, 45},
                      {1, 2, 3, 14, 22, 31},
                      {7, 8, 9, 10, 11, 12},
                      {3, 14, 22, 31, 40, 60},
                      {1, 2, 3, 4, 5, 7}});
    }
    // The scripted desktop runs the work inline: it has ended when the command returns.
    void finish(draws::CheckWindow& w) { ASSERT_FALSE(w.work()->busy()); }
    QString classCount(draws::CheckWindow& w, int shared) {
        return w.tblClasses->model()->index(6 - shared, 1).data().toString();
    }
};

TEST_F(CheckTest, CountsTheClassesOfTheSavedColumnsAgainstTheNewestDraw) {
    draws::CheckWindow w(forms);
    w.onCheck();
    finish(w);
    EXPECT_EQ(classCount(w, 6), QStringLiteral("1"));
    EXPECT_EQ(classCount(w, 4), QStringLiteral("1"));
    EXPECT_EQ(classCount(w, 1), QStringLiteral("1"));
    EXPECT_EQ(classCount(w, 0), QStringLiteral("1"));
    EXPECT_TRUE(w.lblSource->text().contains(QStringLiteral("bozuk kayıt: 1 (4: top 60")))
        << w.lblSource->text().toStdString();
    // The winners, most shared first, with the matched balls marked.
    ASSERT_EQ(w.tblWinners->model()->rowCount(), 2);
    const auto* m = w.tblWinners->model();
    EXPECT_EQ(m->index(0, 0).data().toInt(), 1);
    EXPECT_EQ(m->index(1, 0).data().toInt(), 2);
    EXPECT_EQ(m->index(1, 7).data().toInt(), 4);
    EXPECT_FALSE(m->index(1, 1).data(Qt::BackgroundRole).isValid()); // 1 was not drawn
    EXPECT_TRUE(m->index(1, 3).data(Qt::BackgroundRole).isValid());  // 3 was

    forms.choosePath(QStringLiteral("sonuc.csv"));
    w.onExport();
    const auto csv = readBytes(forms.dir() / "sonuc.csv");
    EXPECT_NE(std::string(csv.begin(), csv.end()).find("bilen;kolon\n6;1\n5;0\n4;1\n"),
              std::string::npos);
    forms.choosePrint(true);
    w.onPrint();
    EXPECT_EQ(forms.previewPages.size(), 1u);
    forms.expectAllAnswered();
}

TEST_F(CheckTest, ChecksATypedDrawAndRefusesABadOne) {
    draws::CheckWindow w(forms);
    w.txtDraw->setText(QStringLiteral("1 2 3 4 5"));
    w.optTyped->setChecked(true);
    forms.answerOk();
    w.onCheck();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("6 sayıdan az")));

    w.txtDraw->setText(QStringLiteral("1,2,3,4,5,7"));
    w.onCheck();
    finish(w);
    EXPECT_EQ(classCount(w, 6), QStringLiteral("1"));
    EXPECT_EQ(classCount(w, 5), QStringLiteral("0"));
    EXPECT_EQ(classCount(w, 3), QStringLiteral("1"));
    forms.expectAllAnswered();
}

TEST_F(CheckTest, ChecksAFileOfColumnsAgainstEveryDraw) {
    writeText(forms.dir() / "kolonlar.txt", "1;2;3;4;5;6\n3 14 22 31 40 1\nbozuk\n");
    draws::CheckWindow w(forms);
    w.cboColumns->setCurrentIndex(draws::CheckWindow::TextFileOfColumns);
    forms.choosePath(QStringLiteral("kolonlar.txt"));
    w.onCheckAll();
    finish(w);
    const auto* m = w.tblAll->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toInt(), 2); // newest first
    EXPECT_EQ(m->index(0, 3).data().toInt(), 1); // one column with 5 of draw 2
    EXPECT_EQ(m->index(1, 2).data().toInt(), 1); // one column with all 6 of draw 1
    EXPECT_TRUE(w.lblTotal->text().contains(QStringLiteral("6 bilen 1, 5 bilen 1")))
        << w.lblTotal->text().toStdString();
    EXPECT_TRUE(w.lblSource->text().contains(QStringLiteral("bozuk kayıt: 1 (3:")));
    forms.expectAllAnswered();
}

TEST_F(CheckTest, SaysSoWhenTheListIsMissing) {
    draws::CheckWindow w(forms);
    w.cboColumns->setCurrentIndex(draws::CheckWindow::CombinationList);
    forms.answerOk();
    w.onCheck();
    finish(w);
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("VELOKRAN.LST")));
    forms.expectAllAnswered();
}

TEST_F(CheckTest, ACancelledCheckShowsNothing) {
    std::vector<std::array<std::int16_t, 6>> many(200000, {1, 2, 3, 4, 5, 6});
    writeColumns(forms.disk(), "VELOKRAN.LST", many);
    draws::CheckWindow w(forms);
    w.cboColumns->setCurrentIndex(draws::CheckWindow::CombinationList);
    forms.stopWorkAfterReports = 1; // "İptal" at the first progress the check tells
    w.onCheckAll();
    ASSERT_FALSE(w.work()->busy());
    EXPECT_GE(forms.workReports, 1);
    EXPECT_EQ(w.tblAll->model()->rowCount(), 0);
    EXPECT_TRUE(w.reportLines().isEmpty());
}

// The window opens with the saved columns checked against the newest draw; what keeps it from
// that is told in the window, in a sentence, never as an error box.
TEST_F(CheckTest, OpensWithTheSavedColumnsCheckedAgainstTheNewestDraw) {
    {
        draws::CheckWindow w(forms);
        w.Form_Load();
        EXPECT_EQ(classCount(w, 6), QStringLiteral("1"));
        EXPECT_TRUE(w.lblSource->text().startsWith(QStringLiteral("2. çekiliş (18.12.2026)")))
            << w.lblSource->text().toStdString();
        EXPECT_EQ(w.tabResult->currentIndex(), 0);
    }
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* told;
    };
    const Case cases[] = {
        {"an empty archive", [&] { std::filesystem::remove(forms.dir() / "VELOKRAN.CKL"); },
         "Arşivde henüz çekiliş yok."},
        {"no saved columns", [&] { std::filesystem::remove(forms.dir() / "VELOKRAN.RND"); },
         "VELOKRAN.RND yok: kontrol edilecek kolon yok."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setUp();
        draws::CheckWindow w(forms);
        w.Form_Load();
        EXPECT_TRUE(w.lblSource->text().startsWith(QString::fromUtf8(c.told)))
            << w.lblSource->text().toStdString();
        EXPECT_EQ(w.tblClasses->model()->rowCount(), 0);
    }
    {
        // Saved columns that cannot be read.
        SetUp();
        support::ObeyFilePermissions asUser;
        ASSERT_TRUE(asUser.active());
        const auto rnd = forms.dir() / "VELOKRAN.RND";
        std::filesystem::permissions(rnd, std::filesystem::perms::none);
        draws::CheckWindow w(forms);
        w.Form_Load();
        std::filesystem::permissions(rnd, std::filesystem::perms::owner_all);
        EXPECT_TRUE(w.lblSource->text().startsWith(QStringLiteral("VELOKRAN.RND okunamadı")))
            << w.lblSource->text().toStdString();
    }
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(forms.beeps, 0);
}

} // namespace
