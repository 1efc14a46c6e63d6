#include "runtime/Application.h"

#include "runtime/Form.h"

#include <QKeyEvent>

namespace rt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
            if (auto* form = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window())) {
                if (form->isEnabled() && form->Form_KeyDown(static_cast<QKeyEvent*>(event)))
                    return true;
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
