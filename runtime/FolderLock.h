// One copy of the program per folder: a lock named after the folder's canonical path, kept in
// the runtime directory so that no file appears among the user's own. A lock left behind by a
// copy that crashed names a process that no longer runs and is taken over.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace rt {

class FolderLock {
public:
    // lockDir is where the lock lives (the runtime directory in the program).
    FolderLock(const QString& folder, const QString& lockDir);

    // True when this copy now holds the folder; false when another running copy does.
    bool tryLock();
    // The process that holds the lock, or 0 when none is known.
    qint64 holder() const;
    const QString& lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The lock file's name for a folder: the same for every spelling of the same folder.
QString folderLockName(const QString& folder);

} // namespace rt
