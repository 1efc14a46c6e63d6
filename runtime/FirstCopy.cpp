#include "runtime/FirstCopy.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>

namespace rt {

QString firstCopyAddress(const QString& folder, const QString& runtimeDir) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QString(); // no folder, no copy on it to call
    return QDir(runtimeDir)
        .filePath(QStringLiteral("velokran-%1-%2.socket")
                      .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                      .arg(static_cast<qulonglong>(st.st_ino), 0, 16));
}

FirstCopy::FirstCopy(const QString& address, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (address.isEmpty())
        return;
    QLocalServer::removeServer(address);
    server_->listen(address);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_->nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            caller->write("ok\n");
            caller->flush();
            emit called();
        }
    });
}

bool FirstCopy::listening() const {
    return server_->isListening();
}

bool FirstCopy::call(const QString& address, int timeoutMs) {
    if (address.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readLine().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

} // namespace rt
