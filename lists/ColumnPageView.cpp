/*
 * Draws one page of a column list onto a text surface and turns Qt key codes into paging keys. It
 * keeps no state: the caller lays out the page and lends the record buffer, which is overwritten
 * line by line.
 */
#include "lists/ColumnPageView.h"

#include <Qt>

namespace lists {

void drawColumnPage(rt::TextSurface& surface, core::ColumnFile& file, const core::PageView& view,
                    core::ColumnRecord& record) {
    surface.Cls();
    surface.CurrentY = core::kFirstLineY;
    for (std::int64_t i = 1; i <= view.lines; ++i) {
        // view.top counts from 0 but records from 1, so a top of 25 starts the page at record 26.
        const std::int64_t n = view.top + i;
        file.read(n, record);
        surface.CurrentX = core::kLabelX;
        surface.setForeColor(kLabelColor);
        surface.Print(QString::fromStdString(core::lineLabel(n)), false);
        // CurrentX now stands where the label ended, so this must follow the label's Print.
        const double x0 = core::ballColumnStart(surface.CurrentX);
        surface.setForeColor(kBallColor);
        for (int k = 1; k <= 6; ++k) {
            surface.CurrentX = x0 + core::kBallStep * (k - 1);
            surface.Print(QString::fromStdString(core::ballCell(record.Balls[k])), false);
        }
        surface.CurrentX = x0 + core::kSumOffset;
        // Only the row's last Print passes true, ending the line; CurrentY is set just once,
        // before the loop.
        surface.Print(QString::fromStdString(core::sumCell(core::ballSum(record))), true);
    }
}

std::optional<core::PageKey> pagingKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Down:
        return core::PageKey::Down;
    case Qt::Key_Up:
        return core::PageKey::Up;
    case Qt::Key_PageUp:
        return core::PageKey::PageUp;
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return core::PageKey::PageDown;
    case Qt::Key_End:
        return core::PageKey::End;
    case Qt::Key_Home:
        return core::PageKey::Home;
    default:
        return std::nullopt;
    }
}

} // namespace lists
