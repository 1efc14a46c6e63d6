// Commands run the way a user runs them, for the tests that run many commands over prepared
// files: a window shown on the scripted desktop, then its keys pressed.
#pragma once

#include "core/Main.h"

#include "ScriptedForms.h"

#include <QTest>

#include <functional>
#include <vector>

namespace testing_support {

template <class Window>
void withWindow(ScriptedForms& forms, const std::function<void(Window&)>& act) {
    core::Main main;
    Window window(main, forms);
    forms.windows().present(&window);
    act(window);
}

// The keys pressed in a new window of this kind, with texts typed into its input boxes.
template <class Window>
std::function<void(ScriptedForms&)> keys(std::vector<Qt::Key> pressed,
                                         std::vector<QString> typed = {}) {
    return [pressed, typed](ScriptedForms& forms) {
        for (const QString& text : typed)
            forms.type(text);
        withWindow<Window>(forms, [&](Window& w) {
            for (Qt::Key key : pressed)
                QTest::keyClick(&w, key);
        });
    };
}

} // namespace testing_support
