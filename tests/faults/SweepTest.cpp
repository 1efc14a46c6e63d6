// Every command that changes a file, run once for each of its file operations with that one
// operation failing: the user's files are left as they were or as the command meant to leave
// them, never torn or half-copied, the user is told, and the window goes on.
#include "combination_list/frmCLPrint.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "core/SelectionFile.h"
#include "draws/Archive.h"
#include "draws/ui/DrawsWindow.h"
#include "main_window/frmLoto.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "random_list/frmRndLst.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include "FaultSweep.h"
#include "WindowCommands.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testing_support;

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
    const Command commands[] = {
        {"main window: save the column (F1)",
         [](ScriptedForms& forms) {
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
             withWindow<random_list::frmRndDel>(forms, [](random_list::frmRndDel& w) {
                 w.Text1->setText("2");
                 w.Command1_Click();
             });
         }},
        {"saved columns output: write VELOKRAN.TXT", keys<random_list::frmRLPrint>({Qt::Key_F1})},
        {"generator: a new list of 50",
         [](ScriptedForms& forms) {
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
        Sweep sweep;
        sweep.setup = standardFiles;
        sweep.run = command.run;
        // The flushes before and after each rename, which guard against a power cut.
        sweep.ops.insert(sweep.ops.end(), {FileOp::Sync, FileOp::SyncFolder});
        const auto runs = runSweep(sweep);
        EXPECT_FALSE(runs.empty()) << "the command touched no file";
        total += runs.size();
    }
    std::printf("%zu runs, each with one file operation failing\n", total);
}

// The archive of draws: a draw added by hand, draws imported, a draw deleted.
TEST(FaultSweep, TheDrawArchiveIsNeverLeftHalfSaved) {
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

} // namespace
