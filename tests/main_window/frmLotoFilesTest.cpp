/*
 * Runs the file commands of frmLoto against real files in the fixture's directory: saving the
 * drawn column, turning the random file into the list, deleting it, loading the bag and the banko
 * balls, and storing the window position. A test writes its files first, then queues the answers
 * to the message boxes the command will show, and then calls the click handler directly. The
 * results are read back as file bytes, window title, recorded boxes and the beep count. For
 * failures a FailingFiles wrapper round the disk is installed with setFiles and makes a chosen
 * operation fail.
 */
#include "main_window/frmLoto.h"

#include "FailingFiles.h"
#include "MainWindowFixture.h"
#include "core/SelectionFile.h"
#include "runtime/Files.h"
#include "runtime/Twips.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>

namespace {

using main_window::frmLoto;
using testing_support::FailingFiles;
using testing_support::FileOp;
using testing_support::MainWindowTest;
using testing_support::writeBytes;
using Bytes = std::vector<unsigned char>;

// Builds the 8-byte position as the program stores it: top in the first four bytes, left in the
// last four. This is the reverse of the x, y order of QPoint and move.
Bytes positionBytes(float top, float left) {
    std::array<std::byte, 8> raw{};
    rt::putF32(std::span(raw).first(4), top);
    rt::putF32(std::span(raw).subspan(4), left);
    Bytes out;
    for (std::byte b : raw)
        out.push_back(static_cast<unsigned char>(b));
    return out;
}

class FileCommandsTest : public MainWindowTest {};

TEST_F(FileCommandsTest, SavingBeforeAnyDrawDoesNothing) {
    frmLoto w(main, forms);
    // No column was set, so the handler must return before it creates the file, beeps or changes
    // the title.
    w.mnuSaveRndColumn_Click();
    EXPECT_FALSE(exists("VELOKRAN.RND"));
    EXPECT_EQ(forms.beeps, 0);
    EXPECT_EQ(w.windowTitle(), " VELOKRAN 2005 Kelvorenta");
}

TEST_F(FileCommandsTest, SavingAppendsTheColumnAscendingWithMarkZero) {
    // The draw order is deliberately unsorted, so a record saved as drawn would differ from the
    // ascending one expected below.
    setColumn({40, 2, 33, 17, 5, 48});
    frmLoto w(main, forms);
    w.mnuSaveRndColumn_Click();
    // One record is 16 bytes: a 4-byte mark of 0, then six 2-byte numbers with the low byte first,
    // so ball 2 is stored as 2, 0.
    const Bytes record{0, 0, 0, 0, 2, 0, 5, 0, 17, 0, 33, 0, 40, 0, 48, 0};
    EXPECT_EQ(bytes("VELOKRAN.RND"), record);
    EXPECT_EQ(w.windowTitle(), " VELOKRAN.RND Kayıt No= 1");
    EXPECT_EQ(forms.beeps, 1);
    // A null override cursor means the handler took the hourglass down again after saving.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main.DrawnColumn[1], 40); // the labels keep the draw order

    // The file now holds ten records, so the next save must become number 11: it starts at byte 10
    // * 16 = 160 and ends the file at 176.
    writeColumns("VELOKRAN.RND", 10);
    w.mnuSaveRndColumn_Click();
    EXPECT_EQ(w.windowTitle(), " VELOKRAN.RND Kayıt No= 11");
    const Bytes all = bytes("VELOKRAN.RND");
    ASSERT_EQ(all.size(), 176u);
    EXPECT_EQ(Bytes(all.begin() + 160, all.end()), record);
}

TEST_F(FileCommandsTest, AFullRandomFileOnlyBeeps) {
    writeBytes(path("VELOKRAN.RND"), {});
    // Extending the file gives it the size of 32767 records, 524272 bytes, without writing them
    // one by one. The save must then leave the size alone and show no box.
    std::filesystem::resize_file(path("VELOKRAN.RND"), 32767 * 16);
    setColumn({1, 2, 3, 4, 5, 6});
    frmLoto w(main, forms);
    w.mnuSaveRndColumn_Click();
    EXPECT_EQ(std::filesystem::file_size(path("VELOKRAN.RND")), 32767u * 16);
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_TRUE(forms.boxes.empty());
}

TEST_F(FileCommandsTest, AFailedSaveIsReportedAndTheHourglassGoes) {
    writeColumns("VELOKRAN.RND", 2);
    setColumn({1, 2, 3, 4, 5, 6});
    FailingFiles failing(forms.disk());
    // The failure comes at closing, after the record was handed over, so a handler that checked
    // just the write would report success.
    failing.failNth(FileOp::Close, 1);
    // Installed after the test files are written, so the operations of the setup do not count
    // towards the one that is to fail.
    forms.setFiles(failing);
    frmLoto w(main, forms);
    forms.answerOk();
    w.mnuSaveRndColumn_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(w.windowTitle(), " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileCommandsTest, TheRandomFileBecomesTheListAfterABackup) {
    writeColumns("VELOKRAN.RND", 3);
    // The two files differ in length, 3 and 100 columns, so a mix-up between list, backup and
    // random file would show in the comparisons.
    writeColumns("VELOKRAN.LST", 100, 7);
    const Bytes columns = bytes("VELOKRAN.RND");
    const Bytes list = bytes("VELOKRAN.LST");
    frmLoto w(main, forms);
    // A title that the program does not use, so the check at the end proves that the command
    // itself sets the caption.
    w.setWindowTitle("x");
    // Answers are used up in the order the boxes appear: Yes to the question, then OK to the
    // report.
    forms.answerYes();
    forms.answerOk();
    w.mnuChangeRndFile_Click();
    EXPECT_EQ(forms.boxes[0].icon, rt::Icon::Question);
    EXPECT_EQ(forms.lastBox().text, " 3 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    EXPECT_EQ(bytes("VELOKRAN.LST"), columns);
    EXPECT_FALSE(exists("VELOKRAN.RND"));
    EXPECT_EQ(w.windowTitle(), " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(forms.beeps, 2);
}

TEST_F(FileCommandsTest, AnsweringNoOrAFailedCopyLeavesEveryFileAsItWas) {
    // The loop value is also the number of the copy that fails. Pass 2 gets through the backup and
    // stops at the list, which is why that pass alone leaves a VELOKRAN.OLD behind.
    for (int failingCopy : {0, 1, 2}) { // none (the answer is No), the backup, the list
        SCOPED_TRACE(failingCopy);
        writeColumns("VELOKRAN.RND", 3);
        writeColumns("VELOKRAN.LST", 100, 7);
        // Starts the pass without a backup, so the later check of VELOKRAN.OLD speaks of this pass
        // alone.
        std::filesystem::remove(path("VELOKRAN.OLD"));
        const Bytes columns = bytes("VELOKRAN.RND");
        const Bytes list = bytes("VELOKRAN.LST");
        FailingFiles failing(forms.disk());
        if (failingCopy)
            failing.failNth(FileOp::Copy, failingCopy);
        forms.setFiles(failing);
        frmLoto w(main, forms);
        forms.answer(failingCopy ? rt::Answer::Yes : rt::Answer::No);
        // A question answered with No is followed by no further box, so an OK is queued just for
        // the passes that end in an error.
        if (failingCopy)
            forms.answerOk();
        w.mnuChangeRndFile_Click();
        forms.expectAllAnswered();
        if (failingCopy) {
            EXPECT_EQ(forms.lastBox().title, "! HATA !");
        }
        EXPECT_EQ(bytes("VELOKRAN.RND"), columns);
        EXPECT_EQ(bytes("VELOKRAN.LST"), list);
        EXPECT_EQ(exists("VELOKRAN.OLD"), failingCopy == 2);
        // The wrapper is destroyed at the end of this pass, so the forms must go back to the plain
        // disk before the next one uses them.
        forms.setFiles(forms.disk());
    }
}

TEST_F(FileCommandsTest, AnEmptyRandomFileGoesWithoutAQuestion) {
    writeBytes(path("VELOKRAN.RND"), {});
    frmLoto w(main, forms);
    // With no records there is nothing to move to the list: the file is removed with one beep and
    // no box.
    w.mnuChangeRndFile_Click();
    EXPECT_FALSE(exists("VELOKRAN.RND"));
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(forms.beeps, 1);
}

TEST_F(FileCommandsTest, DeletingTheRandomFile) {
    frmLoto w(main, forms);
    w.mnuDeleteRndFile_Click(); // no file: only the beep
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_TRUE(forms.boxes.empty());

    writeColumns("VELOKRAN.RND", 2);
    forms.answerNo();
    w.mnuDeleteRndFile_Click();
    EXPECT_TRUE(exists("VELOKRAN.RND"));
    EXPECT_EQ(forms.beeps, 2);

    FailingFiles failing(forms.disk());
    // Just the first removal fails. The last attempt below runs through the same wrapper and
    // succeeds.
    failing.failNth(FileOp::Remove, 1);
    forms.setFiles(failing);
    forms.answerYes();
    forms.answerOk();
    w.mnuDeleteRndFile_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(exists("VELOKRAN.RND"));

    forms.answerYes();
    forms.answerOk();
    w.mnuDeleteRndFile_Click();
    EXPECT_FALSE(exists("VELOKRAN.RND"));
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.RND dosyası silindi.");
    EXPECT_EQ(forms.lastBox().title, "VELOKRAN 2005");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);
}

TEST_F(FileCommandsTest, LoadingTheBagAndTheBankoBalls) {
    const std::int16_t bag[] = {3, 7, 9, 12};
    const std::int16_t banko[] = {7, 21};
    core::saveBag(forms.files(), bag);
    frmLoto w(main, forms);
    w.mnuLoadBanko_Click(); // a bag section only: a beep, no question
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_TRUE(forms.boxes.empty());

    core::Main saved;
    // A second core::Main writes the banko section, so the one behind the window has no banko
    // balls until the command loads them.
    saved.setBanko(banko);
    core::saveBanko(forms.files(), saved);
    forms.beeps = 0;
    forms.answerYes();
    w.mnuLoadBag_Click();
    EXPECT_EQ(forms.lastBox().text, "Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz?");
    EXPECT_EQ(std::vector<std::int16_t>(main.bag().begin(), main.bag().end()),
              (std::vector<std::int16_t>{3, 7, 9, 12}));
    EXPECT_EQ(forms.beeps, 3);

    forms.beeps = 0;
    forms.answerYes();
    w.mnuLoadBanko_Click();
    EXPECT_EQ(std::vector<std::int16_t>(main.banko().begin(), main.banko().end()),
              (std::vector<std::int16_t>{7, 21}));
    // Ball 7 is in both sections, so loading the banko balls takes it out of the bag: 3, 7, 9, 12
    // becomes 3, 9, 12. Ball 21 was not in the bag and changes nothing there.
    EXPECT_EQ(std::vector<std::int16_t>(main.bag().begin(), main.bag().end()),
              (std::vector<std::int16_t>{3, 9, 12}));
    EXPECT_EQ(forms.beeps, 2);

    FailingFiles failing(forms.disk());
    failing.failAll(FileOp::Open);
    forms.setFiles(failing);
    forms.answerYes();
    forms.answerOk();
    w.mnuLoadBag_Click();
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.DAT' dosyası açılamadı !");
}

TEST_F(FileCommandsTest, ExitSavesThePositionAndKeepsWhatFollowsIt) {
    Bytes old = positionBytes(1, 2);
    // Four bytes beyond the position. Saving must overwrite the first 8 bytes in place and not
    // shorten the file to them.
    old.insert(old.end(), {0xAA, 0xBB, 0xCC, 0xDD});
    writeBytes(path("VK2005.CFG"), old);
    frmLoto w(main, forms);
    w.move(200, 100);
    w.Command2_Click();
    EXPECT_TRUE(forms.ended);
    Bytes expected = positionBytes(static_cast<float>(rt::pixelsToTwips(100)),
                                   static_cast<float>(rt::pixelsToTwips(200)));
    expected.insert(expected.end(), {0xAA, 0xBB, 0xCC, 0xDD});
    EXPECT_EQ(bytes("VK2005.CFG"), expected);
}

TEST_F(FileCommandsTest, StartUpRestoresThePosition) {
    struct Case {
        const char* name;
        Bytes file;
        std::optional<QPoint> expected; // none: left where the window system put it
    };
    // The saved case stores top 100 and left 200, so the expected point is (200, 100). An empty
    // file counts as 0, 0, while a left edge of two million twips or a NaN must not move the
    // window.
    const Case cases[] = {
        {"saved",
         positionBytes(static_cast<float>(rt::pixelsToTwips(100)),
                       static_cast<float>(rt::pixelsToTwips(200))),
         QPoint(200, 100)},
        {"empty", {}, QPoint(0, 0)},
        {"on an unplugged monitor", positionBytes(1500, 2.0e6f), std::nullopt},
        {"not a number", positionBytes(std::numeric_limits<float>::quiet_NaN(), 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("VK2005.CFG"), c.file);
        frmLoto w(main, forms);
        // A spot that no case expects from the file, so a window left alone can be told from one
        // moved to 0, 0.
        w.move(37, 41);
        w.Form_Load();
        EXPECT_EQ(w.pos(), c.expected.value_or(QPoint(37, 41)));
        // Loading must not rewrite the file, even when its position was refused.
        EXPECT_EQ(bytes("VK2005.CFG"), c.file);
    }
}

} // namespace
