#include "wheels/Search.h"

#include "wheels/PoolSpace.h"
#include "wheels/Verifier.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

namespace wheels {

namespace {

using Clock = std::chrono::steady_clock;

// The classic greedy start is tried only where its first count is small; it recounts many
// columns after every choice, so it also gets a quarter of the time at most.
constexpr std::uint64_t kBestGainBudget = 15'000'000;

// The search's busiest loop: which columns share exactly `shared` balls with a target. Built
// twice on x86-64, with and without the popcount instruction, and chosen when the program loads,
// since the baseline x86-64 has none.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("popcnt", "default")]]
#endif
std::size_t
columnsSharing(const Mask* columns, std::size_t n, Mask target, int shared, std::size_t* out) {
    std::size_t found = 0;
    for (std::size_t c = 0; c < n; ++c)
        if (std::popcount(columns[c] & target) == shared)
            out[found++] = c;
    return found;
}

// A random ball of a non-empty mask.
Mask randomBit(Mask set, std::mt19937_64& rng) {
    const int n = std::popcount(set);
    int pick = static_cast<int>(rng() % static_cast<std::uint64_t>(n));
    for (; pick > 0; --pick)
        set &= set - 1;
    return set & (~set + 1);
}

// The columns and, for every m-subset, how many of them meet it in t balls.
class Cover {
public:
    explicit Cover(const PoolSpace& space) : space_(space) {
        count_.assign(space.targets(), 0);
        where_.assign(space.targets(), -1);
        for (std::uint64_t r = 0; r < space.targets(); ++r)
            markUncovered(static_cast<std::uint32_t>(r));
    }

    const std::vector<Mask>& columns() const { return columns_; }
    std::size_t uncoveredCount() const { return uncovered_.size(); }
    std::uint32_t uncoveredAt(std::size_t i) const { return uncovered_[i]; }
    bool coveredRank(std::uint64_t r) const { return count_[r] > 0; }

    void add(Mask column) {
        columns_.push_back(column);
        forEachCovered(space_, column, [&](Mask target) { increment(space_.rank(target)); });
    }
    void removeAt(std::size_t j) {
        forEachCovered(space_, columns_[j], [&](Mask target) { decrement(space_.rank(target)); });
        columns_[j] = columns_.back();
        columns_.pop_back();
    }
    // m-subsets that only column j meets.
    std::uint64_t onlyBy(std::size_t j) const {
        std::uint64_t n = 0;
        forEachCovered(space_, columns_[j],
                       [&](Mask target) { n += count_[space_.rank(target)] == 1; });
        return n;
    }
    // Uncovered m-subsets a (partial) column would meet.
    std::uint64_t gainOf(Mask column) const {
        std::uint64_t n = 0;
        forEachCovered(space_, column, [&](Mask target) { n += count_[space_.rank(target)] == 0; });
        return n;
    }

    // Swapping ball x of column j for ball y changes only the m-subsets made of t - 1 balls of
    // the column's other balls, x or y, and m - t balls outside both.
    template <class F> void forEachChanged(Mask column, Mask x, Mask y, F&& f) const {
        const Mask rest = column & ~x;
        const Mask outside = space_.all() & ~column & ~y;
        forEachSubset(rest, space_.t() - 1, [&](Mask a) {
            forEachSubset(outside, space_.m() - space_.t(),
                          [&](Mask b) { f(space_.rank(a | b | x), space_.rank(a | b | y)); });
        });
    }
    // Coverage lost minus coverage won by the swap.
    long delta(std::size_t j, Mask x, Mask y) const {
        long d = 0;
        forEachChanged(columns_[j], x, y, [&](std::uint32_t lost, std::uint32_t won) {
            d += (count_[lost] == 1) - (count_[won] == 0);
        });
        return d;
    }
    void swap(std::size_t j, Mask x, Mask y) {
        forEachChanged(columns_[j], x, y, [&](std::uint32_t lost, std::uint32_t won) {
            decrement(lost);
            increment(won);
        });
        columns_[j] = (columns_[j] & ~x) | y;
    }

private:
    void markUncovered(std::uint32_t r) {
        where_[r] = static_cast<std::int32_t>(uncovered_.size());
        uncovered_.push_back(r);
    }
    void increment(std::uint32_t r) {
        if (count_[r]++ == 0) {
            const std::int32_t at = where_[r];
            const std::uint32_t last = uncovered_.back();
            uncovered_[static_cast<std::size_t>(at)] = last;
            where_[last] = at;
            uncovered_.pop_back();
            where_[r] = -1;
        }
    }
    void decrement(std::uint32_t r) {
        if (--count_[r] == 0)
            markUncovered(r);
    }

