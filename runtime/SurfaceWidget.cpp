/*
 * Shows the runs recorded by TextSurface and turns mouse input into signals and keys. Clearing or
 * printing goes through changed(), which asks for a repaint and, if assistive technology is
 * active, queues one announcement; paintEvent then draws the runs afresh. Positions are kept in
 * twips and converted to pixels only for drawing.
 */
#include "runtime/SurfaceWidget.h"

#include "runtime/ContextCommands.h"
#include "runtime/Twips.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace rt {

SurfaceWidget::SurfaceWidget(QWidget* parent, double fontPoints) : QWidget(parent) {
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(fontPoints);
    setFont(face);
    // Qt fills the background with the Window colour before paintEvent, which therefore draws text
    // only.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setFocusPolicy(Qt::StrongFocus);
}

double SurfaceWidget::measure(const QString& text) const {
    if (const auto it = widths_.constFind(text); it != widths_.constEnd())
        return *it;
    // Emptying the whole cache keeps it bounded when the texts keep changing. The key is the text
    // alone, so the widths hold for the current font only.
    if (widths_.size() > 4096)
        widths_.clear();
    // Pixels to twips: at 96 dpi, 8 pixels are 8 * 1440 / 96 = 120 twips.
    const double width =
        QFontMetricsF(font()).horizontalAdvance(text) * kTwipsPerInch / screenDpi();
    widths_.insert(text, width);
    return width;
}

void SurfaceWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        widths_.clear();
    QWidget::changeEvent(event);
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
        // A run's y is the top of its row, while drawText wants the baseline, hence the ascent.
        painter.drawText(QPointF(run.x * scale, run.y * scale + metrics.ascent()), run.text);
    }
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not the base class: it would take the second press as another click.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    // One notch is 120; a touchpad sends many small steps that add up to a notch.
    wheelTurn_ += event->angleDelta().y();
    // Three steps of -50 make -150: one key down is sent and -30 is kept for later. A direction
    // whose key is 0 still uses up its turn.
    while (wheelTurn_ <= -120 || wheelTurn_ >= 120) {
        const bool down = wheelTurn_ < 0;
        wheelTurn_ += down ? 120 : -120;
        if (const int key = down ? wheelDown_ : wheelUp_)
            sendKey(this, key);
    }
}

void SurfaceWidget::changed() {
    update();
    // The flag folds a page of many prints into one announcement, which runs from the event loop.
    if (!announcePending_ && QAccessible::isActive()) {
        announcePending_ = true;
        QMetaObject::invokeMethod(this, &SurfaceWidget::announcePage, Qt::QueuedConnection);
    }
}

void SurfaceWidget::announcePage() {
    // Cleared first, so that a change during the updates can queue another announcement.
    announcePending_ = false;
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

} // namespace rt
