// Every command that changes a file, run once for each of its file operations with that one
// operation failing: the user's files are left as they were or as the command meant to leave
// them, never torn or half-copied, the user is told, and the window goes on.
#include "combination_list/frmCLPrint.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "core/PriceFile.h"
#include "core/SelectionFile.h"
#include "core/WorkFiles.h"
#include "draws/Archive.h"
#include "draws/ui/DrawsWindow.h"
#include "games/GameBook.h"
#include "games/ListFile.h"
#include "games/ui/GameDialog.h"
#include "games/ui/GameFiles.h"
#include "ledger/Ledger.h"
#include "ledger/Schema.h"
#include "main_window/GameMenu.h"
#include "main_window/frmLoto.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "random_list/frmRndLst.h"
#include "runtime/Messages.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include "FailingVfs.h"
#include "FaultSweep.h"
#include "SansTopuFiles.h"
#include "WindowCommands.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testing_support;

// Writes count columns under record numbers 1 to count. The k-th ball comes from the k-th block of
// seven numbers, so the six balls are distinct, ascending and within 1 to 42: column 1 is 2 8 21
// 27 33 39. The pattern repeats after seven columns, so column 8 equals column 1 and a list of 40
// holds duplicates.
void writeColumns(rt::FileSystem& files, std::string_view name, int count,
                  std::int32_t markBase = 0) {
    auto file = core::ColumnFile::create(files, name);
    for (int n = 1; n <= count; ++n) {
        core::ColumnRecord r;
        r.Mark = markBase ? markBase + n : 0;
        for (int k = 1; k <= 6; ++k)
            r.Balls[static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>((n + 6 * (k - 1)) % 7 + 7 * (k - 1) + 1);
        file->write(n, r);
    }
    file->close();
}

// The files most commands start from: saved columns, a list, a backup and a saved selection.
void standardFiles(ScriptedForms& forms) {
    writeColumns(forms.files(), core::kRandomFile, 6);
    writeColumns(forms.files(), core::kListFile, 40, 0);
    writeColumns(forms.files(), core::kBackupFile, 2, 0);
    const std::int16_t bag[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    core::saveBag(forms.files(), bag);
}

struct Command {
    const char* what;
    std::function<void(ScriptedForms&)> run;
};

TEST(FaultSweep, EveryFileCommandLosesNothingWhenAFileOperationFails) {
    using namespace main_window;
    // keys<> queues the typed texts before it builds the window, so an input box opened by a key
    // finds its answer waiting. Where two keys are listed they are pressed in that order in the
    // same window, and the second acts on what the first brought about.
    const Command commands[] = {
        {"main window: save the column (F1)",
         [](ScriptedForms& forms) {
             // Written out because keys<> can only press keys and this command begins with a
             // button click. main is declared before the window built on it, so it is destroyed
             // after it.
             core::Main main;
             main_window::frmLoto w(main, forms);
             w.Command1_Click();
             QTest::keyClick(&w, Qt::Key_F1);
         }},
        {"main window: the saved columns become the list (F3)", keys<frmLoto>({Qt::Key_F3})},
        {"main window: delete the saved columns (F4)", keys<frmLoto>({Qt::Key_F4})},
        {"bag editor: save (F3)", keys<selection::frmBalls>({Qt::Key_F4, Qt::Key_F3})},
        {"banko editor: save (F3)", keys<selection::frmBanko>({Qt::Key_F5, Qt::Key_F3})},
        {"saved columns: append to the list (F1)", keys<random_list::frmRndLst>({Qt::Key_F1})},
        {"saved columns: make them the list (F2)", keys<random_list::frmRndLst>({Qt::Key_F2})},
        {"saved columns: delete the file (F4)", keys<random_list::frmRndLst>({Qt::Key_F4})},
        {"column deletion: delete column 2",
         [](ScriptedForms& forms) {
             // The column number is typed into the window itself here, not into an input box as
             // for the list's F3, so the text must be set before the click.
             withWindow<random_list::frmRndDel>(forms, [](random_list::frmRndDel& w) {
                 w.Text1->setText("2");
                 w.Command1_Click();
             });
         }},
        {"saved columns output: write VELOKRAN.TXT", keys<random_list::frmRLPrint>({Qt::Key_F1})},
        {"generator: a new list of 50",
         [](ScriptedForms& forms) {
             // setChecked() does not emit clicked(), so the option's click handler is called by
             // hand after it, and before the button that starts the generator.
             withWindow<combination_list::frmRnd>(forms, [](combination_list::frmRnd& w) {
                 w.Option1->setChecked(true);
                 w.Option1_Click();
                 w.Text1->setText("50");
                 w.Command1_Click();
             });
         }},
        {"generator: append 20",
         [](ScriptedForms& forms) {
             withWindow<combination_list::frmRnd>(forms, [](combination_list::frmRnd& w) {
                 w.Text1->setText("20");
                 w.Command1_Click();
             });
         }},
        {"list: copy over the saved columns (F2)", keys<combination_list::frmComLst>({Qt::Key_F2})},
        {"list: delete column 2 (F3)", keys<combination_list::frmComLst>({Qt::Key_F3}, {"2"})},
        {"list: delete the list (F4)", keys<combination_list::frmComLst>({Qt::Key_F4})},
        {"list: unwanted numbers (F5)", keys<combination_list::frmComLst>({Qt::Key_F5}, {"5"})},
        {"list: wanted numbers (F6)", keys<combination_list::frmComLst>({Qt::Key_F6}, {"7,21"})},
        {"list: unwanted pair (F7)", keys<combination_list::frmComLst>({Qt::Key_F7}, {"1-8"})},
        {"list: wanted pairs (F8)", keys<combination_list::frmComLst>({Qt::Key_F8}, {"1-8, 3-10"})},
        {"list output: write VELOKRAN.TXT", keys<combination_list::frmCLPrint>({Qt::Key_F1})},
    };
    std::size_t total = 0;
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        // A new Sweep for each command: the insert below adds to the default operations, and a
        // shared one would gather them again on every pass.
        Sweep sweep;
        sweep.setup = standardFiles;
        sweep.run = command.run;
        // The flushes before and after each rename, which guard against a power cut.
        sweep.ops.insert(sweep.ops.end(), {FileOp::Sync, FileOp::SyncFolder});
        const auto runs = runSweep(sweep);
        // A command that never reached a file would give no failing run and pass without testing
        // anything, for example when a key no longer leads to its handler.
        EXPECT_FALSE(runs.empty()) << "the command touched no file";
        total += runs.size();
    }
    std::printf("%zu runs, each with one file operation failing\n", total);
}

// The archive of draws: a draw added by hand, draws imported, a draw deleted.
TEST(FaultSweep, TheDrawArchiveIsNeverLeftHalfSaved) {
    // Two draws are stored through the program's own saveArchive, so a deletion leaves one behind.
    // yeni.txt is written for every command, though only the import is pointed at it.
    const auto setup = [](ScriptedForms& forms) {
        draws::Archive archive;
        archive.insert(
            {1, {2026, 12, 11}, space::maskOf(std::span<const int>({1, 2, 3, 4, 5, 6}))});
        archive.insert(
            {2, {2026, 12, 18}, space::maskOf(std::span<const int>({3, 14, 22, 31, 40, 45}))});
        draws::saveArchive(forms.files(), archive);
        writeBytes(forms.dir() / "yeni.txt",
                   {'7', ' ', '8', ' ', '9', ' ', '1', '0', ' ', '1', '1', ' ', '1', '2', '\n'});
    };
    const Command commands[] = {
        {"archive: add a draw",
         [](ScriptedForms& forms) {
             // The window is not presented here, as withWindow does, so Form_Load is called
             // directly; it comes first so that the steps below work on the stored draws.
             draws::DrawsWindow w(forms);
             w.Form_Load();
             w.dteDate->setDate(QDate(2026, 12, 25));
             for (std::size_t i = 0; i < 6; ++i)
                 w.spnBall[i]->setValue(static_cast<int>(i) + 20);
             w.onAdd();
         }},
        {"archive: import",
         [](ScriptedForms& forms) {
             draws::DrawsWindow w(forms);
             w.Form_Load();
             // The answer to the file dialog is queued before onImport, which asks for it while it
             // runs.
             forms.choosePath(QStringLiteral("yeni.txt"));
             w.onImport();
         }},
        {"archive: delete a draw",
         [](ScriptedForms& forms) {
             draws::DrawsWindow w(forms);
             w.Form_Load();
             w.selectDraw(1);
             w.onDelete();
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        Sweep sweep;
        sweep.setup = setup;
        sweep.run = command.run;
        // The work file is guarded too: it was absent before and must be absent after.
        sweep.guarded = {std::string(draws::kArchiveFile), std::string(draws::kArchiveWorkFile)};
        EXPECT_FALSE(runSweep(sweep).empty()) << "the command touched no file";
    }
}

// The user's games: a new game saved from "Yeni Oyun", and another game chosen in the menu.
TEST(FaultSweep, TheGamesFileIsNeverLeftHalfSaved) {
    // Written as raw text, so the starting file does not depend on the program's own writer. It
    // holds one game and names it as the chosen one, which gives both commands something to
    // change: a second game to add, and another choice to store.
    const auto setup = [](ScriptedForms& forms) {
        const std::string text =
            "VELOKRAN OYUNLAR 1\nsecili=Loto 6/45\n\n[oyun]\nad=Loto 6/45\n"
            "kok=VKL645\nana=45 6 6\nikramiye=6;-;6 Bilen\ngunler=3\nfiyat=750\n";
        writeBytes(forms.dir() / "VELOKRAN.OYN",
                   std::vector<unsigned char>(text.begin(), text.end()));
    };
    const Command commands[] = {
        {"games: a new game saved",
         [](ScriptedForms& forms) {
             core::Main main;
             main_window::frmLoto w(main, forms);
             w.gameMenu().newGame();
             auto* d = forms.windows().find<games_ui::GameDialog>();
             if (!d)
                 return; // VELOKRAN.OYN could not be read: that was told
             d->txtName->setText(QStringLiteral("Loto 5/50"));
             d->txtStem->setText(QStringLiteral("VKL550"));
             d->spnBalls->setValue(50);
             d->spnPicks->setValue(5);
             d->spnDrawn->setValue(5);
             // The proposal comes after the three numbers are set, 5 of 50 with 5 drawn, and
             // before the save, so that the prizes belong to this game.
             d->onProposePrizes();
             d->onSave();
             // A failed save can leave the dialog open, while after a good one d may no longer be
             // valid. So it is looked up again before it is touched, and closed so that it does
             // not stay behind when w goes.
             if (forms.windows().find<games_ui::GameDialog>())
                 d->Unload();
         }},
        {"games: another game chosen",
         [](ScriptedForms& forms) {
             core::Main main;
             main_window::frmLoto w(main, forms);
             w.gameMenu().choose("Süper Loto 6/60");
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        Sweep sweep;
        sweep.setup = setup;
        sweep.run = command.run;
        // The work file and the backup do not exist at the start, but a save can make them, so
        // they are judged along with the games file.
        sweep.guarded = {std::string(games::kGamesFile), std::string(games::kGamesWorkFile),
                         std::string(games::kGamesBackupFile)};
        sweep.ops.insert(sweep.ops.end(), {FileOp::Sync, FileOp::SyncFolder});
        EXPECT_FALSE(runSweep(sweep).empty()) << "the command touched no file";
    }
}

// The tickets ledger: each change run once for each write, truncation and sync SQLite makes, with
// that one failing. The user is told (a Turkish Failure), and the ledger opened afterwards is the
// ledger before the change or after it, whole.
namespace ledger_sweep {

namespace fs = std::filesystem;

space::Mask mask(std::initializer_list<int> balls) {
    return space::maskOf(std::span<const int>(balls.begin(), balls.size()));
}

// Builds a ticket of 120 columns: 42 to 46 in each, with a first ball that runs through 1 to 40
// three times and so never repeats one of the five. Against kDraw1 every column has 42, 43 and 44,
// and the nine starting with 1, 2 or 3 have four hits; against kDraw2 nine have three hits and the
// other 111 have two.
ledger::Ticket ticket(std::string name, int first, int count) {
    ledger::Ticket t;
    t.name = std::move(name);
    t.firstDraw = first;
    t.drawCount = count;
    t.played = {2026, 12, 19};
    for (int c = 0; c < 120; ++c)
        t.columns.push_back(mask({1 + c % 40, 42, 43, 44, 45, 46}));
    t.cost = ledger::ticketCost(t.columns.size(), 1000, count);
    return t;
}

const draws::Draw kDraw1{1, {2026, 12, 12}, mask({1, 2, 3, 42, 43, 44})};
const draws::Draw kDraw2{2, {2026, 12, 19}, mask({5, 6, 7, 42, 43, 49})};

// What a user can see of the ledger, after a clean open (which also finishes a migration).
std::string state(const fs::path& file) {
    // Call this only with the failures disarmed: opening can itself write, as a migration does,
    // and a failure here would be taken for damage left by the change.
    ledger::Opened opened = ledger::Ledger::open(file);
    if (!opened.ledger || opened.ledger->readOnly())
        return "not opened: " + opened.problem;
    // The open's message is part of the state, so a ledger that opens with a complaint differs
    // from one that opens without, even when tickets and draws agree.
    std::string out = opened.problem;
    for (const ledger::Ticket& t : opened.ledger->tickets()) {
        out += t.name + ' ' + std::to_string(t.cost) + ' ' + std::to_string(t.columns.size());
        for (const ledger::Result& r : opened.ledger->resultsOfTicket(t.id))
            out += " r" + std::to_string(r.draw) + '=' +
                   (r.won ? std::to_string(*r.won) : std::string("?"));
        out += '\n';
    }
    for (const draws::Draw& d : opened.ledger->checkedDraws("6/49"))
        out += "draw " + std::to_string(d.number) + '\n';
    return out;
}

// SQLite may keep recent changes in the -wal file beside the database, so one left from an earlier
// run could be read with the new copy. Removing a file that is not there is no error for
// fs::remove.
void removeLedger(const fs::path& file) {
    for (const char* end : {"", "-wal", "-shm"})
        fs::remove(file.string() + end);
}

} // namespace ledger_sweep

// For each change the states before and after it are recorded from clean runs. The change is then
// repeated on fresh copies with write 1 failing, then write 2, and so on, until a run ends with
// nothing failed.
TEST(FaultSweep, NoFailedWriteLeavesTheTicketLedgerHalfChanged) {
    using namespace ledger_sweep;
    TempDir dir;
    const fs::path base = dir.path() / "base.db", work = dir.path() / "VELOKRAN.DB";
    // The ledger closes when the lambda returns, and it must: fresh() copies base.db alone, so
    // nothing may be left waiting in a file beside it. Bir covers draws 1 and 2 and is checked on
    // draw 1, while İki starts at draw 2, so a later check of draw 2 concerns both.
    const auto makeBase = [&] {
        removeLedger(base);
        auto book = std::move(ledger::Ledger::open(base).ledger);
        book->addTicket(ticket("Bir", 1, 2), std::vector{kDraw1});
        book->addTicket(ticket("İki", 2, 1));
        book->setPrizes("6/49", 1, {{3, 5000}});
    };
    // Goes below Ledger, straight to SQL, because Ledger::open would bring the file to the present
    // schema, and the migration needs a file that still has the first one.
    const auto makeFirstSchema = [&] {
        removeLedger(base);
        ledger::sql::Db db(base, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec(ledger::kSchemaV1);
        db.exec("INSERT INTO tickets VALUES(1, 'Eski', 7, 1, 12.5, '2024-03-02', 'elle', "
                "'1 2 3 4 5 6;7 8 9 10 11 12'); INSERT INTO prizes VALUES(7, 3, 45.5);");
    };
    struct Change {
        const char* what;
        std::function<void()> setup;
        std::function<void(ledger::Ledger&)> run;
    };
    // The migration has an empty run because the open does the work, so the failures strike inside
    // the open. Its before and after are also equal, as state() opens cleanly and migrates too:
    // what is tested there is that a broken-off migration can still be completed.
    const Change changes[] = {
        {"record a ticket, checked on the archive's draw", makeBase,
         [](ledger::Ledger& l) { l.addTicket(ticket("Üç", 1, 3), std::vector{kDraw1}); }},
        {"check a new draw", makeBase,
         [](ledger::Ledger& l) { l.checkDraws(ledger::sayisalLoto(), std::vector{kDraw2}); }},
        {"enter a draw's prizes", makeBase,
         [](ledger::Ledger& l) {
             l.setPrizes("6/49", 1, {{3, 6000}, {4, 40000}});
         }},
        {"correct a cost", makeBase, [](ledger::Ledger& l) { l.setCost(1, 99900); }},
        {"delete a ticket", makeBase, [](ledger::Ledger& l) { l.removeTicket(1); }},
        {"migrate the first schema", makeFirstSchema, [](ledger::Ledger&) {}},
    };
    testing_support::FailingVfs vfs;
    int total = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Disarms first, so that no failure is pending from the run before. The old work file must
        // go before the copy, as fs::copy_file refuses an existing target.
        const auto fresh = [&] {
            vfs.arm(0);
            removeLedger(work);
            fs::copy_file(base, work);
        };
        change.setup();
        fresh();
        const std::string before = state(work);
        // state() has opened the work file and may have changed it, so the clean run starts from
        // another copy.
        fresh();
        {
            auto book = std::move(ledger::Ledger::open(work).ledger);
            ASSERT_TRUE(book);
            change.run(*book);
        }
        const std::string after = state(work);
        // Without this, a base that cannot be opened could give the same text for every state and
        // pass each comparison.
        ASSERT_NE(before.substr(0, 10), "not opened");
        // The number of writes is not known beforehand; n grows until it lies past the last one,
        // and that run ends the loop.
        for (int n = 1;; ++n) {
            fresh();
            // Armed after fresh(), which disarms, and before the open, so the writes of opening
            // are counted too.
            vfs.arm(n);
            bool told = false;
            {
                ledger::Opened opened = ledger::Ledger::open(work);
                told = !opened.problem.empty();
                if (opened.ledger && !opened.ledger->readOnly()) {
                    try {
                        change.run(*opened.ledger);
                    } catch (const ledger::Failure& f) {
                        told = true;
                        EXPECT_FALSE(std::string(f.what()).empty());
                    }
                }
            }
            // Asked after the block has closed the ledger, so a write that fails during closing
            // counts, and before the disarming below.
            const bool failed = vfs.failed();
            vfs.arm(0);
            const std::string now = state(work);
            EXPECT_TRUE(now == before || now == after) << "write " << n << " failing left:\n"
                                                       << now;
            // A failure nobody was told about is allowed when the change is complete all the same,
            // as when tidying up after a commit fails; the old state would then be a silent loss.
            if (failed && !told) {
                EXPECT_EQ(now, after) << "write " << n << " failed unseen";
            }
            if (!failed)
                break;
            ++total;
        }
    }
    std::printf("%d runs, each with one write of the ledger failing\n", total);
    // A file layer that caught no writes would end every loop at n = 1 with nothing counted; this
    // bound turns that into a failure.
    EXPECT_GT(total, 20);
}

} // namespace

namespace {

// Another game's own files: its archive changed in "Çekiliş Sonuçları", its list written anew and
// appended to, its column price. Each is left old or new, and the next start takes away every
// work file a failed write left (a stray VKSANS.CKW or VKSANS.TMP would fail the guard).
TEST(FaultSweep, AnotherGamesArchiveListAndPriceAreNeverLeftHalfSaved) {
    const games::Game& sans = sansTopu();
    const auto setup = [](ScriptedForms& forms) { writeSansTopuFiles(forms.files()); };
    // The plain writes tell their failure as a window would.
    const auto told = [](ScriptedForms& forms, const std::string& failure) {
        // An empty text means the write succeeded, and then no box may appear.
        if (!failure.empty())
            forms.msgBox(nullptr, QString::fromStdString(failure), rt::Buttons::Ok,
                         rt::Icon::Exclamation, rt::kErrorTitle);
    };
    const std::vector<games::Column> more = {sansColumn({11, 12, 13, 14, 15}, 3),
                                             sansColumn({30, 31, 32, 33, 34}, 14)};
    const Command commands[] = {
        {"archive of Şans Topu: add a draw", addSansTopuDraw},
        {"archive of Şans Topu: delete a draw",
         [&](ScriptedForms& forms) {
             draws::DrawsWindow w(forms, sans);
             w.Form_Load();
             w.selectDraw(1);
             w.onDelete();
         }},
        {"list of Şans Topu: written anew",
         [&](ScriptedForms& forms) {
             told(forms, games::writeList(forms.files(), sans, more, games::ListWrite::Replace));
         }},
        {"list of Şans Topu: appended to",
         [&](ScriptedForms& forms) {
             told(forms, games::writeList(forms.files(), sans, more, games::ListWrite::Append));
         }},
        {"price of Şans Topu",
         [&](ScriptedForms& forms) {
             const core::ReplaceResult saved =
                 core::writeColumnPrice(forms.files(), games::priceFileName(sans), 1250);
             told(forms, saved ? std::string() : "fiyat kaydedilemedi: " + saved.reason);
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        Sweep sweep;
        sweep.setup = setup;
        // The next start's cleanup belongs to the run, so the guarded files are judged after it.
        // It goes through forms.disk(), not through the forms.files() that the writes use.
        sweep.run = [&](ScriptedForms& forms) {
            command.run(forms);
            core::removeStaleWorkFiles(forms.disk(), games_ui::gameFilesIn(forms.disk()));
        };
        // The last two names are not Şans Topu's own: a change to its archive or list must leave
        // them as they were.
        sweep.guarded = {games::archiveFileName(sans),     games::archiveWorkName(sans),
                         games::listFileName(sans),        games::listBackupName(sans),
                         games::listWorkName(sans),        games::priceFileName(sans),
                         std::string(draws::kArchiveFile), std::string(core::kListFile)};
        sweep.ops.insert(sweep.ops.end(), {FileOp::Sync, FileOp::SyncFolder});
        EXPECT_FALSE(runSweep(sweep).empty()) << "the command touched no file";
    }
}

} // namespace
