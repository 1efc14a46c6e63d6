// What a banko box may hold and what a row of boxes makes: plain functions the banko editor calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace selection {

// The ball a box's text stands for: the number it begins with, rounded half to even, when that
// is 1..49; nothing otherwise.
std::optional<std::int16_t> boxBall(std::string_view text);

// The distinct balls of the boxes in box order: an empty box (0) is skipped and a ball already
// taken by an earlier box is ignored.
std::vector<std::int16_t> distinctBalls(std::span<const std::int16_t> boxes);

} // namespace selection
