/*
 * Finds a window module on disk, loads it and hands back the function that makes its window.
 */
#include "main_window/WindowModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace main_window {

QStringList moduleFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    // The second folder is given relative to the program's own; cleanPath removes the .. steps,
    // which keeps the path readable in messages.
    return {program.path(),
            QDir::cleanPath(program.filePath(QStringLiteral(VELOKRAN_MODULE_DIR_FROM_BIN)))};
}

// The first folder that holds the file decides. If that file fails to load or lacks the entry, the
// search ends there with the reason in problem, and later folders are not tried.
MakeWindow loadWindowModule(const WindowModule& module, const QStringList& folders,
                            QString& problem) {
    const QString file = QString::fromLatin1(module.file);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path); // stays loaded: the windows it makes use it until the end
        if (!library.load()) {
            problem = QStringLiteral("'%1' yüklenemedi: %2")
                          .arg(QDir::toNativeSeparators(path), library.errorString());
            return nullptr;
        }
        // The cast cannot check the signature, so the module's entry must match MakeWindow
        // exactly.
        if (auto make = reinterpret_cast<MakeWindow>(library.resolve(module.symbol)))
            return make;
        problem = QStringLiteral("'%1' bu programın bir parçası değil.")
                      .arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    problem = QStringLiteral("'%1' şu klasörlerde bulunamadı: %2")
                  .arg(file, QDir::toNativeSeparators(folders.join(QStringLiteral(", "))));
    return nullptr;
}

} // namespace main_window
