// The games' files under a failing file system: each file operation of a write fails in turn,
// and the file is left wholly as it was (the write then says why) or wholly as written.
#include "games/GameBook.h"
#include "games/ListFile.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace games {
namespace {

using testing_support::FailingFiles;
using testing_support::FileOp;
using testing_support::readBytes;
using testing_support::TempDir;

// One write under test. run gives the error text, empty on success; setup returns nothing because
// gtest's ASSERT macros need a void function.
struct Write {
    const char* what;
    std::string target;
    std::function<void(rt::FileSystem&)> setup;
    std::function<std::string(rt::FileSystem&)> run;
};

Column sansColumn(int first) {
    Column c;
    for (int b = first; b < first + 5; ++b)
        c.main |= Mask::ball(b);
    c.second = 1;
    return c;
}

TEST(GamesFilesSweep, AFailedStepLeavesTheOldFileWhole) {
    const Game& sans = builtInGames()[3];
    // A built-in game made into a user's one: with its own name and stem it no longer clashes with
    // the built-in it was copied from.
    Game own = builtInGames()[1];
    own.name = "Loto 6/45";
    own.stem = "VKL645";
    own.main = {45, 6, 6};
    const std::vector<Column> old = {sansColumn(1), sansColumn(2)};
    const std::vector<Column> more = {sansColumn(20)};
    const std::vector<Write> writes = {
        {"oyunlar", "VELOKRAN.OYN",
         [&](rt::FileSystem& f) {
             ASSERT_EQ(saveGames(f, {{}, "Süper Loto 6/60"}), "");
         },
         [&](rt::FileSystem& f) {
             return saveGames(f, {{own}, own.name});
         }},
        {"liste", "VKSANS.LST", [&](rt::FileSystem& f) { ASSERT_EQ(writeList(f, sans, old), ""); },
         [&](rt::FileSystem& f) { return writeList(f, sans, more); }},
        {"listeye ekle", "VKSANS.LST",
         [&](rt::FileSystem& f) { ASSERT_EQ(writeList(f, sans, old), ""); },
         [&](rt::FileSystem& f) { return writeList(f, sans, more, ListWrite::Append); }},
    };
    for (const Write& w : writes) {
        // One undisturbed pass records the two contents that every failing run is then measured
        // against.
        std::vector<unsigned char> before, after;
        {
            TempDir dir;
            rt::DiskFileSystem files(dir.path());
            w.setup(files);
            before = readBytes(dir.path() / w.target);
            ASSERT_EQ(w.run(files), "") << w.what;
            after = readBytes(dir.path() / w.target);
        }
        for (FileOp op : {FileOp::Open, FileOp::Create, FileOp::Read, FileOp::Write, FileOp::Close,
                          FileOp::Copy, FileOp::Rename, FileOp::Sync, FileOp::SyncFolder}) {
            // Fails the first operation of this kind, then the second, and so on. The run in which
            // fewer than nth took place had no failure, so it must give the new content, and it
            // ends the loop; a kind the write never uses gets just that one run.
            for (int nth = 1;; ++nth) {
                TempDir dir;
                rt::DiskFileSystem disk(dir.path());
                // The setup goes through the plain disk, so its own operations are neither made to
                // fail nor counted.
                w.setup(disk);
                FailingFiles files(disk);
                files.failNth(op, nth);
                const std::string error = w.run(files);
                const auto left = readBytes(dir.path() / w.target);
                // The returned text decides what is expected: silence means the new content is
                // there in full, a message means the old one is.
                if (error.empty())
                    EXPECT_EQ(left, after)
                        << w.what << " op " << static_cast<int>(op) << " #" << nth;
                else
                    EXPECT_EQ(left, before)
                        << w.what << " op " << static_cast<int>(op) << " #" << nth;
                if (files.count(op) < nth)
                    break;
            }
        }
    }
}

// A refused write is told in Turkish, as the rest of the program tells it, not in the system's
// English.
TEST(GamesFilesSweep, AWriteTheDiskRefusesSaysWhyInTurkish) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    FailingFiles files(disk);
    // Nothing was saved before this, so the refusal meets the first creation of both files.
    files.makeReadOnly();
    const std::string games = saveGames(files, {{}, "Süper Loto 6/60"});
    EXPECT_EQ(games, "'VELOKRAN.OYN' kaydedilemedi: izin yok");
    const std::vector<Column> columns = {sansColumn(1)};
    const std::string list = writeList(files, builtInGames()[3], columns);
    EXPECT_EQ(list, "'VKSANS.LST' yazılamadı: izin yok");
}

} // namespace
} // namespace games
