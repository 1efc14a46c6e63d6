#include "runtime/FirstCopy.h"

#include "runtime/FolderLock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace rt {

QString firstCopyAddress(const QString& folder, const QString& lockDir) {
    QString name = folderLockName(folder);
    name.replace(QStringLiteral(".lock"), QStringLiteral(".socket"));
    return QDir(lockDir).filePath(name);
}

FirstCopy::FirstCopy(const QString& address, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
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
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readLine().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

} // namespace rt
