#include "wheels/Verifier.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <numeric>
#include <thread>

namespace wheels {

namespace {

constexpr int kMaxLevels = 16;

// The state of the walk at one subset: the union of the columns holding at least h of its balls,
// for h = 0..maxSize, and its best column's hits.
struct Node {
    std::array<Mask, kMaxLevels + 1> atLeast{};
    int best = 0;
};

class Walker {
public:
    Walker(std::span<const Mask> columns, Mask universe, int maxSize)
        : columns_(columns), universe_(universe), maxSize_(std::min(maxSize, kMaxLevels)),
          hits_(columns.size(), 0) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (Mask m = columns[c] & universe; m != 0; m &= m - 1)
                byBall_[static_cast<std::size_t>(std::countr_zero(m))].push_back(
                    static_cast<std::uint32_t>(c));
        for (Mask c : columns)
            root_.atLeast[0] |= c;
    }

    int maxSize() const { return maxSize_; }
    const Node& root() const { return root_; }

    // Visits every subset of up to maxSize balls in ascending order: enter(depth, subset, node)
    // returns false to skip the subset's extensions; atLast(depth, subset, node, rest) is called
    // instead of visiting the extensions by one ball when depth + 1 == maxSize, with rest the
    // balls that may extend it.
    template <class Enter, class AtLast> void walk(Enter&& enter, AtLast&& atLast) {
        descend(0, 0, root_, universe_, enter, atLast);
    }
    // Only the subsets whose lowest ball is `bit`; the empty subset is not visited.
    template <class Enter, class AtLast> void walkFrom(int bit, Enter&& enter, AtLast&& atLast) {
        const Mask above = universe_ & ~((Mask{2} << bit) - 1);
        extend(0, 0, root_, bit, above, enter, atLast);
    }

private:
    template <class Enter, class AtLast>
    void descend(int depth, Mask subset, const Node& node, Mask rest, Enter& enter,
                 AtLast& atLast) {
        if (!enter(depth, subset, node) || depth == maxSize_)
            return;
        if (depth + 1 == maxSize_) {
            atLast(depth, subset, node, rest);
            return;
        }
        for (Mask r = rest; r != 0; r &= r - 1)
            extend(depth, subset, node, std::countr_zero(r), r & (r - 1), enter, atLast);
    }

    // Walks the subsets that extend subset by ball `bit` and then by balls of rest.
    template <class Enter, class AtLast>
    void extend(int depth, Mask subset, const Node& node, int bit, Mask rest, Enter& enter,
                AtLast& atLast) {
        Node next = node;
        auto& holders = byBall_[static_cast<std::size_t>(bit)];
        for (std::uint32_t c : holders) {
            const int h = ++hits_[c];
            if (h <= kMaxLevels)
                next.atLeast[static_cast<std::size_t>(h)] |= columns_[c];
            next.best = std::max(next.best, h);
        }
        descend(depth + 1, subset | (Mask{1} << bit), next, rest, enter, atLast);
        for (std::uint32_t c : holders)
            --hits_[c];
    }

    std::span<const Mask> columns_;
    Mask universe_;
    int maxSize_;
    std::vector<std::uint8_t> hits_;
    std::array<std::vector<std::uint32_t>, 64> byBall_;
    Node root_;
};

// The balls of rest whose best extension is exactly h + 1 hits: in a column with h hits, in
// none with more.
Mask levelExactly(const Node& node, Mask rest, int h) {
    return rest & node.atLeast[static_cast<std::size_t>(h)] &
           ~node.atLeast[static_cast<std::size_t>(h + 1)];
}

} // namespace

std::uint64_t SubsetHistogram::subsetsWithBestBelow(int size, int hits) const {
    if (size < 0 || static_cast<std::size_t>(size) >= counts.size())
        return 0;
    const auto& row = counts[static_cast<std::size_t>(size)];
    std::uint64_t n = 0;
    for (int h = 0; h < hits && static_cast<std::size_t>(h) < row.size(); ++h)
        n += row[static_cast<std::size_t>(h)];
    return n;
}

namespace {

using Counts = std::vector<std::vector<std::uint64_t>>;

// Adds the subsets the walk visits (all, or those whose lowest ball is `from`) to counts.
void countSubsets(Walker& walker, Counts& counts, int from) {
    const int n = walker.maxSize();
    const auto enter = [&](int depth, Mask, const Node& node) {
        ++counts[static_cast<std::size_t>(depth)][static_cast<std::size_t>(node.best)];
        return true;
    };
    const auto atLast = [&](int depth, Mask, const Node& node, Mask rest) {
        auto& row = counts[static_cast<std::size_t>(depth) + 1];
        Mask reached = 0;
        for (int h = 0; h < n; ++h) {
            const Mask at = levelExactly(node, rest, h);
            reached |= at;
            row[static_cast<std::size_t>(std::max(node.best, h + 1))] +=
                static_cast<std::uint64_t>(std::popcount(at));
        }
        row[static_cast<std::size_t>(node.best)] +=
            static_cast<std::uint64_t>(std::popcount(rest & ~reached));
    };
    if (from < 0)
        walker.walk(enter, atLast);
    else
        walker.walkFrom(from, enter, atLast);
}

} // namespace

