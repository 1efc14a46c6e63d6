// Text boxes whose length limit holds for what the user types, not for what the program writes
// into them: QLineEdit's own limit would cut a number the program shows back to the user.
#pragma once

#include <functional>

class QLineEdit;

namespace rt {

// The user may type or paste up to `length` characters; text set by the program stays whole,
// and the user may then shorten it but not lengthen it.
void limitTyping(QLineEdit& box, int length);

// Enter in the box runs handler and goes no further, so the window's default button stays
// unpressed.
void onEnter(QLineEdit& box, std::function<void()> handler);

} // namespace rt
