// Progress shown in a window's caption during a long run (writing a listing, generating or
// filtering a list). Changing a caption costs tens of microseconds on a real display, so the
// caption follows the work at a pace a person can read, and always ends on the exact last text.
#pragma once

#include <QString>
#include <QWidget>

#include <chrono>

namespace rt {

class CaptionProgress {
public:
    // An interval of zero shows every step (tests read each caption).
    CaptionProgress(QWidget* window, std::chrono::milliseconds interval)
        : window_(window), interval_(interval), last_(std::chrono::steady_clock::now()) {}

    // Shows text() when it is time to; text is only built then.
    template <class MakeText> void step(MakeText&& text) {
        if (interval_.count() > 0) {
            if ((++calls_ & 63) != 0)
                return;
            const auto now = std::chrono::steady_clock::now();
            if (now - last_ < interval_)
                return;
            last_ = now;
        }
        show(text());
    }

    // The same for steps far apart (a chunk of work each): the clock is read at every one.
    template <class MakeText> void stepRarely(MakeText&& text) {
        if (interval_.count() > 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last_ < interval_)
                return;
            last_ = now;
        }
        show(text());
    }

    // Shows the final text whatever the pace.
    void finish(const QString& text) { show(text); }

private:
    void show(const QString& text) { window_->setWindowTitle(text); }

    QWidget* window_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_;
    unsigned calls_ = 0;
};

} // namespace rt