    const PoolSpace& space_;
    std::vector<Mask> columns_;
    std::vector<std::uint16_t> count_;
    std::vector<std::int32_t> where_;
    std::vector<std::uint32_t> uncovered_;
};

// Takes out the column whose loss opens the fewest m-subsets.
void dropWeakest(Cover& cover) {
    std::size_t weakest = 0;
    std::uint64_t least = ~std::uint64_t{0};
    for (std::size_t j = 0; j < cover.columns().size(); ++j) {
        const std::uint64_t n = cover.onlyBy(j);
        if (n < least) {
            least = n;
            weakest = j;
        }
    }
    cover.removeAt(weakest);
}

// For each m-subset no column meets yet, in rank order: a column of t of its balls, filled up
// one ball at a time with the ball that meets the most uncovered m-subsets. Weighing every ball
// costs an enumeration of the m-subsets a column meets, which for large m takes minutes; past
// the deadline the columns are filled with the subset's other balls and the lowest free ones, so
// a system still comes in about the time the user gave.
std::vector<Mask> greedyColumns(const PoolSpace& space, Cover& cover, std::stop_token stop,
                                Clock::time_point deadline = Clock::time_point::max()) {
    // Coverage only grows here, so the first uncovered rank only moves forward.
    std::uint64_t first = 0;
    while (cover.uncoveredCount() > 0) {
        if (stop.stop_requested())
            return {};
        while (cover.coveredRank(first))
            ++first;
        Mask column = 0;
        const Mask whole = space.unrank(first);
        Mask target = whole;
        for (int i = 0; i < space.t(); ++i, target &= target - 1)
            column |= target & (~target + 1);
        if (deadline != Clock::time_point::max() && Clock::now() > deadline) {
            for (Mask free : {whole & ~column, space.all() & ~whole})
                for (; free != 0 && std::popcount(column) < space.k(); free &= free - 1)
                    column |= free & (~free + 1);
        }
        while (std::popcount(column) < space.k()) {
            Mask bestBall = 0;
            std::uint64_t bestGain = 0;
            for (Mask free = space.all() & ~column; free != 0; free &= free - 1) {
                const Mask ball = free & (~free + 1);
                const std::uint64_t gain = cover.gainOf(column | ball);
                if (bestBall == 0 || gain > bestGain) {
                    bestBall = ball;
                    bestGain = gain;
                }
            }
            column |= bestBall;
        }
        cover.add(column);
    }
    return cover.columns();
}

// The classic greedy where it is cheap enough: always the column of the pool that meets the
// most uncovered m-subsets. Gains only fall as columns are taken, so a stale gain at the top of
// the queue is recounted and put back until the top one is fresh.
std::vector<Mask> bestGainColumns(const PoolSpace& space, Cover& cover, std::stop_token stop,
                                  Clock::time_point deadline) {
    std::vector<Mask> candidates;
    forEachSubset(space.all(), space.k(), [&](Mask c) { candidates.push_back(c); });
    std::priority_queue<std::pair<std::uint64_t, std::uint32_t>> queue;
    for (std::uint32_t i = 0; i < candidates.size(); ++i)
        queue.push({~std::uint64_t{0}, i});
    while (cover.uncoveredCount() > 0 && !queue.empty()) {
        if (stop.stop_requested() || Clock::now() > deadline)
            return {};
        const std::uint32_t i = queue.top().second;
        queue.pop();
        const std::uint64_t gain = cover.gainOf(candidates[i]);
        if (!queue.empty() && gain < queue.top().first) {
            queue.push({gain, i});
            continue;
        }
        if (gain == 0)
            break;
        cover.add(candidates[i]);
    }
    return cover.uncoveredCount() == 0 ? cover.columns() : std::vector<Mask>{};
}

// How many m-subsets one column meets, times the columns of the pool: the first count of the
// classic greedy.
std::uint64_t bestGainCost(const PoolSpace& space) {
    std::uint64_t perColumn = 0;
    for (int i = space.t(); i <= space.k() && i <= space.m(); ++i)
        perColumn +=
            space.choose(space.k(), i) * space.choose(space.v() - space.k(), space.m() - i);
    return perColumn * space.choose(space.v(), space.k());
}

std::vector<Mask> toGame(const PoolSpace& space, const std::vector<Mask>& columns) {
    std::vector<Mask> game;
    game.reserve(columns.size());
    for (Mask c : columns)
        game.push_back(space.toGame(c));
    std::sort(game.begin(), game.end());
    return game;
}

bool meetsGuarantee(const Problem& problem, const std::vector<Mask>& columns) {
    return !columns.empty() &&
           holeCount(columns, problem.pool & ~problem.banko, problem.guarantee) == 0;
}

// What the runs share: the best verified system, its size, and the stop.
struct Shared {
    const Problem& problem;
    const PoolSpace& space;
    std::uint64_t bound; // a system this small ends the search
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Mask> best; // over positions
    std::atomic<std::size_t> bestSize{0};
    std::atomic<bool> done{false};
    std::function<void()> improved; // called outside the lock whenever the best size falls

