/*
 * Tests the saved window position, a pair of little-endian 32-bit floats in twips with Top before
 * Left. decodePosition reads the pair from a file's bytes, encodePosition puts it back over the
 * old contents, and placement turns it into a pixel position, or into nothing when the window
 * system should choose.
 */
#include "main_window/WindowPosition.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>

namespace {

using main_window::decodePosition;
using main_window::encodePosition;
using main_window::placement;
using main_window::WindowPosition;

std::vector<std::byte> fileOf(std::vector<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

TEST(WindowPositionTest, DecodesTopThenLeftAndCornerForShortFiles) {
    // 1500.0f is 00 80 BB 44, 3000.0f is 00 80 3B 45.
    struct Case {
        std::vector<int> file;
        WindowPosition expected;
    };
    // Up to four bytes give the corner. With six, Left is made of the two bytes present, and the
    // missing high ones count as zero: 00 80 becomes 0x00008000. Bytes after the eighth are
    // ignored.
    const Case cases[] = {
        {{}, {0, 0}},
        {{0x00, 0x80, 0xBB, 0x44}, {0, 0}},
        {{0x00, 0x80, 0xBB, 0x44, 0x00, 0x80}, {1500, std::bit_cast<float>(0x00008000u)}},
        {{0x00, 0x80, 0xBB, 0x44, 0x00, 0x80, 0x3B, 0x45}, {1500, 3000}},
        {{0x00, 0x80, 0xBB, 0x44, 0x00, 0x80, 0x3B, 0x45, 0xFF, 0xFF}, {1500, 3000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodePosition(fileOf(c.file)), c.expected) << c.file.size() << " bytes";
}

TEST(WindowPositionTest, EncodingKeepsWhatFollowsThePosition) {
    EXPECT_EQ(encodePosition(fileOf({1, 2, 3}), {1500, 3000}),
              fileOf({0x00, 0x80, 0xBB, 0x44, 0x00, 0x80, 0x3B, 0x45}));
    // The first eight bytes are replaced and 9 and 10 stay, whereas the three-byte file above
    // grows to eight.
    EXPECT_EQ(encodePosition(fileOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {1500, 3000}),
              fileOf({0x00, 0x80, 0xBB, 0x44, 0x00, 0x80, 0x3B, 0x45, 9, 10}));
}

TEST(WindowPositionTest, APositionOffEveryScreenIsLeftToTheWindowSystem) {
    const std::vector<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    const QSize window(330, 240);
    struct Case {
        WindowPosition twips; // at 96 dpi, 15 twips a pixel
        std::optional<QPoint> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Top comes first in twips but x comes first in a QPoint: {1500, 3000} is 1500 / 15 = 100 down
    // and 3000 / 15 = 200 across. The last three cases have no int value, and converting such a
    // float is undefined in C++, so they must be refused before that.
    const Case cases[] = {
        {{1500, 3000}, QPoint(200, 100)},
        {{0, 1400 * 15}, QPoint(1400, 0)},     // on the second screen
        {{0, -120}, QPoint(-8, 0)},            // a frame just off the left edge
        {{0, 2304 * 15}, std::nullopt},        // right of both screens
        {{-600, 0}, std::nullopt},             // the title bar above the top
        {{900 * 15, 1300 * 15}, std::nullopt}, // below the shorter second screen
        {{nan, 0}, std::nullopt},
        {{0, std::numeric_limits<float>::infinity()}, std::nullopt},
        {{0, 3.0e38f}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placement(c.twips, 96, window, screens), c.expected)
            << c.twips.Top << ", " << c.twips.Left;
    EXPECT_EQ(placement({1500, 3000}, 96, window, {}), std::nullopt);
}

} // namespace
