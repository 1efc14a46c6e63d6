#include "draws/Numbers.h"

namespace draws {

std::string refusalText(Refusal refusal, const space::GameShape& game) {
    return core::refusalText(refusal, shapeOf(game));
}

ParsedNumbers parseNumbers(std::string_view line, const space::GameShape& game) {
    return core::parseNumbers(line, shapeOf(game));
}

ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game) {
    return core::parseNumberFields(fields, shapeOf(game));
}

std::string groupedText(std::int64_t n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

} // namespace draws
