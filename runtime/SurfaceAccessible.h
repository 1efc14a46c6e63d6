// What assistive technology reads of a text surface: the surface is a list with one item per
// printed line, its runs joined in the order they stand, so a screen reader reads a page of a
// list viewer line by line. The interface is made for every SurfaceWidget through a factory the
// application installs; no window needs code of its own for it.
#pragma once

#include "runtime/TextSurface.h"

#include <QAccessible>
#include <QString>

#include <vector>

namespace rt {

struct SurfaceLine {
    double x = 0; // twips: the left edge of its first run
    double y = 0;
    QString text;
};

// The lines of a page from top to bottom; runs on the same row are joined by single blanks, and
// rows without any text are left out.
std::vector<SurfaceLine> surfaceLines(const std::vector<TextRun>& runs);

QAccessibleInterface* surfaceAccessibleFactory(const QString& className, QObject* object);

} // namespace rt