SubsetHistogram subsetHistogram(std::span<const Mask> columns, Mask universe, int maxSize) {
    const int n = std::min(maxSize, kMaxLevels);
    const Counts zero(static_cast<std::size_t>(n) + 1,
                      std::vector<std::uint64_t>(static_cast<std::size_t>(n) + 1, 0));
    SubsetHistogram result{zero};
    std::vector<int> firsts;
    for (Mask u = universe; u != 0; u &= u - 1)
        firsts.push_back(std::countr_zero(u));
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // Small walks are over before a thread would start.
    if (n <= 2 || space::binomial(static_cast<int>(firsts.size()), n - 1) < 50'000 || cores == 1) {
        Walker walker(columns, universe, n);
        countSubsets(walker, result.counts, -1);
        return result;
    }
    // The subtrees of the first balls go to the threads as they come free.
    std::vector<Counts> partial(cores, zero);
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> threads;
        for (unsigned t = 0; t < cores; ++t)
            threads.emplace_back([&, t] {
                Walker walker(columns, universe, n);
                for (std::size_t i; (i = next++) < firsts.size();)
                    countSubsets(walker, partial[t], firsts[i]);
            });
    }
    result.counts[0][0] = 1; // the empty subset meets every column in no ball
    for (const Counts& p : partial)
        for (std::size_t j = 0; j < p.size(); ++j)
            for (std::size_t h = 0; h < p[j].size(); ++h)
                result.counts[j][h] += p[j][h];
    return result;
}

std::uint64_t holeCount(std::span<const Mask> columns, Mask pool, Guarantee g) {
    if (g.m < 0 || g.m > space::ballCount(pool))
        return 0;
    return subsetHistogram(columns, pool, g.m).subsetsWithBestBelow(g.m, g.t);
}

std::vector<Mask> firstHoles(std::span<const Mask> columns, Mask pool, Guarantee g,
                             std::size_t limit) {
    std::vector<Mask> holes;
    if (limit == 0 || g.m < 1 || g.m > space::ballCount(pool) || g.m > kMaxLevels)
        return holes;
    Walker walker(columns, pool, g.m);
    walker.walk(
        [&](int, Mask, const Node& node) { return holes.size() < limit && node.best < g.t; },
        [&](int, Mask subset, const Node& node, Mask rest) {
            // Extensions that stay below t hits: balls in no column that has t - 1 hits already.
            Mask open = g.t >= 1 ? rest & ~node.atLeast[static_cast<std::size_t>(g.t - 1)] : 0;
            for (; open != 0 && holes.size() < limit; open &= open - 1)
                holes.push_back(subset | (open & -open));
        });
    return holes;
}

std::vector<int> strongestGuarantees(std::span<const Mask> columns, Mask pool, int picks) {
    const int top = std::min(picks, space::ballCount(pool));
    std::vector<int> strongest(static_cast<std::size_t>(std::max(top, 0)) + 1, 0);
    if (top < 1)
        return strongest;
    const SubsetHistogram hist = subsetHistogram(columns, pool, top);
    for (int m = 1; m <= top; ++m) {
        const auto& row = hist.counts[static_cast<std::size_t>(m)];
        int t = 0;
        while (static_cast<std::size_t>(t) < row.size() && row[static_cast<std::size_t>(t)] == 0)
            ++t;
        strongest[static_cast<std::size_t>(m)] = t;
    }
    return strongest;
}

std::uint64_t DrawDistribution::total() const {
    return std::accumulate(draws.begin(), draws.end(), std::uint64_t{0});
}

DrawDistribution drawDistribution(std::span<const Mask> columns, const GameShape& game) {
    // Balls that no column holds never add a hit: a draw's best column depends only on the
    // balls it shares with the columns' union, and a j-subset of that union stands for
    // C(balls - u, picks - j) draws.
    Mask used = 0;
    for (Mask c : columns)
        used |= c;
    used &= space::fullMask(game);
    const int u = space::ballCount(used);
    const SubsetHistogram hist = subsetHistogram(columns, used, game.picks);
    DrawDistribution result;
    result.draws.assign(static_cast<std::size_t>(game.picks) + 1, 0);
    for (std::size_t j = 0; j < hist.counts.size(); ++j)
        for (std::size_t h = 0; h < hist.counts[j].size(); ++h)
            result.draws[h] += hist.counts[j][h] *
                               space::binomial(game.balls - u, game.picks - static_cast<int>(j));
    return result;
}

} // namespace wheels
