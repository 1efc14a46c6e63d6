/*
 * Draws one page of a column file on a text surface, a line per record: label, six balls, sum. The
 * view gives the record before the first line and the number of lines, so top 20 starts at record
 * 21. The caller's record is used as the buffer for every line.
 */
#include "random_list/ColumnPageView.h"

namespace random_list {

void drawColumnPage(rt::TextSurface& surface, core::ColumnFile& file, const core::PageView& view,
                    core::ColumnRecord& record) {
    surface.Cls();
    surface.CurrentY = core::kFirstLineY;
    for (std::int64_t i = 1; i <= view.lines; ++i) {
        const std::int64_t n = view.top + i;
        file.read(n, record);
        surface.CurrentX = core::kLabelX;
        surface.setForeColor(kLabelColor);
        surface.Print(QString::fromStdString(core::lineLabel(n)), false);
        // Printing without a line end leaves CurrentX behind the label, and the ball cells are
        // placed from there.
        const double x0 = core::ballColumnStart(surface.CurrentX);
        surface.setForeColor(kBallColor);
        for (int k = 1; k <= 6; ++k) {
            surface.CurrentX = x0 + core::kBallStep * (k - 1);
            surface.Print(QString::fromStdString(core::ballCell(record.Balls[k])), false);
        }
        surface.CurrentX = x0 + core::kSumOffset;
        surface.Print(QString::fromStdString(core::sumCell(core::ballSum(record))), true);
    }
}

} // namespace random_list
