// The program killed at random moments while it generates a list of 32767 columns, filters it
// and deletes columns: whatever moment the kill comes, every file holds whole records, and the
// combination list is the old one or the new one.
#include "combination_list/ColumnGenerator.h"
#include "combination_list/FilterRebuild.h"
#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "core/ListSwap.h"
#include "core/PriceFile.h"
#include "core/WorkFiles.h"
#include "draws/Archive.h"
#include "draws/Import.h"
#include "games/GameBook.h"
#include "games/ListFile.h"
#include "games/ui/GameFiles.h"
#include "ledger/Ledger.h"

#include "KillAtRandom.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <set>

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
    const auto filter = core::parseFilter(core::FilterKind::UnwantedNumbers, "5");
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

// What the next start does, holding the folder's lock: every work file a kill left goes, and only
// the files the user keeps stay.
void expectOnlyKeptFilesAfterTheNextStart(const std::filesystem::path& dir,
                                          const std::set<std::string>& kept) {
    rt::DiskFileSystem files(dir);
    core::removeStaleWorkFiles(files, games_ui::gameFilesIn(files));
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(kept.contains(entry.path().filename().string()))
            << entry.path().filename() << " stays after the next start";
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
        expectOnlyKeptFilesAfterTheNextStart(dir.path(),
                                             {"VELOKRAN.LST", "VELOKRAN.OLD", "VELOKRAN.RND"});
        if (::testing::Test::HasFailure())
            break;
    }
    std::string seen;
    for (const auto& [state, n] : states)
        seen += state + "=" + std::to_string(n) + " ";
    RecordProperty("states", seen);
    std::printf("%d kills survived; the list was left %s\n", kKills, seen.c_str());
}

// Kills the program at random moments while save writes the archive of the game over and over,
// a draw more each time (and beside it whatever else the case saves): a kill leaves the old
// archive or the new one, each line of it a whole draw, and the next start leaves only kept.
void expectArchiveSurvivesKills(unsigned seed, const games::Game& game,
                                const std::set<std::string>& kept,
                                const std::function<void(rt::FileSystem&, std::mt19937&)>& save,
                                const std::function<void(rt::FileSystem&)>& alsoCheck = {}) {
    TempDir dir;
    std::mt19937 timing(seed);
    std::size_t lastCount = 0;
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 2000, 100000, [&] {
            rt::DiskFileSystem files(dir.path());
            std::mt19937 balls(static_cast<unsigned>(kill + 1));
            for (;;)
                save(files, balls);
        }));
        expectOnlyKeptFilesAfterTheNextStart(dir.path(), kept);
        rt::DiskFileSystem files(dir.path());
        const auto loaded = draws::loadArchive(files, game);
        EXPECT_EQ(loaded.error, "") << "after kill " << kill;
        EXPECT_TRUE(loaded.archive.damaged().empty()) << "a torn line after kill " << kill;
        EXPECT_GE(loaded.archive.draws().size(), lastCount) << "draws lost after kill " << kill;
        lastCount = loaded.archive.draws().size();
        if (alsoCheck)
            alsoCheck(files);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(lastCount, 0u) << "no kill came after a whole save";
}

// A big archive makes every save long enough for a kill to land inside it.
void growToTwoThousand(draws::Archive& archive) {
    if (archive.draws().size() < 2000)
        for (int i = 0; i < 50; ++i) {
            draws::Draw d = archive.draws().front();
            d.number = archive.nextNumber();
            archive.insert(d);
        }
}

TEST(Kill, NoMomentOfAKillLeavesAHalfSavedDrawArchive) {
    expectArchiveSurvivesKills(
        20261219, games::defaultGame(), {"VELOKRAN.CKL"},
        [](rt::FileSystem& files, std::mt19937& balls) {
            auto archive = draws::loadArchive(files).archive;
            std::string line;
            for (int k = 0; k < 6; ++k)
                line += std::to_string(k * 8 + 1 + static_cast<int>(balls() % 8)) + " ";
            draws::importDraws(line + "\n", archive, {2026, 12, 18});
            growToTwoThousand(archive);
            draws::saveArchive(files, archive);
        });
}

