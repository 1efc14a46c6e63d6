// Any bytes as VK2005.CFG: the reader never crashes, what it reads is what the bytes hold, a save
// keeps everything after the position, and the window is only ever placed where it can be reached.
#include "FuzzSupport.h"
#include "core/ColumnFile.h"
#include "main_window/WindowPosition.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using fuzzing::check;
using main_window::WindowPosition;

bool sameBits(const WindowPosition& a, const WindowPosition& b) {
    return std::memcmp(&a.Top, &b.Top, sizeof a.Top) == 0 &&
           std::memcmp(&a.Left, &b.Left, sizeof a.Left) == 0;
}

void checkPlacement(WindowPosition position, const std::uint8_t* data, std::size_t size) {
    // The second screen stands to the right and starts 200 higher, so negative y values can be
    // reachable too.
    const QRect screens[] = {QRect(0, 0, 1920, 1080), QRect(1920, -200, 1280, 1024)};
    for (const double dpi : {96.0, 144.0}) {
        // An ordinary window, the smallest one, and one larger than either screen.
        for (const QSize window : {QSize(330, 220), QSize(1, 1), QSize(4000, 3000)}) {
            // No placement is an accepted answer; only a point that is returned has to be
            // reachable.
            const auto at = main_window::placement(position, dpi, window, screens);
            if (!at)
                continue;
            // Only the top strip counts, at most 24 high, since that is where a window is dragged:
            // a body on screen under a strip that is not would fail here.
            const QRect title(*at, QSize(window.width(), std::min(window.height(), 24)));
            check(title.intersects(screens[0]) || title.intersects(screens[1]),
                  "the window was placed out of reach");
        }
    }
    // A point well inside the first screen, saved and placed again, comes back to itself.
    if (size >= 4) {
        // The remainders keep x in 0..1799 and y in 0..999, inside the 1920 by 1080 screen. Bytes
        // 10 27 (hex) give 10000, and 10000 % 1800 is 1000.
        const QPoint p((data[0] | data[1] << 8) % 1800, (data[2] | data[3] << 8) % 1000);
        const auto back = main_window::placement(main_window::positionOf(p, 96.0), 96.0,
                                                 QSize(330, 220), screens);
        check(back && *back == p, "a reachable position did not come back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchDir scratch;
    scratch.put(core::kPositionFile, data, size);
    auto& files = scratch.files();
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);

    const auto loaded = main_window::loadWindowPosition(files);
    check(loaded.has_value(), "an existing file could not be read");
    const WindowPosition decoded = main_window::decodePosition(bytes);
    check(sameBits(*loaded, decoded), "the file and its bytes give other positions");
    if (size <= 4)
        check(sameBits(decoded, WindowPosition{}), "a short file gave a position");
    checkPlacement(decoded, data, size);

    // Saving a position changes the first 8 bytes only.
    const WindowPosition moved{decoded.Left, decoded.Top};
    const auto encoded = main_window::encodePosition(bytes, moved);
    // A short file grows to 8 bytes and a longer one keeps its length: 3 becomes 8, 20 stays 20.
    // The next check relies on this when it starts at encoded.begin() + 8.
    check(encoded.size() == std::max<std::size_t>(size, 8), "encoding changed the length");
    // The minimum keeps the start within the input; below 8 bytes the range is empty and the check
    // passes.
    check(std::equal(bytes.begin() + std::min<std::size_t>(size, 8), bytes.end(),
                     encoded.begin() + 8),
          "encoding lost the bytes after the position");
    check(sameBits(main_window::decodePosition(encoded), moved), "an encoded position reads back");
    check(main_window::saveWindowPosition(files, moved), "saving failed");
    const auto reloaded = main_window::loadWindowPosition(files);
    check(reloaded && sameBits(*reloaded, moved), "a saved position reads back");
    // The file still held the input when it was saved, so its length must match the encoding made
    // in memory.
    check(files.length(core::kPositionFile) == static_cast<std::int64_t>(encoded.size()),
          "saving changed the length beyond the position");
    return 0;
}
