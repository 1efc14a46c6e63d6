/*
 * Checks the writers and readers of column lists on real files in temporary folders, comparing
 * whole files byte for byte where nothing may change. The first tests take replace, append, CSV
 * and the reading of damaged records in turn. The later ones put several writers through the same
 * trouble: failing file operations, a link in place of the list, a torn last record, a read-only
 * folder. Those writers are wrapped as callables of one signature, so a single loop body states
 * the rule for a whole table of them.
 */
#include "wheels/SystemFiles.h"

#include "core/ColumnFile.h"
#include "space/ListFiles.h"

#include "FaultSweep.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "WheelFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace wheels;
using namespace wheels_test;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

const std::vector<Mask> kSystem =
    columnsOf({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 3, 5, 7, 9, 49}});

// Reads the stored records themselves, marks included, where readColumnFile gives only masks. The
// open result is used unchecked, so name must be a list that exists.
std::vector<core::ColumnRecord> recordsOf(rt::FileSystem& files, std::string_view name) {
    std::vector<core::ColumnRecord> records;
    auto file = core::ColumnFile::open(files, name);
    core::ColumnRecord r;
    // Records are numbered from 1, so the last one is wholeRecords() itself and the loop includes
    // it.
    for (std::int64_t n = 1; n <= file->wholeRecords(); ++n) {
        file->read(n, r);
        records.push_back(r);
    }
    file->close();
    return records;
}

TEST(SystemFiles, ReplaceBacksUpAndAppendContinuesTheMarks) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    ASSERT_EQ(replaceList(files, kSystem), WriteOutcome::Written);
    EXPECT_FALSE(files.exists(core::kBackupFile)) << "no old list, no backup";
    // Kept to compare with the second replace below, which must give the same bytes.
    const auto first = readBytes(dir.path() / "VELOKRAN.LST");

    ASSERT_EQ(appendToList(files, std::span(kSystem).first(2)), WriteOutcome::Written);
    const auto records = recordsOf(files, core::kListFile);
    ASSERT_EQ(records.size(), 5u);
    // Index 3 is the fourth record. Three were there before, so the first appended one gets mark 4
    // instead of starting again at 1.
    EXPECT_EQ(records[3].Mark, 4);
    // Slot 0 of Balls stays 0 and the balls sit in 1 to 6, which is why six numbers need an array
    // of seven.
    EXPECT_EQ(records[4].Balls, (std::array<std::int16_t, 7>{0, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(readColumnFile(files, core::kListFile).columns.size(), 5u);

    ASSERT_EQ(replaceList(files, kSystem), WriteOutcome::Written);
    // Equal bytes mean that the marks start again with a new list and that nothing of the
    // five-record list is left at the end.
    EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), first);
    // The backup is the list as it stood just before this replace, with the appended columns: 3 +
    // 2 = 5 records.
    EXPECT_EQ(recordsOf(files, core::kBackupFile).size(), 5u);
    EXPECT_FALSE(files.exists(core::kFilterWorkFile));
}

TEST(SystemFiles, RefusesToGrowTheListPastItsLimit) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // A record takes 16 bytes, so this list is two columns short of the limit. Appending three
    // would pass it by one and must leave the file as it was, not filled up with the two that fit.
    // Appending exactly two is still allowed.
    writeBytes(dir.path() / "VELOKRAN.LST",
               std::vector<unsigned char>((kMaxListColumns - 2) * 16, 0));
    const auto before = readBytes(dir.path() / "VELOKRAN.LST");
    EXPECT_EQ(appendToList(files, kSystem), WriteOutcome::TooMany);
    EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), before);
    EXPECT_EQ(appendToList(files, std::span(kSystem).first(2)), WriteOutcome::Written);
}

TEST(SystemFiles, DamagedRecordsAreNamedAndLeftOut) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    ASSERT_EQ(replaceList(files, kSystem), WriteOutcome::Written);
    auto bytes = readBytes(dir.path() / "VELOKRAN.LST");
    // A record is a 4-byte mark followed by six 2-byte balls. Offset 4 + 2 * 2 is the low byte of
    // the third ball, so 1 2 3 4 5 6 becomes 1 2 50 4 5 6.
    bytes[4 + 2 * 2] = 50;                   // record 1: ball 50
    // The second ball of 7 8 9 10 11 12 becomes 7 as well. Copying the low byte is enough, since
    // balls up to 49 leave the high byte 0.
    bytes[16 + 4 + 2] = bytes[16 + 4];       // record 2: a repeated ball
    bytes.insert(bytes.end(), {1, 0, 0, 0}); // a torn fourth record
    writeBytes(dir.path() / "VELOKRAN.LST", bytes);
    const ReadColumns read = readColumnFile(files, core::kListFile);
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.columns, std::vector<Mask>{kSystem[2]});
    // Damaged records are named by their place in the file, counted from 1. The torn end counts as
    // one: after 48 bytes of whole records, the four extra bytes begin record 4.
    EXPECT_EQ(read.damaged, (std::vector<std::int64_t>{1, 2, 4}));
    EXPECT_TRUE(read.tornEnd);
    // No such file was made here, and a missing file shows as opened being false.
    EXPECT_FALSE(readColumnFile(files, "VELOKRAN.RND").opened);
}

