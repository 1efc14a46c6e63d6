#include "space/Criteria.h"

#include "space/filters/Banko.h"
#include "space/filters/CountRange.h"
#include "space/filters/GroupLimit.h"
#include "space/filters/NearDraws.h"
#include "space/filters/Neighbours.h"
#include "space/filters/SumRange.h"
#include "space/filters/UnwantedPair.h"
#include "space/filters/Walk.h"
#include "space/filters/WantedNumbers.h"
#include "space/filters/WantedPairs.h"

namespace space {

namespace {

// Every filter, in the order the walk asks them as it adds a ball: the cheap checks first, the
// past draws, which carry their state down the walk, last. A new filter is a part in
// filters/ and a name here.
using EveryFilter =
    filters::Walk<filters::Banko, filters::SumRange, filters::UnwantedPair, filters::OddCount,
                  filters::LowCount, filters::NeighbourPairs, filters::LongestRun, filters::Decades,
                  filters::Digits, filters::WantedNumbers, filters::WantedPairs, filters::NearDraws,
                  filters::NearDrawsListed, filters::ExcludedColumns>;

} // namespace

Criteria selectionCriteria(const GameShape& game, std::span<const std::int16_t> bag,
                           std::span<const std::int16_t> banko) {
    Criteria c;
    Mask bagMask = maskOf(bag) & fullMask(game);
    c.required = maskOf(banko) & fullMask(game);
    if (bagMask == 0)
        bagMask = fullMask(game);
    c.allowed = bagMask | c.required;
    return c;
}

Mask lowBalls(const GameShape& game) {
    return fullMask(GameShape{game.balls / 2, game.picks});
}

Mask oddBalls(const GameShape& game) {
    return 0x5555'5555'5555'5555ULL & fullMask(game);
}

std::optional<Selection> select(const ColumnSpace& space, const Criteria& criteria,
                                const ColumnSet* excluded, const std::atomic<bool>* cancel) {
    return EveryFilter(space, criteria, excluded, cancel).run();
}

} // namespace space
