// What "Sistemi Doğrula" tells about a list and a pool, as plain data: the strongest guarantee
// for each m, the holes of the next stronger one, and the distribution over every draw.
#pragma once

#include "wheels/Verifier.h"

#include <cstdint>
#include <vector>

namespace wheels {

struct MissedGuarantee {
    Guarantee g;
    std::uint64_t holes = 0;
    std::vector<Mask> first; // the first holes, ascending
};

struct CheckReport {
    std::size_t columns = 0;
    Mask pool = 0;
    std::vector<int> strongest;          // by m, [0] unused
    std::vector<MissedGuarantee> missed; // for each m: the guarantee one hit above the strongest
    DrawDistribution draws;
};

CheckReport checkSystem(std::span<const Mask> columns, Mask pool, const GameShape& game,
                        std::size_t holesShown = 10);

} // namespace wheels
