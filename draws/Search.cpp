/*
 * Answers questions about past draws by walking the archive from its end, so an archive kept
 * oldest first gives results newest first. The functions share no state and look at the low word
 * of the balls alone.
 */
#include "draws/Search.h"

namespace draws {

std::vector<Draw> drawsHoldingAll(std::span<const Draw> archive, space::Mask numbers) {
    std::vector<Draw> out;
    for (auto d = archive.rbegin(); d != archive.rend(); ++d)
        if ((d->balls.lo & numbers) == numbers)
            out.push_back(*d);
    return out;
}

std::vector<SharedDraw> drawsSharing(std::span<const Draw> archive, space::Mask column, int least) {
    std::vector<SharedDraw> out;
    for (auto d = archive.rbegin(); d != archive.rend(); ++d)
        if (const int shared = space::sharedBalls(d->balls.lo, column); shared >= least)
            out.push_back({*d, shared});
    return out;
}

std::vector<LastSeen> lastSeen(std::span<const Draw> archive, const space::GameShape& game) {
    std::vector<LastSeen> out(static_cast<std::size_t>(game.balls));
    // Each ball starts as never seen, with the whole archive counted as draws since.
    for (int b = 1; b <= game.balls; ++b)
        out[static_cast<std::size_t>(b - 1)] = {b, std::nullopt, static_cast<int>(archive.size())};
    space::Mask missing = space::fullMask(game);
    int since = 0;
    for (auto d = archive.rbegin(); d != archive.rend() && missing != 0; ++d, ++since) {
        // Each step clears the lowest set bit; its position is the ball less 1, the index in out.
        for (space::Mask found = d->balls.lo & missing; found != 0; found &= found - 1) {
            LastSeen& seen = out[static_cast<std::size_t>(std::countr_zero(found))];
            seen.draw = *d;
            seen.drawsSince = since;
        }
        // A ball found once leaves the mask, so older draws cannot overwrite it.
        missing &= ~d->balls.lo;
    }
    return out;
}

} // namespace draws
