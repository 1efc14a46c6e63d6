// The main window's pictures, drawn in code: the balls of the six positions as they fade in, the
// final glossy balls, the two logo pictures, the rainbow strip and the program's icon.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace main_window {

// Red, blue, green, orange, pink and cyan for positions 1 to 6.
QColor ballColor(int position);
// Frame 1 (very pale) to 3 (almost full colour) of a ball fading in, 40 x 40 pixels.
QPixmap ballFrame(int position, int frame);
// The final ball in full colour with a highlight and a grey shadow, 45 x 45 pixels.
QPixmap finalBall(int position);
// The logo with the program's name, 230 x 50 pixels, its bulb dark or lit.
QPixmap logoPicture(bool bulbLit);
// The rainbow gradient of the sliding strips, 780 x 5 pixels.
QPixmap rainbowStrip();
// A red ball, as the program's icon and on the draw button.
QIcon programIcon();
// The exit button's small picture: a door with an arrow leaving it.
QIcon exitIcon();

} // namespace main_window
