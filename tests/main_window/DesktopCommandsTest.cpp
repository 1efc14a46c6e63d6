/*
 * Drives the tools menu of the main window through its actions, to open the data folder and to
 * swap the list VELOKRAN.LST with its backup VELOKRAN.OLD. A test writes the files, builds the
 * window, queues the answers to the boxes it expects, triggers the item, then compares the bytes
 * on disk and the last box shown. Answers have to be queued before the trigger, which runs the
 * whole command. The failure tests put a FailingFiles over the disk before the window is built and
 * give the real disk back at the end. The last test needs no window and checks only the text made
 * from a recovery result.
 */
#include "main_window/frmLoto.h"

#include "FailingFiles.h"
#include "MainWindowFixture.h"
#include "combination_list/frmComLst.h"
#include "main_window/ListUndo.h"

#include <gtest/gtest.h>

namespace {

using main_window::frmLoto;
using testing_support::FailingFiles;
using testing_support::FileOp;
using testing_support::MainWindowTest;
using Bytes = std::vector<unsigned char>;

class DesktopCommandsTest : public MainWindowTest {
protected:
    // The item whose caption, without its letter mark, is caption.
    static QAction* item(frmLoto& w, const QString& caption) {
        // The text is copied first because remove() changes the string it is called on. A caption
        // stored as "&Listeyi Geri Al" is thus found as "Listeyi Geri Al", wherever its letter
        // mark stands.
        for (QAction* action : w.mnuAraclar->actions())
            if (QString(action->text()).remove(QLatin1Char('&')) == caption)
                return action;
        // ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that
        // returns a value. The null that follows has to be checked by the caller.
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    void trigger(frmLoto& w, const QString& caption) {
        // A missing item has already failed the test in item(), so nothing is triggered and no
        // null is followed.
        if (QAction* action = item(w, caption))
            action->trigger();
    }
    void undo(frmLoto& w) { trigger(w, QStringLiteral("Listeyi Geri Al")); }
};

TEST_F(DesktopCommandsTest, OpenDataFolderOpensTheFolderInUse) {
    frmLoto w(main, forms);
    ASSERT_NE(item(w, QStringLiteral("Veri Klasörünü Aç")), nullptr);
    EXPECT_EQ(item(w, QStringLiteral("Veri Klasörünü Aç"))->toolTip(),
              QString::fromStdString(forms.dir().string()));
    trigger(w, QStringLiteral("Veri Klasörünü Aç"));
    ASSERT_EQ(forms.openedInDesktop.size(), 1u);
    EXPECT_EQ(forms.openedInDesktop[0], QString::fromStdString(forms.dir().string()));
    // Opening the folder succeeds silently; a box here would mean an error or a needless question.
    EXPECT_TRUE(forms.boxes.empty());
}

TEST_F(DesktopCommandsTest, UndoSwapsListAndBackupAfterNamingBothCounts) {
    writeColumns("VELOKRAN.LST", 3);
    writeColumns("VELOKRAN.OLD", 7);
    // Both contents are kept before the swap, since each file is compared afterwards with what the
    // other one held.
    const Bytes list = bytes("VELOKRAN.LST"), backup = bytes("VELOKRAN.OLD");
    frmLoto w(main, forms);
    forms.windows().present(&w);
    // The viewer is opened before the undo, so that its count can show whether an open window
    // follows the swap from 3 records to 7.
    w.mnuShowClist_Click();
    auto* viewer = forms.windows().find<combination_list::frmComLst>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->recordCount(), 3);

    forms.answerYes();
    undo(w);
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("'VELOKRAN.LST': 3 kolon")));
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("'VELOKRAN.OLD': 7 kolon")));
    EXPECT_EQ(forms.lastBox().buttons, rt::Buttons::YesNo);
    EXPECT_EQ(bytes("VELOKRAN.LST"), backup);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    EXPECT_EQ(viewer->recordCount(), 7); // the open viewer shows the list that came back
    EXPECT_FALSE(exists("VELOKRAN.GRA"));

    forms.answerYes();
    // The swap is its own inverse: 3 and 7 columns became 7 and 3, and the same command makes them
    // 3 and 7 again. No separate redo is kept.
    undo(w); // the undo undone
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), backup);

    // Refusing the question has to leave the list as the second swap left it.
    forms.answerNo();
    undo(w);
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
    forms.expectAllAnswered();
}

TEST_F(DesktopCommandsTest, UndoWithoutAListBringsTheBackupBack) {
    writeColumns("VELOKRAN.OLD", 2);
    const Bytes backup = bytes("VELOKRAN.OLD");
    frmLoto w(main, forms);
    forms.answerYes();
    undo(w);
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("'VELOKRAN.LST' yok")));
    EXPECT_EQ(bytes("VELOKRAN.LST"), backup);
    // With no list to take its place, the backup is moved rather than exchanged, so its old name
    // is gone.
    EXPECT_FALSE(exists("VELOKRAN.OLD"));
}