// Şans Topu's archive with its second drum, and its column price saved after each draw: the
// price too is old or new, and the next start takes away VKSANS.CKW and the price's partial copy.
TEST(Kill, NoMomentOfAKillLeavesAHalfSavedArchiveOrPriceOfAnotherGame) {
    const games::Game& sans = games::builtInGames()[3];
    ASSERT_EQ(sans.stem, "VKSANS");
    expectArchiveSurvivesKills(
        20261221, sans, {"VKSANS.CKL", "VKSANS.FYT"},
        [&sans](rt::FileSystem& files, std::mt19937& balls) {
            auto archive = draws::loadArchive(files, sans).archive;
            draws::Draw d{
                archive.nextNumber(), {2026, 12, 19}, {}, 0, std::uint64_t{1} << (balls() % 14)};
            while (d.balls.count() < 5)
                d.balls |= games::Mask::ball(1 + static_cast<int>(balls() % 34));
            archive.insert(d);
            growToTwoThousand(archive);
            draws::saveArchive(files, archive);
            core::writeColumnPrice(files, games::priceFileName(sans),
                                   static_cast<std::int64_t>(archive.draws().size()));
        },
        [&sans](rt::FileSystem& files) {
            // Every price written is a count of draws, never 0: a torn file reads as the fallback.
            if (files.exists(games::priceFileName(sans))) {
                EXPECT_GT(core::readColumnPrice(files, games::priceFileName(sans), 0), 0);
            }
        });
}

// The user's games saved over and over, and a list of Süper Loto written anew and appended to: a
// kill leaves each file old or new, VELOKRAN.OYN readable and the list whole records, and the
// next start takes away every work file these left.
TEST(Kill, NoMomentOfAKillLeavesAHalfSavedGameOrGameList) {
    TempDir dir;
    std::mt19937 timing(20261220);
    const games::Game& super = games::builtInGames()[1];
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 2000, 60000, [&] {
            rt::DiskFileSystem files(dir.path());
            std::mt19937 balls(static_cast<unsigned>(kill + 1));
            std::vector<games::Column> columns(5000);
            for (int round = 0;; ++round) {
                games::GameBook book;
                for (int g = 0; g < 1 + round % 20; ++g) {
                    games::Game own = games::defaultGame();
                    own.name = "Oyun " + std::to_string(g);
                    own.stem = "VKOYUN" + std::to_string(g);
                    book.own.push_back(own);
                }
                book.chosen = book.own.back().name;
                games::saveGames(files, book);
                for (games::Column& c : columns) {
                    c.main = {};
                    while (c.main.count() < 6)
                        c.main |= games::Mask::ball(1 + static_cast<int>(balls() % 60));
                }
                games::writeList(files, super, columns,
                                 round % 3 == 0 ? games::ListWrite::Replace
                                                : games::ListWrite::Append);
            }
        }));
        expectOnlyKeptFilesAfterTheNextStart(
            dir.path(), {"VELOKRAN.OYN", "VELOKRAN.OYY", "VKSUPER.LST", "VKSUPER.OLD"});
        rt::DiskFileSystem files(dir.path());
        const games::GameBookRead book = games::loadGames(files);
        EXPECT_TRUE(book.ok()) << book.error << " after kill " << kill;
        const games::ListRead list = games::readList(files, super);
        EXPECT_TRUE(list.ok()) << list.error << " after kill " << kill;
        EXPECT_FALSE(list.torn) << "a torn record after kill " << kill;
        if (::testing::Test::HasFailure())
            break;
    }
}

// A real folder that kills its process right after the nth change it makes: the undo's renames
// become kill points of their own, one after another, as a random moment could not hit them.
class KillingFiles final : public rt::FileSystem {
public:
    KillingFiles(rt::FileSystem& real, int killAfter, bool oneStep)
        : real_(real), killAfter_(killAfter), oneStep_(oneStep) {}
    bool exists(std::string_view name) const override { return real_.exists(name); }
    std::optional<std::int64_t> length(std::string_view name) const override {
        return real_.length(name);
    }
    bool writable(std::string_view name) const override { return real_.writable(name); }
    bool remove(std::string_view name) override { return changed(real_.remove(name)); }
    bool rename(std::string_view from, std::string_view to) override {
        return changed(real_.rename(from, to));
    }
    bool copy(std::string_view from, std::string_view to) override {
        return changed(real_.copy(from, to));
    }
    Exchange exchange(std::string_view a, std::string_view b) override {
        if (!oneStep_)
            return FileSystem::exchange(a, b);
        const Exchange done = real_.exchange(a, b);
        changed(true);
        return done;
    }
    std::unique_ptr<rt::File> openRead(std::string_view name) override {
        return real_.openRead(name);
    }
    std::unique_ptr<rt::File> open(std::string_view name) override {
        auto file = real_.open(name);
        changed(true);
        return file;
    }
    std::unique_ptr<rt::File> create(std::string_view name) override {
        auto file = real_.create(name);
        changed(true);
        return file;
    }

private:
    bool changed(bool result) {
        if (++done_ == killAfter_)
            ::raise(SIGKILL);
        return result;
    }
    rt::FileSystem& real_;
    int killAfter_;
    bool oneStep_;
    int done_ = 0;
};

