/*
 * Converts the main window's position between the file's two floats in twips and screen pixels,
 * and decides whether a stored position is still usable. Loading goes through decodePosition and
 * then placement, which may refuse it; saving goes through positionOf and encodePosition.
 */
#include "main_window/WindowPosition.h"

#include "core/ColumnFile.h"
#include "runtime/Twips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace main_window {

namespace {

constexpr std::size_t kPositionBytes = 8;
// Enough of the top edge to take hold of the window and drag it back.
constexpr int kGripWidth = 48;
constexpr int kGripHeight = 8;
constexpr int kTitleHeight = 24;
// Far beyond any desktop; keeps the pixel arithmetic well inside int.
constexpr double kFarPixels = 1.0e6;

} // namespace

// Top comes first, then Left. Up to 4 bytes give a default position; from 5 to 7 the missing bytes
// of Left count as zero.
WindowPosition decodePosition(std::span<const std::byte> file) {
    if (file.size() <= 4)
        return {};
    std::array<std::byte, kPositionBytes> raw{};
    std::copy_n(file.begin(), std::min(file.size(), raw.size()), raw.begin());
    return {rt::getF32(std::span(raw).first(4)), rt::getF32(std::span(raw).subspan(4))};
}

// Bytes past the eighth are kept: an old content of 12 bytes stays 12 long with its last 4
// unchanged.
std::vector<std::byte> encodePosition(std::span<const std::byte> old, WindowPosition position) {
    std::vector<std::byte> bytes(std::max(old.size(), kPositionBytes));
    std::copy(old.begin(), old.end(), bytes.begin());
    rt::putF32(std::span(bytes).first(4), position.Top);
    rt::putF32(std::span(bytes).subspan(4, 4), position.Left);
    return bytes;
}

std::optional<QPoint> placement(WindowPosition position, double dpi, QSize windowSize,
                                std::span<const QRect> screens) {
    const double x = position.Left * dpi / rt::kTwipsPerInch;
    const double y = position.Top * dpi / rt::kTwipsPerInch;
    // Must come before the rounding, as a NaN or a huge value has no valid int. At 96 dpi a Left
    // of 1440 twips is 96 pixels.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kFarPixels ||
        std::abs(y) > kFarPixels)
        return std::nullopt;
    const QPoint topLeft(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    const QRect title(topLeft, QSize(std::max(windowSize.width(), 1),
                                     std::clamp(windowSize.height(), 1, kTitleHeight)));
    for (const QRect& screen : screens) {
        const QRect seen = title.intersected(screen);
        // Each screen is judged alone. A window 300 wide at x -250 shows 50 pixels and passes, at
        // -260 it shows 40 and is refused; one narrower than the grip must show its whole width.
        if (seen.width() >= std::min(kGripWidth, title.width()) &&
            seen.height() >= std::min(kGripHeight, title.height()))
            return topLeft;
    }
    return std::nullopt;
}

WindowPosition positionOf(QPoint topLeft, double dpi) {
    return {static_cast<float>(topLeft.y() * rt::kTwipsPerInch / dpi),
            static_cast<float>(topLeft.x() * rt::kTwipsPerInch / dpi)};
}

std::optional<WindowPosition> loadWindowPosition(rt::FileSystem& files) {
    if (!files.exists(core::kPositionFile))
        return std::nullopt;
    auto file = files.openRead(core::kPositionFile);
    if (!file)
        return std::nullopt;
    std::array<std::byte, kPositionBytes> raw{};
    const auto size =
        static_cast<std::size_t>(std::clamp<std::int64_t>(file->size(), 0, kPositionBytes));
    const bool read = file->read(0, std::span(raw).first(size));
    file->close();
    // No position is returned for a missing, unopenable or unreadable file, whereas one that is
    // merely too short goes to decodePosition.
    if (!read)
        return std::nullopt;
    return decodePosition(std::span(raw).first(size));
}

bool saveWindowPosition(rt::FileSystem& files, WindowPosition position) {
    // Eight bytes in place: a folder the user may not write still keeps a writable file's
    // position, and the open refuses a link.
    auto file = files.open(core::kPositionFile);
    if (!file)
        return false;
    const auto bytes = encodePosition({}, position);
    const bool written = file->write(0, bytes);
    // close stands first so that the file is closed even when the write failed; success needs
    // both.
    return file->close() && written;
}

} // namespace main_window