TEST_F(DesktopCommandsTest, AnUnusableBackupIsToldAndNothingChanges) {
    // Builds one 16-byte record: four zero bytes, then a ball in every second byte. For 1 to 6,
    // ball 1 lands at offset 4 and ball 6 at offset 14. Six balls are the most that fit.
    auto record = [](std::initializer_list<int> balls) {
        Bytes r(16, 0);
        std::size_t at = 4;
        for (int b : balls) {
            r[at] = static_cast<unsigned char>(b);
            at += 2;
        }
        return r;
    };
    // A sound record put ahead of a bad one makes the bad one number 2, which shows that the
    // message counts records from 1 and names the right one.
    const Bytes good = record({1, 2, 3, 4, 5, 6});
    // The first argument is taken by value, so joining leaves the shared good record unchanged for
    // the next case.
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The optional tells a backup that does not exist from one that exists with no bytes; each has
    // its own message. The torn case is 16 + 10 = 26 bytes, so its second record is incomplete.
    struct Case {
        const char* name;
        std::optional<Bytes> backup;
        const char* told;
    } cases[] = {
        {"missing", std::nullopt, "bulunamadı"},
        {"empty", Bytes{}, "boş"},
        {"ball outside 1..49", join(good, record({1, 2, 3, 4, 5, 50})), "2. kayıt"},
        {"repeated ball", record({7, 8, 9, 9, 10, 11}), "1. kayıt"},
        {"torn last record", join(good, Bytes(10, 1)), "2. kayıt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeColumns("VELOKRAN.LST", 4);
        const Bytes list = bytes("VELOKRAN.LST");
        // Clears what an earlier case left behind. Removing a file that is not there is no error.
        std::filesystem::remove(path("VELOKRAN.OLD"));
        if (c.backup)
            testing_support::writeBytes(path("VELOKRAN.OLD"), *c.backup);
        frmLoto w(main, forms);
        // One OK is enough: an unusable backup is reported in place of the yes-or-no question.
        forms.answerOk();
        undo(w);
        EXPECT_TRUE(forms.lastBox().text.contains(QString::fromUtf8(c.told)))
            << forms.lastBox().text.toStdString();
        EXPECT_EQ(forms.lastBox().buttons, rt::Buttons::Ok);
        EXPECT_EQ(bytes("VELOKRAN.LST"), list);
        // The refusal may neither create a missing backup nor delete a bad one.
        EXPECT_EQ(exists("VELOKRAN.OLD"), c.backup.has_value());
        if (c.backup) {
            EXPECT_EQ(bytes("VELOKRAN.OLD"), *c.backup);
        }
    }
}

// Where the file system cannot swap two names in one step, the undo renames three times; a
// failure at any of them (or of the one-step swap) leaves both lists as they were.
TEST_F(DesktopCommandsTest, AFailedRenameLeavesBothFilesAsTheyWere) {
    // failingRename counts calls from 1, and the refused one-step swap is counted too. The three
    // plain renames are therefore calls 2, 3 and 4.
    struct Case {
        bool oneStep;
        int failingRename;
    } cases[] = {{true, 1}, {false, 2}, {false, 3}, {false, 4}}; // 1: the one-step swap
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.oneStep ? "one step" : "three renames") << ", " << c.failingRename);
        writeColumns("VELOKRAN.LST", 3);
        writeColumns("VELOKRAN.OLD", 5);
        const Bytes list = bytes("VELOKRAN.LST"), backup = bytes("VELOKRAN.OLD");
        FailingFiles failing(forms.disk());
        if (!c.oneStep)
            failing.unsupported();
        forms.setFiles(failing);
        // Only that one call fails, so the renames that put the files back can succeed. With call
        // 4 failing, two renames have already been done and must be reversed.
        failing.failNth(FileOp::Rename, c.failingRename);
        frmLoto w(main, forms);
        // Two boxes are expected: the question first, then the error.
        forms.answerYes();
        forms.answerOk();
        undo(w);
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("değişmedi")));
        EXPECT_EQ(bytes("VELOKRAN.LST"), list);
        EXPECT_EQ(bytes("VELOKRAN.OLD"), backup);
        EXPECT_FALSE(exists("VELOKRAN.GRA"));
        EXPECT_FALSE(exists("VELOKRAN.GRJ"));
        // The wrapper ends with this pass of the loop while forms lives on, so forms must not be
        // left pointing at it.
        forms.setFiles(forms.disk());
    }
}

TEST_F(DesktopCommandsTest, WithoutAOneStepSwapTheUndoStillSwapsAndLeavesNoWorkFile) {
    writeColumns("VELOKRAN.LST", 3);
    writeColumns("VELOKRAN.OLD", 7);
    const Bytes list = bytes("VELOKRAN.LST"), backup = bytes("VELOKRAN.OLD");
    FailingFiles failing(forms.disk());
    failing.unsupported();
    forms.setFiles(failing);
    frmLoto w(main, forms);
    forms.answerYes();
    undo(w);
    EXPECT_EQ(failing.count(FileOp::Rename), 4); // the one-step swap asked for, then three renames
    EXPECT_EQ(bytes("VELOKRAN.LST"), backup);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    EXPECT_FALSE(exists("VELOKRAN.GRA"));
    EXPECT_FALSE(exists("VELOKRAN.GRJ"));
    forms.expectAllAnswered();
    forms.setFiles(forms.disk());
}

