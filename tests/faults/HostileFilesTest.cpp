// The program worked from outside with hostile files: links planted in place of its files, a
// folder it may only read, damaged columns, reads that fail part way. Nothing outside the folder
// is ever written, nothing damaged spreads into a good file, and what can be read is still shown.
#include "combination_list/ColumnGenerator.h"
#include "combination_list/FilterRebuild.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/ListCommands.h"
#include "core/SelectionFile.h"
#include "main_window/GameMenu.h"
#include "main_window/frmLoto.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "random_list/frmRndLst.h"
#include "selection/frmBalls.h"

#include "FailingFiles.h"
#include "SansTopuFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "WindowCommands.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

#include <unistd.h>

namespace {

using namespace testing_support;
using Bytes = std::vector<unsigned char>;

// Balls go into places 1 to 6; place 0 is not set here. Nothing is checked, so tests can build
// damaged columns with it as well.
core::ColumnRecord column(std::array<std::int16_t, 6> balls, std::int32_t mark = 0) {
    core::ColumnRecord r;
    r.Mark = mark;
    std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
    return r;
}

// A valid column for any positive n. The first ball runs from 1 to 40 and the last is 9 higher, so
// 49 is never passed: n = 39 gives 40 41 42 43 44 49, and n = 40 starts again at 1. The balls
// repeat every 40 columns, but Mark holds n and tells them apart.
core::ColumnRecord numbered(std::int64_t n) {
    const auto b = static_cast<std::int16_t>(n % 40 + 1);
    return column({b, static_cast<std::int16_t>(b + 1), static_cast<std::int16_t>(b + 2),
                   static_cast<std::int16_t>(b + 3), static_cast<std::int16_t>(b + 4),
                   static_cast<std::int16_t>(b + 9)},
                  static_cast<std::int32_t>(n));
}

// Record numbers start at 1, so records[0] is written as record 1.
void writeColumns(rt::FileSystem& files, std::string_view name,
                  const std::vector<core::ColumnRecord>& records) {
    auto file = core::ColumnFile::create(files, name);
    for (std::size_t n = 0; n < records.size(); ++n)
        file->write(static_cast<std::int64_t>(n + 1), records[n]);
    file->close();
}

std::vector<core::ColumnRecord> numberedColumns(int count) {
    std::vector<core::ColumnRecord> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(numbered(n));
    return records;
}

// Lays down each file that writingCommands() names, with 6 saved columns and a list of 40. The
// link and read-only tests move or mark these files before running a command, so each must exist.
void standardFiles(ScriptedForms& forms) {
    writeColumns(forms.disk(), core::kRandomFile, numberedColumns(6));
    writeColumns(forms.disk(), core::kListFile, numberedColumns(40));
    const std::int16_t bag[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    core::saveBag(forms.disk(), bag);
    writeBytes(forms.dir() / "VK2005.CFG", Bytes(8, 0));
}

// Every name in the folder with its bytes, links as their targets' names.
std::map<std::string, Bytes> folder(const std::filesystem::path& dir) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Links are tested first because is_regular_file follows them. A link recorded by its
        // target's bytes would look unchanged even after a command had replaced it with a plain
        // copy.
        if (entry.is_symlink()) {
            const std::string target = std::filesystem::read_symlink(entry.path()).string();
            files[name] = Bytes(target.begin(), target.end());
        } else if (entry.is_regular_file()) {
            files[name] = readBytes(entry.path());
        }
    }
    return files;
}

// Looks through every box, as a command may show others before or after the refusal.
bool toldRefusal(const ScriptedForms& forms, const char* name) {
    for (const auto& box : forms.boxes)
        if (box.text.startsWith(QStringLiteral("'") + name + "' sıradan bir dosya değil"))
            return true;
    return false;
}

// F1 saves the column on show, so one has to be drawn first.
void saveDrawnColumn(ScriptedForms& forms) {
    core::Main main;
    main_window::frmLoto w(main, forms);
    w.Command1_Click();
    QTest::keyClick(&w, Qt::Key_F1);
}

// Goes through the generator's own window, so the refusal is tested where the user meets it. The
// number typed is how many columns to append.
void appendGenerated(ScriptedForms& forms) {
    withWindow<combination_list::frmRnd>(forms, [](combination_list::frmRnd& w) {
        w.Text1->setText("20");
        w.Command1_Click();
    });
}

// Each run opens the window it needs and closes it again, so the tests can put any file state in
// place beforehand and compare the folder afterwards.
struct WritingCommand {
    const char* what;
    const char* file; // the file it writes
    std::function<void(ScriptedForms&)> run;
};

