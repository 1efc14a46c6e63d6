#include "runtime/FolderLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace rt {

QString folderLockName(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("velokran-%1.lock").arg(QString::fromLatin1(digest));
}

FolderLock::FolderLock(const QString& folder, const QString& lockDir)
    : path_(QDir(lockDir).filePath(folderLockName(folder))),
      lock_(std::make_unique<QLockFile>(path_)) {
    // Only a holder that is gone makes the lock stale, never its age: a copy left open for days
    // keeps its folder. (A stale time of 0 would turn the check for a dead holder off too.)
    lock_->setStaleLockTime(std::chrono::hours(24 * 365 * 20));
}

bool FolderLock::tryLock() {
    if (lock_->isLocked())
        return true;
    return lock_->tryLock(0);
}

qint64 FolderLock::holder() const {
    qint64 pid = 0;
    QString host, app;
    return lock_->getLockInfo(&pid, &host, &app) ? pid : 0;
}

} // namespace rt