// A work name left by an interrupted undo may hold the only copy of a list: the undo is refused
// and the file kept as it is, never renamed over.
TEST_F(DesktopCommandsTest, ALeftSwapFileIsNeverOverwritten) {
    for (const char* left : {"VELOKRAN.GRA", "VELOKRAN.GRJ"}) {
        SCOPED_TRACE(left);
        writeColumns("VELOKRAN.LST", 3);
        writeColumns("VELOKRAN.OLD", 5);
        writeColumns(left, 2);
        // The three files hold 3, 5 and 2 columns, so one written over another would show in the
        // comparison.
        const Bytes list = bytes("VELOKRAN.LST"), backup = bytes("VELOKRAN.OLD"),
                    kept = bytes(left);
        frmLoto w(main, forms);
        // The question still comes first; the leftover file is reported only after the user has
        // agreed.
        forms.answerYes();
        forms.answerOk();
        undo(w);
        EXPECT_TRUE(forms.lastBox().text.contains(QString::fromUtf8(left)))
            << forms.lastBox().text.toStdString();
        EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("geri alınmadı")));
        EXPECT_EQ(bytes("VELOKRAN.LST"), list);
        EXPECT_EQ(bytes("VELOKRAN.OLD"), backup);
        EXPECT_EQ(bytes(left), kept);
        forms.expectAllAnswered();
        // Removed so that the next pass tests the other work name alone.
        std::filesystem::remove(path(left));
    }
}

// A rename that fails and cannot be put back leaves a list under the work name; the user is told
// that the next start puts it back.
TEST_F(DesktopCommandsTest, AStepThatCannotBePutBackIsToldAndLeftForTheNextStart) {
    writeColumns("VELOKRAN.LST", 3);
    writeColumns("VELOKRAN.OLD", 5);
    const Bytes list = bytes("VELOKRAN.LST");
    FailingFiles failing(forms.disk());
    failing.unsupported();
    forms.setFiles(failing);
    // Call 1 is the refused one-step swap and call 2 moves the list to VELOKRAN.GRA. From call 3
    // on every rename fails, so the list cannot return to its own name.
    failing.failFromNth(FileOp::Rename, 3); // the backup onto the list, and its undoing
    frmLoto w(main, forms);
    forms.answerYes();
    forms.answerOk();
    undo(w);
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("bir sonraki açılışta")));
    // The list survives complete under the work name, and VELOKRAN.GRJ stays beside it for the
    // next start.
    EXPECT_EQ(bytes("VELOKRAN.GRA"), list);
    EXPECT_TRUE(exists("VELOKRAN.GRJ"));
    forms.setFiles(forms.disk());
}

// What the start tells of an undo it found cut short: what it found, what it did, and the counts
// the two lists have now; nothing when there was none.
TEST(InterruptedUndoText, TellsWhatTheStartFoundAndDid) {
    using Found = core::SwapRecovery::Found;
    struct Case {
        Found found;
        const char* told;
    } cases[] = {
        {Found::Nothing, ""},
        {Found::Finished, "Geri alma tamamlandı"},
        {Found::RolledBack, "geri almadan önceki gibi"},
        {Found::Whole, "İki liste de yerinde"},
        {Found::Conflict, "hiçbirine dokunmadı"},
        {Found::Failed, "Disk salt okunur"},
    };
    for (const Case& c : cases) {
        core::SwapRecovery recovery;
        // Every case gets the same reason and counts. The counts differ from one another, so a
        // number placed beside the wrong file name fails the test.
        recovery.found = c.found;
        recovery.reason = "Disk salt okunur";
        recovery.listColumns = 7;
        recovery.backupColumns = 3;
        recovery.workColumns = 4;
        const QString text = main_window::interruptedUndoText(recovery);
        SCOPED_TRACE(text.toStdString());
        // The text is empty for Nothing and for no other finding, so no interrupted undo goes
        // unreported.
        EXPECT_EQ(text.isEmpty(), c.found == Found::Nothing);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.told)));
        // These three findings leave both lists in place, so the text must give each one's count.
        if (c.found == Found::Finished || c.found == Found::RolledBack || c.found == Found::Whole) {
            EXPECT_TRUE(text.contains(QStringLiteral("'VELOKRAN.LST': 7 kolon")));
            EXPECT_TRUE(text.contains(QStringLiteral("'VELOKRAN.OLD': 3 kolon")));
        }
        // Here a list may still be under the work name, so the text names that file and its 4
        // columns.
        if (c.found == Found::Conflict || c.found == Found::Failed) {
            EXPECT_TRUE(text.contains(QStringLiteral("'VELOKRAN.GRA'")));
            EXPECT_TRUE(text.contains(QStringLiteral("4 kolon")));
        }
    }
}

} // namespace
