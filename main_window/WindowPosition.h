// The main window remembers where it stood in VK2005.CFG: two little-endian singles, Top then
// Left, in twips. Whatever follows the first 8 bytes belongs to nobody we know and is kept.
#pragma once

#include "runtime/Files.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace main_window {

struct WindowPosition {
    float Top = 0;
    float Left = 0;
    bool operator==(const WindowPosition&) const = default;
};

// The position a file of these bytes holds. A file of 4 bytes or fewer holds none and puts the
// window in the top-left corner; a second value cut short reads its missing bytes as zeros.
WindowPosition decodePosition(std::span<const std::byte> file);
// The file's bytes after a save: the position, then whatever the old file held after byte 8.
std::vector<std::byte> encodePosition(std::span<const std::byte> old, WindowPosition position);

// The pixel position to move the window to, or none when the saved one would leave the window
// where the user cannot reach it (a monitor since unplugged, a damaged value): the window system
// places it then. windowSize is the window's outer size in pixels, dpi the screen's logical one.
std::optional<QPoint> placement(WindowPosition position, double dpi, QSize windowSize,
                                std::span<const QRect> screens);
WindowPosition positionOf(QPoint topLeft, double dpi);

// The saved position, or none when there is no file or it cannot be read.
std::optional<WindowPosition> loadWindowPosition(rt::FileSystem& files);
// Writes the position over the first 8 bytes of the file, creating it when missing; never
// through a link. On failure lastFileError() tells why.
bool saveWindowPosition(rt::FileSystem& files, WindowPosition position);

} // namespace main_window
