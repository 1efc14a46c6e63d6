// Window geometry is given in twips, 1440 to the inch at the screen's logical resolution.
#pragma once

#include <QRect>

class QWidget;

namespace rt {

constexpr double kTwipsPerInch = 1440.0;

double screenDpi();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QRect twipsRect(double x, double y, double width, double height);
// Places a control at a position and size given in twips.
void placeTwips(QWidget* widget, double x, double y, double width, double height);

} // namespace rt
