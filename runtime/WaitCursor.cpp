/*
 * Both guards work on the application's stack of override cursors: one pushes a wait cursor for
 * its lifetime, the other pops those on top and pushes as many back.
 */
#include "runtime/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace rt {

namespace {

bool waitCursorOnTop() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

NoWaitCursor::NoWaitCursor() {
    // Stops at the first cursor of another shape, which stays.
    while (waitCursorOnTop()) {
        QGuiApplication::restoreOverrideCursor();
        ++lifted_;
    }
}

NoWaitCursor::~NoWaitCursor() {
    for (int i = 0; i < lifted_; ++i)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace rt
