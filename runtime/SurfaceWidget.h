// A window's text surface: what is printed on it stays, and is painted again whenever the
// window is uncovered.
#pragma once

#include "runtime/TextSurface.h"

#include <QHash>
#include <QWidget>

namespace rt {

class SurfaceWidget : public QWidget, public TextSurface {
    Q_OBJECT
public:
    explicit SurfaceWidget(QWidget* parent = nullptr, double fontPoints = 9.75);

    // The keys the mouse wheel stands for, sent through the window's key path like typed keys;
    // 0 leaves that direction unused. A page down and a page up unless told otherwise.
    void setWheelKeys(int down, int up) {
        wheelDown_ = down;
        wheelUp_ = up;
    }

signals:
    void clicked();
    void doubleClicked();

protected:
    double measure(const QString& text) const override;
    double lineHeight() const override;
    void cleared() override { changed(); }
    void printed(const TextRun&) override { changed(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void changed();
    // Tells assistive technology once that the page changed, after the drawing is done.
    void announcePage();

    int wheelDown_ = Qt::Key_PageDown;
    int wheelUp_ = Qt::Key_PageUp;
    int wheelTurn_ = 0; // eighths of a degree not yet used, for fine-grained wheels
    bool announcePending_ = false;
    // A page prints some two hundred runs, most of them texts seen before; laying each out
    // afresh would cost more than reading the page from its file.
    mutable QHash<QString, double> widths_;
};

} // namespace rt