// Every writing command of the original windows, with the file it changes.
std::vector<WritingCommand> writingCommands() {
    return {
        {"exit saves the position", "VK2005.CFG",
         [](ScriptedForms& forms) {
             core::Main main;
             main_window::frmLoto w(main, forms);
             w.Command2_Click();
             // The program ends even when its position cannot be saved; the link and read-only
             // tests hold this command to that too.
             EXPECT_TRUE(forms.ended);
         }},
        {"main window F1 saves the column", "VELOKRAN.RND", saveDrawnColumn},
        {"main window F3 makes the saved columns the list", "VELOKRAN.LST",
         keys<main_window::frmLoto>({Qt::Key_F3})},
        {"generator appends", "VELOKRAN.LST", appendGenerated},
        {"filter F5", "VELOKRAN.LST", keys<combination_list::frmComLst>({Qt::Key_F5}, {"5"})},
        {"list F3 deletes a column", "VELOKRAN.LST",
         keys<combination_list::frmComLst>({Qt::Key_F3}, {"2"})},
        {"list F2 copies over the saved columns", "VELOKRAN.RND",
         keys<combination_list::frmComLst>({Qt::Key_F2})},
        {"saved columns F1 append to the list", "VELOKRAN.LST",
         keys<random_list::frmRndLst>({Qt::Key_F1})},
        {"bag editor saves", "VELOKRAN.DAT", keys<selection::frmBalls>({Qt::Key_F4, Qt::Key_F3})},
        {"column deletion dialog", "VELOKRAN.RND",
         [](ScriptedForms& forms) {
             withWindow<random_list::frmRndDel>(forms, [](random_list::frmRndDel& w) {
                 w.Text1->setText("2");
                 w.Command1_Click();
             });
         }},
    };
}

// Every command gets a fresh folder, so one that does write cannot hide behind the next.
TEST(HostileFiles, NoCommandWritesThroughAPlantedLink) {
    for (const WritingCommand& c : writingCommands()) {
        SCOPED_TRACE(c.what);
        ScriptedForms forms;
        forms.answerEverything = true;
        standardFiles(forms);
        TempDir outside;
        const auto victim = outside.path() / c.file;
        // The real file moves outside and a link takes its name, so a command that simply opened
        // the name would write into the outside file.
        std::filesystem::rename(forms.dir() / c.file, victim);
        std::filesystem::create_symlink(victim, forms.dir() / c.file);
        const Bytes outsideBefore = readBytes(victim);
        const auto before = folder(forms.dir());
        c.run(forms);
        EXPECT_EQ(readBytes(victim), outsideBefore);
        // Catches the other ways to go wrong: the link swapped for a real file, or a work file
        // left behind. Links are recorded by target, so either one changes the map.
        EXPECT_EQ(folder(forms.dir()), before);
        EXPECT_TRUE(toldRefusal(forms, c.file));
    }
}

// A file the user marked read-only in a folder the program may write: a rename over it needs
// only the folder's permission, and is refused all the same.
TEST(HostileFiles, NoCommandReplacesAFileMarkedReadOnly) {
    support::ObeyFilePermissions asUser;
    // Root is not held back by permission bits, so without this the test would prove nothing.
    ASSERT_TRUE(asUser.active());
    for (const WritingCommand& c : writingCommands()) {
        SCOPED_TRACE(c.what);
        ScriptedForms forms;
        forms.answerEverything = true;
        standardFiles(forms);
        const auto marked = forms.dir() / c.file;
        std::filesystem::permissions(marked, std::filesystem::perms::owner_read);
        const auto before = folder(forms.dir());
        c.run(forms);
        EXPECT_EQ(folder(forms.dir()), before);
        // The folder map holds only names and bytes; a file rewritten with the same bytes but a
        // new mode shows up only here.
        EXPECT_EQ(std::filesystem::status(marked).permissions(),
                  std::filesystem::perms::owner_read);
        bool told = false;
        for (const auto& box : forms.boxes)
            told = told || box.text.startsWith(QStringLiteral("'") + c.file +
                                               "' salt okunur bir dosya; program onu değiştirmez.");
        EXPECT_TRUE(told) << (forms.boxes.empty() ? "" : forms.lastBox().text.toStdString());
        std::filesystem::permissions(marked, std::filesystem::perms::owner_all);
    }
}

