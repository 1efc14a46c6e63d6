/*
 * Keeps the printed runs and the cursor; derived surfaces supply the measures and are told of each
 * change through cleared() and printed().
 */
#include "runtime/TextSurface.h"

namespace rt {

QColor paletteColor(int index) {
    static const QColor colors[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    // The mask keeps the index within 0 to 15, so 16 gives black again.
    return colors[index & 15];
}

void TextSurface::Cls() {
    runs_.clear();
    CurrentX = 0;
    CurrentY = 0;
    page_ = 0;
    cleared();
}

void TextSurface::Print(const QString& text, bool endLine) {
    const double height = lineHeight();
    const double limit = pageHeight();
    // With a limit of 1000 and a height of 240, printing at 960 starts a new page. At the top of a
    // page even a line that is too tall is printed.
    if (limit > 0 && CurrentY + height > limit && CurrentY > 0) {
        if (!pageBreak())
            failed_ = true;
        ++page_;
        CurrentY = 0;
    }
    if (!text.isEmpty()) {
        TextRun run{CurrentX, CurrentY, color_, text, page_};
        runs_.push_back(run);
        printed(runs_.back());
    }
    if (endLine) {
        CurrentX = 0;
        CurrentY += height;
    } else {
        CurrentX += measure(text);
    }
}

} // namespace rt
