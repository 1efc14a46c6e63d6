// The viewer's surface, which remembers the width of each text it has measured: a page prints
// some two hundred runs, most of them ball and sum cells seen before, and laying text out
// afresh for each costs more than reading the page from the list.
#pragma once

#include "runtime/SurfaceWidget.h"

#include <QHash>

namespace combination_list {

class ListSurface final : public rt::SurfaceWidget {
public:
    using rt::SurfaceWidget::SurfaceWidget;

protected:
    double measure(const QString& text) const override {
        if (const auto it = widths_.constFind(text); it != widths_.constEnd())
            return *it;
        if (widths_.size() > 4096)
            widths_.clear();
        const double width = rt::SurfaceWidget::measure(text);
        widths_.insert(text, width);
        return width;
    }

private:
    mutable QHash<QString, double> widths_;
};

} // namespace combination_list