TEST(SystemFiles, CsvRoundTripsAndNamesBadLines) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    ASSERT_EQ(exportCsv(files, "sistem.csv", kSystem), WriteOutcome::Written);
    const auto text = readBytes(dir.path() / "sistem.csv");
    // Eleven characters for the numbers and separators and two for the line end make the 13
    // compared.
    EXPECT_EQ(std::string(text.begin(), text.begin() + 13), "1;2;3;4;5;6\r\n");
    EXPECT_EQ(readCsv(files, "sistem.csv").columns, kSystem);

    const std::string mixed = "Kolon 1,Kolon 2\n3, 11,19 27\t35,43\n\n1;2;3;4;5\n1;2;3;4;5;5\n"
                              "1;2;3;4;5;50\n1;2;3;4;5;6;7\n1;2;x;4;5;6\n44;45;46;47;48;49";
    writeBytes(dir.path() / "karisik.csv", std::vector<unsigned char>(mixed.begin(), mixed.end()));
    const ReadColumns read = readCsv(files, "karisik.csv");
    EXPECT_EQ(read.columns, columnsOf({{3, 11, 19, 27, 35, 43}, {44, 45, 46, 47, 48, 49}}));
    // The skipped heading and blank line still count, so the numbers match what an editor shows.
    EXPECT_EQ(read.damaged, (std::vector<std::int64_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(read.damagedCount, 5);
}

TEST(SystemFiles, AFailingFileOperationLeavesTheListWhole) {
    using namespace testing_support;
    // A failure is told the way the window tells it.
    const auto told = [](ScriptedForms& forms, WriteOutcome outcome) {
        if (outcome != WriteOutcome::Written)
            forms.msgBox(nullptr, "yazılamadı", rt::Buttons::Ok, rt::Icon::Exclamation, {});
    };
    // The CSV export is aimed at the list's own name, so that all three writers put the same
    // existing file at risk.
    const std::function<void(ScriptedForms&)> writes[] = {
        [&](ScriptedForms& forms) { told(forms, replaceList(forms.files(), kSystem)); },
        [&](ScriptedForms& forms) { told(forms, appendToList(forms.files(), kSystem)); },
        [&](ScriptedForms& forms) {
            told(forms, exportCsv(forms.files(), "VELOKRAN.LST", kSystem));
        },
    };
    for (const auto& write : writes) {
        Sweep sweep;
        sweep.setup = [](ScriptedForms& forms) {
            auto list = core::ColumnFile::create(forms.files(), core::kListFile);
            // Both records carry mark 7, which a newly written list would not have, so the old
            // list can be told from a new one.
            core::ColumnRecord r{7, {0, 1, 2, 3, 4, 5, 6}};
            list->write(1, r);
            list->write(2, r);
            list->close();
        };
        sweep.run = write;
        // The backup's name is added to whatever guarded already holds, not put in its place.
        sweep.guarded.push_back("VELOKRAN.OLD");
        EXPECT_FALSE(runSweep(sweep).empty());
    }
}

TEST(SystemFiles, AWriteOverALinkIsRefusedAndNamed) {
    const std::function<WriteResult(rt::FileSystem&)> writes[] = {
        [](rt::FileSystem& f) { return replaceList(f, kSystem); },
        [](rt::FileSystem& f) { return appendToList(f, kSystem); },
        [](rt::FileSystem& f) { return exportCsv(f, "VELOKRAN.LST", kSystem); },
    };
    for (const auto& write : writes) {
        // A new pair of folders for each writer; the link's target lies outside the folder that
        // files works in.
        TempDir dir, outside;
        rt::DiskFileSystem files(dir.path());
        writeBytes(outside.path() / "victim", {1, 2, 3});
        std::filesystem::create_symlink(outside.path() / "victim", dir.path() / "VELOKRAN.LST");
        const WriteResult result = write(files);
        EXPECT_EQ(result.outcome, WriteOutcome::Failed);
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.reason, rt::notPlainFileText("VELOKRAN.LST"));
        // Had the write gone through the link, these three bytes would have changed.
        EXPECT_EQ(readBytes(outside.path() / "victim"), (std::vector<unsigned char>{1, 2, 3}));
    }
}

// Every list write of the tools, with what it tells: the systems' and the column space's.
struct ListWrite {
    // Shown as the trace when a check fails, since the loops run one body for every entry.
    const char* what;
    bool append; // continues the list, so a torn last record is refused
    std::function<std::pair<std::string, bool>(rt::FileSystem&)> run; // reason, written
};

