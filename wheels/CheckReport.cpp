/*
 * Builds the report by leaving the counting to the verifier: the strongest t for each m comes
 * first, and the holes are then counted and listed for the guarantee one hit above it.
 */
#include "wheels/CheckReport.h"

namespace wheels {

CheckReport checkSystem(std::span<const Mask> columns, Mask pool, const GameShape& game,
                        std::size_t holesShown) {
    CheckReport report;
    report.columns = columns.size();
    report.pool = pool;
    report.strongest = strongestGuarantees(columns, pool, game.picks);
    for (std::size_t m = 1; m < report.strongest.size(); ++m) {
        const int t = report.strongest[m] + 1;
        // With strongest[3] = 3 the next t would be 4, which 3 drawn numbers cannot give, so that
        // m gets no entry.
        if (t > static_cast<int>(m))
            continue;
        MissedGuarantee missed;
        missed.g = {t, static_cast<int>(m)};
        missed.holes = holeCount(columns, pool, missed.g);
        missed.first = firstHoles(columns, pool, missed.g, holesShown);
        report.missed.push_back(std::move(missed));
    }
    report.draws = drawDistribution(columns, game);
    return report;
}

} // namespace wheels
