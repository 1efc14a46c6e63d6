/*
 * Turns the command line into a StartPlan and words the messages about a start's folder. planStart
 * parses first and leaves at once with a refusal when the arguments are wrong. Otherwise it
 * settles the folder and only then lets help or version change the action from Run to Exit. The
 * two folder checks are separate questions to the file system, and both answer with an empty text
 * when there is nothing to tell.
 */
#include "runtime/StartOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {

// An absolute path ignores base; a relative one is joined to it, so "../x" on "/home/u" gives
// "/home/x". Cleaning works on the text alone, so symbolic links stay unresolved.
QString cleanAbsolute(const QString& path, const QString& base) {
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

// Qt's help names the program as it was started ("./build/velokran", "/usr/bin/velokran") in its
// usage line, which is the first; the command's own name reads the same however it was started.
QString withCommandName(QString help) {
    // An empty name must not be searched for: it would match at position 0 and put the command's
    // name in front of the line. Only the first line is searched, so the same text further down
    // stays as it is.
    const QString started = QCoreApplication::arguments().value(0);
    const qsizetype end = help.indexOf(QLatin1Char('\n'));
    const qsizetype at = started.isEmpty() ? -1 : help.left(end).indexOf(started);
    if (at >= 0)
        help.replace(at, started.size(), kCommandName);
    return help;
}

} // namespace

StartPlan planStart(const QStringList& arguments, const StartPlaces& places,
                    const ProgramAbout& about) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("VELOKRAN 2005 Kelvorenta: 6/49 Sayısal Loto yardımcısı."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dir(QStringList{QStringLiteral("d"), QStringLiteral("dir")},
                                 QStringLiteral("Dosyaları KLASÖR içinde tutar."),
                                 QStringLiteral("KLASÖR"));
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("Dosyaları kullanıcının veri klasöründe tutar (%1).")
            .arg(QDir::toNativeSeparators(places.dataFolder)));
    parser.addOption(dir);
    parser.addOption(dataFolder);

    StartPlan plan;
    // Fills the shared plan and returns a copy. The calls come before a folder is chosen, so a
    // refused plan has an empty folder.
    const auto refuse = [&plan](const QString& reason) {
        plan.action = StartPlan::Action::Exit;
        plan.exitCode = 2;
        plan.toStderr = true;
        plan.output = commandLineError(reason);
        return plan;
    };
    // parse() only reports an error, where process() would print and end the program itself.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(dir) && parser.isSet(dataFolder))
        return refuse(QStringLiteral("--dir ile --data-folder birlikte verilemez."));
    // A folder given bare would otherwise be passed over and the files kept elsewhere.
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("'%1' beklenmiyor; dosyaların tutulacağı klasör --dir "
                                     "KLASÖR ile verilir.")
                          .arg(parser.positionalArguments().constFirst()));
    // A relative folder is taken from places.currentDir, not from the process, so the result
    // depends on the arguments passed in alone.
    if (parser.isSet(dir))
        plan.folder = cleanAbsolute(parser.value(dir), places.currentDir);
    else if (parser.isSet(dataFolder)) {
        plan.folder = QDir::cleanPath(places.dataFolder);
        plan.dataFolder = true;
    } else
        plan.folder = QDir::cleanPath(places.currentDir);

    // --help-all is offered beside --help by Qt's help option; this program adds nothing to it.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Help is tested before version and wins when both are given. The folder is already
        // settled here, so the help can name the one this very start would use.
        plan.action = StartPlan::Action::Exit;
        plan.output = withCommandName(parser.helpText()) +
                      QStringLiteral("\nBu başlatmada dosyalar şu klasörde tutulur:\n  %1\n")
                          .arg(QDir::toNativeSeparators(plan.folder));
    } else if (parser.isSet(version)) {
        plan.action = StartPlan::Action::Exit;
        plan.output =
            QStringLiteral("%1 %2\n").arg(kCommandName, QCoreApplication::applicationVersion());
        // Each empty field drops its whole line; with the default ProgramAbout only the name and
        // version are printed.
        if (!about.copyright.isEmpty())
            plan.output += QStringLiteral("Copyright %1\n").arg(about.copyright);
        if (!about.licence.isEmpty())
            plan.output += QStringLiteral("Lisans: %1\n").arg(about.licence);
        if (!about.homepage.isEmpty())
            plan.output += about.homepage + QLatin1Char('\n');
    }
    return plan;
}

QString commandLineError(const QString& reason) {
    // Both values go into one arg() call, so a "%1" inside a reason that quotes the user's words
    // is not filled in again.
    return QStringLiteral("%1: %2\nSeçenekler için: %1 --help\n").arg(kCommandName, reason);
}

QString folderProblem(const QString& folder) {
    // Existence comes first because isDir() is also false for a missing path, which would then get
    // the wrong message.
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("'%1' klasörü yok.").arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QStringLiteral("'%1' bir klasör değil.").arg(QDir::toNativeSeparators(folder));
    return QString();
}

QString readOnlyFolderNotice(const QString& folder) {
    // The effective ids and powers decide, as they do for the writes themselves (access() would
    // ask for the real ones).
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0)
        return QString();
    // A failure of the check for whatever reason ends here, a missing folder included, so
    // folderProblem has to be asked first. The character 13 is the line break that displayText
    // understands.
    return QStringLiteral("'%1' klasörü okunabiliyor ama klasöre yazılamıyor.\r"
                          "Listeler açılır, yazdırılır ve çekiliş yapılır; dosya değiştiren "
                          "komutlar çalışmaz.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace rt
