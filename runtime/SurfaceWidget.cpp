#include "runtime/SurfaceWidget.h"

#include "runtime/Twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace rt {

SurfaceWidget::SurfaceWidget(QWidget* parent, double fontPoints) : QWidget(parent) {
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(fontPoints);
    setFont(face);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setFocusPolicy(Qt::StrongFocus);
}

double SurfaceWidget::measure(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerInch / screenDpi();
}

double SurfaceWidget::lineHeight() const {
    return QFontMetricsF(font()).height() * kTwipsPerInch / screenDpi();
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const double scale = screenDpi() / kTwipsPerInch;
    for (const TextRun& run : runs()) {
        painter.setPen(paletteColor(run.color));
        painter.drawText(QPointF(run.x * scale, run.y * scale + metrics.ascent()), run.text);
    }
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace rt
