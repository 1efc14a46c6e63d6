// The wait cursor over a command while it runs: the application sets it around every key and
// click it delivers, so it shows whenever a command takes longer than a moment, and every box
// that waits for the user takes it away while it is open.
#pragma once

namespace rt {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The normal cursor while the user is asked something in the middle of a command.
class NoWaitCursor {
public:
    NoWaitCursor();
    ~NoWaitCursor();
    NoWaitCursor(const NoWaitCursor&) = delete;
    NoWaitCursor& operator=(const NoWaitCursor&) = delete;

private:
    int lifted_ = 0;
};

} // namespace rt
