/*
 * Exercises the exchange of the column list with its backup, and the clean-up at start when an
 * exchange stopped half way. Each test lays out small files in a temporary folder, runs one
 * operation and looks at the names and contents left behind. Comparing the folder whole, as a map,
 * makes a lost, leftover or altered file fail as surely as a wrong one.
 */
#include "core/ListSwap.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using Bytes = std::vector<unsigned char>;
using Found = core::SwapRecovery::Found;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Builds records of 16 bytes with six balls as 16-bit values from byte 4 on, low byte first. Just
// the low byte is set, so first + n + k must stay below 256. The third record of columns(3, 1)
// holds balls 3 to 8.
Bytes columns(int count, int first) {
    Bytes bytes;
    for (int n = 0; n < count; ++n) {
        Bytes record(16, 0);
        for (int k = 0; k < 6; ++k)
            record[4 + 2 * k] = static_cast<unsigned char>(first + n + k);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// The lengths differ as well as the contents: 3, 5 and 2 columns. A column count in a result
// therefore tells which of the files was measured.
const Bytes kList = columns(3, 1), kBackup = columns(5, 10), kOther = columns(2, 30);

// The folder as names and their contents.
using Folder = std::map<std::string, Bytes>;

// Takes in whatever the folder holds, including names a test did not expect.
Folder folderOf(const TempDir& dir) {
    Folder folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        folder[entry.path().filename().string()] = readBytes(entry.path());
    return folder;
}

TEST(ListSwap, TheOneStepSwapExchangesTwoPlainFilesAndRefusesALink) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeBytes(dir.path() / "VELOKRAN.LST", kList);
    writeBytes(dir.path() / "VELOKRAN.OLD", kBackup);
    EXPECT_EQ(core::swapListAndBackup(files).status, core::SwapStatus::Swapped);
    EXPECT_EQ(folderOf(dir), (Folder{{"VELOKRAN.LST", kBackup}, {"VELOKRAN.OLD", kList}}));

    // A link in the place of either name is not swapped, and what it points at is untouched.
    std::filesystem::rename(dir.path() / "VELOKRAN.OLD", dir.path() / "elsewhere");
    // The target is relative, so it is resolved from the folder of the link and finds the file
    // just renamed.
    std::filesystem::create_symlink("elsewhere", dir.path() / "VELOKRAN.OLD");
    EXPECT_EQ(files.exchange("VELOKRAN.LST", "VELOKRAN.OLD"), rt::FileSystem::Exchange::Failed);
    // Read before the next exchange, which fails for another reason, a missing name.
    EXPECT_TRUE(rt::lastFileError().refused);
    EXPECT_EQ(files.exchange("VELOKRAN.LST", "VELOKRAN.YOK"), rt::FileSystem::Exchange::Failed);
    // Still the content from the first, successful swap: neither failed exchange moved anything.
    EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), kBackup);
    EXPECT_EQ(readBytes(dir.path() / "elsewhere"), kList);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "VELOKRAN.OLD"));
}

// Each state a kill can leave among the three renames, and the states an older program or a
// user may leave: the start puts every list back under a name of its own and removes the record
// only once it has.
TEST(ListSwap, TheStartFinishesOrRollsBackWhatItFinds) {
    // One byte here and an empty record in a later row: it is the presence of VELOKRAN.GRJ that
    // counts in these cases, not what it holds.
    const Bytes journal = {'x'};
    // The names present decide the outcome. With VELOKRAN.GRA and no list, the work file goes back
    // to being the list; with VELOKRAN.GRA and no backup, it becomes the backup. With all three,
    // nothing is touched, since any rename would cost a list.
    struct Case {
        const char* name;
        Folder before;
        Found found;
        Folder after;
    } cases[] = {
        {"nothing under way", {{"VELOKRAN.LST", kList}}, Found::Nothing, {{"VELOKRAN.LST", kList}}},
        {"killed after the list was moved aside",
         {{"VELOKRAN.GRA", kList}, {"VELOKRAN.OLD", kBackup}, {"VELOKRAN.GRJ", journal}},
         Found::RolledBack,
         {{"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}}},
        {"killed after the backup became the list",
         {{"VELOKRAN.GRA", kList}, {"VELOKRAN.LST", kBackup}, {"VELOKRAN.GRJ", journal}},
         Found::Finished,
         {{"VELOKRAN.LST", kBackup}, {"VELOKRAN.OLD", kList}}},
        {"killed before the first rename or after the last",
         {{"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}, {"VELOKRAN.GRJ", {}}},
         Found::Whole,
         {{"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}}},
        {"left without a record by an older program",
         {{"VELOKRAN.GRA", kList}, {"VELOKRAN.OLD", kBackup}},
         Found::RolledBack,
         {{"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}}},
        {"a third list beside both",
         {{"VELOKRAN.GRA", kOther}, {"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}},
         Found::Conflict,
         {{"VELOKRAN.GRA", kOther}, {"VELOKRAN.LST", kList}, {"VELOKRAN.OLD", kBackup}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, bytes] : c.before)
            writeBytes(dir.path() / name, bytes);
        rt::DiskFileSystem files(dir.path());
        const core::SwapRecovery recovery = core::finishInterruptedSwap(files);
        EXPECT_EQ(recovery.found, c.found);
        // Looks at the folder before the run, because the record is gone afterwards.
        EXPECT_EQ(recovery.recorded, c.before.contains("VELOKRAN.GRJ"));
        EXPECT_EQ(folderOf(dir), c.after);
        if (c.after.contains("VELOKRAN.OLD")) {
            // Counted after the recovery, at 16 bytes a column: a finished swap leaves kList as
            // the backup and gives 3, a rolled back one leaves kBackup and gives 5.
            EXPECT_EQ(recovery.backupColumns, std::ssize(c.after.at("VELOKRAN.OLD")) / 16);
        }
        if (c.found == Found::Conflict) {
            // The 32 bytes of kOther.
            EXPECT_EQ(recovery.workColumns, 2);
        }
    }
}

// The folder is one that would be rolled back if the renames worked. The failure must leave all
// three files in place, so that the next start finds the same evidence and can try again.
TEST(ListSwap, AFolderThatCannotBeWrittenKeepsTheRecordForTheNextStart) {
    TempDir dir;
    writeBytes(dir.path() / "VELOKRAN.GRA", kList);
    writeBytes(dir.path() / "VELOKRAN.OLD", kBackup);
    writeBytes(dir.path() / "VELOKRAN.GRJ", {});
    const Folder before = folderOf(dir);
    rt::DiskFileSystem disk(dir.path());
    testing_support::FailingFiles files(disk);
    files.makeReadOnly();
    const core::SwapRecovery recovery = core::finishInterruptedSwap(files);
    EXPECT_EQ(recovery.found, Found::Failed);
    EXPECT_FALSE(recovery.reason.empty());
    EXPECT_EQ(recovery.workColumns, 3);
    // Read straight from the disk, not through the wrapper that fails.
    EXPECT_EQ(folderOf(dir), before);
}

} // namespace