// While a long write of the list runs on a worker, as the column space's writes do, every
// command of the windows that writes the list is refused with the reason and changes nothing.
TEST(HostileFiles, NoCommandWritesTheListWhileAnotherWriteOfItRuns) {
    // One folder serves all the commands here, since each must leave it as it was. Its boxes are
    // cleared before each command so that an earlier refusal cannot count for a later one.
    ScriptedForms forms;
    forms.answerEverything = true;
    standardFiles(forms);
    // The first latch tells the test that the worker is inside its write; the second keeps it
    // there. Without the first, a command could run before the write had begun and be let through.
    std::latch started(1);
    std::latch release(1);
    std::thread worker([&] {
        core::replaceFile(
            forms.disk(),
            {.target = core::kListFile, .work = core::kFilterWorkFile, .backup = core::kBackupFile},
            [&](rt::File&) {
                started.count_down();
                release.wait();
                return false; // given up: the list stays as it was
            });
    });
    started.wait();
    for (const WritingCommand& c : writingCommands()) {
        // Only the list is being written, so commands that change other files are left out. The
        // comparison is by text, as both names are plain character strings.
        if (std::string_view(c.file) != core::kListFile)
            continue;
        SCOPED_TRACE(c.what);
        // Taken while the worker is held, so any work file it has made is in both pictures and
        // only the command's own changes would show.
        const auto before = folder(forms.dir());
        forms.boxes.clear();
        c.run(forms);
        EXPECT_EQ(folder(forms.dir()), before);
        // A failed check must not leave the worker waiting: it is let go below.
        EXPECT_TRUE(!forms.boxes.empty() &&
                    forms.lastBox().text.toStdString() ==
                        "'VELOKRAN.LST' dosyası şu anda başka bir işlemle yazılıyor; o iş bitince "
                        "yeniden deneyin.")
            << (forms.boxes.empty() ? "no box" : forms.lastBox().text.toStdString());
    }
    // The worker waits on this latch, so joining before it is released would never return.
    release.count_down();
    worker.join();
    // A write that was given up must also end the refusal, or the list would stay locked for the
    // rest of the run.
    EXPECT_FALSE(core::listWriteRunning());
}

TEST(HostileFiles, AFailedReadIsNeverWrittenBackAsColumns) {
    ScriptedForms forms;
    // More records than one block, so the second read of the first pass fails part way.
    writeColumns(forms.disk(), core::kListFile, numberedColumns(5000));
    const Bytes list = readBytes(forms.dir() / "VELOKRAN.LST");
    struct Quiet final : combination_list::RebuildProgress {
        void marked(std::int64_t, std::int64_t) override {}
        void copied(std::int64_t, std::int64_t) override {}
    } quiet;
    // The filter has work to do on this list: numbered(1) is 2 3 4 5 6 11 and holds the 5. An
    // unchanged list therefore means the rebuild stopped, not that it had nothing to change.
    const auto rule = core::parseFilter(core::FilterKind::UnwantedNumbers, "5");
    // Each round wraps the disk afresh, so the count starts at 1 and the failure moves one read
    // further into the rebuild each time.
    for (int nth : {1, 2, 3, 4}) {
        FailingFiles failing(forms.disk());
        failing.failNth(FileOp::Read, nth);
        const auto result = combination_list::rebuildList(failing, *rule, quiet);
        EXPECT_EQ(result.status, combination_list::RebuildStatus::Failed) << nth;
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), list) << nth;
    }

    // The generator's append that fails, with every read failing too: nothing of zeros is ever
    // put back in the list's place.
    core::Main main;
    FailingFiles failing(forms.disk());
    failing.failNth(FileOp::Write, 1);
    // With reads failing as well, the append cannot read the old list back to restore it. It has
    // to leave the bytes alone without needing them.
    failing.failAll(FileOp::Read);
    const auto status = combination_list::appendToList(failing, main, forms.random(), 20, {});
    // Which kind of failure is reported does not matter here, only that success is not.
    EXPECT_NE(status, combination_list::WriteStatus::Written);
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), list);
}

