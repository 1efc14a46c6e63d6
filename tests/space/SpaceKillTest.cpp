// A process writing lists from the column space, killed at random moments: whatever moment the
// kill comes, the list holds whole records, each a column, and is the old list or a new one.
#include "space/ListFiles.h"

#include "core/ColumnFile.h"

#include "KillAtRandom.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using testing_support::killAtRandomMoment;
using testing_support::readBytes;
using testing_support::TempDir;

[[noreturn]] void work(const std::filesystem::path& dir, unsigned seed) {
    rt::DiskFileSystem files(dir);
    const space::ColumnSpace s(space::kSayisalLoto);
    std::mt19937_64 random(seed);
    for (;;) {
        space::ColumnSet some(s.size());
        for (int i = 0; i < 100'000; ++i)
            some.insert(random() % s.size());
        space::writeList(files, s, some, {});
        space::appendToList(files, s, some, {});
        space::removeRepeats(files, s, {});
    }
}

TEST(SpaceKill, NoMomentOfAKillLeavesATornOrDamagedList) {
    TempDir dir;
    const space::ColumnSpace s(space::kSayisalLoto);
    std::mt19937 timing(20261218);
    constexpr int kKills = 30;
    int lists = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 5000, 400000,
                                       [&] { work(dir.path(), static_cast<unsigned>(kill + 1)); }));
        rt::DiskFileSystem files(dir.path());
        for (const std::string_view name : {core::kListFile, core::kBackupFile}) {
            const auto read = space::readColumns(files, name, s);
            EXPECT_NE(read.status, space::ReadStatus::Damaged)
                << name << " record " << read.damagedRecord;
            EXPECT_NE(read.status, space::ReadStatus::Failed) << name;
        }
        if (files.exists(core::kListFile)) {
            ++lists;
            const auto bytes = readBytes(dir.path() / "VELOKRAN.LST");
            // A list is 100,000 columns less their few repeats, or twice that before the repeats
            // go.
            EXPECT_TRUE(bytes.size() / 16 > 99'000) << bytes.size();
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(lists, 0);
}

} // namespace
