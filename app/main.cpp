// VELOKRAN 2005 Kelvorenta: a desktop aid for playing the 6/49 numeric lotto. From a terminal the
// program keeps its files in the directory it is started in; --dir and the desktop entry's
// --data-folder name another folder. One copy runs on a folder at a time, and it starts by
// settling what a killed copy left there.
#include "core/Main.h"
#include "core/ListSwap.h"
#include "core/WorkFiles.h"
#include "games/ui/GameFiles.h"
#include "main_window/BallArt.h"
#include "main_window/ListUndo.h"
#include "main_window/frmLoto.h"
#include "runtime/Application.h"
#include "runtime/FirstCopy.h"
#include "runtime/FolderLock.h"
#include "runtime/Messages.h"
#include "runtime/QtForms.h"
#include "runtime/StartOptions.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>
#include <filesystem>

namespace {

void say(const QString& text, bool toStderr) {
    std::fputs(text.toLocal8Bit().constData(), toStderr ? stderr : stdout);
}

QString runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool loadQtTurkish(QTranslator& translator) {
    return translator.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace

int main(int argc, char** argv) {
    // The names make the data folder ~/.local/share/Kelvorenta/velokran and let a dock match the
    // window to its launcher. No display name: Qt would add it to every window's title.
    QCoreApplication::setApplicationName(QStringLiteral("velokran"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvorenta"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kelvorenta.example"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELOKRAN_VERSION));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    // --help and --version answer without a display, so the command line is read first.
    rt::StartPlan plan;
    {
        QCoreApplication reader(argc, argv);
        QTranslator qtTurkish;
        if (loadQtTurkish(qtTurkish))
            QCoreApplication::installTranslator(&qtTurkish);
        plan = rt::planStart(QCoreApplication::arguments(),
                             {QDir::currentPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
                             {QStringLiteral(VELOKRAN_COPYRIGHT), QStringLiteral(VELOKRAN_LICENCE),
                              QStringLiteral(VELOKRAN_HOMEPAGE)});
    }
    if (plan.action == rt::StartPlan::Action::Exit) {
        say(plan.output, plan.toStderr);
        return plan.exitCode;
    }
    if (plan.dataFolder)
        QDir().mkpath(plan.folder);
    const QString problem = rt::folderProblem(plan.folder);
    if (!problem.isEmpty() && !plan.dataFolder) {
        say(rt::commandLineError(problem), true); // a folder named on the terminal is told there
        return 2;
    }

    rt::Application app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvorenta.velokran"));
    QApplication::setWindowIcon(main_window::programIcon());
    QTranslator qtTurkish;
    if (loadQtTurkish(qtTurkish))
        QApplication::installTranslator(&qtTurkish);

    rt::QtForms forms(std::filesystem::path(plan.folder.toStdString()));
    if (!problem.isEmpty()) {
        forms.msgBox(nullptr, problem + QStringLiteral("\rProgram dosyalarını orada tutamaz."),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
        return 1;
    }
    rt::FolderLock lock(plan.folder);
    const rt::FolderLock::State locked = lock.tryLock();
    const QString address = rt::firstCopyAddress(plan.folder, runtimeFolder());
    if (locked == rt::FolderLock::State::Busy) {
        const bool raised = rt::FirstCopy::call(address);
        forms.msgBox(nullptr,
                     QStringLiteral("Bu klasör programın başka bir penceresinde açık:\r%1\r"
                                    "İki pencere aynı dosyalar üzerinde çalışamaz; %2bu pencere "
                                    "kapanıyor.")
                         .arg(QDir::toNativeSeparators(plan.folder),
                              raised ? QStringLiteral("açık olan öne getirildi, ") : QString()),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
        return 1;
    }
    if (locked == rt::FolderLock::State::Failed &&
        forms.msgBox(nullptr, rt::lockFailureText(plan.folder, lock.failure()), rt::Buttons::YesNo,
                     rt::Icon::Exclamation, rt::kWarningTitle) != rt::Answer::Yes)
        return 1;
    if (const QString notice = rt::readOnlyFolderNotice(plan.folder); !notice.isEmpty())
        forms.msgBox(nullptr, notice, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
    if (locked == rt::FolderLock::State::Held) {
        // What a killed copy left: first an undo cut short (its work file may hold a list), then
        // the work files, which nothing else can be using while the lock is held.
        const QString undo =
            main_window::interruptedUndoText(core::finishInterruptedSwap(forms.files()));
        if (!undo.isEmpty())
            forms.msgBox(nullptr, undo, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
        core::removeStaleWorkFiles(forms.files(), games_ui::gameFilesIn(forms.files()));
    }

    app.onHandlerFailure = [&forms](QObject*) {
        forms.msgBox(nullptr, QStringLiteral("Beklenmeyen bir hata oluştu; işlem yapılamadı."),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
    };
    core::Main state;
    main_window::frmLoto window(state, forms);
    forms.windows().present(&window);
    // Only the copy that holds the folder answers a later one.
    const rt::FirstCopy listener(locked == rt::FolderLock::State::Held ? address : QString());
    QObject::connect(&listener, &rt::FirstCopy::called, &window, [&] {
        rt::Form* front = forms.windows().active() ? forms.windows().active() : &window;
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
        front->raise();
        front->activateWindow();
    });
    return QApplication::exec();
}
