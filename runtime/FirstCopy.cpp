/*
 * Lets two processes started on one folder meet over a Unix stream socket. Both derive the same
 * path from the folder; the first binds it and the event loop wakes answer(), while a later one
 * uses call() to connect and wait for a reply. The reply shows that the first copy's event loop is
 * running, not just that a socket file exists.
 */
#include "runtime/FirstCopy.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr char kAnswer[] = "ok\n";

// The socket address of a path; false when the path is too long for one.
bool socketAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The bound leaves a zero byte after the path: with a 108-byte sun_path, 107 bytes fit and 108
    // are refused.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

} // namespace

QString firstCopyAddress(const QString& folder, const QString& runtimeDir) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QString(); // no folder, no copy on it to call
    // Device 26 and inode 255 give velokran-1a-ff.socket.
    return QDir(runtimeDir)
        .filePath(QStringLiteral("velokran-%1-%2.socket")
                      .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                      .arg(static_cast<qulonglong>(st.st_ino), 0, 16));
}

FirstCopy::FirstCopy(const QString& address, QObject* parent)
    : QObject(parent), path_(QFile::encodeName(address)) {
    sockaddr_un where;
    if (!socketAddress(path_, where))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    ::unlink(path_.constData());
    // Connections are refused until listen, so setting the mode before it lets no caller in under
    // the default permissions.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof(where)) != 0 ||
        ::chmod(path_.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FirstCopy::answer);
}

FirstCopy::~FirstCopy() {
    if (fd_ < 0)
        return;
    // The notifier goes before its descriptor, so the event loop never watches a closed or reused
    // number.
    delete notifier_;
    ::close(fd_);
    ::unlink(path_.constData());
}

void FirstCopy::answer() {
    // One activation can stand for several callers; the non-blocking accept fails once the queue
    // is empty.
    while (true) {
        const int caller = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (caller < 0)
            return; // no one else waiting
        // The caller may have timed out and gone; MSG_NOSIGNAL then gives an error instead of a
        // SIGPIPE that would end the program.
        [[maybe_unused]] const ssize_t sent =
            ::send(caller, kAnswer, sizeof(kAnswer) - 1, MSG_NOSIGNAL);
        ::close(caller);
        emit called();
    }
}

bool FirstCopy::call(const QString& address, int timeoutMs) {
    sockaddr_un where;
    if (!socketAddress(QFile::encodeName(address), where))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof(where)) == 0) {
        pollfd wait{fd, POLLIN, 0};
        char reply[sizeof(kAnswer)] = {};
        answered = ::poll(&wait, 1, timeoutMs) == 1 &&
                   ::recv(fd, reply, sizeof(reply) - 1, 0) >= 2 &&
                   std::strncmp(reply, "ok", 2) == 0;
    }
    ::close(fd);
    return answered;
}

} // namespace rt
