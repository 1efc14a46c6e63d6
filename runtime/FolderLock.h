// One copy of the program per folder: the lock is held on the folder itself, through a
// descriptor of it, so it binds whatever path, link or bind mount names the folder and needs no
// other place (a runtime directory) that each copy might see differently. A copy that ends, or
// crashes, lets go of it with its last descriptor; nothing is left behind.
#pragma once

#include <QString>

namespace rt {

class FolderLock {
public:
    enum class State { Held, Busy, Failed };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Held when this copy now holds the folder, Busy when another running copy does, Failed when
    // no lock can be made (failure() tells why).
    State tryLock();
    // The system's reason after Failed.
    const QString& failure() const { return failure_; }

private:
    QString folder_;
    int fd_ = -1;
    QString failure_;
};

// The refusal shown when no lock could be made on folder.
QString lockFailureText(const QString& folder, const QString& reason);

} // namespace rt
