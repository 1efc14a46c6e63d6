/*
 * Draws with QPainter into off-screen pixmaps, so the GUI application object must exist before a
 * call. The ball pictures share one path: ballColor gives the colour of a position, blend pales it
 * for the fading frames, and paintBall adds the light, while the caller fixes the size and
 * whatever lies behind the ball. The logo, the strip and the exit arrow are painted directly. Each
 * call paints afresh and returns its picture by value, except programIcon, which keeps its result
 * for later calls.
 */
#include "main_window/BallArt.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace main_window {

namespace {

// A new QPixmap holds undefined pixels; the fill is what keeps the corners around a ball
// see-through.
QPixmap transparentPixmap(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Mixes channel by channel: share 0 keeps colour, share 1 gives with, and the alpha stays that of
// colour. A red of 220 mixed with white at 0.75 becomes 220 * 0.25 + 255 * 0.75, about 246.
QColor blend(const QColor& colour, const QColor& with, double share) {
    return QColor::fromRgbF(
        static_cast<float>(colour.redF() * (1 - share) + with.redF() * share),
        static_cast<float>(colour.greenF() * (1 - share) + with.greenF() * share),
        static_cast<float>(colour.blueF() * (1 - share) + with.blueF() * share), colour.alphaF());
}

// A ball lit from the upper left: a bright spot fading into the colour, darker at the rim.
void paintBall(QPainter& painter, const QRectF& box, const QColor& colour) {
    QRadialGradient shade(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3,
                          box.width() * 0.7);
    shade.setColorAt(0.0, blend(colour, Qt::white, 0.75));
    shade.setColorAt(0.45, colour);
    // The far rim lies 0.75 of the width from the light's centre, just past the radius of 0.7; the
    // gradient holds its last colour there, so the lower right edge stays dark.
    shade.setColorAt(1.0, colour.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(box);
    QRadialGradient gloss(box.left() + box.width() * 0.36, box.top() + box.height() * 0.26,
                          box.width() * 0.22);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 220));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    // The same ellipse again, so that the highlight cannot spill over the ball's edge; outside its
    // small radius the gloss is fully transparent and changes nothing.
    painter.drawEllipse(box);
}

} // namespace

QColor ballColor(int position) {
    static const QColor colours[6] = {QColor(220, 30, 30),  QColor(30, 70, 210),
                                      QColor(20, 160, 50),  QColor(240, 140, 20),
                                      QColor(235, 90, 170), QColor(20, 185, 200)};
    // Positions outside 1 to 6 take the nearest end: 0 gives red and 9 gives cyan.
    return colours[std::clamp(position, 1, 6) - 1];
}

QPixmap ballFrame(int position, int frame) {
    static const double paleness[3] = {0.85, 0.55, 0.2};
    QPixmap pixmap = transparentPixmap(40, 40);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = ballColor(position);
    const double pale = paleness[std::clamp(frame, 1, 3) - 1];
    QColor faded = blend(colour, Qt::white, pale);
    // Paler frames are also more transparent: frame 1 has pale 0.85 and alpha 0.575, frame 3 has
    // pale 0.2 and alpha 0.9.
    faded.setAlphaF(static_cast<float>(1.0 - pale * 0.5));
    paintBall(painter, QRectF(1, 1, 38, 38), faded);
    return pixmap;
}