TEST(HostileFiles, DamagedColumnsNeverSpreadIntoAGoodFile) {
    // A list record whose balls repeat is not drawn, so F1 cannot save it.
    for (const auto& damaged : {column({7, 7, 7, 7, 7, 7}), column({1, 2, 3, 4, 5, 5})}) {
        ScriptedForms forms;
        writeColumns(forms.disk(), core::kListFile, {damaged});
        core::Main main;
        main_window::frmLoto w(main, forms);
        w.Command1_Click(); // a drawn column first
        // Kept so the test can show that the damaged record did not replace it: after the second
        // click, F1 must still save this good column.
        const auto drawn = main.DrawnColumn;
        // Switches from drawing a new column to taking one from the list, whose only record is the
        // damaged one.
        w.Option2->setChecked(true);
        w.Command1_Click();
        EXPECT_EQ(main.DrawnColumn, drawn);
        QTest::keyClick(&w, Qt::Key_F1);
        auto saved = core::ColumnFile::open(forms.disk(), core::kRandomFile);
        ASSERT_TRUE(saved);
        core::ColumnRecord record;
        // The saved file must hold a record and that record must be valid; an empty file would not
        // show what F1 does.
        ASSERT_TRUE(saved->read(1, record));
        EXPECT_TRUE(core::isColumn(record));
    }

    // The viewer's F1 with a damaged VELOKRAN.RND: a ball outside 1..49, a repeated ball, or 24
    // bytes that the rounding counts as two records.
    const std::vector<std::function<void(ScriptedForms&)>> damages = {
        [](ScriptedForms& f) {
            // Damage sits in the second record, behind a good one, so a check of the first record
            // alone would let it through. 50 is one past the highest ball.
            writeColumns(f.disk(), core::kRandomFile, {numbered(1), column({1, 2, 3, 4, 5, 50})});
        },
        [](ScriptedForms& f) {
            writeColumns(f.disk(), core::kRandomFile, {numbered(1), column({1, 2, 3, 4, 5, 5})});
        },
        [](ScriptedForms& f) {
            writeColumns(f.disk(), core::kRandomFile, {numbered(1)});
            Bytes torn = readBytes(f.dir() / "VELOKRAN.RND");
            // Changes the length only: the file is brought to 24 bytes, and any byte added is 1,
            // so the torn tail is not plain zeros.
            torn.resize(24, 1);
            writeBytes(f.dir() / "VELOKRAN.RND", torn);
        },
    };
    for (std::size_t d = 0; d < damages.size(); ++d) {
        SCOPED_TRACE(d);
        ScriptedForms forms;
        forms.answerEverything = true;
        writeColumns(forms.disk(), core::kListFile, numberedColumns(3));
        damages[d](forms);
        const Bytes list = readBytes(forms.dir() / "VELOKRAN.LST");
        keys<random_list::frmRndLst>({Qt::Key_F1})(forms);
        EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), list);
        EXPECT_TRUE(forms.lastBox().text.startsWith("VELOKRAN.RND dosyası bozuk"));
        // The refusal must also leave no half-made list under the work file's name.
        EXPECT_FALSE(std::filesystem::exists(forms.dir() / ".VELOKRAN.LST.part"));
    }

    // Nor does the generator's append, or the main window's F1, put columns behind a torn
    // record.
    struct Torn {
        // The two messages differ in form, the list's name being in quotes and the other not, so
        // each case carries its own opening.
        const char* name;
        std::size_t bytes;
        std::function<void(ScriptedForms&)> run;
        const char* says; // how the refusal starts
    };
    for (const Torn& t :
         {Torn{"VELOKRAN.LST", 40, appendGenerated, "'VELOKRAN.LST' dosyası bozuk"},
          Torn{"VELOKRAN.RND", 24, saveDrawnColumn, "VELOKRAN.RND dosyası bozuk"}}) {
        SCOPED_TRACE(t.name);
        ScriptedForms forms;
        forms.answerEverything = true;
        // The file is nothing but ones, and its exact bytes must survive: cutting off the torn
        // tail before appending would count as a change too.
        writeBytes(forms.dir() / t.name, Bytes(t.bytes, 1));
        t.run(forms);
        EXPECT_EQ(readBytes(forms.dir() / t.name), Bytes(t.bytes, 1));
        EXPECT_TRUE(forms.lastBox().text.startsWith(QString::fromUtf8(t.says)))
            << forms.lastBox().text.toStdString();
    }
}

