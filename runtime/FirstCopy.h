// The copy of the program that holds a folder listens in the runtime directory; a later copy
// started on the same folder calls it, and the first one brings its window to the front. A plain
// Unix socket watched by the event loop: the call is one line, and no network library needs to be
// loaded for it at start.
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace rt {

// Where the copy holding folder listens, in runtimeDir: named by the folder's device and inode,
// so every path, link or bind mount of the folder leads to the same address.
QString firstCopyAddress(const QString& folder, const QString& runtimeDir);

class FirstCopy : public QObject {
    Q_OBJECT
public:
    // Listens at address; only the copy holding the folder's lock may, so whatever is there
    // was left by a copy that crashed and is removed first. Only the user may call.
    explicit FirstCopy(const QString& address, QObject* parent = nullptr);
    ~FirstCopy() override;
    bool listening() const { return fd_ >= 0; }

    // From a later copy: true when the first one answered the call.
    static bool call(const QString& address, int timeoutMs = 2000);

signals:
    void called();

private:
    void answer();

    QByteArray path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace rt
