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

QString cleanAbsolute(const QString& path, const QString& base) {
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

} // namespace

StartPlan planStart(const QStringList& arguments, const StartPlaces& places) {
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
    if (!parser.parse(arguments)) {
        plan.action = StartPlan::Action::Exit;
        plan.exitCode = 2;
        plan.toStderr = true;
        plan.output = parser.errorText() + QLatin1Char('\n');
        return plan;
    }
    if (parser.isSet(dir) && parser.isSet(dataFolder)) {
        plan.action = StartPlan::Action::Exit;
        plan.exitCode = 2;
        plan.toStderr = true;
        plan.output = QStringLiteral("--dir ile --data-folder birlikte verilemez.\n");
        return plan;
    }
    if (parser.isSet(dir))
        plan.folder = cleanAbsolute(parser.value(dir), places.currentDir);
    else if (parser.isSet(dataFolder)) {
        plan.folder = QDir::cleanPath(places.dataFolder);
        plan.dataFolder = true;
    } else
        plan.folder = QDir::cleanPath(places.currentDir);

    // --help-all is offered beside --help by Qt's help option; this program adds nothing to it.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        plan.action = StartPlan::Action::Exit;
        plan.output = parser.helpText() +
                      QStringLiteral("\nBu başlatmada dosyalar şu klasörde tutulur:\n  %1\n")
                          .arg(QDir::toNativeSeparators(plan.folder));
    } else if (parser.isSet(version)) {
        plan.action = StartPlan::Action::Exit;
        plan.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion());
    }
    return plan;
}

QString folderProblem(const QString& folder) {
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
    return QStringLiteral("'%1' klasörü okunabiliyor ama klasöre yazılamıyor.\r"
                          "Listeler açılır, yazdırılır ve çekiliş yapılır; dosya değiştiren "
                          "komutlar çalışmaz.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace rt
