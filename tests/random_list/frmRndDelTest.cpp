/*
 * Drives the deletion dialog through its own controls and judges it by the column file it leaves
 * behind. A test writes a file whose column n can be recognised as n, presents the dialog, puts a
 * number into Text1 and confirms it. It then compares the surviving marks, the last message box
 * and whether the dialog has closed. Answers to boxes are queued before the key or click that
 * opens them, because the box runs inside that call.
 */
#include "random_list/frmRndDel.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

class RndDelTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    // Reads through the disk itself, not through forms.files(), so a FailingFiles set by a test
    // does not disturb the check.
    std::vector<std::int32_t> marks() { return marksOf(forms.disk(), core::kRandomFile); }
    std::vector<unsigned char> bytes() { return readBytes(forms.dir() / "VELOKRAN.RND"); }
};

// Expected marks after deleting column k. No column is numbered 0, so k = 0 gives the untouched
// file: without(5, 2) is 1, 3, 4, 5 and without(3, 0) is 1, 2, 3.
std::vector<std::int32_t> without(std::int32_t count, std::int32_t k) {
    std::vector<std::int32_t> marks;
    for (std::int32_t n = 1; n <= count; ++n)
        if (n != k)
            marks.push_back(n);
    return marks;
}

TEST_F(RndDelTest, TheTypedNumberChoosesTheColumn) {
    struct Case {
        const char* typed;
        int deleted; // 0: refused
        const char* shown;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 8.5 gives 8 and is still in
    // range, 0.5 gives 0 and is refused. Leading digits count, as in " 7x", and text without a
    // number becomes 0.
    const Case cases[] = {
        {"3", 3, "3"},         {"8", 8, "8"}, {"1", 1, "1"},       {"2.5", 2, "2"}, {"3.5", 4, "4"},
        {" 7x", 7, "7"},       {"0", 0, "0"}, {"-4", 0, "-4"},     {"", 0, "0"},    {"abc", 0, "0"},
        {"32767", 0, "32767"}, {"9", 0, "9"}, {"9E99", 0, "9E99"}, {"8.5", 8, "8"}, {"0.5", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Written anew for each case, since an accepted number has shortened the file.
        writeColumns(forms.files(), core::kRandomFile, 8);
        random_list::frmRndDel w(main, forms);
        ASSERT_TRUE(forms.windows().present(&w));
        w.Text1->setText(QString::fromUtf8(c.typed));
        if (c.deleted == 0)
            forms.answerOk();
        QTest::keyClick(w.Text1, Qt::Key_Return);
        EXPECT_EQ(w.Text1->text(), QString::fromUtf8(c.shown));
        if (c.deleted == 0) {
            EXPECT_EQ(forms.lastBox().text,
                      "Silinecek kolon numarası geçersiz! En çok 8 olabilir.");
            EXPECT_EQ(forms.lastBox().title, "! DİKKAT ! Geçersiz Kolon Numarası");
            EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
            EXPECT_EQ(marks(), without(8, 0));
            EXPECT_FALSE(w.unloaded());
        } else {
            EXPECT_EQ(marks(), without(8, c.deleted));
            EXPECT_TRUE(w.unloaded());
        }
        EXPECT_FALSE(forms.disk().exists(core::kRandomDeleteWorkFile));
        // Emptied so that lastBox() in the next case cannot be met by this one.
        forms.boxes.clear();
    }
    forms.expectAllAnswered();
}

TEST_F(RndDelTest, LoadingClearsALeftoverWorkFileAndNeedsTheFile) {
    // The leftover work file goes even though loading then fails for want of the random file, and
    // that failed load must not create one.
    writeColumns(forms.files(), core::kRandomDeleteWorkFile, 3);
    {
        random_list::frmRndDel w(main, forms);
        EXPECT_FALSE(forms.windows().present(&w));
        EXPECT_FALSE(forms.files().exists(core::kRandomDeleteWorkFile));
        EXPECT_FALSE(forms.files().exists(core::kRandomFile));
    }
    writeColumns(forms.files(), core::kRandomFile, 1);
    random_list::frmRndDel w(main, forms);
    ASSERT_TRUE(forms.windows().present(&w));
    EXPECT_EQ(w.windowTitle(), " Kolon Silme");
    // The preset stays 32767 even for a file of one column, where it is out of range.
    EXPECT_EQ(w.Text1->text(), "32767");
    w.Text1->clear();
    QTest::keyClicks(w.Text1, "123456");
    EXPECT_EQ(w.Text1->text(), "12345"); // five typed characters at most
    // The sixth key is turned down with one beep.
    EXPECT_EQ(forms.beeps, 1);
    w.Text1->setText("1");
    w.Command1_Click();
    EXPECT_FALSE(forms.files().exists(core::kRandomFile)); // its only column
    EXPECT_TRUE(w.unloaded());
}

// The upper limit comes from the file at the moment of the press, not from loading: 7 is accepted
// after growth from 5 to 9, and 5 is refused after shrinking from 8 to 3.
TEST_F(RndDelTest, TheCountIsTakenAgainWhenTamamIsPressed) {
    writeColumns(forms.files(), core::kRandomFile, 5);
    random_list::frmRndDel w(main, forms);
    ASSERT_TRUE(forms.windows().present(&w));
    writeColumns(forms.files(), core::kRandomFile, 9); // saved from the main window meanwhile
    w.Text1->setText("7");
    w.Command1_Click();
    EXPECT_EQ(marks(), without(9, 7));

    writeColumns(forms.files(), core::kRandomFile, 8);
    random_list::frmRndDel again(main, forms);
    ASSERT_TRUE(forms.windows().present(&again));
    writeColumns(forms.files(), core::kRandomFile, 3);
    again.Text1->setText("5");
    forms.answerOk();
    again.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Silinecek kolon numarası geçersiz! En çok 3 olabilir.");
    EXPECT_EQ(marks(), without(3, 0));

    forms.disk().remove(core::kRandomFile); // F4 of the viewer meanwhile
    forms.answerOk();
    // A missing file closes the dialog after its box, while a number out of range leaves it open.
    again.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.RND dosyasında kayıt yok !");
    EXPECT_FALSE(forms.files().exists(core::kRandomFile));
    EXPECT_TRUE(again.unloaded());
}

TEST_F(RndDelTest, FilesOfMoreThan32767ColumnsAreDeletedFrom) {
    writeColumns(forms.files(), core::kRandomFile, 40000);
    random_list::frmRndDel w(main, forms);
    ASSERT_TRUE(forms.windows().present(&w));
    w.Text1->setText("39999");
    w.Command1_Click();
    const auto left = readColumns(forms.files(), core::kRandomFile);
    ASSERT_EQ(left.size(), 39999u);
    // Indexes start at 0, so 39997 still holds column 39998, and 39998 holds 40000 because 39999
    // is gone.
    EXPECT_EQ(left[39997], numbered(39998));
    EXPECT_EQ(left[39998], numbered(40000));
}

TEST_F(RndDelTest, AFailedStepLeavesTheFileWholeAndSaysSo) {
    for (FileOp op : {FileOp::Open, FileOp::Create, FileOp::Read, FileOp::Write, FileOp::Close,
                      FileOp::Rename}) {
        SCOPED_TRACE(int(op));
        writeColumns(forms.disk(), core::kRandomFile, 5);
        const auto before = bytes();
        FailingFiles failing(forms.disk());
        forms.setFiles(failing);
        random_list::frmRndDel w(main, forms);
        ASSERT_TRUE(forms.windows().present(&w));
        // Armed after present(), so the failure falls in the deletion and not in loading.
        failing.failNth(op, 1);
        w.Text1->setText("2");
        forms.answerOk();
        w.Command1_Click();
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_EQ(
            forms.lastBox().text,
            "Kolon silinemedi: dosya işlemi başarısız oldu.\rVELOKRAN.RND dosyası değiştirilmedi.");
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(forms.disk().exists(core::kRandomDeleteWorkFile));
        EXPECT_FALSE(w.unloaded());
        // The failing wrapper ends with this pass, so forms goes back to the disk first.
        forms.setFiles(forms.disk());
    }

    // Deleting the only column removes the file, so here Remove is the step made to fail.
    writeColumns(forms.disk(), core::kRandomFile, 1);
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    random_list::frmRndDel w(main, forms);
    ASSERT_TRUE(forms.windows().present(&w));
    failing.failNth(FileOp::Remove, 1);
    w.Text1->setText("1");
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(marks(), without(1, 0));
}

TEST_F(RndDelTest, IptalChangesNothing) {
    writeColumns(forms.files(), core::kRandomFile, 4);
    random_list::frmRndDel w(main, forms);
    ASSERT_TRUE(forms.windows().present(&w));
    // A valid number is typed, so a deletion by mistake would show in the marks.
    w.Text1->setText("2");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(marks(), without(4, 0));
}

} // namespace
