// The program's windows other than the main one are created on first use, shown without
// blocking their opener, brought to the front on a second request and unloaded on close.
// The registry also decides when a window counts as activated: when it is first shown and
// whenever it becomes active coming from another window of the program, but not when one of its
// own message boxes closes or the user comes back from another program.
#pragma once

#include "runtime/Form.h"

#include <QPointer>

#include <functional>
#include <map>
#include <typeindex>

namespace rt {

class Form;

class WindowRegistry {
public:
    // Shows the open window of type W, or creates one with make() (a heap object the registry
    // unloads on close) and shows it. Returns null when the window unloaded itself while loading.
    template <class W, class Make> W* show(Form* opener, Make&& make) {
        return static_cast<W*>(show(typeid(W), opener, [&]() -> Form* { return make(); }));
    }
    // The same for a window known by a key of its own (one made by a module loaded on first
    // use); make() may give null (the module could not be loaded), and then nothing shows.
    Form* show(std::type_index key, Form* opener, const std::function<Form*()>& make);

    template <class W> W* find() const {
        auto it = open_.find(std::type_index(typeid(W)));
        return it == open_.end() ? nullptr : static_cast<W*>(it->second.data());
    }

    // Shows a window that its owner keeps (the main window, or a window a test built on the
    // stack); it is hidden, not deleted, on close.
    bool present(Form* window, Form* opener = nullptr);

    // A window became the active window; runs its Form_Activate when that counts.
    void activated(Form* window);
    // A window was closed; its opener becomes the active window again.
    void closed(Form* window);

    Form* active() const { return lastActive_; }

private:
    bool present(std::type_index key, Form* window, Form* opener, bool owned);
    void bringToFront(Form* window);

    std::map<std::type_index, QPointer<Form>> open_;
    std::map<const Form*, QPointer<Form>> openers_;
    QPointer<Form> lastActive_;
};

} // namespace rt
