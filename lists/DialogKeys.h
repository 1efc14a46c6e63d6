// The keys the generator and the output dialog share: Esc closes, F1 runs the window's command
// and F10 beeps and shows the window's help box.
#pragma once

#include "runtime/Form.h"

#include <QString>

#include <functional>

class QKeyEvent;

namespace lists {

bool dialogKeyDown(rt::Form& window, QKeyEvent* event, const std::function<void()>& command,
                   const QString& help);

} // namespace lists
