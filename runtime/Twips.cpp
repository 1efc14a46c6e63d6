/*
 * Converts between twips and pixels, using the primary screen's vertical logical resolution for
 * both axes and asking for it again on each call.
 */
#include "runtime/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace rt {

double screenDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    // Without a screen, 1440 twips make 96 pixels.
    return 96.0;
}

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips * screenDpi() / kTwipsPerInch));
}

double pixelsToTwips(int pixels) {
    return pixels * kTwipsPerInch / screenDpi();
}

// Each value is rounded on its own: at 96 dpi, x 20 and width 20 give 1 and 1, though 40 twips
// give 3.
QRect twipsRect(double x, double y, double width, double height) {
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget* widget, double x, double y, double width, double height) {
    widget->setGeometry(twipsRect(x, y, width, height));
}

} // namespace rt