    // Keeps the system when it is smaller than the best and passes the verifier.
    void offer(const std::vector<Mask>& columns) {
        if (bestSize.load() != 0 && columns.size() >= bestSize.load())
            return;
        if (!meetsGuarantee(problem, toGame(space, columns)))
            return;
        {
            std::lock_guard guard(lock);
            if (bestSize.load() != 0 && columns.size() >= bestSize.load())
                return;
            best = columns;
            bestSize = columns.size();
            if (columns.size() <= bound)
                done = true;
            changed.notify_all();
        }
        if (improved)
            improved();
    }
    std::vector<Mask> bestCopy() {
        std::lock_guard guard(lock);
        return best;
    }
};

class Annealer {
public:
    // heat: the starting temperature as a share of a typical worsening move.
    Annealer(Shared& shared, std::uint64_t seed, double heat)
        : shared_(shared), space_(shared.space), cover_(space_), rng_(seed), heat_(heat) {}

    // Ends after `moves` moves at the latest.
    void run(std::stop_token stop, std::uint64_t moves = ~std::uint64_t{0}) {
        startBelowBest();
        calibrate();
        double temperature = hot_;
        long sinceReheat = 0;
        while (moves > 0 && !stop.stop_requested() && !shared_.done.load()) {
            const std::uint64_t burst = std::min<std::uint64_t>(256, moves);
            std::uint64_t step = 0;
            for (; step < burst; ++step) {
                if (cover_.uncoveredCount() == 0)
                    break;
                anneal(temperature);
                temperature *= cooling_;
                if (++sinceReheat >= cycle_) {
                    temperature = hot_;
                    sinceReheat = 0;
                }
            }
            moves -= step;
            if (cover_.uncoveredCount() == 0) {
                shared_.offer(cover_.columns());
                if (cover_.columns().size() <= 1)
                    return;
                dropWeakest(cover_);
                temperature = hot_;
                sinceReheat = 0;
            } else if (shared_.bestSize.load() <= cover_.columns().size()) {
                startBelowBest();
            }
        }
    }

private:
    void startBelowBest() {
        std::vector<Mask> best = shared_.bestCopy();
        while (!cover_.columns().empty())
            cover_.removeAt(cover_.columns().size() - 1);
        for (Mask c : best)
            cover_.add(c);
        if (!cover_.columns().empty())
            dropWeakest(cover_);
    }

    bool proposal(std::size_t& j, Mask& x, Mask& y) {
        if (cover_.uncoveredCount() == 0 || cover_.columns().empty())
            return false;
        const Mask target = space_.unrank(
            cover_.uncoveredAt(static_cast<std::size_t>(rng_() % cover_.uncoveredCount())));
        // A column one ball short of meeting the target, moved one ball towards it.
        near_.resize(cover_.columns().size());
        near_.resize(columnsSharing(cover_.columns().data(), cover_.columns().size(), target,
                                    space_.t() - 1, near_.data()));
        if (near_.empty()) {
            j = static_cast<std::size_t>(rng_() % cover_.columns().size());
        } else {
            j = near_[static_cast<std::size_t>(rng_() % near_.size())];
        }
        const Mask column = cover_.columns()[j];
        const Mask out = column & ~target;
        const Mask in = target & ~column;
        if (out == 0 || in == 0)
            return false;
        x = randomBit(out, rng_);
        y = randomBit(in, rng_);
        return true;
    }

    void anneal(double temperature) {
        std::size_t j = 0;
        Mask x = 0, y = 0;
        if (!proposal(j, x, y))
            return;
        const long d = cover_.delta(j, x, y);
        if (d <= 0 || uniform_(rng_) < std::exp(-static_cast<double>(d) / temperature))
            cover_.swap(j, x, y);
    }

