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

signals:
    void clicked();
    void doubleClicked();

protected:
    double measure(const QString& text) const override;
    double lineHeight() const override;
    void cleared() override { update(); }
    void printed(const TextRun&) override { update(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A page prints some two hundred runs, most of them texts seen before; laying each out
    // afresh would cost more than reading the page from its file.
    mutable QHash<QString, double> widths_;
};

} // namespace rt
