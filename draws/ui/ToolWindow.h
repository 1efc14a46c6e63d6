// The base of the draw tools' windows: a program window that Esc closes, as the user expects of a
// window opened from a menu.
#pragma once

#include "runtime/Form.h"

#include <QKeyEvent>

namespace draws {

class ToolWindow : public rt::Form {
    Q_OBJECT
public:
    using rt::Form::Form;

    bool Form_KeyDown(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && rt::isPlainKey(event)) {
            Unload();
            return true;
        }
        return false;
    }
};

} // namespace draws
