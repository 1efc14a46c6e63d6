/*
 * Computes which records a page shows and builds the texts of its lines. pageMove proposes an
 * offset that may reach or pass the end, so layoutPage has to bring it back into range before it
 * is used.
 */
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
    // Rounds up, so the last line decides the page: 60 records with top 60 give top 35, 25 lines
    // and page 84 / 25 = 3.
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
        // No limit is applied here: with 60 records, top 50 becomes 75, which layoutPage turns
        // into 35.
        return top + kPageLines;
    }
    return top;
}

// Texts are built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string lineLabel(std::int64_t number) {
    std::string text = "Kolon - ";
    text += rt::plain(number);
    text += " : ";
    return text;
}

double ballColumnStart(double afterLabel) {
    // Two fixed stops keep the balls of lines aligned although their labels differ a little in
    // width.
    if (afterLabel < 1600)
        return 1600;
    if (afterLabel < 1700)
        return 1700;
    return afterLabel + 75;
}

std::string ballCell(std::int16_t ball) {
    std::string text = " ";
    text += rt::plain(ball);
    text += "  ";
    return text;
}

std::string sumCell(int sum) {
    // One zero is enough for three digits, as six different balls from 1 up add to at least 21.
    std::string text = sum <= 99 ? "[ 0" : "[ ";
    text += rt::plain(sum);
    text += " ]";
    return text;
}

} // namespace core