TEST(HostileFiles, AReadOnlyFolderShowsPrintsAndDrawsAndRefusesOnlyWrites) {
    ScriptedForms forms;
    standardFiles(forms);
    const auto before = folder(forms.dir());
    // The files are written through the real disk first; only then do the windows get the
    // read-only view. The folder itself stays writable, so the refusals come from the wrapper.
    FailingFiles readOnly(forms.disk());
    readOnly.makeReadOnly();
    forms.setFiles(readOnly);

    withWindow<combination_list::frmComLst>(forms, [&](combination_list::frmComLst& w) {
        // Opening the list must not complain: a folder that cannot be written is no error until
        // something has to be saved.
        EXPECT_TRUE(forms.boxes.empty());
        EXPECT_EQ(w.recordCount(), 40);
        EXPECT_FALSE(w.surface->runs().empty());
        // Three answers in the order F5 asks for them: the number to filter, Yes to go on, and OK
        // for the box that reports the failure.
        forms.type(QStringLiteral("5"));
        forms.answerYes();
        forms.answerOk();
        QTest::keyClick(&w, Qt::Key_F5);
        // The backup comes before any change to the list, so its failure stops the filter with the
        // list untouched, and the message says both.
        EXPECT_EQ(forms.lastBox().text,
                  "Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rListe değiştirilmedi.");
    });
    withWindow<random_list::frmRndLst>(forms, [&](random_list::frmRndLst& w) {
        EXPECT_EQ(w.recordCount(), 6);
        EXPECT_FALSE(w.surface->runs().empty());
    });
    withWindow<random_list::frmRLPrint>(forms, [&](random_list::frmRLPrint& w) {
        // Printing only reads the saved columns, so it has to work here as in any folder.
        w.Option2->setChecked(true);
        forms.answerYes();
        w.Command1_Click();
        EXPECT_EQ(forms.printed.size(), 1u);
    });
    {
        core::Main main;
        main_window::frmLoto w(main, forms);
        w.Option2->setChecked(true);
        w.Command1_Click();
        // The column taken from the list is valid even though nothing could be written, so F1
        // below fails at saving and not for want of a column.
        EXPECT_TRUE(core::isColumn(core::savedRecordOf(main.DrawnColumn)));
        forms.answerOk();
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(forms.lastBox().text, "Kolon 'VELOKRAN.RND' dosyasına yazılamadı !");
        // A position that cannot be saved is told before the program ends.
        forms.answerOk();
        w.Command2_Click();
        EXPECT_EQ(forms.lastBox().text, "Pencerenin yeri 'VK2005.CFG' dosyasına kaydedilemedi !");
        EXPECT_TRUE(forms.ended);
    }
    EXPECT_EQ(folder(forms.dir()), before);
}

} // namespace

namespace {

// The same in a real folder without write permission (root writes there anyway).
TEST(HostileFiles, ARealReadOnlyFolderStillShowsTheLists) {
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    ScriptedForms forms;
    standardFiles(forms);
    // Reading and entering the folder stay allowed, as files cannot be opened by name without the
    // latter. Only creating, renaming and removing entries is taken away.
    std::filesystem::permissions(forms.dir(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    for (const char* name : {"VELOKRAN.RND", "VELOKRAN.LST"})
        std::filesystem::permissions(forms.dir() / name, std::filesystem::perms::owner_read);
    const auto before = folder(forms.dir());
    withWindow<combination_list::frmComLst>(forms, [&](combination_list::frmComLst& w) {
        EXPECT_TRUE(forms.boxes.empty());
        EXPECT_EQ(w.recordCount(), 40);
    });
    withWindow<random_list::frmRndLst>(forms, [&](random_list::frmRndLst& w) {
        EXPECT_EQ(w.recordCount(), 6);
        // F1 asks before appending to the list, then reports the refusal; both answers must be
        // waiting.
        forms.answerYes();
        forms.answerOk();
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_TRUE(forms.lastBox().text.startsWith("'VELOKRAN.LST' salt okunur bir dosya"));
    });
    EXPECT_EQ(folder(forms.dir()), before);
    // Write permission has to come back before forms is destroyed, since entries cannot be removed
    // from a folder without it.
    std::filesystem::permissions(forms.dir(), std::filesystem::perms::owner_all);
}

} // namespace

namespace {

// The games file planted as a link or marked read-only: choosing a game changes no file, inside
// the folder or out, and the user is told why the choice lasts only until the end.
TEST(HostileFiles, AGameChosenNeverWritesThroughALinkOrOverAReadOnlyGamesFile) {
    // Needed for the read-only round: as root the mark would not hold a write back.
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    const std::string text = "VELOKRAN OYUNLAR 1\n";
    // Both rounds start from the same text; only what guards it differs, a link to a file outside
    // or the mark on the file itself.
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "read-only");
        ScriptedForms forms;
        forms.answerEverything = true;
        TempDir outside;
        const auto games = forms.dir() / "VELOKRAN.OYN";
        if (link) {
            writeBytes(outside.path() / "VELOKRAN.OYN", Bytes(text.begin(), text.end()));
            std::filesystem::create_symlink(outside.path() / "VELOKRAN.OYN", games);
        } else {
            writeBytes(games, Bytes(text.begin(), text.end()));
            std::filesystem::permissions(games, std::filesystem::perms::owner_read);
        }
        const auto before = folder(forms.dir());
        {
            // The block closes the window before the folder is compared, so a write made on
            // closing would be caught as well.
            core::Main main;
            main_window::frmLoto w(main, forms);
            // The choice still succeeds and the game changes for this run. Only remembering it
            // fails, which is why a box is expected rather than a refusal.
            EXPECT_TRUE(w.gameMenu().choose("Süper Loto 6/60"));
            EXPECT_EQ(w.gameMenu().game().stem, "VKSUPER");
        }
        EXPECT_EQ(folder(forms.dir()), before);
        if (link) {
            EXPECT_EQ(readBytes(outside.path() / "VELOKRAN.OYN"), Bytes(text.begin(), text.end()));
        }
        bool told = false;
        // One box must do both, name the file and carry the warning icon; an unrelated warning is
        // not enough.
        for (const auto& box : forms.boxes)
            told = told || (box.text.contains(QStringLiteral("VELOKRAN.OYN")) &&
                            box.icon == rt::Icon::Exclamation);
        EXPECT_TRUE(told);
        if (!link)
            std::filesystem::permissions(games, std::filesystem::perms::owner_all);
    }
}

} // namespace

