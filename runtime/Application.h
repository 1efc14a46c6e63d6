// The application object: delivers each key to the key preview of the window it is meant for
// before the focused control sees it, and keeps any exception of a handler out of Qt's event loop.
#pragma once

#include <QApplication>

#include <functional>

namespace rt {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Called with the receiver when a handler let an exception escape; the program then goes on.
    std::function<void(QObject*)> onHandlerFailure;
};

} // namespace rt