QPixmap finalBall(int position) {
    QPixmap pixmap = transparentPixmap(45, 45);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shadow(25, 26, 20);
    shadow.setColorAt(0.0, QColor(90, 90, 90, 170));
    shadow.setColorAt(0.8, QColor(120, 120, 120, 110));
    shadow.setColorAt(1.0, QColor(128, 128, 128, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // The shadow goes down before the ball, which covers its upper left part. The ball ends at
    // 40.5 and the shadow at 45, so a grey crescent remains at the lower right.
    painter.drawEllipse(QRectF(4, 5, 41, 40));
    paintBall(painter, QRectF(0.5, 0.5, 40, 40), ballColor(position));
    return pixmap;
}

QPixmap logoPicture(bool bulbLit) {
    QPixmap pixmap(230, 50);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 50);
    ground.setColorAt(0.0, QColor(20, 40, 110));
    ground.setColorAt(1.0, QColor(5, 15, 50));
    // This fill covers the whole pixmap, so the logo needs no transparent start and ends up
    // opaque.
    painter.fillRect(pixmap.rect(), ground);

    QFont name(QStringLiteral("Sans Serif"));
    name.setStyleHint(QFont::SansSerif);
    name.setBold(true);
    name.setPixelSize(15);
    painter.setFont(name);
    painter.setPen(bulbLit ? QColor(255, 215, 60) : QColor(150, 150, 170));
    painter.drawText(QRect(6, 4, 112, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("VELOKRAN"));
    name.setPixelSize(11);
    name.setBold(false);
    // The painter keeps its own copy of the font, so the changed size and weight count only after
    // it is set again.
    painter.setFont(name);
    painter.setPen(QColor(210, 220, 255));
    painter.drawText(QRect(6, 26, 112, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("2005 Kelvorenta"));

    // The bulb stands right of the buttons that cover the middle of the logo.
    const QRectF glass(196, 6, 26, 26);
    // The glow has to come before the glass, which then covers its middle. Its radius of 24 around
    // x 209 reaches 233, so the picture's right edge at 230 cuts it off.
    if (bulbLit) {
        QRadialGradient glow(glass.center(), 24);
        glow.setColorAt(0.0, QColor(255, 240, 150, 200));
        glow.setColorAt(1.0, QColor(255, 240, 150, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(glass.center(), 24, 24);
    }
    QRadialGradient bulb(glass.left() + 9, glass.top() + 8, 18);
    bulb.setColorAt(0.0, bulbLit ? QColor(255, 255, 220) : QColor(140, 140, 150));
    bulb.setColorAt(1.0, bulbLit ? QColor(255, 200, 40) : QColor(60, 60, 70));
    painter.setPen(QPen(bulbLit ? QColor(200, 150, 20) : QColor(40, 40, 50), 1));
    painter.setBrush(bulb);
    painter.drawEllipse(glass);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 170, 180));
    painter.drawRect(QRectF(203, 32, 12, 8));
    painter.setBrush(QColor(110, 110, 120));
    painter.drawRect(QRectF(205, 40, 8, 3));
    return pixmap;
}

QPixmap rainbowStrip() {
    QPixmap pixmap(780, 5);
    QPainter painter(&pixmap);
    QLinearGradient rainbow(0, 0, 780, 0);
    // Seven stops, 60 degrees of hue apart. The last would be 360, outside the range of fromHsv,
    // and wraps to 0: both ends are red and strips laid end to end join without a seam.
    for (int step = 0; step <= 6; ++step)
        rainbow.setColorAt(step / 6.0, QColor::fromHsv((step * 60) % 360, 255, 255));
    painter.fillRect(pixmap.rect(), rainbow);
    return pixmap;
}

QIcon programIcon() {
    // Drawn once: the application, the main window and its draw button all show it. The copy
    // kept goes with the application object, before the pictures' own machinery does.
    static QIcon* drawn = nullptr;
    if (drawn)
        return *drawn;
    QIcon icon;
    // One picture for each size, so that the icon need not be scaled at these sizes.
    for (int size : {16, 32, 48}) {
        QPixmap pixmap = transparentPixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBall(painter, QRectF(0.5, 0.5, size - 1, size - 1), ballColor(1));
        icon.addPixmap(pixmap);
    }
    drawn = new QIcon(icon);
    qAddPostRoutine([] {
        delete drawn;
        // Cleared as well as deleted, so that a later call would draw the icon again instead of
        // following a dead pointer.
        drawn = nullptr;
    });
    return icon;
}

QIcon exitIcon() {
    QIcon icon;
    for (int size : {16, 32}) {
        // Coordinates are in sixteenths of the picture: u is 1 at 16 pixels and 2 at 32, so both
        // sizes get the same drawing.
        const double u = size / 16.0;
        QPixmap pixmap = transparentPixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 60, 30), u));
        painter.setBrush(QColor(170, 120, 60));
        painter.drawRect(QRectF(2 * u, 1.5 * u, 7 * u, 13 * u));
        painter.setPen(
            QPen(QColor(200, 30, 30), 2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(7 * u, 8 * u), QPointF(14.5 * u, 8 * u));
        QPainterPath head;
        head.moveTo(11.5 * u, 5 * u);
        head.lineTo(14.5 * u, 8 * u);
        head.lineTo(11.5 * u, 11 * u);
        // Without this the door's brown brush would fill the open arrow head as a triangle.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(head);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace main_window
