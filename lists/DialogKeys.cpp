#include "lists/DialogKeys.h"

#include "runtime/Messages.h"
#include "runtime/Forms.h"

#include <QKeyEvent>

namespace combination_list {

using random_list::kErrorTitle;
using random_list::kHelpTitle;
using random_list::kProgramTitle;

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
        window.forms().beep();
        window.forms().msgBox(&window, help, rt::Buttons::Ok, rt::Icon::None, kHelpTitle);
        return true;
    default:
        return false;
    }
}

} // namespace combination_list
