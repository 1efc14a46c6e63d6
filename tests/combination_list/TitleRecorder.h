// Every caption a window shows, in order, for the tests of progress captions.
#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace testing_support {

class TitleRecorder : public QObject {
public:
    explicit TitleRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowTitleChange)
            titles << window_->windowTitle();
        return false;
    }

private:
    QWidget* window_;
};

} // namespace testing_support
