/*
 * Turns the text of boxes into ball numbers and a row of boxes into a list without repeats.
 */
#include "selection/BankoBoxes.h"

#include "core/Main.h"
#include "runtime/Numeric.h"

#include <algorithm>

namespace selection {

std::optional<std::int16_t> boxBall(std::string_view text) {
    // Rounding comes before the range check: 48.5 becomes 48 and is kept, 49.5 becomes 50 and is
    // refused.
    const auto number = rt::roundToInt16(rt::val(text));
    if (!number || !core::isBall(*number))
        return std::nullopt;
    return number;
}

std::vector<std::int16_t> distinctBalls(std::span<const std::int16_t> boxes) {
    std::vector<std::int16_t> balls;
    for (const std::int16_t ball : boxes) {
        // Boxes 7, 0, 12, 7 give 7, 12.
        if (ball != 0 && std::find(balls.begin(), balls.end(), ball) == balls.end())
            balls.push_back(ball);
    }
    return balls;
}

} // namespace selection
