#include "runtime/Application.h"

#include "runtime/Accessibility.h"
#include "runtime/Form.h"
#include "runtime/SurfaceAccessible.h"
#include "runtime/WaitCursor.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

namespace rt {

namespace {

// Enter on a focused button presses it, in every window of the program as in a dialog.
QPushButton* buttonTakingEnter(QObject* receiver, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return nullptr;
    if (!isPlainKey(key))
        return nullptr;
    auto* button = qobject_cast<QPushButton*>(receiver);
    return button && button->isEnabled() && button->isVisible() ? button : nullptr;
}

// The events that run a command: a key (the wheel on a page sends one), and a click on a
// control, a menu item or a page.
bool startsCommand(const QObject* receiver, const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return receiver->isWidgetType();
    default:
        return false;
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    QAccessible::installFactory(&surfaceAccessibleFactory);
    QAccessible::installFactory(&markedWidgetAccessibleFactory);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        std::optional<WaitCursor> busy;
        if (startsCommand(receiver, event))
            busy.emplace();
        // A menu bar in keyboard mode (after Alt) keeps its keys: Esc there leaves the menu.
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
            !qobject_cast<QMenuBar*>(receiver)) {
            if (auto* form = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window())) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (form->isEnabled() && form->Form_KeyDown(key))
                    return true;
                if (auto* button = buttonTakingEnter(receiver, key)) {
                    button->click();
                    return true;
                }
            }
        }
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (onHandlerFailure)
            onHandlerFailure(receiver);
        return false;
    }
}

} // namespace rt