    // Sets the temperatures from the size of the changes the moves make here.
    void calibrate() {
        double sum = 0;
        int n = 0;
        for (int i = 0; i < 200; ++i) {
            std::size_t j = 0;
            Mask x = 0, y = 0;
            if (!proposal(j, x, y))
                continue;
            const long d = cover_.delta(j, x, y);
            if (d > 0) {
                sum += static_cast<double>(d);
                ++n;
            }
        }
        const double typical = n > 0 ? sum / n : 1.0;
        hot_ = heat_ * typical;
        const double cold = hot_ / 10.0;
        // A cycle of about the same work whatever a move costs.
        const double moveCost = static_cast<double>(
            space_.choose(space_.k() - 1, space_.t() - 1) *
            space_.choose(space_.v() - space_.k() - 1, space_.m() - space_.t()));
        cycle_ = static_cast<long>(std::clamp(5e7 / std::max(1.0, moveCost), 2e4, 5e5));
        cooling_ = std::pow(cold / hot_, 1.0 / static_cast<double>(cycle_));
    }

    Shared& shared_;
    const PoolSpace& space_;
    Cover cover_;
    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    std::vector<std::size_t> near_;
    double hot_ = 1.0;
    double cooling_ = 0.9999;
    long cycle_ = 500'000;
    double heat_;
};

// No one temperature suits every problem: the runs spread over a range of them.
constexpr double kHeats[] = {0.1, 0.2, 0.05, 0.3, 0.6, 0.15};

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::vector<Mask> greedySystem(const Problem& problem, std::stop_token stop) {
    const PoolSpace space(problem);
    Cover cover(space);
    const std::vector<Mask> columns = greedyColumns(space, cover, stop);
    return columns.empty() ? std::vector<Mask>{} : toGame(space, columns);
}

SearchResult searchSystem(const Problem& problem, const SearchOptions& options,
                          std::stop_token stop, const SearchProgressFn& progress) {
    const bool byMoves = options.moves > 0;
    const auto start = Clock::now();
    const auto deadline = byMoves ? Clock::time_point::max() : start + options.timeLimit;
    const auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    };
    const PoolSpace space(problem);
    Shared shared{problem, space, std::max<std::uint64_t>(lowerBound(problem), options.goal),
                  {},      {},    {},
                  {},      {},    {}};
    SearchResult result;
    {
        Cover cover(space);
        const std::vector<Mask> first = greedyColumns(space, cover, stop, deadline);
        if (!first.empty())
            shared.offer(first);
    }
    if (bestGainCost(space) <= kBestGainBudget) {
        Cover cover(space);
        const std::vector<Mask> first =
            bestGainColumns(space, cover, stop, byMoves ? deadline : start + options.timeLimit / 4);
        if (!first.empty())
            shared.offer(first);
    }
    if (progress)
        progress({elapsed(), shared.bestSize.load()});

    if (byMoves && shared.bestSize.load() != 0 && !shared.done.load() && !stop.stop_requested()) {
        if (progress)
            shared.improved = [&] { progress({elapsed(), shared.bestSize.load()}); };
        std::uint64_t seedState = options.seed;
        Annealer(shared, splitmix(seedState), kHeats[0]).run(stop, options.moves);
    } else if (!byMoves && shared.bestSize.load() != 0 && !shared.done.load() &&
               !stop.stop_requested() && Clock::now() < deadline) {
        // Each run keeps a counter and a position per m-subset; leave room for the rest.
        const std::uint64_t perRun = space.targets() * 16 + 1;
        const auto memoryRuns = static_cast<int>(std::max<std::uint64_t>(1, (1ull << 30) / perRun));
        int threads = options.threads > 0
                          ? options.threads
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        threads = std::min(threads, memoryRuns);
        std::uint64_t seedState = options.seed;
        std::vector<std::jthread> runs;
        for (int i = 0; i < threads; ++i) {
            const std::uint64_t seed = splitmix(seedState);
            const double heat = kHeats[static_cast<std::size_t>(i) % std::size(kHeats)];
            runs.emplace_back([&shared, seed, heat](std::stop_token own) {
                Annealer(shared, seed, heat).run(own);
            });
        }
        std::unique_lock guard(shared.lock);
        while (!shared.done.load() && !stop.stop_requested() && Clock::now() < deadline) {
            const auto wake = std::min(deadline, Clock::now() + std::chrono::milliseconds(50));
            shared.changed.wait_until(guard, wake);
            if (progress) {
                const std::size_t size = shared.bestSize.load();
                guard.unlock();
                progress({elapsed(), size});
                guard.lock();
            }
        }
        guard.unlock();
        for (auto& run : runs)
            run.request_stop();
        runs.clear();
    }
    result.columns = toGame(space, shared.bestCopy());
    result.cancelled = stop.stop_requested();
    result.reachedBound = !result.columns.empty() && result.columns.size() <= lowerBound(problem);
    result.elapsed = elapsed();
    if (progress)
        progress({result.elapsed, result.columns.size()});
    return result;
}

} // namespace wheels
