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

} // namespace draws
