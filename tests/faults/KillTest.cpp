// The program killed at random moments while it generates a list of 32767 columns, filters it
// and deletes columns: whatever moment the kill comes, every file holds whole records, and the
// combination list is the old one or the new one.
#include "combination_list/ColumnGenerator.h"
#include "combination_list/FilterRebuild.h"
#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "draws/Archive.h"
#include "draws/Import.h"

#include "KillAtRandom.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using testing_support::killAtRandomMoment;
using testing_support::readBytes;
using testing_support::TempDir;

constexpr std::int64_t kListSize = 32767;

class Quiet final : public combination_list::RebuildProgress {
public:
    void marked(std::int64_t, std::int64_t) override {}
    void copied(std::int64_t, std::int64_t) override {}
};

// The work of the child process: the commands one after the other, for ever.
[[noreturn]] void work(const std::filesystem::path& dir, unsigned seed) {
    rt::DiskFileSystem files(dir);
    core::Main main;
    rt::UniformRandom random;
    random.reseed(seed);
    const auto filter =
        combination_list::parseFilter(combination_list::FilterKind::UnwantedNumbers, "5");
    Quiet quiet;
    for (;;) {
        combination_list::writeNewList(files, main, random, kListSize,
                                       [](std::int64_t, std::int64_t) {});
        combination_list::rebuildList(files, *filter, quiet);
        const std::int64_t count = core::recordCountOf(files, core::kListFile);
        if (count > 1)
            core::deleteRecord(files, core::kListFile, core::kListDeleteWorkFile, count / 2);
        // The random column file: a saved column appended, then a column deleted.
        main.FillColumn(random);
        core::appendSavedColumn(files, core::savedRecordOf(main.DrawnColumn));
        if (core::recordCountOf(files, core::kRandomFile) > 40)
            core::deleteRecord(files, core::kRandomFile, core::kRandomDeleteWorkFile, 1);
    }
}

struct Check {
    std::int64_t records = 0;
    std::string state;
};

// Every record whole and a column, and the list in one of the states a kill may leave.
Check checkList(const std::filesystem::path& path, bool isList) {
    Check result;
    if (!std::filesystem::exists(path)) {
        result.state = "missing";
        return result;
    }
    const auto bytes = readBytes(path);
    EXPECT_EQ(bytes.size() % 16, 0u) << path << " holds a torn record";
    result.records = static_cast<std::int64_t>(bytes.size() / 16);
    bool generated = true, kept = true, marking = true, saved = true;
    for (std::int64_t n = 1; n <= result.records; ++n) {
        core::RecordBytes raw{};
        std::copy_n(reinterpret_cast<const std::byte*>(bytes.data()) + (n - 1) * 16, 16,
                    raw.begin());
        const core::ColumnRecord r = core::decode(raw);
        EXPECT_TRUE(core::hasValidBalls(r)) << path << " record " << n;
        for (int k = 1; k < 6; ++k) {
            EXPECT_LT(r.Balls[k], r.Balls[k + 1]) << path << " record " << n;
        }
        generated = generated && r.Mark == n;
        kept = kept && r.Mark == core::kKeptMark;
        marking =
            marking && (r.Mark == n || r.Mark == core::kKeptMark || r.Mark == core::kRemovedMark);
        saved = saved && r.Mark == 0;
    }
    if (!isList) {
        EXPECT_TRUE(saved) << "the random column file holds only saved columns";
        result.state = "saved";
    } else if (generated && result.records == kListSize) {
        result.state = "new";
    } else if (kept) {
        result.state = "filtered";
    } else if (marking && result.records == kListSize) {
        result.state = "marking";
    } else {
        ADD_FAILURE() << "the list is in no state a command leaves: " << result.records
                      << " records";
        result.state = "broken";
    }
    return result;
}

TEST(Kill, NoMomentOfAKillLeavesATornRecordOrAHalfList) {
    TempDir dir;
    std::mt19937 timing(20261218);
    std::map<std::string, int> states;
    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 2000, 250000,
                                       [&] { work(dir.path(), static_cast<unsigned>(kill + 1)); }));
        const Check list = checkList(dir.path() / "VELOKRAN.LST", true);
        checkList(dir.path() / "VELOKRAN.RND", false);
        if (std::filesystem::exists(dir.path() / "VELOKRAN.OLD")) {
            EXPECT_EQ(std::filesystem::file_size(dir.path() / "VELOKRAN.OLD") % 16, 0u);
        }
        ++states[list.state];
        if (::testing::Test::HasFailure())
            break;
    }
    std::string seen;
    for (const auto& [state, n] : states)
        seen += state + "=" + std::to_string(n) + " ";
    RecordProperty("states", seen);
    std::printf("%d kills survived; the list was left %s\n", kKills, seen.c_str());
}

// The archive of draws saved over and over, a draw more each time: a kill leaves the old archive
// or the new one, each line of it a whole draw.
TEST(Kill, NoMomentOfAKillLeavesAHalfSavedDrawArchive) {
    TempDir dir;
    std::mt19937 timing(20261219);
    std::size_t lastCount = 0;
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 2000, 100000, [&] {
            rt::DiskFileSystem files(dir.path());
            std::mt19937 balls(static_cast<unsigned>(kill + 1));
            for (;;) {
                auto archive = draws::loadArchive(files).archive;
                std::string line;
                for (int k = 0; k < 6; ++k)
                    line += std::to_string(k * 8 + 1 + static_cast<int>(balls() % 8)) + " ";
                draws::importDraws(line + "\n", archive, {2026, 12, 18});
                // A big archive makes every save long enough for a kill to land inside it.
                if (archive.draws().size() < 2000)
                    for (int i = 0; i < 50; ++i)
                        archive.insert({archive.nextNumber(), {}, archive.draws().front().balls});
                draws::saveArchive(files, archive);
            }
        }));
        if (!std::filesystem::exists(dir.path() / "VELOKRAN.CKL"))
            continue;
        const auto bytes = readBytes(dir.path() / "VELOKRAN.CKL");
        const auto archive = draws::Archive::fromCsv(std::string(bytes.begin(), bytes.end()));
        EXPECT_TRUE(archive.damaged().empty()) << "a torn line after kill " << kill;
        EXPECT_GE(archive.draws().size(), lastCount) << "draws lost after kill " << kill;
        lastCount = archive.draws().size();
    }
}

} // namespace
