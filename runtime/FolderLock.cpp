#include "runtime/FolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rt {

FolderLock::FolderLock(const QString& folder) : folder_(folder) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

FolderLock::State FolderLock::tryLock() {
    if (fd_ >= 0)
        return State::Held;
    // Reading is all a descriptor of a folder needs, so a read-only folder locks as well. Not
    // passed on to programs started from here (the file manager): they would hold it on.
    const int fd =
        ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
        return State::Failed;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return State::Busy;
        failure_ = QString::fromLocal8Bit(std::strerror(error));
        return State::Failed;
    }
    fd_ = fd;
    return State::Held;
}

QString lockFailureText(const QString& folder, const QString& reason) {
    return QStringLiteral("'%1' klasörü kilitlenemedi: %2.\r"
                          "Program, klasörde başka bir kopyasının çalışmadığından emin olamıyor. "
                          "İki kopya aynı dosyalara yazarsa listeler bozulabilir.\r\r"
                          "Program yine de açılsın mı?")
        .arg(QDir::toNativeSeparators(folder), reason);
}

} // namespace rt
