// The copy of the program that holds a folder listens beside its lock; a later copy started on
// the same folder calls it, and the first one brings its window to the front.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace rt {

// Where the copy holding folder listens: beside the folder's lock in lockDir.
QString firstCopyAddress(const QString& folder, const QString& lockDir);

class FirstCopy : public QObject {
    Q_OBJECT
public:
    // Listens at address; only the copy holding the folder's lock may, so whatever is there
    // was left by a copy that crashed and is removed first.
    explicit FirstCopy(const QString& address, QObject* parent = nullptr);
    bool listening() const;

    // From a later copy: true when the first one answered the call.
    static bool call(const QString& address, int timeoutMs = 2000);

signals:
    void called();

private:
    QLocalServer* server_;
};

} // namespace rt
