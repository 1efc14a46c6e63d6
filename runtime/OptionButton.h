// Option buttons whose handler runs whenever the option becomes selected, whatever selected it:
// a click, the keyboard, the program or assistive technology.
#pragma once

#include <functional>

class QAbstractButton;

namespace rt {

// Runs handler once for each click on the option (also on the option already selected, as a
// click always did) and once whenever anything else selects it; never when it is deselected.
void onSelected(QAbstractButton& option, std::function<void()> handler);

} // namespace rt