namespace {

// Another game's own files planted as links or marked read-only: its archive, its list and its
// column price are never written through the link or over the mark, nothing in the folder
// changes, and the refusal names the file.
TEST(HostileFiles, AnotherGamesFilesAreNeverWrittenThroughALinkOrOverAReadOnlyMark) {
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    const games::Game& sans = sansTopu();
    const std::vector<games::Column> more = {sansColumn({11, 12, 13, 14, 15}, 3)};
    struct Write {
        // A command that reports through boxes returns an empty string, while the two that report
        // through their result return its text. The test joins both, so each case may tell the
        // user in its own way.
        const char* file;
        // Runs the write; what the user was told besides the boxes.
        std::function<std::string(ScriptedForms&)> run;
    };
    const Write writes[] = {
        {"VKSANS.CKL",
         [](ScriptedForms& forms) {
             addSansTopuDraw(forms);
             return std::string();
         }},
        {"VKSANS.LST",
         [&](ScriptedForms& forms) {
             return games::writeList(forms.files(), sans, more, games::ListWrite::Append);
         }},
        {"VKSANS.FYT",
         [&](ScriptedForms& forms) {
             // Only the reason is kept: it is the text that must name the file.
             return core::writeColumnPrice(forms.files(), games::priceFileName(sans), 1250).reason;
         }},
    };
    for (const bool link : {true, false}) {
        for (const Write& write : writes) {
            SCOPED_TRACE(std::string(write.file) + (link ? " as a link" : " marked read-only"));
            ScriptedForms forms;
            forms.answerEverything = true;
            writeSansTopuFiles(forms.disk());
            // A fatal failure inside a helper ends only the helper, so it is checked here before
            // links and marks are put on files that may not exist.
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            TempDir outside;
            // victim is used in the link round alone; there the bytes live outside and file is
            // merely the link to them.
            const auto file = forms.dir() / write.file, victim = outside.path() / write.file;
            if (link) {
                std::filesystem::rename(file, victim);
                std::filesystem::create_symlink(victim, file);
            } else {
                std::filesystem::permissions(file, std::filesystem::perms::owner_read);
            }
            // Read from where the bytes really are. The folder map records a link by its target's
            // name and could not show a change made through it.
            const Bytes target = readBytes(link ? victim : file);
            const auto before = folder(forms.dir());
            QString told = QString::fromStdString(write.run(forms));
            for (const auto& box : forms.boxes)
                told += box.text + '\n';
            EXPECT_EQ(readBytes(link ? victim : file), target);
            EXPECT_EQ(folder(forms.dir()), before);
            // The expected text comes from the functions that word these refusals, with the file's
            // name put in, so a change of wording needs no change here.
            const std::string refusal =
                link ? rt::notPlainFileText(write.file) : rt::readOnlyFileText(write.file);
            EXPECT_TRUE(told.contains(QString::fromStdString(refusal))) << told.toStdString();
            // The mark is taken off before the next round, which begins with a new folder.
            if (!link)
                std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
    }
}

} // namespace
