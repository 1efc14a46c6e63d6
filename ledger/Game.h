// The games a ticket can be of, each one value: its shape and its least prize class. 6 of 49
// (Sayısal Loto) is the only one until the program knows today's games; a ticket keeps its game's
// id, so tickets of other games fit beside it later.
#pragma once

#include "space/ColumnMask.h"

#include <string_view>

namespace ledger {

inline constexpr std::string_view kSayisalLotoId = "6/49";

struct Game {
    std::string_view id;
    std::string_view name; // Turkish, for the eye
    space::GameShape shape;
    int leastClass; // the fewest balls shared that win a prize
};

inline constexpr Game kSayisalLoto{kSayisalLotoId, "Sayısal Loto", space::kSayisalLoto, 3};

// The game of an id; null when the program knows none of that id.
inline const Game* findGame(std::string_view id) {
    return id == kSayisalLoto.id ? &kSayisalLoto : nullptr;
}

} // namespace ledger
