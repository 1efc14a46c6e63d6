/*
 * Handles the dialogs' shared keys and returns whether it used the key, so the caller can treat
 * the others itself. Keys that rt::isPlainKey turns down are left alone, Esc included.
 */
#include "lists/DialogKeys.h"

#include "runtime/Messages.h"

#include <QKeyEvent>

namespace lists {

bool dialogKeyDown(rt::Form& window, QKeyEvent* event, const std::function<void()>& command,
                   const QString& help) {
    if (!rt::isPlainKey(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        window.Unload();
        return true;
    case Qt::Key_F1:
        command();
        return true;
    case Qt::Key_F10:
        rt::tell(window, help, rt::Icon::None, rt::kHelpTitle);
        return true;
    default:
        return false;
    }
}

} // namespace lists
