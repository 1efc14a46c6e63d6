/*
 * Answers assistive technology from the runs a surface holds at the moment of the question.
 * Nothing of the text is stored: surfaceLines rebuilds the lines for each query, so the answers
 * follow the page without being told of changes. SurfaceAccessible stands for the surface and
 * creates LineAccessible items on demand; an item knows only its surface and line number. Qt's
 * registry holds the items until the surface's interface is destroyed.
 */
#include "runtime/SurfaceAccessible.h"

#include "runtime/SurfaceWidget.h"
#include "runtime/Twips.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <map>

namespace rt {

// The map's key sorts rows by page and then by height, so a later page follows an earlier one
// though its y starts again at 0. Runs share a row only when their y is exactly equal.
std::vector<SurfaceLine> surfaceLines(const std::vector<TextRun>& runs) {
    std::map<std::pair<int, double>, std::vector<const TextRun*>> rows;
    for (const TextRun& run : runs)
        rows[{run.page, run.y}].push_back(&run);
    std::vector<SurfaceLine> lines;
    for (auto& [at, row] : rows) {
        // Runs may have been printed out of order. Stable sorting keeps the printing order for
        // runs that start at the same x.
        std::stable_sort(row.begin(), row.end(),
                         [](const TextRun* a, const TextRun* b) { return a->x < b->x; });
        SurfaceLine line{row.front()->x, at.second, QString()};
        for (const TextRun* run : row) {
            // Blanks used for padding are dropped: "  7   12 " becomes "7 12". A run of blanks
            // alone becomes empty and is skipped, so it adds no second separator.
            const QString part = run->text.simplified();
            if (part.isEmpty())
                continue;
            if (!line.text.isEmpty())
                line.text += QLatin1Char(' ');
            line.text += part;
        }
        if (!line.text.isEmpty())
            lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

class LineAccessible;

class SurfaceAccessible final : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(SurfaceWidget* surface)
        : QAccessibleWidget(surface, QAccessible::List) {}
    // The items have no QObject whose end would remove them from Qt's registry, so they are
    // deleted here by their ids.
    ~SurfaceAccessible() override {
        for (QAccessible::Id id : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    SurfaceWidget* surface() const { return static_cast<SurfaceWidget*>(widget()); }
    std::vector<SurfaceLine> lines() const { return surfaceLines(surface()->runs()); }

    int childCount() const override { return static_cast<int>(lines().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // A surface without a name of its own is read under its window's title.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->window()->windowTitle().trimmed();
        return QAccessibleWidget::text(t);
    }

private:
    // One interface per line number, kept for as long as the surface lives, so that a screen
    // reader holding a line sees its new text after the page changed.
    mutable std::vector<QAccessible::Id> children_;
};

// One line of the surface, known by its number. The QPointer turns null when the surface goes, so
// an item still held by a screen reader becomes invalid instead of dangling.
class LineAccessible final : public QAccessibleInterface {
public:
    LineAccessible(SurfaceWidget* surface, int index) : surface_(surface), index_(index) {}

    // An item turns invalid when the page gets shorter and valid again when it grows: item 5 needs
    // at least six lines. The surface is tested first because lineCount() dereferences it.
    bool isValid() const override { return surface_ && index_ < lineCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return surface_ ? surface_->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return surface_ ? QAccessible::queryAccessibleInterface(surface_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        return line().text;
    }
    void setText(QAccessible::Text, const QString&) override {}
    // In screen pixels, as Qt expects. The rectangle runs from the line's left edge to the
    // surface's right edge, however short the text is; adding 0.5 rounds the height to the nearest
    // pixel.
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const SurfaceLine l = line();
        const int top = twipsToPixels(l.y);
        const int height = static_cast<int>(QFontMetricsF(surface_->font()).height() + 0.5);
        const QPoint origin = surface_->mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + twipsToPixels(l.x), origin.y() + top,
                     surface_->width() - twipsToPixels(l.x), height);
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid() || !surface_->isVisible();
        return s;
    }
    int index() const { return index_; }
    const SurfaceWidget* surface() const { return surface_; }

private:
    int lineCount() const { return static_cast<int>(surfaceLines(surface_->runs()).size()); }
    // Call only after isValid(), since the index is not checked here. The line is returned by
    // value because the vector is a temporary.
    SurfaceLine line() const {
        return surfaceLines(surface_->runs())[static_cast<std::size_t>(index_)];
    }

    QPointer<SurfaceWidget> surface_;
    int index_;
};

// Registers all missing items up to index, so that position and line number agree: asking for 2
// first creates 0, 1 and 2. The list does not shrink with the page, and an item made once is
// handed out again under its id.
QAccessibleInterface* SurfaceAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    while (static_cast<int>(children_.size()) <= index)
        children_.push_back(QAccessible::registerAccessibleInterface(
            new LineAccessible(surface(), static_cast<int>(children_.size()))));
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
}

// An item of another surface, an invalid one, null or a foreign interface gives -1.
int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* line = dynamic_cast<const LineAccessible*>(child);
    return line && line->surface() == surface() && line->isValid() ? line->index() : -1;
}

// The point is in screen coordinates, like rect(). Where rectangles overlap, the upper line wins.
QAccessibleInterface* SurfaceAccessible::childAt(int x, int y) const {
    for (int i = 0, n = childCount(); i < n; ++i)
        if (QAccessibleInterface* line = child(i); line->rect().contains(x, y))
            return line;
    return nullptr;
}

} // namespace

// Null for other objects leaves them to Qt's remaining factories.
QAccessibleInterface* surfaceAccessibleFactory(const QString&, QObject* object) {
    if (auto* surface = qobject_cast<SurfaceWidget*>(object))
        return new SurfaceAccessible(surface);
    return nullptr;
}

} // namespace rt
