/*
 * Keeps track of open windows, of the window each was opened from and of the last one activated.
 * Both ways of showing a window end in the private present(), which loads, records, shows and
 * activates it; closed() undoes the records and hands activation back to the opener.
 */
#include "runtime/WindowRegistry.h"

#include "runtime/Form.h"

namespace rt {

bool WindowRegistry::present(Form* window, Form* opener) {
    return present(std::type_index(typeid(*window)), window, opener, false);
}

Form* WindowRegistry::show(std::type_index key, Form* opener, const std::function<Form*()>& make) {
    // The entry's pointer is null once its window was deleted; a new window is then made under the
    // same key.
    if (auto it = open_.find(key); it != open_.end() && it->second) {
        bringToFront(it->second);
        return it->second.data();
    }
    Form* window = make();
    return window && present(key, window, opener, true) ? window : nullptr;
}

bool WindowRegistry::present(std::type_index key, Form* window, Form* opener, bool owned) {
    if (owned)
        window->setAttribute(Qt::WA_DeleteOnClose);
    // Loading comes before any record is made, so a window that unloads itself here leaves nothing
    // to undo.
    window->Form_Load();
    if (window->unloaded()) {
        if (owned)
            window->deleteLater();
        return false;
    }
    if (owned)
        open_[key] = window;
    openers_[window] = opener;
    QObject::connect(window, &QObject::destroyed, [this, window] { openers_.erase(window); });
    window->show();
    bringToFront(window);
    return !window->unloaded();
}

void WindowRegistry::bringToFront(Form* window) {
    window->raise();
    window->activateWindow();
    activated(window);
}

void WindowRegistry::activated(Form* window) {
    if (window == lastActive_ || window->unloaded())
        return;
    // Set before the handler runs, so a nested call for the same window returns above.
    lastActive_ = window;
    window->Form_Activate();
}

void WindowRegistry::closed(Form* window) {
    if (lastActive_ == window)
        lastActive_ = nullptr;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->second == window)
            it = open_.erase(it);
        else
            ++it;
    }
    // Copied out because erasing the entry destroys the pointer it holds.
    QPointer<Form> opener;
    if (auto it = openers_.find(window); it != openers_.end()) {
        opener = it->second;
        openers_.erase(it);
    }
    if (opener && opener->isVisible() && !opener->unloaded())
        bringToFront(opener);
}

} // namespace rt
