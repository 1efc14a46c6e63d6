// A plain greedy reference for the sizes of guarantee systems: over every column of the pool,
// take the one that meets the most m-subsets no column meets yet in t balls (the stale gains are
// kept in a queue and refreshed only when they come to the top, which changes nothing in the
// choice but spares most of the counting), until every m-subset is met.
#pragma once

#include <bit>
#include <cstdint>
#include <queue>
#include <vector>

namespace wheels_bench {

using Mask = std::uint64_t;

inline std::vector<Mask> subsetsOf(int v, int size) {
    std::vector<Mask> out;
    const Mask all = (Mask{1} << v) - 1;
    for (Mask s = (Mask{1} << size) - 1; s <= all && size > 0;) {
        out.push_back(s);
        const Mask c = s & (~s + 1);
        const Mask r = s + c;
        s = (((r ^ s) >> 2) / c) | r; // the next mask of the same size
    }
    if (size == 0)
        out.push_back(0);
    return out;
}

// The columns (masks over positions 0..v-1) of a k-column system meeting every m-subset in t.
inline std::vector<Mask> greedyReference(int v, int k, int t, int m) {
    const std::vector<Mask> targets = subsetsOf(v, m);
    const std::vector<Mask> columns = subsetsOf(v, k);
    std::vector<bool> covered(targets.size(), false);
    std::size_t open = targets.size();
    const auto gain = [&](Mask column) {
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < targets.size(); ++i)
            n += !covered[i] && std::popcount(targets[i] & column) >= t;
        return n;
    };
    // (gain, -index): the largest gain first, the first column among equals.
    std::priority_queue<std::pair<std::uint64_t, std::int64_t>> queue;
    for (std::size_t c = 0; c < columns.size(); ++c)
        queue.push({~std::uint64_t{0}, -static_cast<std::int64_t>(c)});
    std::vector<Mask> chosen;
    while (open > 0 && !queue.empty()) {
        auto [stale, negIndex] = queue.top();
        queue.pop();
        const Mask column = columns[static_cast<std::size_t>(-negIndex)];
        const std::uint64_t fresh = gain(column);
        if (!queue.empty() && fresh < queue.top().first) {
            queue.push({fresh, negIndex});
            continue;
        }
        if (fresh == 0)
            break;
        chosen.push_back(column);
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!covered[i] && std::popcount(targets[i] & column) >= t) {
                covered[i] = true;
                --open;
            }
    }
    return chosen;
}

} // namespace wheels_bench