const std::vector<ListWrite>& toolWrites() {
    // The lambdas below use game and some without capturing them, which works only because both
    // are static. They also have to outlive this call, as the returned table is used later.
    static const space::ColumnSpace game(space::kSayisalLoto);
    static const auto some = [] {
        space::ColumnSet set(game.size());
        set.insert(5);
        set.insert(900);
        return set;
    }();
    static const std::vector<ListWrite> writes = {
        {"system as the list", false,
         [](rt::FileSystem& f) {
             // The wheels and space namespaces each have their own WriteOutcome. Reducing both to
             // a reason and a flag lets one table hold them.
             const auto r = replaceList(f, kSystem);
             return std::pair{r.reason, r.outcome == WriteOutcome::Written};
         }},
        {"system appended", true,
         [](rt::FileSystem& f) {
             const auto r = appendToList(f, kSystem);
             return std::pair{r.reason, r.outcome == WriteOutcome::Written};
         }},
        {"space as the list", false,
         [](rt::FileSystem& f) {
             const auto r = space::writeList(f, game, some, {});
             return std::pair{r.reason, r.outcome == space::WriteOutcome::Written};
         }},
        {"space appended", true,
         [](rt::FileSystem& f) {
             const auto r = space::appendToList(f, game, some, {});
             return std::pair{r.reason, r.outcome == space::WriteOutcome::Written};
         }},
        {"space without repeats", true,
         [](rt::FileSystem& f) {
             const auto r = space::removeRepeats(f, game, {});
             return std::pair{r.reason, r.outcome == space::WriteOutcome::Written};
         }},
    };
    return writes;
}

// A folder whose list holds kSystem.
struct ListFolder {
    TempDir dir;
    // Built from dir, so dir has to be declared before it. The tests also unpack the three fields
    // by position, so a new or moved field changes their bindings.
    rt::DiskFileSystem files{dir.path()};
    std::vector<unsigned char> list;
    ListFolder() {
        replaceList(files, kSystem);
        list = readBytes(dir.path() / "VELOKRAN.LST");
    }
};

TEST(ListWriteRules, EveryListWriteBacksUpFirstAndNoAppendFollowsATornRecord) {
    for (const ListWrite& write : toolWrites()) {
        SCOPED_TRACE(write.what);
        ListFolder folder;
        auto& [dir, files, list] = folder;
        // Two bytes that no list write would produce, so a backup that was made can be told from
        // one left alone.
        writeBytes(dir.path() / "VELOKRAN.OLD", {9, 9});
        EXPECT_TRUE(write.run(files).second);
        EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.OLD"), list) << "the old list is the backup";

        // A torn last record: an append is refused with the file's damage, and nothing changes.
        auto torn = list;
        // Three bytes after 48 leave a fragment shorter than a 16-byte record.
        torn.insert(torn.end(), {1, 0, 0});
        writeBytes(dir.path() / "VELOKRAN.LST", torn);
        writeBytes(dir.path() / "VELOKRAN.OLD", {9, 9});
        const auto [reason, written] = write.run(files);
        if (write.append) {
            EXPECT_FALSE(written);
            EXPECT_EQ(reason, core::tornFileText("VELOKRAN.LST"));
            EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), torn);
            EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.OLD"), (std::vector<unsigned char>{9, 9}));
        } else {
            EXPECT_TRUE(written) << "a new list replaces a torn one";
            // The backup keeps the torn bytes too, not just the whole records.
            EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.OLD"), torn);
        }
    }
}

TEST(ListWriteRules, AWriteToAReadOnlyListSaysWhyAndChangesNothing) {
    support::ObeyFilePermissions asUser;
    // The test means something only while permissions are enforced: root passes such checks, and
    // the writes would then succeed.
    ASSERT_TRUE(asUser.active());
    for (const ListWrite& write : toolWrites()) {
        SCOPED_TRACE(write.what);
        ListFolder folder;
        auto& [dir, files, list] = folder;
        namespace fs = std::filesystem;
        fs::permissions(dir.path() / "VELOKRAN.LST", fs::perms::owner_read);
        // Without write permission on the folder no file can be created, renamed or removed in it.
        // Read and execute stay, so the checks below can still open the list.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        const auto [reason, written] = write.run(files);
        EXPECT_FALSE(written);
        EXPECT_FALSE(reason.empty()) << "the system's reason is told";
        EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), list);
        EXPECT_FALSE(files.exists(core::kBackupFile));
        // Given back before folder goes out of scope, because its files cannot be deleted from a
        // folder without write permission. The checks above are EXPECT and not ASSERT, so a
        // failure still gets here.
        fs::permissions(dir.path(), fs::perms::owner_all);
    }
}

} // namespace
