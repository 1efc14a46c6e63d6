// What the command line asks of a start: run on a folder, or answer --help / --version and end.
// From a terminal the program keeps its files in the current directory; --dir names another
// folder, and the desktop entry passes --data-folder for the per-user data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace rt {

struct StartPlan {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    int exitCode = 0;
    // What to print before ending: the help or the version on stdout, a refusal on stderr.
    QString output;
    bool toStderr = false;
    // The folder the program keeps its files in, absolute and clean.
    QString folder;
    // The folder is the per-user data folder, which the program creates on first start.
    bool dataFolder = false;
};

struct StartPlaces {
    QString currentDir;
    QString dataFolder; // QStandardPaths::AppDataLocation
};

// What --version tells beside the version; the build takes it from the package's copyright file.
struct ProgramAbout {
    QString copyright; // "2005-2026 Kelvorenta"
    QString licence;
    QString homepage;
};

// The command's own name: the help's usage line and every refusal use it, never the path the
// program was started by.
inline const QString kCommandName = QStringLiteral("velokran");

// Reads the arguments (the program's name first). Nothing is created or changed: the data
// folder is only named here and created by the caller.
StartPlan planStart(const QStringList& arguments, const StartPlaces& places,
                    const ProgramAbout& about = {});

// A refusal as the terminal shows it: the command's name, the reason, and where to read more.
QString commandLineError(const QString& reason);

// Why the program cannot work on folder (missing, or not a folder), or empty when it can. A
// folder it may read but not write is no problem: its lists open, print and draw.
QString folderProblem(const QString& folder);

// The notice shown once at start for a folder the program may read but not write (by its mode,
// or on a read-only medium), or empty when it may write there.
QString readOnlyFolderNotice(const QString& folder);

} // namespace rt
