// The mask of a few balls, as the tests of the games write their columns and draws.
#pragma once

#include "games/Mask.h"

#include <initializer_list>

namespace games {

inline Mask balls(std::initializer_list<int> list) {
    Mask m;
    for (int b : list)
        m |= Mask::ball(b);
    return m;
}

} // namespace games
