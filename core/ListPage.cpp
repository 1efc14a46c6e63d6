#include "core/ListPage.h"

#include "runtime/Numeric.h"

#include <algorithm>

namespace core {

PageView layoutPage(std::int64_t count, std::int64_t top) {
    PageView view;
    count = std::max<std::int64_t>(count, 0);
    view.top = std::max<std::int64_t>(top, 0);
    if (view.top >= count)
        view.top = count > 24 ? count - kPageLines : 0;
    view.lines = std::min(count - view.top, kPageLines);
    view.page = (view.top + view.lines + 24) / kPageLines;
    return view;
}

std::int64_t pageMove(PageKey key, std::int64_t count, std::int64_t top) {
    switch (key) {
    case PageKey::Down:
        return top < count ? top + 1 : top;
    case PageKey::Up:
        return top > 0 ? top - 1 : top;
    case PageKey::PageUp:
        return top > 24 ? top - kPageLines : 0;
    case PageKey::PageDown:
        return count - top > 24 ? top + kPageLines : top;
    case PageKey::End:
        return count > 24 ? count - kPageLines : top;
    case PageKey::Home:
        return 0;
    case PageKey::Click:
        return top + kPageLines;
    }
    return top;
}

std::string lineLabel(std::int64_t number) { return "Kolon - " + rt::plain(number) + " : "; }

double ballColumnStart(double afterLabel) {
    if (afterLabel < 1600)
        return 1600;
    if (afterLabel < 1700)
        return 1700;
    return afterLabel + 75;
}

std::string ballCell(std::int16_t ball) { return " " + rt::plain(ball) + "  "; }

std::string sumCell(int sum) {
    if (sum <= 99)
        return "[ 0" + rt::plain(sum) + " ]";
    return "[ " + rt::plain(sum) + " ]";
}

} // namespace core
