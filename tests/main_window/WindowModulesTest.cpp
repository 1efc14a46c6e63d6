/*
 * Checks how a window module is searched for and what is told when none can be used.
 * loadWindowModule goes through the given folders and, on failure, returns null and leaves the
 * reason in its last argument. The first tests call the functions directly, while the last one
 * goes through the main window's menu item, where the failure ends in an error box.
 */
#include "main_window/WindowModules.h"
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "TempDir.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using main_window::frmLoto;
using main_window::kStatisticsModule;
using main_window::loadWindowModule;
using testing_support::MainWindowTest;
using testing_support::TempDir;

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(WindowModules, AModuleThatIsMissingOrNoModuleIsToldAndNotRun) {
    TempDir empty, garbage, stranger;
    // Three bytes under the module's name: the file is found, but it is no library that could be
    // loaded.
    testing_support::writeBytes(garbage.path() / kStatisticsModule.file, {'n', 'o', 't'});
    QString problem;
    EXPECT_EQ(loadWindowModule(kStatisticsModule, {qpath(empty.path())}, problem), nullptr);
    EXPECT_TRUE(
        problem.startsWith(QStringLiteral("'velokran_stats.so' şu klasörlerde bulunamadı: ")))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains(qpath(empty.path())));

    // The first folder that holds the file is the one used, even when it cannot be loaded.
    EXPECT_EQ(
        loadWindowModule(kStatisticsModule, {qpath(empty.path()), qpath(garbage.path())}, problem),
        nullptr);
    // The variable still held the "not found" text of the first call, so this also shows that a
    // new failure replaces the old reason.
    EXPECT_TRUE(problem.contains(QStringLiteral("yüklenemedi"))) << problem.toStdString();
}

TEST(WindowModules, TheProgramLooksBesideItselfFirst) {
    const QStringList folders = main_window::moduleFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
    EXPECT_TRUE(folders[1].endsWith(QStringLiteral("/velokran"))) << folders[1].toStdString();
}

class WindowModulesTest : public MainWindowTest {};

// The tests run far from any module: the menu item says why the window cannot open.
TEST_F(WindowModulesTest, AStatisticsWindowThatCannotBeLoadedIsTold) {
    frmLoto w(main, forms);
    QAction* item = nullptr;
    for (QAction* action : w.mnuAraclar->actions())
        if (QString(action->text()).remove(QLatin1Char('&')) == QStringLiteral("İstatistikler..."))
            item = action;
    ASSERT_NE(item, nullptr);
    forms.answerOk();
    item->trigger();
    ASSERT_EQ(forms.boxes.size(), 1u);
    EXPECT_TRUE(
        forms.lastBox().text.startsWith(QStringLiteral("İstatistikler penceresi açılamadı.\r")));
    EXPECT_EQ(forms.lastBox().title, QStringLiteral("! HATA !"));
    // The main window was not presented in this test, so null means that no statistics window was
    // opened either.
    EXPECT_EQ(forms.windows().active(), nullptr);
}

} // namespace
