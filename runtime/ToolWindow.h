// The base of the windows the "Araçlar" menu opens: a program window that Esc closes, as the user
// expects of a window opened from a menu. The original windows derive from Form itself.
#pragma once

#include "runtime/Form.h"

#include <QKeyEvent>

namespace rt {

class ToolWindow : public Form {
    Q_OBJECT
public:
    using Form::Form;

    bool Form_KeyDown(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && isPlainKey(event)) {
            Unload();
            return true;
        }
        return false;
    }
};

} // namespace rt
