/*
 * Translates one list filter rule into the criteria's masks. Unwanted numbers accumulate over
 * calls by narrowing allowed; the other kinds overwrite what an earlier rule of their kind set.
 */
#include "space/ListFilterCriteria.h"

namespace space {

void applyListFilter(Criteria& criteria, const core::FilterRule& rule, const GameShape& game) {
    const Mask inGame = game.balls >= 64 ? ~Mask{0} : (Mask{1} << game.balls) - 1;
    // Flag bit 7, ball 7, becomes mask bit 6; bit 0 falls out.
    const Mask balls = (rule.ballFlags >> 1) & inGame;
    switch (rule.kind) {
    case core::FilterKind::UnwantedNumbers:
        criteria.allowed &= ~balls;
        break;
    case core::FilterKind::WantedNumbers:
        criteria.wantedAny = balls;
        break;
    case core::FilterKind::UnwantedPair:
        criteria.atMostOne = balls;
        break;
    case core::FilterKind::WantedPairs:
        criteria.partners.assign(static_cast<std::size_t>(game.balls), 0);
        // Balls past the end of pairFlags keep the 0 from assign, meaning no partners.
        for (int a = 1; a <= game.balls && a < static_cast<int>(rule.pairFlags.size()); ++a)
            criteria.partners[static_cast<std::size_t>(a - 1)] =
                (rule.pairFlags[static_cast<std::size_t>(a)] >> 1) & inGame;
        break;
    }
}

} // namespace space