// The undo killed after each of its steps in turn, in one step or in three renames with their
// record: the next start leaves both lists whole, each under a name of its own, and no work file.
TEST(Kill, NoStepOfTheUndoLosesAListAtTheNextStart) {
    const auto list = std::vector<unsigned char>(5 * 16, 7);
    const auto backup = std::vector<unsigned char>(9 * 16, 9);
    for (const bool oneStep : {true, false}) {
        bool ranToTheEnd = false;
        for (int killAfter = 1; !ranToTheEnd && killAfter < 20; ++killAfter) {
            SCOPED_TRACE(testing::Message() << (oneStep ? "one step" : "three renames")
                                            << ", killed after change " << killAfter);
            TempDir dir;
            testing_support::writeBytes(dir.path() / "VELOKRAN.LST", list);
            testing_support::writeBytes(dir.path() / "VELOKRAN.OLD", backup);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                rt::DiskFileSystem disk(dir.path());
                KillingFiles files(disk, killAfter, oneStep);
                const bool swapped =
                    core::swapListAndBackup(files).status == core::SwapStatus::Swapped;
                std::_Exit(swapped ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ranToTheEnd = WIFEXITED(status);
            if (ranToTheEnd) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }

            rt::DiskFileSystem files(dir.path());
            core::finishInterruptedSwap(files);
            const auto now = readBytes(dir.path() / "VELOKRAN.LST");
            const auto before = readBytes(dir.path() / "VELOKRAN.OLD");
            EXPECT_TRUE((now == list && before == backup) || (now == backup && before == list));
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "VELOKRAN.GRA"));
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "VELOKRAN.GRJ"));
            if (ranToTheEnd) {
                EXPECT_EQ(now, backup);
            }
        }
        EXPECT_TRUE(ranToTheEnd);
    }
}

// The tickets ledger written over and over: a ticket recorded, a draw checked against every
// ticket, its prizes entered. A kill leaves the ledger whole (its integrity check passes), each
// ticket with all its columns, and each draw checked for every ticket played for it or for none.
TEST(Kill, NoMomentOfAKillLeavesAHalfChangedTicketLedger) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "VELOKRAN.DB";
    constexpr int kColumns = 300;
    std::mt19937 timing(20261220);
    std::size_t lastTickets = 0;
    constexpr int kKills = 30;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_TRUE(killAtRandomMoment(timing, 2000, 150000, [&] {
            auto book = std::move(ledger::Ledger::open(file).ledger);
            std::mt19937 balls(static_cast<unsigned>(kill + 1));
            const auto column = [&] {
                space::Mask m = 0;
                while (space::ballCount(m) < 6)
                    m |= space::ballBit(static_cast<int>(balls() % 49) + 1);
                return m;
            };
            for (;;) {
                const auto known = book->checkedDraws("6/49");
                const int next = known.empty() ? 1 : known.back().number + 1;
                ledger::Ticket t;
                t.name = "Kupon";
                t.firstDraw = next;
                t.drawCount = 3;
                t.played = {2026, 12, 19};
                for (int c = 0; c < kColumns; ++c)
                    t.columns.push_back(column());
                book->addTicket(t);
                const draws::Draw d{next, {2026, 12, 19}, column()};
                book->checkDraws(ledger::sayisalLoto(), std::span(&d, 1));
                book->setPrizes("6/49", next, {{3, 5000}, {4, 30000}, {5, 200000}});
            }
        }));
        if (!std::filesystem::exists(file))
            continue;
        const ledger::Opened opened = ledger::Ledger::open(file);
        ASSERT_TRUE(opened.ledger) << opened.problem;
        ASSERT_FALSE(opened.ledger->readOnly()) << opened.problem << " after kill " << kill;
        const auto tickets = opened.ledger->tickets();
        for (const ledger::Ticket& t : tickets)
            EXPECT_EQ(t.columns.size(), static_cast<std::size_t>(kColumns)) << "kill " << kill;
        for (const draws::Draw& d : opened.ledger->checkedDraws("6/49")) {
            std::size_t played = 0;
            for (const ledger::Ticket& t : tickets)
                played += t.playedFor(d.number) ? 1 : 0;
            EXPECT_EQ(opened.ledger->resultsOfDraw("6/49", d.number).size(), played)
                << "draw " << d.number << " half checked after kill " << kill;
        }
        EXPECT_GE(tickets.size(), lastTickets) << "tickets lost after kill " << kill;
        lastTickets = tickets.size();
    }
    std::printf("%d kills survived; the ledger holds %zu tickets\n", kKills, lastTickets);
}

} // namespace
