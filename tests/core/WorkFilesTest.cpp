/*
 * Checks that the clean-up at a start deletes the program's leftover work files and spares what
 * else lies in the folder. The test fills a temporary folder with each name from
 * core::workFileNames() and with files that must survive, and turns one work name into a link. It
 * then cleans first through a read-only file system and next through the real disk.
 */
#include "core/WorkFiles.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

std::set<std::string> namesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// What a kill leaves behind goes at the next start; the user's files, the undo's own names
// (which may hold a list) and links stay.
TEST(WorkFiles, TheStartRemovesStaleWorkFilesOnly) {
    TempDir dir;
    const auto work = core::workFileNames();
    for (const char* name : {"VELOKRAN.TMP", ".VELOKRAN.OLD.part", "VELOKRAN.YLS", "VELOKRAN.CKW",
                             ".VELOKRAN.DAT.part", "..VELOKRAN.LST.part.part"})
        EXPECT_NE(std::find(work.begin(), work.end(), name), work.end()) << name;
    for (const std::string& name : work)
        writeBytes(dir.path() / name, {1, 2});
    const std::set<std::string> kept = {"VELOKRAN.LST", "VELOKRAN.OLD", "VELOKRAN.RND",
                                        "VELOKRAN.CKL", "VELOKRAN.GRA", "VELOKRAN.GRJ",
                                        "notlar.TMP",   "elsewhere"};
    for (const std::string& name : kept)
        writeBytes(dir.path() / name, {3});
    std::filesystem::remove(dir.path() / ".VELOKRAN.RND.part");
    // The target is relative, so the link leads to the kept file beside it, whose byte is read
    // again at the end.
    std::filesystem::create_symlink("elsewhere", dir.path() / ".VELOKRAN.RND.part");

    rt::DiskFileSystem disk(dir.path());
    {
        testing_support::FailingFiles readOnly(disk);
        readOnly.makeReadOnly();
        EXPECT_EQ(core::removeStaleWorkFiles(readOnly), 0);
    }
    // One less than the list, for the link. The full count also shows that the read-only pass
    // before it deleted nothing.
    EXPECT_EQ(core::removeStaleWorkFiles(disk), static_cast<int>(work.size()) - 1);
    std::set<std::string> left = kept;
    left.insert(".VELOKRAN.RND.part");
    EXPECT_EQ(namesIn(dir), left);
    EXPECT_EQ(testing_support::readBytes(dir.path() / "elsewhere"), std::vector<unsigned char>{3});
}

} // namespace
