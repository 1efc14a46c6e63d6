#include "games/Space.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace games {
namespace {

// The state of the filters after some balls, one byte a field; fields of filters that are off
// stay 0, so they never split a state.
struct Meta {
    std::array<std::uint8_t, 16> v{};
    std::uint32_t pairs = 0; // the balls that would complete a wanted pair, an id of Rules::opened
    bool operator==(const Meta& o) const {
        std::uint64_t a[2], b[2];
        std::memcpy(a, v.data(), 16);
        std::memcpy(b, o.v.data(), 16);
        return a[0] == b[0] && a[1] == b[1] && pairs == o.pairs;
    }
};
struct MetaHash {
    std::size_t operator()(const Meta& m) const {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, m.v.data(), 8);
        std::memcpy(&b, m.v.data() + 8, 8);
        b ^= std::uint64_t{m.pairs} << 32 | m.pairs;
        // Mixed down to the low bits, which the open addressing uses.
        std::uint64_t h = (a * 0x9E3779B97F4A7C15u) ^ ((b + (a >> 29)) * 0xC2B2AE3D27D4EB4Fu);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9u;
        h ^= h >> 29;
        return static_cast<std::size_t>(h);
    }
};
struct MaskHash {
    std::size_t operator()(const Mask& m) const {
        return static_cast<std::size_t>((m.lo * 0x9E3779B97F4A7C15u) ^
                                        ((m.hi + (m.lo >> 29)) * 0xC2B2AE3D27D4EB4Fu));
    }
};
// Meta::pairs of no ball waited for, and of a wanted pair complete.
constexpr std::uint32_t kNoneOpen = 0;
constexpr std::uint32_t kPairHeld = 1;
enum : std::size_t {
    kTaken = 0,
    kOdd = 1,
    kGroup = 2,
    kRun = 3,
    kFlags = 4,
    kLow = 5,
    kDigits = 6
};
// kFull: a state of k balls, judged when it took its last one and then kept as one state
// whatever it took, its rows by the ball sum.
enum : std::uint8_t { kPrev = 1, kUnwanted = 2, kWanted = 4, kFull = 8 };

// The rows of a layer one after another, each as long as the sums its state may still end in;
// a cell of Cell counts the columns of one state and sum.
template <class Cell> class Rows {
public:
    Rows() = default;
    Rows(const Rows& o) : cap_(o.used_), used_(o.used_) {
        if (cap_ != 0) {
            buf_.reset(new Cell[cap_]);
            std::copy(o.buf_.get(), o.buf_.get() + used_, buf_.get());
        }
    }
    Rows& operator=(const Rows& o) {
        if (this != &o) {
            Rows copy(o);
            std::swap(buf_, copy.buf_);
            std::swap(cap_, copy.cap_);
            std::swap(used_, copy.used_);
        }
        return *this;
    }
    Rows(Rows&&) noexcept = default;
    Rows& operator=(Rows&&) noexcept = default;

    Cell* data() { return buf_.get(); }
    const Cell* data() const { return buf_.get(); }
    std::size_t size() const { return used_; }
    void clear() { used_ = 0; }
    std::size_t capacity() const { return cap_; }
    // by more counts, 0.
    void grow(std::size_t by) {
        extend(by);
        std::fill(buf_.get() + used_ - by, buf_.get() + used_, 0);
    }
    // by more counts, left as they are for the caller to fill.
    void extend(std::size_t by) {
        if (used_ + by > cap_) {
            const std::size_t cap = std::max(used_ + by, 2 * cap_);
            std::unique_ptr<Cell[]> bigger(new Cell[cap]);
            std::copy(buf_.get(), buf_.get() + used_, bigger.get());
            buf_ = std::move(bigger);
            cap_ = cap;
        }
        used_ += by;
    }

private:
    std::unique_ptr<Cell[]> buf_;
    std::size_t cap_ = 0;
    std::size_t used_ = 0;
};

// The entries of an open addressing index over states: the top bits of a state's hash above
// its place + 1, 0 for none. An index of 32-bit entries, twice as many to the cache line, holds
// 24 bits of place.
template <class Entry> struct Entries {
    static constexpr int kPlaceBits = sizeof(Entry) == 8 ? 32 : 24;
    static constexpr Entry kPlace = static_cast<Entry>((Entry{1} << kPlaceBits) - 1);
    static Entry tag(std::size_t hash) {
        return static_cast<Entry>(hash >> (64 - (8 * sizeof(Entry) - kPlaceBits))) << kPlaceBits;
    }
    static Entry of(std::size_t hash, std::uint32_t i) { return tag(hash) | (i + 1); }
    static std::uint32_t place(Entry e) { return static_cast<std::uint32_t>(e & kPlace) - 1; }
    static bool tagged(Entry e, Entry t) { return (e & ~kPlace) == t; }
};

// Enters state i of the given hash in an open addressing index.
template <class Entry> void placeIn(std::vector<Entry>& index, std::size_t hash, std::uint32_t i) {
    const std::size_t mask = index.size() - 1;
    std::size_t h = hash & mask;
    while (index[h] != 0)
        h = (h + 1) & mask;
    index[h] = Entries<Entry>::of(hash, i);
}

// One layer of the programme: the states reached after a number of balls, and for each the ways
// to reach every sum. The links say where each state of the layer before went.
template <class C> struct Layer {
    using Cell = C;
    std::vector<Meta> metas;
    // Open addressing over metas, kept between layers: a layer finds its states many times.
    std::vector<std::uint32_t> index;
    Rows<Cell> counts;
    std::vector<std::size_t> offset; // where row t starts in counts; it holds the sums from base
    std::vector<int> base;
    std::vector<int> lo, hi; // the sums reached; outside them a row holds 0
    std::vector<std::int32_t> skipTo, pickTo;

    // The row of m, made with room for the sums first..last when new.
    std::int32_t slot(const Meta& m, int first, int last) {
        if (2 * (metas.size() + 1) > index.size()) {
            index.assign(std::max<std::size_t>(64, 2 * index.size()), 0);
            for (std::size_t i = 0; i < metas.size(); ++i)
                place(MetaHash{}(metas[i]), static_cast<std::uint32_t>(i));
        }
        using E = Entries<std::uint32_t>;
        const std::size_t hash = MetaHash{}(m);
        const std::uint32_t tag = E::tag(hash);
        const std::size_t mask = index.size() - 1;
        for (std::size_t h = hash & mask;; h = (h + 1) & mask) {
            const std::uint32_t e = index[h];
            if (e == 0) {
                const std::int32_t i = append(m, first, last);
                index[h] = E::of(hash, static_cast<std::uint32_t>(i));
                return i;
            }
            const std::uint32_t i = E::place(e);
            if (E::tagged(e, tag) && metas[i] == m)
                return static_cast<std::int32_t>(i);
        }
    }
    // A new row for m, with room for the sums first..last, not entered in the index: for a
    // layer made in order, which never looks its states up.
    std::int32_t append(const Meta& m, int first, int last) {
        const auto i = static_cast<std::int32_t>(metas.size());
        metas.push_back(m);
        offset.push_back(counts.size());
        base.push_back(first);
        counts.grow(static_cast<std::size_t>(last - first + 1));
        lo.push_back(INT_MAX);
        hi.push_back(-1);
        return i;
    }
    void place(std::size_t hash, std::uint32_t i) { placeIn(index, hash, i); }
    std::uint64_t at(std::size_t t, int s) const {
        return s < lo[t] || s > hi[t] ? 0 : row(t)[s - base[t]];
    }
    const Cell* row(std::size_t t) const { return counts.data() + offset[t]; }
    // Row t marked as reaching the sums first..last, which its room holds.
    Cell* reach(std::size_t t, int first, int last) {
        lo[t] = std::min(lo[t], first);
        hi[t] = std::max(hi[t], last);
        return counts.data() + offset[t];
    }
    // The counts and about what a state takes besides: its meta, its index entries and links.
    std::size_t bytes() const { return counts.size() * sizeof(Cell) + metas.size() * 72; }
    void clear() {
        lo.clear();
        hi.clear();
        offset.clear();
        base.clear();
        metas.clear();
        std::fill(index.begin(), index.end(), 0);
        counts.clear();
        skipTo.clear();
        pickTo.clear();
    }
};

// The states of one class of a count by halves, changed in place from ball to ball: a state
// that leaves a ball as it was keeps its row where it is, and only the states that take the
// ball, or change by leaving it, add their rows elsewhere. A class is small, so its rows and
// index stay in the cache; a state gone keeps its row until the class is made anew.
template <class Cell> class Pool {
public:
    std::vector<Meta> metas;
    std::vector<std::size_t> offset;
    std::vector<int> base, room, lo, hi; // a row's room: room sums from base; reached: lo..hi
    std::vector<int> window;             // the sums its state could hold when it was made
    std::vector<char> live;
    // The live states and their windows' sums, the room a layer of them would take.
    std::size_t liveStates = 0;
    std::size_t liveWindows = 0;

    void clear() {
        liveStates = 0;
        liveWindows = 0;
        metas.clear();
        offset.clear();
        base.clear();
        room.clear();
        window.clear();
        lo.clear();
        hi.clear();
        live.clear();
        cells_.clear();
        index_.assign(64, 0);
        entries_ = 0;
    }
    std::int32_t find(const Meta& m) const {
        using E = Entries<std::uint64_t>;
        const std::size_t hash = MetaHash{}(m);
        const std::uint64_t tag = E::tag(hash);
        const std::size_t mask = index_.size() - 1;
        for (std::size_t h = hash & mask;; h = (h + 1) & mask) {
            const std::uint64_t e = index_[h];
            if (e == 0)
                return -1;
            if (e == kGone || !E::tagged(e, tag))
                continue;
            const std::uint32_t i = E::place(e);
            if (metas[i] == m)
                return static_cast<std::int32_t>(i);
        }
    }
    // A new state m with room for the sums first..last, of a window of that many sums.
    std::int32_t make(const Meta& m, int first, int last, int sums) {
        if (2 * (entries_ + 1) > index_.size())
            reindex();
        const auto i = static_cast<std::int32_t>(metas.size());
        metas.push_back(m);
        offset.push_back(cells_.size());
        base.push_back(first);
        room.push_back(last - first + 1);
        window.push_back(sums);
        lo.push_back(INT_MAX);
        hi.push_back(-1);
        live.push_back(1);
        // The room is not cleared: a row is cleared as it reaches more sums.
        cells_.extend(static_cast<std::size_t>(last - first + 1));
        ++liveStates;
        liveWindows += static_cast<std::size_t>(sums);
        place(MetaHash{}(m), static_cast<std::uint32_t>(i));
        return i;
    }
    std::int32_t findOrMake(const Meta& m, int first, int last, int sums) {
        const std::int32_t t = find(m);
        return t >= 0 ? t : make(m, first, last, sums);
    }
    // State i no longer found by its meta nor live; its row stays readable.
    void retire(std::int32_t i) {
        const std::size_t u = static_cast<std::size_t>(i);
        const std::size_t hash = MetaHash{}(metas[u]);
        const std::size_t mask = index_.size() - 1;
        const std::uint64_t want = Entries<std::uint64_t>::of(hash, static_cast<std::uint32_t>(i));
        for (std::size_t h = hash & mask; index_[h] != 0; h = (h + 1) & mask)
            if (index_[h] == want) {
                index_[h] = kGone;
                break;
            }
        live[u] = 0;
        --liveStates;
        liveWindows -= static_cast<std::size_t>(window[u]);
    }
    Cell* row(std::size_t i) { return cells_.data() + offset[i]; }
    const Cell* row(std::size_t i) const { return cells_.data() + offset[i]; }
    // Row i marked as reaching the sums first..last, its room widened when it does not hold
    // them; the sums it reaches anew start at 0.
    Cell* reach(std::size_t i, int first, int last) {
        if (first < base[i] || last >= base[i] + room[i])
            widen(i, first, last);
        Cell* r = row(i);
        const int b = base[i];
        if (lo[i] > hi[i]) {
            std::fill(r + (first - b), r + (last - b + 1), Cell{0});
            lo[i] = first;
            hi[i] = last;
        } else {
            if (first < lo[i]) {
                std::fill(r + (first - b), r + (lo[i] - b), Cell{0});
                lo[i] = first;
            }
            if (last > hi[i]) {
                std::fill(r + (hi[i] + 1 - b), r + (last - b + 1), Cell{0});
                hi[i] = last;
            }
        }
        return r;
    }
    std::uint64_t at(std::size_t i, int s) const {
        return s < lo[i] || s > hi[i] ? 0 : row(i)[s - base[i]];
    }
    std::size_t bytes() const {
        return cells_.capacity() * sizeof(Cell) + metas.capacity() * 64 + index_.size() * 8;
    }

private:
    static constexpr std::uint64_t kGone = ~std::uint64_t{0};

    // Row i moved to the end with room for first..last and half as much again on the side it
    // grows, so that a row widens only a few times; the sums it reached go with it.
    void widen(std::size_t i, int first, int last) {
        const int span = room[i];
        int from = base[i];
        int to = base[i] + span - 1;
        if (first < from)
            from = std::max(0, std::min(first, from - span / 2));
        if (last > to)
            to = std::max(last, to + span / 2);
        const std::size_t at = cells_.size();
        cells_.extend(static_cast<std::size_t>(to - from + 1));
        if (lo[i] <= hi[i])
            std::copy(cells_.data() + offset[i] + (lo[i] - base[i]),
                      cells_.data() + offset[i] + (hi[i] - base[i] + 1),
                      cells_.data() + at + (lo[i] - from));
        offset[i] = at;
        base[i] = from;
        room[i] = to - from + 1;
    }
    std::vector<std::uint64_t> index_ = std::vector<std::uint64_t>(64, 0);
    std::size_t entries_ = 0; // the index's entries, those gone included
    Rows<Cell> cells_;

    void place(std::size_t hash, std::uint32_t i) {
        placeIn(index_, hash, i);
        ++entries_;
    }
    void reindex() {
        std::size_t alive = 0;
        for (const char l : live)
            alive += l != 0;
        index_.assign(std::max<std::size_t>(64, std::bit_ceil(4 * (alive + 1))), 0);
        entries_ = 0;
        for (std::size_t i = 0; i < metas.size(); ++i)
            if (live[i] != 0)
                place(MetaHash{}(metas[i]), static_cast<std::uint32_t>(i));
    }
};

int clampTo(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

} // namespace

int sumOfBalls(Mask m) {
    int s = 0;
    for (std::uint64_t w = m.lo; w != 0; w &= w - 1)
        s += std::countr_zero(w) + 1;
    for (std::uint64_t w = m.hi; w != 0; w &= w - 1)
        s += std::countr_zero(w) + 65;
    return s;
}

// The filters of the main drum made plain for the programme: which are on, with their limits
// clamped to what a column can have.
struct Rules {
    int n = 0;
    int k = 0;
    Mask allowed, required, unwanted, wanted;
    int width = 0; // sums 0..width - 1
    Range sum;
    bool oddOn = false;
    Range odd;
    bool lowOn = false;
    Range low;
    int lowEnd = 0;
    RunLimit run = RunLimit::None;
    int runMax = 0;
    bool decadeOn = false;
    int decadeMax = 0;
    bool digitOn = false;
    int digitMax = 0;
    bool impossible = false;
    // The order the programme takes the balls in: ascending, or digit by digit (0, 10, 20, ...,
    // then 1, 11, ...) when the last digits are limited and neither decades nor runs are, so
    // that the digit limit is a count within a group, as the decade limit is ascending.
    bool byDigit = false;
    std::vector<int> order;      // order[p]: the ball at position p, from 1
    std::vector<char> groupFrom; // a group (decade or digit) starts at position p
    bool groupOn = false;
    int groupMax = 0;
    bool digitVector = false; // the digit limit kept as a count per digit
    // A state that keeps its count per digit knows the sum of its last digits, so its rows need
    // only the sum of the tens, a tenth of the width: row r then holds the ball sum 10 r + that.
    bool byTens = false;
    // The layers made in order rather than by hashing their states: where the count per digit
    // makes many states and no filter reorders them (runs, wanted pairs) as balls come.
    bool inOrder = false;
    int rowWidth = 0;
    int lastUnwanted = 0; // past these positions the flags have done their work
    int lastWanted = 0;
    std::vector<int> least, most; // [p * (k + 1) + r]: the sums of r balls after position p
    // The wanted pairs: partners[b] holds the balls that make a wanted pair with b, among the
    // allowed balls; a state keeps the balls ahead that would complete a pair with one it took,
    // so that columns waiting for the same balls are one state.
    bool pairsOn = false;
    Mask oddBalls;
    std::array<Mask, 13> decadeBalls{};
    std::array<Mask, 10> digitBalls{};
    Mask paired; // the allowed balls of some wanted pair
    Mask alone;  // those paired with themselves, which hold a pair by themselves
    std::vector<Mask> partners;
    std::vector<int> positionOf;                      // [b]
    std::vector<Mask> ahead;                          // [p]: the balls after position p
    int lastPair = 0;                                 // past this position no pair can be completed
    mutable std::vector<Mask> opened{Mask{}, Mask{}}; // by Meta::pairs; 1 is a pair held
    mutable std::unordered_map<Mask, std::uint32_t, MaskHash> openedIds;

    Rules(const Game& g, const Filters& f) {
        n = g.main.balls;
        k = g.main.picks;
        const Mask all = Mask::first(n);
        allowed = f.allowed & all;
        required = f.required;
        impossible = !(required & ~all).empty();
        unwanted = f.atMostOne & all;
        wanted = f.wantedAny & all;
        width = k * (2 * n - k + 1) / 2 + 1;
        sum = {clampTo(f.sum.min, 0, width), clampTo(f.sum.max, -1, width - 1)};
        odd = {clampTo(f.odd.min, 0, k + 1), clampTo(f.odd.max, -1, k)};
        oddOn = odd.min > 0 || odd.max < k;
        low = {clampTo(f.low.min, 0, k + 1), clampTo(f.low.max, -1, k)};
        lowOn = low.min > 0 || low.max < k;
        lowEnd = n / 2;
        run = f.runLimit;
        runMax = std::max(-1, std::min(f.runMax, 64));
        if ((run == RunLimit::Run && runMax >= k) || (run == RunLimit::Pairs && runMax >= k - 1))
            run = RunLimit::None;
        if (run != RunLimit::None && runMax < 0)
            impossible = true;
        if (run == RunLimit::Run && runMax < 1)
            impossible = true;
        decadeMax = std::max(0, std::min(f.perDecadeMax, 64));
        decadeOn = decadeMax < k;
        digitMax = std::max(0, std::min(f.perDigitMax, 64));
        digitOn = digitMax < k;
        if (k > 250)
            impossible = true;
        for (int b = 1; b <= n; ++b) {
            if ((b & 1) != 0)
                oddBalls |= Mask::ball(b);
            decadeBalls[static_cast<std::size_t>(b / 10)] |= Mask::ball(b);
            digitBalls[static_cast<std::size_t>(b % 10)] |= Mask::ball(b);
        }
        if (!f.wantedPairs.empty()) {
            pairsOn = true;
            partners.assign(static_cast<std::size_t>(n) + 1, Mask{});
            for (const auto& [a, b] : f.wantedPairs)
                if (a >= 1 && a <= n && b >= 1 && b <= n && allowed.has(a) && allowed.has(b)) {
                    partners[static_cast<std::size_t>(a)] |= Mask::ball(b);
                    partners[static_cast<std::size_t>(b)] |= Mask::ball(a);
                    paired |= Mask::ball(a) | Mask::ball(b);
                    if (a == b)
                        alone |= Mask::ball(a);
                }
            if (paired.empty())
                impossible = true;
        }
    }

    std::uint32_t openId(Mask open) const {
        const auto [it, fresh] =
            openedIds.try_emplace(open, static_cast<std::uint32_t>(opened.size()));
        if (fresh)
            opened.push_back(open);
        return it->second;
    }
    bool holdsPair(Mask c) const {
        for (const int b : ballsOf(c & paired))
            if (!(partners[static_cast<std::size_t>(b)] & c).empty())
                return true;
        return false;
    }

    // The order of the balls and the sums' bounds, which only the programme needs.
    void prepareOrder() {
        byDigit = digitOn && !decadeOn && run == RunLimit::None;
        order.assign(1, 0);
        groupFrom.assign(static_cast<std::size_t>(n) + 1, 0);
        if (byDigit) {
            for (int d = 0; d <= 9; ++d)
                for (int b = d == 0 ? 10 : d; b <= n; b += 10) {
                    groupFrom[order.size()] = b < 10 || (d == 0 && b == 10);
                    order.push_back(b);
                }
        } else {
            for (int b = 1; b <= n; ++b) {
                groupFrom[order.size()] = b % 10 == 0;
                order.push_back(b);
            }
        }
        groupOn = byDigit ? digitOn : decadeOn;
        groupMax = byDigit ? digitMax : decadeMax;
        digitVector = digitOn && !byDigit;
        byTens = digitVector;
        inOrder = digitVector && run == RunLimit::None && !pairsOn;
        rowWidth = byTens ? k * (n / 10) + 1 : width;
        if (pairsOn) {
            positionOf.assign(static_cast<std::size_t>(n) + 1, 0);
            ahead.assign(static_cast<std::size_t>(n) + 1, Mask{});
            for (int p = n; p >= 1; --p) {
                const int b = order[static_cast<std::size_t>(p)];
                positionOf[static_cast<std::size_t>(b)] = p;
                ahead[static_cast<std::size_t>(p - 1)] =
                    ahead[static_cast<std::size_t>(p)] | Mask::ball(b);
                if (paired.has(b))
                    lastPair = std::max(lastPair, p);
            }
            openedIds.emplace(Mask{}, kNoneOpen);
        }
        for (int p = 1; p <= n; ++p) {
            if (unwanted.has(order[static_cast<std::size_t>(p)]))
                lastUnwanted = p;
            if (wanted.has(order[static_cast<std::size_t>(p)]))
                lastWanted = p;
        }
        least.assign(static_cast<std::size_t>((n + 1) * (k + 1)), 0);
        most.assign(least.size(), 0);
        std::vector<int> after;
        for (int p = n; p >= 0; --p) {
            std::sort(after.begin(), after.end());
            for (int r = 1; r <= k; ++r) {
                const std::size_t at = static_cast<std::size_t>(p * (k + 1) + r);
                if (r > static_cast<int>(after.size())) {
                    least[at] = width;
                    most[at] = 0;
                    continue;
                }
                least[at] = least[at - 1] + after[static_cast<std::size_t>(r - 1)];
                most[at] = most[at - 1] + after[after.size() - static_cast<std::size_t>(r)];
            }
            if (p > 0)
                after.push_back(order[static_cast<std::size_t>(p)]);
        }
    }

    // The sums s a state of `taken` balls after position p may hold and still end in the sum
    // range.
    std::pair<int, int> sumWindow(int taken, int p) const {
        const std::size_t at = static_cast<std::size_t>(p * (k + 1) + k - taken);
        return {std::max(0, sum.min - most[at]), std::min(width - 1, sum.max - least[at])};
    }

    int rowShift(int b) const { return byTens ? b / 10 : b; }
    int digitSum(const Meta& m) const {
        if (k <= 31) {
            // The counts of the digits 1..8 as the bytes of one word: multiplied by 8, 7, ..., 1
            // placed the other way round, their weighted sum comes out in the top byte, no
            // byte reaching 256 while a column holds at most 31 balls.
            std::uint64_t w = 0;
            std::memcpy(&w, m.v.data() + kDigits + 1, 8);
            return static_cast<int>((w * 0x0102030405060708u) >> 56) + 9 * m.v[kDigits + 9];
        }
        int s = 0;
        for (int d = 1; d <= 9; ++d)
            s += d * m.v[kDigits + static_cast<std::size_t>(d)];
        return s;
    }
    static bool full(const Meta& m) { return (m.v[kFlags] & kFull) != 0; }
    bool tens(const Meta& m) const { return byTens && !full(m); }
    int sumOfRow(const Meta& m, int r) const { return tens(m) ? 10 * r + digitSum(m) : r; }
    // The rows a state after position p may hold and still end in the sum range.
    std::pair<int, int> rowWindow(const Meta& m, int p) const {
        return rowWindow(m, p, tens(m) ? digitSum(m) : 0);
    }
    // The same for a state whose digits add up to d, known.
    std::pair<int, int> rowWindow(const Meta& m, int p, int d) const {
        return tens(m) ? tensWindow(m.v[kTaken], p, d) : sumWindow(m.v[kTaken], p);
    }
    // The rows of the tens a state of `taken` balls whose digits add up to d may hold after
    // position p and still end in the sum range; empty when first > last.
    std::pair<int, int> tensWindow(int taken, int p, int d) const {
        const auto [first, last] = sumWindow(taken, p);
        if (last < d)
            return {0, -1};
        return {(std::max(0, first - d) + 9) / 10, std::min(rowWidth - 1, (last - d) / 10)};
    }

    // The state after taking ball b, false when the filters refuse it.
    bool take(Meta& m, int b) const {
        auto& v = m.v;
        if (!allowed.has(b) || v[kTaken] >= k)
            return false;
        ++v[kTaken];
        if (oddOn && (b & 1) != 0) {
            if (v[kOdd] >= odd.max)
                return false;
            ++v[kOdd];
        }
        if (groupOn) {
            if (v[kGroup] >= groupMax)
                return false;
            ++v[kGroup];
        }
        if (byDigit && lowOn && b <= lowEnd) {
            if (v[kLow] >= low.max)
                return false;
            ++v[kLow];
        }
        if (run == RunLimit::Run) {
            if (v[kRun] >= runMax)
                return false;
            ++v[kRun];
        } else if (run == RunLimit::Pairs) {
            if ((v[kFlags] & kPrev) != 0) {
                if (v[kRun] >= runMax)
                    return false;
                ++v[kRun];
            }
            v[kFlags] |= kPrev;
        }
        if (unwanted.has(b)) {
            if ((v[kFlags] & kUnwanted) != 0)
                return false;
            v[kFlags] |= kUnwanted;
        }
        if (wanted.has(b))
            v[kFlags] |= kWanted;
        if (pairsOn && m.pairs != kPairHeld && paired.has(b)) {
            const Mask wait = opened[m.pairs];
            const Mask with = partners[static_cast<std::size_t>(b)];
            if (wait.has(b) || with.has(b))
                m.pairs = kPairHeld;
            else if (const Mask more =
                         with &
                         ahead[static_cast<std::size_t>(positionOf[static_cast<std::size_t>(b)])];
                     !(more & ~wait).empty())
                m.pairs = openId(wait | more);
        }
        if (digitVector) {
            auto& d = v[kDigits + static_cast<std::size_t>(b % 10)];
            if (d >= digitMax)
                return false;
            ++d;
        }
        return true;
    }
    bool leave(Meta& m, int b) const {
        if (required.has(b))
            return false;
        if (run == RunLimit::Run)
            m.v[kRun] = 0;
        else if (run == RunLimit::Pairs)
            m.v[kFlags] &= static_cast<std::uint8_t>(~kPrev);
        return true;
    }
    // Whether a state after position p can still become a column; the flags of the wanted and
    // unwanted numbers are judged and cleared after their last ball, so that they stop
    // splitting states.
    bool settle(Meta& m, int p) const {
        if (full(m))
            return true;
        const int taken = m.v[kTaken];
        if (taken + (n - p) < k || (lowOn && !byDigit && p == lowEnd && !low.holds(taken)))
            return false;
        if (p == lastUnwanted)
            m.v[kFlags] &= static_cast<std::uint8_t>(~kUnwanted);
        if (p == lastWanted) {
            if ((m.v[kFlags] & kWanted) == 0)
                return false;
            m.v[kFlags] &= static_cast<std::uint8_t>(~kWanted);
        }
        if (pairsOn && m.pairs != kPairHeld) {
            if (p >= lastPair || taken == k)
                return false;
            const Mask wait = opened[m.pairs];
            const Mask left = wait & ahead[static_cast<std::size_t>(p)];
            if (left != wait)
                m.pairs = openId(left);
        }
        if (taken < k) {
            // A count that the balls still to come cannot take past its limit no longer
            // tells states apart.
            const int left = k - taken;
            if (groupOn && m.v[kGroup] + left <= groupMax)
                m.v[kGroup] = 0;
            if (run != RunLimit::None && m.v[kRun] + left <= runMax) {
                m.v[kRun] = 0;
                // Nor can a pair of neighbours then pass the limit.
                m.v[kFlags] &= static_cast<std::uint8_t>(~kPrev);
            }
            return true;
        }
        // Its last ball: what is left to judge is judged now, as no ball changes it.
        if ((oddOn && !odd.holds(m.v[kOdd])) || (lowOn && byDigit && !low.holds(m.v[kLow])) ||
            (lowOn && !byDigit && p < lowEnd && !low.holds(k)) ||
            (!wanted.empty() && p < lastWanted && (m.v[kFlags] & kWanted) == 0))
            return false;
        m = Meta{};
        m.v[kTaken] = static_cast<std::uint8_t>(k);
        m.v[kFlags] = kFull;
        m.pairs = pairsOn ? kPairHeld : kNoneOpen;
        return true;
    }
    bool complete(const Meta& m) const { return full(m); }

    // The same filters on one column at once.
    bool holds(Mask c) const {
        if (impossible || c.count() != k || !(c & ~allowed).empty() || !(required & ~c).empty())
            return false;
        if ((c & unwanted).count() > 1 || (!wanted.empty() && (c & wanted).empty()))
            return false;
        if (pairsOn && !holdsPair(c))
            return false;
        if (lowOn && !low.holds((c & Mask::first(lowEnd)).count()))
            return false;
        if (oddOn && !odd.holds((c & Mask{0x5555555555555555u, 0x5555555555555555u}).count()))
            return false;
        if (run == RunLimit::None && !decadeOn && !digitOn)
            return sum.holds(sumOfBalls(c));
        int s = 0;
        int prev = -1;
        int runLength = 0;
        int pairs = 0;
        int decade = -1;
        int inDecade = 0;
        std::array<int, 10> digits{};
        const auto ball = [&](int b) {
            s += b;
            if (b == prev + 1) {
                ++runLength;
                ++pairs;
            } else {
                runLength = 1;
            }
            prev = b;
            if ((run == RunLimit::Run && runLength > runMax) ||
                (run == RunLimit::Pairs && pairs > runMax))
                return false;
            if (decadeOn) {
                if (b / 10 != decade) {
                    decade = b / 10;
                    inDecade = 0;
                }
                if (++inDecade > decadeMax)
                    return false;
            }
            return !digitOn || ++digits[static_cast<std::size_t>(b % 10)] <= digitMax;
        };
        for (std::uint64_t w = c.lo; w != 0; w &= w - 1)
            if (!ball(std::countr_zero(w) + 1))
                return false;
        for (std::uint64_t w = c.hi; w != 0; w &= w - 1)
            if (!ball(std::countr_zero(w) + 65))
                return false;
        return sum.holds(s);
    }

    // The same filters judged a ball at a time, for the many columns near past draws that share
    // all but their last ball: the limits that only tighten as balls come are judged as each
    // comes, and the last ball's choices found at once as a mask by candidates.
    struct Tally {
        Mask balls;
        int sum = 0, odd = 0, low = 0, unwanted = 0, pairs = 0, longest = 0;
        bool wanted = false, pair = false;
        std::array<std::uint8_t, 13> decades{};
        std::array<std::uint8_t, 10> digits{};
    };
    int runThrough(Mask balls, int b) const {
        int left = 0;
        while (b - left - 1 >= 1 && balls.has(b - left - 1))
            ++left;
        int right = 0;
        while (b + right + 1 <= n && balls.has(b + right + 1))
            ++right;
        return left + 1 + right;
    }
    // t with ball b added; false when no column holding them all can pass.
    bool add(Tally& t, int b) const {
        if (!allowed.has(b))
            return false;
        t.sum += b;
        t.odd += b & 1;
        t.low += b <= lowEnd;
        if ((oddOn && t.odd > odd.max) || (lowOn && t.low > low.max))
            return false;
        if (unwanted.has(b) && ++t.unwanted > 1)
            return false;
        t.wanted = t.wanted || wanted.has(b);
        t.pair = t.pair ||
                 (pairsOn &&
                  !(partners[static_cast<std::size_t>(b)] & (t.balls | Mask::ball(b))).empty());
        if (run == RunLimit::Pairs) {
            t.pairs += (b > 1 && t.balls.has(b - 1)) + (b < n && t.balls.has(b + 1));
            if (t.pairs > runMax)
                return false;
        } else if (run == RunLimit::Run) {
            t.longest = std::max(t.longest, runThrough(t.balls, b));
            if (t.longest > runMax)
                return false;
        }
        if (decadeOn && ++t.decades[static_cast<std::size_t>(b / 10)] > decadeMax)
            return false;
        if (digitOn && ++t.digits[static_cast<std::size_t>(b % 10)] > digitMax)
            return false;
        t.balls |= Mask::ball(b);
        return true;
    }
    // The balls b for which the column of t's k - 1 balls and b passes, t having passed add.
    Mask candidates(const Tally& t) const {
        Mask m = allowed & ~t.balls;
        const Mask need = required & ~t.balls;
        if (need.count() > 1 || sum.max - t.sum < 1)
            return {};
        if (!need.empty())
            m &= need;
        m &= Mask::first(sum.max - t.sum) & ~Mask::first(sum.min - t.sum - 1);
        const auto side = [&](bool on, const Range& r, int now, Mask of) {
            if (!on)
                return;
            if (!r.holds(now + 1))
                m &= ~of;
            if (!r.holds(now))
                m &= of;
        };
        side(oddOn, odd, t.odd, oddBalls);
        side(lowOn, low, t.low, Mask::first(lowEnd));
        if (t.unwanted > 0)
            m &= ~unwanted;
        if (!wanted.empty() && !t.wanted)
            m &= wanted;
        if (pairsOn && !t.pair) {
            Mask open = alone;
            for (const int b : ballsOf(t.balls & paired))
                open |= partners[static_cast<std::size_t>(b)];
            m &= open;
        }
        for (std::size_t q = 0; decadeOn && q < t.decades.size(); ++q)
            if (t.decades[q] >= decadeMax)
                m &= ~decadeBalls[q];
        for (std::size_t d = 0; digitOn && d < t.digits.size(); ++d)
            if (t.digits[d] >= digitMax)
                m &= ~digitBalls[d];
        if (run != RunLimit::None) {
            const Mask below{t.balls.lo << 1, t.balls.hi << 1 | t.balls.lo >> 63}; // b - 1 held
            const Mask above{t.balls.lo >> 1 | t.balls.hi << 63, t.balls.hi >> 1}; // b + 1 held
            if (run == RunLimit::Pairs) {
                if (t.pairs >= runMax)
                    m &= ~(below | above);
                else if (t.pairs + 1 == runMax)
                    m &= ~(below & above);
            } else {
                for (const int b : ballsOf(m & (below | above)))
                    if (runThrough(t.balls, b) > runMax)
                        m &= ~Mask::ball(b);
            }
        }
        return m;
    }
    bool holds(const Tally& t) const {
        return !impossible && (required & ~t.balls).empty() && sum.holds(t.sum) &&
               (!oddOn || t.odd >= odd.min) && (!lowOn || t.low >= low.min) &&
               (wanted.empty() || t.wanted) && (!pairsOn || t.pair);
    }
};

namespace {

struct SecondDrum {
    std::vector<int> free; // balls a column may take besides the required ones
    std::uint64_t required = 0;
    int need = 0;
    std::uint64_t ways = 1;

    SecondDrum(const Game& g, const Filters& f) {
        if (!g.hasSecondDrum())
            return;
        const std::uint64_t all =
            g.second.balls >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << g.second.balls) - 1;
        required = f.secondRequired;
        const std::uint64_t allowed = f.secondAllowed & all;
        need = g.second.picks - std::popcount(required);
        if ((required & ~allowed) != 0 || need < 0) {
            ways = 0;
            return;
        }
        for (int b = 1; b <= g.second.balls; ++b)
            if ((allowed >> (b - 1) & 1) != 0 && (required >> (b - 1) & 1) == 0)
                free.push_back(b);
        ways = choose(static_cast<int>(free.size()), need);
    }
    bool holds(const Game& g, std::uint64_t s) const {
        if (!g.hasSecondDrum())
            return s == 0;
        if (ways == 0 || std::popcount(s) != g.second.picks || (s & required) != required)
            return false;
        for (int b : free)
            s &= ~(std::uint64_t{1} << (b - 1));
        return s == required;
    }
    std::uint64_t at(std::uint64_t rank) const {
        std::uint64_t s = required;
        const Mask m = columnAt(rank, static_cast<int>(free.size()), need);
        for (int i : ballsOf(m))
            s |= std::uint64_t{1} << (free[static_cast<std::size_t>(i - 1)] - 1);
        return s;
    }
};

// Calls f(mask) for every subset of j balls of from.
template <class F> void forEachSubset(const std::vector<int>& from, int j, F&& f) {
    const int n = static_cast<int>(from.size());
    if (j < 0 || j > n)
        return;
    std::vector<int> at(static_cast<std::size_t>(j));
    std::vector<Mask> prefix(static_cast<std::size_t>(j) + 1);
    int level = 0;
    int next = 0;
    while (true) {
        if (level == j) {
            f(prefix[static_cast<std::size_t>(j)]);
            if (j == 0)
                return;
            --level;
            next = at[static_cast<std::size_t>(level)] + 1;
            continue;
        }
        if (next > n - (j - level)) {
            if (level == 0)
                return;
            --level;
            next = at[static_cast<std::size_t>(level)] + 1;
            continue;
        }
        at[static_cast<std::size_t>(level)] = next;
        prefix[static_cast<std::size_t>(level) + 1] =
            prefix[static_cast<std::size_t>(level)] |
            Mask::ball(from[static_cast<std::size_t>(next)]);
        ++level;
        ++next;
    }
}

// The most near columns the count will enumerate.
constexpr std::uint64_t kMaxNearColumns = 400'000'000;
// One layer of the programme may take this much; a pick keeps about 2 sqrt(balls) of them.
constexpr std::size_t kLayerBytes = 48u << 20;
static_assert(kLayerBytes / 72 < (std::size_t{1} << Entries<std::uint32_t>::kPlaceBits),
              "a layer's places fit its index's entries");
constexpr std::size_t kPickBytes = 160u << 20;
// A count per last digit of fewer kinds goes by the numbers of its counts even with threads.
constexpr std::uint64_t kFewDigitCounts = 2000;
// The classes of a count by halves may take this much together.
constexpr std::size_t kCountBytes = 128u << 20;
// A count by digit counts numbers at most this many counts, and works out the other fields'
// moves for at most this many kinds of them.
constexpr std::uint64_t kMaxDigitCounts = 1u << 21;
constexpr std::uint64_t kMaxAuxMoves = 1u << 20;
// A count by classes of digits keeps at most about this many states.
constexpr std::uint64_t kMaxClassStates = 50'000;
const char* const kTooManyStates =
    "Bu süzgeçlerin birleşimi sayılamayacak kadar çok ayrım istiyor; son rakam ya da onluk "
    "sınırını gevşetin.";

// Every count per last digit a state short of a column can hold, by number: each digit up to
// its limit and the balls of that digit the column may take, at most k - 1 balls in all. For
// each number: its balls, how many of them are odd, their digits' sum, and the numbers one
// more or one fewer ball of each digit leads to.
struct DigitCounts {
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kColumn = -2; // one more ball makes a whole column
    std::vector<std::uint8_t> taken, odd;
    std::vector<std::int16_t> digits;
    std::vector<std::int32_t> more, fewer; // [id * 10 + d]

    // How many counts there are with at most `most` balls, each digit d up to cap[d].
    static std::uint64_t kinds(const std::array<int, 10>& cap, int most) {
        std::vector<std::uint64_t> ways(static_cast<std::size_t>(std::max(most, 0)) + 1, 0);
        ways[0] = 1;
        for (int d = 0; d < 10; ++d)
            for (int total = most; total >= 1; --total)
                for (int c = 1; c <= std::min(cap[static_cast<std::size_t>(d)], total); ++c)
                    ways[static_cast<std::size_t>(total)] +=
                        ways[static_cast<std::size_t>(total - c)];
        std::uint64_t all = 0;
        for (std::uint64_t w : ways)
            all += w;
        return all;
    }

    // The counts of cap[d] <= 63 for every digit, numbered a ball count after another.
    DigitCounts(const std::array<int, 10>& cap, int k) {
        // Six bits a digit.
        const auto one = [](int d) { return std::uint64_t{1} << (6 * d); };
        const auto of = [](std::uint64_t key, int d) {
            return static_cast<int>(key >> (6 * d) & 63);
        };
        std::vector<std::uint64_t> keys{0};
        std::unordered_map<std::uint64_t, std::int32_t> ids{{0, 0}};
        taken.push_back(0);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (taken[i] + 1 >= k)
                continue;
            for (int d = 0; d < 10; ++d) {
                if (of(keys[i], d) >= cap[static_cast<std::size_t>(d)])
                    continue;
                const std::uint64_t key = keys[i] + one(d);
                if (ids.try_emplace(key, static_cast<std::int32_t>(keys.size())).second) {
                    keys.push_back(key);
                    taken.push_back(static_cast<std::uint8_t>(taken[i] + 1));
                }
            }
        }
        const std::size_t count = keys.size();
        odd.resize(count);
        digits.resize(count);
        more.assign(10 * count, kNone);
        fewer.assign(10 * count, kNone);
        for (std::size_t i = 0; i < count; ++i) {
            int o = 0;
            int s = 0;
            for (int d = 0; d < 10; ++d) {
                const int c = of(keys[i], d);
                o += (d & 1) * c;
                s += d * c;
                const std::size_t at = 10 * i + static_cast<std::size_t>(d);
                if (c < cap[static_cast<std::size_t>(d)])
                    more[at] = taken[i] + 1 == k ? kColumn : ids.at(keys[i] + one(d));
                if (c > 0)
                    fewer[at] = ids.at(keys[i] - one(d));
            }
            odd[i] = static_cast<std::uint8_t>(o);
            digits[i] = static_cast<std::int16_t>(s);
        }
    }
    std::size_t size() const { return taken.size(); }
};

// One layer of the count by digit counts: the counts reached and, for each, the rows of the
// other fields its states keep (the decade's count, the run, the flags: `aux`), each row the
// ways to reach every sum of the tens lo..hi.
template <class C> struct CountLayer {
    using Cell = C;
    struct Row {
        std::int32_t aux;
        std::int32_t lo, hi;
        std::uint32_t at; // where its cells start
    };
    std::vector<std::int32_t> ids;
    std::vector<std::uint32_t> rowsFrom{0}; // the rows of ids[i]: rowsFrom[i] up to rowsFrom[i + 1]
    std::vector<Row> rows;
    Rows<Cell> cells;
    std::vector<std::int32_t> place; // [id]: its index in ids, -1 when not reached

    explicit CountLayer(std::size_t kinds = 0) : place(kinds, -1) {}
    void clear() {
        for (std::int32_t id : ids)
            place[static_cast<std::size_t>(id)] = -1;
        ids.clear();
        rowsFrom.assign(1, 0);
        rows.clear();
        cells.clear();
    }
    std::size_t bytes() const {
        return cells.size() * sizeof(Cell) + rows.size() * sizeof(Row) +
               ids.size() * 2 * sizeof(std::uint32_t);
    }
};

} // namespace

struct Space::Engine {
    const Game& game;
    const Filters& filters;
    Rules rules;
    SecondDrum second;
    std::optional<SpaceCount> counted;
    std::uint64_t mainTotal = 0; // main columns the programme counts, before the exclusions
    // The bytes of the largest two layers of the programme, which a pick walks back through;
    // SIZE_MAX when a layer would pass the memory one may take. Measured by a count in layers,
    // or when a pick first needs it.
    std::optional<std::size_t> peak;
    // The last layer whose cells fit 32 bits: a cell counts columns of one size j taken from the
    // p balls so far, so C(p, j) bounds it.
    int narrowUpTo = 0;
    std::vector<Column> listed; // sorted, each once

    static bool before(const Column& x, const Column& y) {
        return std::tie(x.main.hi, x.main.lo, x.second) < std::tie(y.main.hi, y.main.lo, y.second);
    }

    Engine(const Game& g, const Filters& f)
        : game(g), filters(f), rules(g, f), second(g, f), listed(f.listed) {
        rules.prepareOrder();
        for (int p = 1; p <= rules.n; ++p) {
            bool fits = true;
            for (int j = 0; j <= std::min(p, rules.k) && fits; ++j)
                fits = choose(p, j) <= UINT32_MAX;
            if (!fits)
                break;
            narrowUpTo = p;
        }

        std::sort(listed.begin(), listed.end(), before);
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    }

    template <class L> void start(L& l) const {
        l.clear();
        l.slot(Meta{}, 0, 0);
        l.reach(0, 0, 0)[0] = 1;
    }

    // A state the next layer gets from one of the layer before, with the rows it adds to: its
    // key, which gives its meta back, the state it comes from and the rows it adds to, within
    // its window. Kept small, as a layer writes and reads two of them a state.
    struct Child {
        std::uint64_t hi, lo;
        std::int32_t from;
        std::int16_t first, last;
    };
    static_assert(kMaxBalls * (kMaxBalls + 1) / 2 < INT16_MAX, "every sum a row of 16 bits");
    // The order of the states of a layer made in order: the fields a ball adds to are the high
    // ones and those that a new group or a ball left resets the lowest, so that a layer in
    // order, its states all taking or all leaving the same ball, nearly always stays in order.
    // The run of pairs and whether the ball before was taken go together at the bottom: taking
    // a ball adds the one to the other.
    static std::pair<std::uint64_t, std::uint64_t> keyOf(const Meta& m) {
        const auto& v = m.v;
        std::uint64_t hi = 0;
        std::memcpy(&hi, v.data() + 8, 8);
        const auto at = [&](std::size_t f, int shift) { return std::uint64_t{v[f]} << shift; };
        const std::uint64_t flags = v[kFlags] & ~kPrev;
        return {hi, at(7, 56) | at(6, 48) | at(kLow, 40) | at(kOdd, 32) | at(kTaken, 24) |
                        flags << 16 | at(kGroup, 8) | at(kRun, 1) | (v[kFlags] & kPrev)};
    }
    static Meta metaOf(std::uint64_t hi, std::uint64_t lo) {
        Meta m;
        auto& v = m.v;
        std::memcpy(v.data() + 8, &hi, 8);
        const auto at = [&](int shift, unsigned mask) {
            return static_cast<std::uint8_t>((lo >> shift) & mask);
        };
        v[7] = at(56, 0xFF);
        v[6] = at(48, 0xFF);
        v[kLow] = at(40, 0xFF);
        v[kOdd] = at(32, 0xFF);
        v[kTaken] = at(24, 0xFF);
        v[kFlags] = static_cast<std::uint8_t>(at(16, 0xFF) | at(0, kPrev));
        v[kGroup] = at(8, 0xFF);
        v[kRun] = at(1, 0x7F);
        return m;
    }
    static bool ahead(const Child& x, const Child& y) {
        return x.hi < y.hi || (x.hi == y.hi && x.lo < y.lo);
    }

    // Row i of from, moved by shift, added into m's row of to, which slotOf(m, wlo, whi, first,
    // last) finds or makes for the window wlo..whi and the sums first..last it adds to; -1 when
    // none of its sums can still end in the range. from and to may be one table of states.
    template <class From, class To, class Slot>
    std::int32_t addRow(const From& from, std::size_t i, int p, const Meta& m, int shift, To& to,
                        Slot&& slotOf) const {
        const auto [wlo, whi] = rules.rowWindow(m, p);
        const int first = std::max(from.lo[i] + shift, wlo);
        const int last = std::min(from.hi[i] + shift, whi);
        if (first > last)
            return -1;
        const std::int32_t t = slotOf(m, wlo, whi, first, last);
        const std::size_t ti = static_cast<std::size_t>(t);
        // Reached before the source row is taken, as reaching may move the rows.
        auto* dst = to.reach(ti, first, last) + (first - to.base[ti]);
        const auto* src = from.row(i) + (first - shift - from.base[i]);
        for (int s = 0; s <= last - first; ++s)
            dst[s] += src[s];
        return t;
    }
    // Into a full state from one counted by the tens: row r goes to the sum 10 r + at.
    template <class From, class To, class Slot>
    std::int32_t addTensRow(const From& from, std::size_t i, int p, const Meta& m, int at, To& to,
                            Slot&& slotOf) const {
        const auto [wlo, whi] = rules.rowWindow(m, p);
        if (whi < at)
            return -1;
        const int first = std::max(from.lo[i], wlo <= at ? 0 : (wlo - at + 9) / 10);
        const int last = std::min(from.hi[i], (whi - at) / 10);
        if (first > last)
            return -1;
        const std::int32_t t = slotOf(m, wlo, whi, 10 * first + at, 10 * last + at);
        const std::size_t ti = static_cast<std::size_t>(t);
        auto* dst = to.reach(ti, 10 * first + at, 10 * last + at);
        const auto* src = from.row(i);
        for (int r = first; r <= last; ++r)
            dst[10 * r + at - to.base[ti]] += src[r - from.base[i]];
        return t;
    }

    // An empty layer to, with links to the states of from when asked for.
    template <class From, class To> static void begin(const From& from, To& to, bool links) {
        to.clear();
        if (links) {
            to.skipTo.assign(from.metas.size(), -1);
            to.pickTo.assign(from.metas.size(), -1);
        }
    }

    // The layer after ball b from the one before it; false when it would pass the memory the
    // programme may take.
    template <class From, class To>
    bool advance(const From& from, int p, To& to, bool links) const {
        if (rules.inOrder)
            return advanceInOrder(from, p, to, links);
        return advanceHashed(from, p, to, links);
    }
    template <class From, class To>
    bool advanceHashed(const From& from, int p, To& to, bool links) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        begin(from, to, links);
        const auto slot = [&](const Meta& m, int wlo, int whi, int, int) {
            return to.slot(m, wlo, whi);
        };
        for (std::size_t i = 0; i < from.metas.size(); ++i) {
            Meta base = from.metas[i];
            if (rules.groupOn && rules.groupFrom[static_cast<std::size_t>(p)] != 0)
                base.v[kGroup] = 0;
            Meta skip = base;
            if (rules.leave(skip, b) && rules.settle(skip, p)) {
                const std::int32_t t = addRow(from, i, p, skip, 0, to, slot);
                if (links)
                    to.skipTo[i] = t;
            }
            Meta pick = base;
            if (rules.take(pick, b) && rules.settle(pick, p)) {
                const std::int32_t t =
                    rules.tens(base) && !rules.tens(pick)
                        ? addTensRow(from, i, p, pick, b + rules.digitSum(base), to, slot)
                        : addRow(from, i, p, pick, rules.rowShift(b), to, slot);
                if (links)
                    to.pickTo[i] = t;
            }
            if (to.bytes() > kLayerBytes)
                return false;
        }
        return true;
    }

    // The same made in order, without hashing: the states that leave b and those that take it,
    // each list in the order of the layer before, merged; only the full state, which gathers
    // states of any order, is found apart.
    template <class From, class To>
    bool advanceInOrder(const From& from, int p, To& to, bool links) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        begin(from, to, links);
        std::int32_t fullSlot = -1;
        const auto slotOf = [&](const Meta& m, int wlo, int whi, int, int) {
            if (fullSlot < 0)
                fullSlot = to.append(m, wlo, whi);
            return fullSlot;
        };
        // Kept from layer to layer, but given back when a large layer made them large.
        thread_local std::vector<Child> skips, picks;
        struct Trim {
            ~Trim() {
                for (std::vector<Child>* v : {&skips, &picks})
                    if (v->capacity() * sizeof(Child) > (8u << 20))
                        std::vector<Child>().swap(*v);
            }
        } trim;
        skips.clear();
        picks.clear();
        bool skipsInOrder = true;
        bool picksInOrder = true;
        const auto queue = [&](std::vector<Child>& into, bool& sorted, const Meta& m, std::size_t i,
                               int shift, int digits) {
            const auto [wlo, whi] = rules.rowWindow(m, p, digits);
            const int first = std::max(from.lo[i] + shift, wlo);
            const int last = std::min(from.hi[i] + shift, whi);
            if (first > last)
                return;
            const auto [hi, lo] = keyOf(m);
            into.push_back({hi, lo, static_cast<std::int32_t>(i), static_cast<std::int16_t>(first),
                            static_cast<std::int16_t>(last)});
            if (into.size() > 1 && ahead(into.back(), into[into.size() - 2]))
                sorted = false;
        };
        for (std::size_t i = 0; i < from.metas.size(); ++i) {
            Meta base = from.metas[i];
            if (rules.groupOn && rules.groupFrom[static_cast<std::size_t>(p)] != 0)
                base.v[kGroup] = 0;
            const int digits = rules.tens(base) ? rules.digitSum(base) : 0;
            Meta skip = base;
            if (rules.leave(skip, b) && rules.settle(skip, p)) {
                if (!Rules::full(skip)) {
                    queue(skips, skipsInOrder, skip, i, 0, digits);
                } else {
                    const std::int32_t t = addRow(from, i, p, skip, 0, to, slotOf);
                    if (links)
                        to.skipTo[i] = t;
                }
            }
            Meta pick = base;
            if (rules.take(pick, b) && rules.settle(pick, p)) {
                if (!Rules::full(pick)) {
                    queue(picks, picksInOrder, pick, i, rules.rowShift(b),
                          digits + (rules.digitVector ? b % 10 : 0));
                } else {
                    const std::int32_t t =
                        rules.tens(base) && !rules.tens(pick)
                            ? addTensRow(from, i, p, pick, b + digits, to, slotOf)
                            : addRow(from, i, p, pick, rules.rowShift(b), to, slotOf);
                    if (links)
                        to.pickTo[i] = t;
                }
            }
            if (to.bytes() > kLayerBytes)
                return false;
        }
        if (!skipsInOrder)
            std::sort(skips.begin(), skips.end(), ahead);
        if (!picksInOrder)
            std::sort(picks.begin(), picks.end(), ahead);
        const int shift = rules.rowShift(b);
        std::size_t x = 0;
        std::size_t y = 0;
        while (x < skips.size() || y < picks.size()) {
            const Child& c = y == picks.size() || (x < skips.size() && !ahead(picks[y], skips[x]))
                                 ? skips[x]
                                 : picks[y];
            const std::uint64_t hi = c.hi;
            const std::uint64_t lo = c.lo;
            const Meta m = metaOf(hi, lo);
            const auto [wlo, whi] = rules.rowWindow(m, p);
            const std::int32_t t = to.append(m, wlo, whi);
            const std::size_t ti = static_cast<std::size_t>(t);
            const auto put = [&](const Child& d, int moved, std::vector<std::int32_t>& link) {
                const std::size_t i = static_cast<std::size_t>(d.from);
                const auto* src = from.row(i) + (d.first - moved - from.base[i]);
                auto* dst = to.reach(ti, d.first, d.last) + (d.first - to.base[ti]);
                for (int s = 0; s <= d.last - d.first; ++s)
                    dst[s] += src[s];
                if (links)
                    link[i] = t;
            };
            while (x < skips.size() && skips[x].hi == hi && skips[x].lo == lo)
                put(skips[x++], 0, to.skipTo);
            while (y < picks.size() && picks[y].hi == hi && picks[y].lo == lo)
                put(picks[y++], shift, to.pickTo);
            if (to.bytes() > kLayerBytes)
                return false;
        }
        return true;
    }

    bool near(Mask c) const {
        if (filters.sharedWithDraw <= 0)
            return false;
        for (const Mask& d : filters.draws)
            if (shared(c, d) >= filters.sharedWithDraw)
                return true;
        return false;
    }

    // Whether a column the programme counts is still left out.
    bool excluded(const Column& c) const {
        if (near(c.main))
            return true;
        return std::binary_search(listed.begin(), listed.end(), c, before);
    }

    enum class Counted { Done, TooLarge, Cancelled };
    // Adds to sums[s] the main columns of ball sum s that the programme counts.
    template <class L> void tally(const L& layer, std::vector<std::uint64_t>& sums) const {
        for (std::size_t i = 0; i < layer.metas.size(); ++i)
            if (rules.complete(layer.metas[i]))
                for (int r = layer.lo[i]; r <= layer.hi[i]; ++r)
                    sums[static_cast<std::size_t>(rules.sumOfRow(layer.metas[i], r))] +=
                        layer.at(i, r);
    }

    // The programme a layer after another, as a pick walks it back; it measures the peak. The
    // cells are 32 bits wide while the columns so far fit them, then 64.
    Counted countInLayers(std::vector<std::uint64_t>& sums, const std::atomic<bool>* cancel) {
        std::size_t most = 0;
        Layer<std::uint32_t> narrow, narrowNext;
        Layer<std::uint64_t> wide, wideNext;
        start(narrow);
        for (int ball = 1; ball <= rules.n; ++ball) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return Counted::Cancelled;
            bool fits = true;
            if (ball <= narrowUpTo) {
                fits = advance(narrow, ball, narrowNext, false);
                most = std::max(most, narrow.bytes() + narrowNext.bytes());
                std::swap(narrow, narrowNext);
            } else {
                if (ball == narrowUpTo + 1) {
                    fits = advance(narrow, ball, wideNext, false);
                    most = std::max(most, narrow.bytes() + wideNext.bytes());
                    narrow = {};
                    narrowNext = {};
                } else {
                    fits = advance(wide, ball, wideNext, false);
                    most = std::max(most, wide.bytes() + wideNext.bytes());
                }
                std::swap(wide, wideNext);
            }
            if (!fits) {
                peak = SIZE_MAX;
                return Counted::TooLarge;
            }
        }
        peak = most;
        if (narrowUpTo >= rules.n)
            tally(narrow, sums);
        else
            tally(wide, sums);
        return Counted::Done;
    }

    // What a layer after position p takes with these states and room, as Layer::bytes counts.
    std::size_t layerBytes(std::size_t states, std::size_t room, int p) const {
        return states * 72 +
               room * (p <= narrowUpTo ? sizeof(std::uint32_t) : sizeof(std::uint64_t));
    }
    std::size_t layerPeak() {
        if (!peak) {
            std::vector<std::uint64_t> sums(static_cast<std::size_t>(rules.width), 0);
            if (countProgramme(sums, nullptr) != Counted::Done)
                peak = SIZE_MAX;
        }
        return peak.value_or(SIZE_MAX);
    }
    // The count by the programme, which measures the peak of its layers: the states of a
    // count per last digit fall into classes the threads can share; on one thread, or where
    // the digits' counts take few values, they go by their numbers.
    Counted countProgramme(std::vector<std::uint64_t>& sums, const std::atomic<bool>* cancel) {
        const unsigned threads = countThreads();
        if (rules.digitVector && !rules.byDigit && !rules.pairsOn && threads > 1 &&
            digitCounts() > kFewDigitCounts)
            return narrowUpTo >= rules.n ? countByHalves<std::uint32_t>(sums, cancel, threads)
                                         : countByHalves<std::uint64_t>(sums, cancel, threads);
        if (const std::optional<DigitCounts> numbered = digitCountsFor())
            return countByDigitCounts(*numbered, sums, cancel);
        return countInLayers(sums, cancel);
    }

    // Whether leaving ball b at position p can change a state other than by ending it where it
    // can no longer hold enough balls (which the count by halves leaves to the next sorting).
    bool leavingChanges(int p) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        return rules.required.has(b) || rules.run != RunLimit::None ||
               (rules.lowOn && p == rules.lowEnd) || p == rules.lastUnwanted ||
               p == rules.lastWanted || rules.pairsOn;
    }

    struct Move {
        std::int32_t from;
        Meta meta;
    };
    // Ball p over one class in place: the states that take it add their rows to the states they
    // become, those of more balls first, so that every row is read before the ball adds to it;
    // then the states that change by leaving it move.
    template <class Cell>
    void stepInPlace(Pool<Cell>& c, int p, std::vector<Move>& picks, std::vector<Move>& moves,
                     std::vector<Move>& sorted, std::vector<std::size_t>& byTaken) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        const bool changes = leavingChanges(p);
        picks.clear();
        moves.clear();
        const std::size_t states = c.metas.size();
        for (std::size_t i = 0; i < states; ++i) {
            if (c.live[i] == 0)
                continue;
            const Meta& now = c.metas[i];
            const auto id = static_cast<std::int32_t>(i);
            Meta pick = now;
            if (rules.take(pick, b) && rules.settle(pick, p))
                picks.push_back({id, pick});
            if (!changes)
                continue;
            Meta skip = now;
            const bool leaves = rules.leave(skip, b) && rules.settle(skip, p);
            if (leaves && skip == now)
                continue;
            // Found no more by its meta, so that what comes to its meta now starts afresh; its
            // row is still read below.
            c.retire(id);
            if (leaves)
                moves.push_back({id, skip});
        }
        byTaken.assign(static_cast<std::size_t>(rules.k) + 2, 0);
        for (const Move& m : picks)
            ++byTaken[static_cast<std::size_t>(
                rules.k - c.metas[static_cast<std::size_t>(m.from)].v[kTaken])];
        for (std::size_t j = 1; j < byTaken.size(); ++j)
            byTaken[j] += byTaken[j - 1];
        sorted.resize(picks.size());
        for (std::size_t j = picks.size(); j-- > 0;) {
            const auto taken = c.metas[static_cast<std::size_t>(picks[j].from)].v[kTaken];
            sorted[--byTaken[static_cast<std::size_t>(rules.k - taken)]] = picks[j];
        }
        for (const Move& m : sorted)
            addInPlace(c, static_cast<std::size_t>(m.from), m.meta, p, true, b);
        for (const Move& m : moves)
            addInPlace(c, static_cast<std::size_t>(m.from), m.meta, p, false, b);
    }
    // Row i of c to the state m it becomes at position p, taking ball b or leaving it; a new
    // state gets room for the sums it reaches, not its whole window.
    template <class Cell>
    void addInPlace(Pool<Cell>& c, std::size_t i, const Meta& m, int p, bool picked, int b) const {
        const auto slot = [&](const Meta& s, int wlo, int whi, int first, int last) {
            return c.findOrMake(s, first, last, whi - wlo + 1);
        };
        if (picked && rules.tens(c.metas[i]) && !rules.tens(m))
            addTensRow(c, i, p, m, b + rules.digitSum(c.metas[i]), c, slot);
        else
            addRow(c, i, p, m, picked ? rules.rowShift(b) : 0, c, slot);
    }

    // What a thread keeps from one job to the next.
    struct Scratch {
        std::vector<Move> picks, moves, sorted;
        std::vector<std::size_t> byTaken;
    };
    // A state of a class: the class and its place there.
    struct Place {
        std::uint32_t pool, state;
    };
    // Threads kept for the length of a count, which share out jobs: run(count, job) calls
    // job(i, scratch) for every i below count on all of them and returns when all are done,
    // throwing what a job threw.
    class Crew {
    public:
        explicit Crew(unsigned threads) {
            try {
                for (unsigned t = 1; t < threads; ++t)
                    helpers_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                // Fewer threads than asked for: those made share the work.
            }
        }
        ~Crew() {
            {
                const std::lock_guard<std::mutex> hold(lock_);
                stop_ = true;
            }
            wake_.notify_all();
            helpers_.clear();
        }
        Crew(const Crew&) = delete;
        Crew& operator=(const Crew&) = delete;

        void run(std::size_t count, const std::function<void(std::size_t, Scratch&)>& job) {
            {
                const std::lock_guard<std::mutex> hold(lock_);
                job_ = &job;
                count_ = count;
                next_ = 0;
                busy_ = helpers_.size();
                ++round_;
            }
            wake_.notify_all();
            work(job, count);
            std::unique_lock<std::mutex> hold(lock_);
            done_.wait(hold, [this] { return busy_ == 0; });
            job_ = nullptr;
            if (failure_) {
                std::exception_ptr f = std::exchange(failure_, nullptr);
                std::rethrow_exception(f);
            }
        }

    private:
        std::vector<std::jthread> helpers_;
        std::mutex lock_;
        std::condition_variable wake_, done_;
        const std::function<void(std::size_t, Scratch&)>* job_ = nullptr;
        std::size_t count_ = 0;
        std::atomic<std::size_t> next_{0};
        std::size_t busy_ = 0;
        std::uint64_t round_ = 0;
        bool stop_ = false;
        std::exception_ptr failure_;
        Scratch mine_;

        void work(const std::function<void(std::size_t, Scratch&)>& job, std::size_t count,
                  Scratch* scratch = nullptr) {
            Scratch& w = scratch != nullptr ? *scratch : mine_;
            try {
                for (std::size_t i = next_++; i < count; i = next_++)
                    job(i, w);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(lock_);
                failure_ = std::current_exception();
                next_ = count;
            }
        }
        void serve() {
            Scratch scratch;
            std::uint64_t seen = 0;
            while (true) {
                const std::function<void(std::size_t, Scratch&)>* job = nullptr;
                std::size_t count = 0;
                {
                    std::unique_lock<std::mutex> hold(lock_);
                    wake_.wait(hold, [&] { return stop_ || round_ != seen; });
                    if (stop_)
                        return;
                    seen = round_;
                    job = job_;
                    count = count_;
                }
                work(*job, count, &scratch);
                {
                    const std::lock_guard<std::mutex> hold(lock_);
                    --busy_;
                }
                done_.notify_one();
            }
        }
    };

    // The count where the balls come in ascending order and the count per last digit is kept:
    // while the balls of one half of a decade come (the digits 0-4 or 5-9), the counts of the
    // other half's digits stay as they are, so the states fall into classes by those counts
    // that never meet. Each class goes through the half decade apart, in place and small
    // enough to stay in the cache, and its states are then sorted into the next half's
    // classes, which starts a decade's count afresh and drops the states that can no longer
    // end in a column. Only the states holding all their balls, whose digits are no longer
    // kept, meet across classes; they are added together there.
    template <class Cell>
    Counted countByHalves(std::vector<std::uint64_t>& sums, const std::atomic<bool>* cancel,
                          unsigned threads) {
        const int n = rules.n;
        const int radix = rules.digitMax + 1;
        // The classes of this half and of the next, kept with their memory from half to half.
        std::vector<Pool<Cell>> classes(1), next;
        std::size_t live = 1;
        classes[0].clear();
        classes[0].make(Meta{}, 0, 0, 1);
        classes[0].reach(0, 0, 0)[0] = 1;
        std::vector<std::int32_t> idOf;
        std::unordered_map<std::uint64_t, std::int32_t> idBig;
        std::vector<std::vector<Place>> members; // the states of each class of the next half
        // The states after each ball and the sums their windows hold, for the peak of the layers.
        std::vector<std::atomic<std::size_t>> layerStates(static_cast<std::size_t>(n) + 1);
        std::vector<std::atomic<std::size_t>> layerRoom(static_cast<std::size_t>(n) + 1);
        Crew crew(threads);
        const auto halfOf = [&](int p) {
            return rules.order[static_cast<std::size_t>(p)] % 10 / 5;
        };
        for (int p = 1; p <= n;) {
            int q = p + 1;
            while (q <= n && halfOf(q) == halfOf(p) &&
                   rules.order[static_cast<std::size_t>(q)] % 10 != 0)
                ++q;
            // The classes never meet within the half, so the threads share them out.
            crew.run(live, [&](std::size_t k, Scratch& w) {
                if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                    return;
                for (int r = p; r < q; ++r) {
                    stepInPlace(classes[k], r, w.picks, w.moves, w.sorted, w.byTaken);
                    const auto at = static_cast<std::size_t>(r);
                    layerStates[at].fetch_add(classes[k].liveStates, std::memory_order_relaxed);
                    layerRoom[at].fetch_add(classes[k].liveWindows, std::memory_order_relaxed);
                }
            });
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return Counted::Cancelled;
            std::size_t bytes = 0;
            for (const Pool<Cell>& c : classes)
                bytes += c.bytes();
            for (const Pool<Cell>& c : next)
                bytes += c.bytes();
            if (bytes > kCountBytes)
                return Counted::TooLarge;
            if (q > n)
                break;
            // The digits the next half leaves alone name the classes.
            const int half = halfOf(q);
            const bool groupStart =
                rules.groupOn && rules.groupFrom[static_cast<std::size_t>(q)] != 0;
            std::uint64_t kinds = 1;
            for (int d = 0; d < 10 && kinds <= (1u << 20); ++d)
                if (d / 5 != half)
                    kinds *= static_cast<std::uint64_t>(radix);
            const bool small = kinds <= (1u << 20);
            if (small)
                idOf.assign(static_cast<std::size_t>(kinds), -1);
            idBig.clear();
            std::size_t made = 0;
            for (std::vector<Place>& m : members)
                m.clear();
            for (std::size_t k = 0; k < live; ++k) {
                const Pool<Cell>& c = classes[k];
                for (std::size_t i = 0; i < c.metas.size(); ++i) {
                    if (c.live[i] == 0)
                        continue;
                    std::uint64_t key = 0;
                    for (int d = 0; d < 10; ++d)
                        if (d / 5 != half)
                            key = key * static_cast<std::uint64_t>(radix) +
                                  c.metas[i].v[kDigits + static_cast<std::size_t>(d)];
                    std::int32_t& id = small ? idOf[static_cast<std::size_t>(key)]
                                             : idBig.try_emplace(key, -1).first->second;
                    if (id < 0) {
                        id = static_cast<std::int32_t>(made++);
                        if (members.size() < made)
                            members.emplace_back();
                    }
                    members[static_cast<std::size_t>(id)].push_back(
                        {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)});
                }
            }
            while (next.size() < made)
                next.emplace_back();
            const int last = q - 1;
            crew.run(made, [&](std::size_t id, Scratch&) {
                Pool<Cell>& to = next[id];
                to.clear();
                for (const Place& at : members[id]) {
                    const Pool<Cell>& c = classes[at.pool];
                    const std::size_t i = at.state;
                    Meta m = c.metas[i];
                    if (!Rules::full(m) && m.v[kTaken] + (n - last) < rules.k)
                        continue;
                    if (groupStart)
                        m.v[kGroup] = 0;
                    addRow(c, i, last, m, 0, to,
                           [&](const Meta& s, int wlo, int whi, int first, int end) {
                               return to.findOrMake(s, first, end, whi - wlo + 1);
                           });
                }
            });
            live = made;
            std::swap(classes, next);
            p = q;
        }
        for (std::size_t k = 0; k < live; ++k) {
            const Pool<Cell>& c = classes[k];
            for (std::size_t i = 0; i < c.metas.size(); ++i)
                if (c.live[i] != 0 && rules.complete(c.metas[i]))
                    for (int r = c.lo[i]; r <= c.hi[i]; ++r)
                        sums[static_cast<std::size_t>(rules.sumOfRow(c.metas[i], r))] += c.at(i, r);
        }
        // What the layers of the programme would take, which a pick needs to know: the
        // classes after a ball are that layer's states.
        std::size_t most = 0;
        const auto bytesAfter = [&](int p) {
            const auto at = static_cast<std::size_t>(p);
            return layerBytes(layerStates[at].load(), layerRoom[at].load(), p);
        };
        for (int p = 2; p <= n; ++p)
            most = std::max(most, bytesAfter(p - 1) + bytesAfter(p));
        peak = most;
        return Counted::Done;
    }

    // The fields a state keeps besides its digit counts, as one number: the decade's count,
    // the run and the flags the filters use, each of them only when its filter is on, and above
    // them the balls it waits for to complete a wanted pair, by their id, which grows as new
    // ones come.
    struct AuxMoves {
        static constexpr std::int32_t kUnknown = -3;
        int runs = 1;
        std::vector<std::uint8_t> flags; // the flags in use, by their bits in aux
        int kinds = 1;                   // of the fields below the wanted pairs
        int k = 0;
        // What each aux becomes by leaving and by taking the ball in hand, at
        // [taken * k + odd][aux], with the round it was worked out in.
        struct Move {
            std::int32_t to = kUnknown;
            std::uint32_t round = 0;
        };
        std::vector<std::vector<Move>> leaving, taking;
        std::uint32_t round = 0;

        explicit AuxMoves(const Rules& r) : k(r.k) {
            runs = r.run != RunLimit::None ? r.runMax + 1 : 1;
            if (r.run == RunLimit::Pairs)
                flags.push_back(kPrev);
            if (!r.unwanted.empty())
                flags.push_back(kUnwanted);
            if (!r.wanted.empty())
                flags.push_back(kWanted);
            kinds = (r.groupOn ? r.groupMax + 1 : 1) * runs << flags.size();
            leaving.assign(static_cast<std::size_t>(k * k),
                           std::vector<Move>(static_cast<std::size_t>(kinds)));
            taking = leaving;
        }
        // The moves of the next ball, none worked out yet.
        void forget() {
            if (++round == 0) {
                for (auto* memo : {&leaving, &taking})
                    for (auto& moves : *memo)
                        moves.assign(moves.size(), Move{});
                round = 1;
            }
        }
        std::int32_t of(const Meta& m) const {
            std::int32_t aux = m.v[kGroup] * runs + m.v[kRun];
            for (std::uint8_t f : flags)
                aux = 2 * aux + ((m.v[kFlags] & f) != 0);
            return aux + kinds * static_cast<std::int32_t>(m.pairs);
        }
        void set(Meta& m, std::int32_t aux) const {
            m.pairs = static_cast<std::uint32_t>(aux / kinds);
            aux %= kinds;
            for (std::size_t i = flags.size(); i-- > 0; aux /= 2)
                if (aux % 2 != 0)
                    m.v[kFlags] |= flags[i];
            m.v[kRun] = static_cast<std::uint8_t>(aux % runs);
            m.v[kGroup] = static_cast<std::uint8_t>(aux / runs);
        }
    };
    // What aux of taken balls, odd of them, becomes leaving or taking the ball at position p:
    // an aux, kNone or (taking) kColumn.
    std::int32_t moveAux(AuxMoves& moves, bool take, int taken, int odd, std::int32_t aux,
                         int p) const {
        auto& memo =
            (take ? moves.taking : moves.leaving)[static_cast<std::size_t>(taken * moves.k + odd)];
        const auto at = static_cast<std::size_t>(aux);
        if (at >= memo.size()) [[unlikely]]
            memo.resize(std::max(2 * memo.size(), at + 1));
        AuxMoves::Move& m = memo[at];
        if (m.round != moves.round) [[unlikely]]
            m = {workOutAux(moves, take, taken, odd, aux, p), moves.round};
        return m.to;
    }
    std::int32_t workOutAux(const AuxMoves& moves, bool take, int taken, int odd, std::int32_t aux,
                            int p) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        Meta m;
        m.v[kTaken] = static_cast<std::uint8_t>(taken);
        m.v[kOdd] = static_cast<std::uint8_t>(odd);
        moves.set(m, aux);
        if (rules.groupOn && rules.groupFrom[static_cast<std::size_t>(p)] != 0)
            m.v[kGroup] = 0;
        // The digits stay 0: the digit limit is the counts' own.
        if (!(take ? rules.take(m, b) : rules.leave(m, b)) || !rules.settle(m, p))
            return DigitCounts::kNone;
        return Rules::full(m) ? DigitCounts::kColumn : moves.of(m);
    }

    // The digit counts a count by them would number, when it can: a count per last digit with
    // the balls ascending, of not too many counts and other fields.
    std::optional<DigitCounts> digitCountsFor() const {
        if (!rules.digitVector || rules.byDigit || rules.k > 64)
            return std::nullopt;
        std::array<int, 10> cap{};
        for (int b = 1; b <= rules.n; ++b)
            if (rules.allowed.has(b))
                ++cap[static_cast<std::size_t>(b % 10)];
        for (int& c : cap)
            c = std::min({c, rules.digitMax, 63});
        const AuxMoves moves(rules);
        const auto k = static_cast<std::uint64_t>(rules.k);
        if (DigitCounts::kinds(cap, rules.k - 1) > kMaxDigitCounts ||
            k * k * static_cast<std::uint64_t>(moves.kinds) > kMaxAuxMoves)
            return std::nullopt;
        return DigitCounts(cap, rules.k);
    }

    // What a count by digit counts keeps from ball to ball.
    struct DigitScratch {
        struct Add {
            std::int32_t aux;
            std::int32_t lo, hi;
            std::uint32_t src; // the cell that adds to lo
        };
        std::vector<Add> adds;
        std::vector<std::int32_t> rowOf, touched;
        std::vector<std::pair<int, int>> span;
        std::vector<std::uint32_t> tried; // [id]: the round it was last built in
        std::uint32_t round = 0;
    };
    // The ball at position p from one layer to the next; the states that take their last
    // ball add to columns; states and room are what a layer in layers would hold. False when
    // the layer passes the memory a count may take.
    template <class From, class To>
    bool stepByDigits(const DigitCounts& dc, const CountLayer<From>& from, int p,
                      CountLayer<To>& to, AuxMoves& moves, DigitScratch& w,
                      std::vector<std::uint64_t>& columns, bool& anyColumn, std::size_t& states,
                      std::size_t& room) const {
        const int b = rules.order[static_cast<std::size_t>(p)];
        const int digit = b % 10;
        const int shift = rules.rowShift(b);
        to.clear();
        moves.forget();
        states = 0;
        room = 0;
        // The columns that held every ball so far end at a ball they must take.
        if (rules.required.has(b)) {
            std::fill(columns.begin(), columns.end(), 0);
            anyColumn = false;
        }
        auto& adds = w.adds;
        auto& rowOf = w.rowOf;
        auto& touched = w.touched;
        auto& span = w.span;
        rowOf.assign(std::max(rowOf.size(), static_cast<std::size_t>(moves.kinds)), -1);
        span.resize(rowOf.size());
        // Room for an aux of a wanted pair's id not met before.
        const auto fit = [&](std::int32_t aux) {
            if (static_cast<std::size_t>(aux) >= rowOf.size()) {
                rowOf.resize(2 * static_cast<std::size_t>(aux) + 1, -1);
                span.resize(rowOf.size());
            }
        };
        const auto build = [&](std::int32_t id) {
            const auto at = static_cast<std::size_t>(id);
            // Plain names, as a lambda below takes them.
            const std::pair<int, int> window = rules.tensWindow(dc.taken[at], p, dc.digits[at]);
            const int tlo = window.first;
            const int thi = window.second;
            if (tlo > thi)
                return;
            adds.clear();
            const auto gather = [&](std::int32_t source, bool take, int moved) {
                const std::int32_t i = from.place[static_cast<std::size_t>(source)];
                if (i < 0)
                    return;
                const auto s = static_cast<std::size_t>(source);
                for (std::uint32_t r = from.rowsFrom[static_cast<std::size_t>(i)];
                     r < from.rowsFrom[static_cast<std::size_t>(i) + 1]; ++r) {
                    const auto& row = from.rows[r];
                    const std::int32_t aux =
                        moveAux(moves, take, dc.taken[s], dc.odd[s], row.aux, p);
                    const int lo = std::max(row.lo + moved, tlo);
                    const int hi = std::min(row.hi + moved, thi);
                    if (aux < 0 || lo > hi)
                        continue;
                    fit(aux);
                    adds.push_back(
                        {aux, lo, hi, row.at + static_cast<std::uint32_t>(lo - moved - row.lo)});
                }
            };
            gather(id, false, 0);
            const std::int32_t fewer = dc.fewer[10 * at + static_cast<std::size_t>(digit)];
            if (fewer >= 0)
                gather(fewer, true, shift);
            if (adds.empty())
                return;
            // The rows of this number, each as wide as the sums that reach it.
            touched.clear();
            for (const DigitScratch::Add& a : adds) {
                auto& [lo, hi] = span[static_cast<std::size_t>(a.aux)];
                if (rowOf[static_cast<std::size_t>(a.aux)] < 0) {
                    rowOf[static_cast<std::size_t>(a.aux)] = 0;
                    touched.push_back(a.aux);
                    lo = a.lo;
                    hi = a.hi;
                } else {
                    lo = std::min(lo, a.lo);
                    hi = std::max(hi, a.hi);
                }
            }
            to.place[at] = static_cast<std::int32_t>(to.ids.size());
            to.ids.push_back(id);
            for (const std::int32_t aux : touched) {
                const auto [lo, hi] = span[static_cast<std::size_t>(aux)];
                rowOf[static_cast<std::size_t>(aux)] = static_cast<std::int32_t>(to.rows.size());
                to.rows.push_back({aux, lo, hi, static_cast<std::uint32_t>(to.cells.size())});
                to.cells.grow(static_cast<std::size_t>(hi - lo + 1));
            }
            to.rowsFrom.push_back(static_cast<std::uint32_t>(to.rows.size()));
            states += touched.size();
            room += touched.size() * static_cast<std::size_t>(thi - tlo + 1);
            for (const DigitScratch::Add& a : adds) {
                const auto& row =
                    to.rows[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(a.aux)])];
                To* dst = to.cells.data() + row.at + (a.lo - row.lo);
                const From* src = from.cells.data() + a.src;
                for (int s = 0; s <= a.hi - a.lo; ++s)
                    dst[s] += src[s];
            }
            for (const std::int32_t aux : touched)
                rowOf[static_cast<std::size_t>(aux)] = -1;
        };
        auto& tried = w.tried;
        if (tried.size() != dc.size() || ++w.round == 0) {
            tried.assign(dc.size(), 0);
            w.round = 1;
        }
        const std::uint32_t round = w.round;
        const auto once = [&](std::int32_t id) {
            if (tried[static_cast<std::size_t>(id)] != round) {
                tried[static_cast<std::size_t>(id)] = round;
                build(id);
            }
        };
        for (std::size_t i = 0; i < from.ids.size(); ++i) {
            const std::int32_t id = from.ids[i];
            const auto at = static_cast<std::size_t>(id);
            once(id);
            const std::int32_t more = dc.more[10 * at + static_cast<std::size_t>(digit)];
            if (more >= 0) {
                once(more);
            } else if (more == DigitCounts::kColumn) {
                // By the tens, a row for each sum of the ball and the digits.
                std::uint64_t* into = columns.data() + static_cast<std::size_t>(b + dc.digits[at]) *
                                                           static_cast<std::size_t>(rules.rowWidth);
                for (std::uint32_t r = from.rowsFrom[i]; r < from.rowsFrom[i + 1]; ++r) {
                    const auto& row = from.rows[r];
                    if (moveAux(moves, true, dc.taken[at], dc.odd[at], row.aux, p) !=
                        DigitCounts::kColumn)
                        continue;
                    const From* src = from.cells.data() + row.at;
                    for (int t = 0; t <= row.hi - row.lo; ++t)
                        into[row.lo + t] += src[t];
                    anyColumn = true;
                }
            }
        }
        if (anyColumn) {
            ++states;
            room += static_cast<std::size_t>(std::max(0, std::min(rules.width - 1, rules.sum.max) -
                                                             std::max(0, rules.sum.min) + 1));
        }
        return to.bytes() <= kCountBytes;
    }

    // The count where the balls come in ascending order and a state keeps its count per last
    // digit, by those counts: a state is the number of its digits' counts and the few fields
    // the filters keep besides (the decade's count, the run, the flags). Each ball builds the
    // rows of a number from the only two it can come from: the same number leaving the ball
    // and the number with one ball fewer of its digit taking it. Nothing is hashed; what the
    // other fields become is worked out once a ball for each taken and odd count. The states
    // that take their last ball go to the columns at once. It measures the layers a pick
    // walks, as a count in layers would make them.
    Counted countByDigitCounts(const DigitCounts& dc, std::vector<std::uint64_t>& sums,
                               const std::atomic<bool>* cancel) {
        const int n = rules.n;
        AuxMoves moves(rules);
        DigitScratch scratch;
        CountLayer<std::uint32_t> narrow(dc.size()), narrowNext(dc.size());
        CountLayer<std::uint64_t> wide(dc.size()), wideNext(dc.size());
        narrow.ids.push_back(0);
        narrow.place[0] = 0;
        narrow.rows.push_back({0, 0, 0, 0});
        narrow.rowsFrom.push_back(1);
        narrow.cells.grow(1);
        narrow.cells.data()[0] = 1;
        // The columns by the sum of their last ball and the digits before it, then the tens.
        std::vector<std::uint64_t> columns(
            static_cast<std::size_t>((rules.n + 9 * rules.k + 1) * rules.rowWidth), 0);
        bool anyColumn = false;
        // What each layer of a count in layers would take, for the peak a pick needs.
        std::size_t before = layerBytes(1, 1, 0);
        std::size_t most = 0;
        bool fits = true;
        for (int p = 1; p <= n; ++p) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return Counted::Cancelled;
            std::size_t states = 0;
            std::size_t room = 0;
            bool ok = true;
            if (p <= narrowUpTo) {
                ok = stepByDigits(dc, narrow, p, narrowNext, moves, scratch, columns, anyColumn,
                                  states, room);
                std::swap(narrow, narrowNext);
            } else if (p == narrowUpTo + 1) {
                ok = stepByDigits(dc, narrow, p, wideNext, moves, scratch, columns, anyColumn,
                                  states, room);
                std::swap(wide, wideNext);
                narrow = CountLayer<std::uint32_t>();
                narrowNext = CountLayer<std::uint32_t>();
            } else {
                ok = stepByDigits(dc, wide, p, wideNext, moves, scratch, columns, anyColumn, states,
                                  room);
                std::swap(wide, wideNext);
            }
            if (!ok)
                return Counted::TooLarge;
            const std::size_t bytes = layerBytes(states, room, p);
            fits = fits && bytes <= kLayerBytes;
            most = std::max(most, before + bytes);
            before = bytes;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto rw = static_cast<std::size_t>(rules.rowWidth);
            const int s = static_cast<int>(10 * (i % rw) + i / rw);
            if (columns[i] != 0 && rules.sum.holds(s))
                sums[static_cast<std::size_t>(s)] += columns[i];
        }
        peak = fits ? most : SIZE_MAX;
        return Counted::Done;
    }

    // The count where the filters tell only some digits apart: the last digits limited with
    // the decades, and besides them at most the bag, banko, sums, odd and low, which leave
    // every digit of a class (the same balls allowed, required and low in every decade, and
    // the same parity where odd counts) as good as another. A state then keeps, for each class,
    // how many of its digits have each count, and the count of the decade in hand; a decade
    // goes class by class, a state bumping any of its digits at each count by one ball. The
    // columns of a state of k balls share their digits' counts between the ways to give the
    // counts to the class's digits alike, so the digits' sums come from those ways at the end.
    struct ClassCount {
        int a = 0, b = 0;                     // the decade's and the digit's limits
        std::vector<std::vector<int>> digits; // of each class
        std::vector<std::vector<int>> cells;  // [class][decade]: 0 none, 1 free, 2 required
        std::vector<char> low;                // [class]: its ball of the low end's decade is low
        std::vector<char> odd;                // [class]: its digits are odd
        int nibbles = 0;
    };
    std::optional<ClassCount> classesFor() const {
        const Rules& r = rules;
        if (!r.digitVector || r.run != RunLimit::None || r.pairsOn || !r.unwanted.empty() ||
            !r.wanted.empty() || !r.decadeOn)
            return std::nullopt;
        ClassCount c;
        c.a = std::min(r.decadeMax, 10);
        c.b = r.digitMax;
        const int decades = r.n / 10 + 1;
        std::map<std::vector<int>, std::size_t> seen;
        for (int u = 0; u < 10; ++u) {
            std::vector<int> key;
            for (int d = 0; d < decades; ++d) {
                const int ball = 10 * d + u;
                key.push_back(ball < 1 || ball > r.n || !r.allowed.has(ball) ? 0
                              : r.required.has(ball)                         ? 2
                                                                             : 1);
            }
            const int lowBall = r.lowEnd / 10 * 10 + u;
            const bool isLow = lowBall <= r.lowEnd;
            key.push_back(r.lowOn && isLow);
            key.push_back(r.oddOn && (u & 1) != 0);
            const auto [it, fresh] = seen.try_emplace(key, c.digits.size());
            if (fresh) {
                c.digits.emplace_back();
                c.cells.emplace_back(key.begin(), key.begin() + decades);
                c.low.push_back(isLow);
                c.odd.push_back((u & 1) != 0);
            }
            c.digits[it->second].push_back(u);
        }
        // The states a decade can hold: each class's counts, times the decade's count.
        std::uint64_t states = static_cast<std::uint64_t>(c.a) + 1;
        for (const auto& ds : c.digits) {
            const int m = static_cast<int>(ds.size());
            states *= choose(m + c.b, c.b);
            c.nibbles += c.b;
            if (states > kMaxClassStates)
                return std::nullopt;
        }
        if (c.nibbles > 31 || c.b > 15)
            return std::nullopt;
        return c;
    }

    Counted countByClasses(const ClassCount& cc, std::vector<std::uint64_t>& sums,
                           const std::atomic<bool>* cancel) const {
        using Key = std::pair<std::uint64_t, std::uint64_t>;
        struct KeyHash {
            std::size_t operator()(const Key& x) const {
                return MaskHash{}(Mask{x.first, x.second});
            }
        };
        const int k = rules.k;
        const int b = cc.b;
        const std::size_t classes = cc.digits.size();
        const auto width = static_cast<std::size_t>(rules.rowWidth);
        // Nibble 0 holds the decade's count; class c's counts of digits at 1..b balls follow.
        const auto nib = [](const Key& key, int i) {
            const std::uint64_t w = i < 16 ? key.first : key.second;
            return static_cast<int>(w >> (4 * (i % 16)) & 15);
        };
        const auto setNib = [](Key& key, int i, int v) {
            std::uint64_t& w = i < 16 ? key.first : key.second;
            w = (w & ~(std::uint64_t{15} << (4 * (i % 16)))) |
                (static_cast<std::uint64_t>(v) << (4 * (i % 16)));
        };
        const auto at = [&](std::size_t c, int level) {
            return 1 + static_cast<int>(c) * b + level - 1;
        };
        const auto taken = [&](const Key& key) {
            int j = 0;
            for (std::size_t c = 0; c < classes; ++c)
                for (int l = 1; l <= b; ++l)
                    j += l * nib(key, at(c, l));
            return j;
        };
        struct Table {
            std::unordered_map<Key, std::uint32_t, KeyHash> index;
            std::vector<Key> keys;
            std::vector<std::uint64_t> cells;
            std::vector<int> lo, hi;
            void clear() {
                index.clear();
                keys.clear();
                cells.clear();
                lo.clear();
                hi.clear();
            }
        };
        const auto slot = [&](Table& t, const Key& key) {
            const auto [it, fresh] =
                t.index.try_emplace(key, static_cast<std::uint32_t>(t.keys.size()));
            if (fresh) {
                t.keys.push_back(key);
                t.cells.resize(t.cells.size() + width, 0);
                t.lo.push_back(INT_MAX);
                t.hi.push_back(-1);
            }
            return static_cast<std::size_t>(it->second);
        };
        const auto add = [&](Table& t, const Key& key, const Table& from, std::size_t i,
                             std::uint64_t times, int shift) {
            const int lo = from.lo[i] + shift;
            const int hi = std::min(from.hi[i] + shift, rules.rowWidth - 1);
            if (lo > hi)
                return;
            const std::size_t s = slot(t, key);
            t.lo[s] = std::min(t.lo[s], lo);
            t.hi[s] = std::max(t.hi[s], hi);
            std::uint64_t* dst = t.cells.data() + s * width;
            const std::uint64_t* src = from.cells.data() + i * width;
            for (int x = lo; x <= hi; ++x)
                dst[x] += times * src[x - shift];
        };
        Table now, next;
        slot(now, Key{0, 0});
        now.cells[0] = 1;
        now.lo[0] = now.hi[0] = 0;
        // The balls a column may still take after each decade.
        const int decades = rules.n / 10 + 1;
        std::vector<int> freeAfter(static_cast<std::size_t>(decades) + 1, 0);
        for (int d = decades - 1; d >= 0; --d) {
            freeAfter[static_cast<std::size_t>(d)] = freeAfter[static_cast<std::size_t>(d) + 1];
            for (std::size_t c = 0; c < classes; ++c)
                if (cc.cells[c][static_cast<std::size_t>(d)] != 0)
                    freeAfter[static_cast<std::size_t>(d)] += static_cast<int>(cc.digits[c].size());
        }
        const int lowDecade = rules.lowEnd / 10;
        std::vector<int> bumps(static_cast<std::size_t>(b));
        for (int d = 0; d < decades; ++d) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return Counted::Cancelled;
            // The classes with a ball in this decade, the low ones first where low ends in it.
            std::vector<std::size_t> order;
            for (int pass = 0; pass < 2; ++pass)
                for (std::size_t c = 0; c < classes; ++c)
                    if (cc.cells[c][static_cast<std::size_t>(d)] != 0 &&
                        (cc.low[c] != 0) == (pass == 0))
                        order.push_back(c);
            std::size_t lowClasses = 0;
            for (std::size_t c : order)
                lowClasses += cc.low[c] != 0;
            if (d != lowDecade)
                lowClasses = SIZE_MAX;
            for (std::size_t q = 0; q <= order.size(); ++q) {
                if (rules.lowOn && q == lowClasses) {
                    // Every low ball has come: the low balls are all taken so far.
                    next.clear();
                    for (std::size_t i = 0; i < now.keys.size(); ++i)
                        if (rules.low.holds(taken(now.keys[i])))
                            add(next, now.keys[i], now, i, 1, 0);
                    std::swap(now, next);
                }
                if (q == order.size())
                    break;
                const std::size_t c = order[q];
                const bool required = cc.cells[c][static_cast<std::size_t>(d)] == 2;
                const int m = static_cast<int>(cc.digits[c].size());
                next.clear();
                for (std::size_t i = 0; i < now.keys.size(); ++i) {
                    const Key& key = now.keys[i];
                    const int g = nib(key, 0);
                    const int j = taken(key);
                    std::array<int, 16> level{}; // digits at each count
                    int rest = m;
                    for (int l = 1; l <= b; ++l) {
                        level[static_cast<std::size_t>(l)] = nib(key, at(c, l));
                        rest -= level[static_cast<std::size_t>(l)];
                    }
                    level[0] = rest;
                    const int room = std::min(cc.a - g, k - j);
                    // Every choice of how many digits at each count below b take a ball.
                    const auto bump = [&](auto&& self, int l, int used,
                                          std::uint64_t ways) -> void {
                        if (l == b) {
                            if (required && (used != m - level[static_cast<std::size_t>(b)] ||
                                             level[static_cast<std::size_t>(b)] != 0))
                                return;
                            Key to = key;
                            setNib(to, 0, g + used);
                            for (int v = 1; v <= b; ++v) {
                                const int was = level[static_cast<std::size_t>(v)];
                                const int out = v < b ? bumps[static_cast<std::size_t>(v)] : 0;
                                setNib(to, at(c, v),
                                       was - out + bumps[static_cast<std::size_t>(v - 1)]);
                            }
                            add(next, to, now, i, ways, d * used);
                            return;
                        }
                        const int have = level[static_cast<std::size_t>(l)];
                        for (int x = 0; x <= std::min(have, room - used); ++x) {
                            bumps[static_cast<std::size_t>(l)] = x;
                            self(self, l + 1, used + x, ways * choose(have, x));
                        }
                    };
                    bump(bump, 0, 0, 1);
                }
                std::swap(now, next);
            }
            // The decade's count starts afresh; the states that cannot fill a column go.
            next.clear();
            for (std::size_t i = 0; i < now.keys.size(); ++i) {
                Key key = now.keys[i];
                if (taken(key) + freeAfter[static_cast<std::size_t>(d) + 1] < k)
                    continue;
                setNib(key, 0, 0);
                add(next, key, now, i, 1, 0);
            }
            std::swap(now, next);
        }
        // The columns: each state's counts go to its class's digits in every way alike.
        for (std::size_t i = 0; i < now.keys.size(); ++i) {
            const Key& key = now.keys[i];
            if (taken(key) != k)
                continue;
            int odd = 0;
            std::uint64_t ways = 1;
            std::vector<std::uint64_t> digitSums{1};
            for (std::size_t c = 0; c < classes; ++c) {
                const auto& ds = cc.digits[c];
                std::vector<int> left(static_cast<std::size_t>(b) + 1, 0);
                int rest = static_cast<int>(ds.size());
                for (int l = 1; l <= b; ++l) {
                    left[static_cast<std::size_t>(l)] = nib(key, at(c, l));
                    rest -= left[static_cast<std::size_t>(l)];
                    if (cc.odd[c] != 0)
                        odd += l * left[static_cast<std::size_t>(l)];
                }
                left[0] = rest;
                // The ways to give the counts to the class's digits, by the digits' sum.
                std::vector<std::uint64_t> spread;
                const auto give = [&](auto&& self, std::size_t u, int sum) -> void {
                    if (u == ds.size()) {
                        if (spread.size() <= static_cast<std::size_t>(sum))
                            spread.resize(static_cast<std::size_t>(sum) + 1, 0);
                        ++spread[static_cast<std::size_t>(sum)];
                        return;
                    }
                    for (int l = 0; l <= b; ++l)
                        if (left[static_cast<std::size_t>(l)] > 0) {
                            --left[static_cast<std::size_t>(l)];
                            self(self, u + 1, sum + l * ds[u]);
                            ++left[static_cast<std::size_t>(l)];
                        }
                };
                give(give, 0, 0);
                std::uint64_t alike = 0;
                for (std::uint64_t v : spread)
                    alike += v;
                ways *= alike;
                std::vector<std::uint64_t> both(digitSums.size() + spread.size() - 1, 0);
                for (std::size_t x = 0; x < digitSums.size(); ++x)
                    for (std::size_t y = 0; y < spread.size(); ++y)
                        both[x + y] += digitSums[x] * spread[y];
                digitSums = std::move(both);
            }
            if (rules.oddOn && !rules.odd.holds(odd))
                continue;
            const std::uint64_t* row = now.cells.data() + i * width;
            for (int t = now.lo[i]; t <= now.hi[i]; ++t) {
                if (row[t] == 0)
                    continue;
                const std::uint64_t each = row[t] / ways;
                for (std::size_t u = 0; u < digitSums.size(); ++u) {
                    const int s = 10 * t + static_cast<int>(u);
                    if (digitSums[u] != 0 && rules.sum.holds(s))
                        sums[static_cast<std::size_t>(s)] += each * digitSums[u];
                }
            }
        }
        return Counted::Done;
    }

    // How many counts per last digit a column's balls can make: the ten digits' counts, each
    // up to the digit limit, adding up to at most the balls of a column.
    std::uint64_t digitCounts() const {
        std::array<int, 10> cap{};
        cap.fill(rules.digitMax);
        return DigitCounts::kinds(cap, rules.k);
    }

    SpaceCount run(const std::atomic<bool>* cancel) {
        SpaceCount out;
        out.sums.assign(static_cast<std::size_t>(rules.width), 0);
        if (rules.impossible || second.ways == 0)
            return out;
        // Where the filters tell few digits apart, the count goes by classes of digits;
        // otherwise by the programme, which a pick walks back.
        Counted counted = Counted::Done;
        if (const std::optional<ClassCount> alike = classesFor())
            counted = countByClasses(*alike, out.sums, cancel);
        else
            counted = countProgramme(out.sums, cancel);
        switch (counted) {
        case Counted::Done:
            break;
        case Counted::Cancelled:
            return {};
        case Counted::TooLarge: {
            SpaceCount bad;
            bad.error = kTooManyStates;
            return bad;
        }
        }
        mainTotal = 0;
        for (std::uint64_t v : out.sums)
            mainTotal += v;

        if (filters.sharedWithDraw > 0 && !filters.draws.empty()) {
            std::string problem = takeOffNear(out.sums, cancel);
            if (!problem.empty()) {
                SpaceCount bad;
                bad.error = std::move(problem);
                return bad;
            }
            if (cancel != nullptr && cancel->load())
                return {};
        }
        for (std::uint64_t& v : out.sums)
            v *= second.ways;
        // The list's columns that are still counted, each once.
        std::vector<Column> listed = filters.listed;
        std::sort(listed.begin(), listed.end(), [](const Column& x, const Column& y) {
            return std::tie(x.main.hi, x.main.lo, x.second) <
                   std::tie(y.main.hi, y.main.lo, y.second);
        });
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
        for (const Column& c : listed)
            if (rules.holds(c.main) && second.holds(game, c.second) && !near(c.main))
                --out.sums[static_cast<std::size_t>(sumOfBalls(c.main))];
        for (std::uint64_t v : out.sums)
            out.count += v;
        return out;
    }

    // Takes the columns counted that share enough balls with a past draw off the sums, each
    // once, by listing only those columns: a column is taken off at the first draw it is near.
    // Two draws can both be near one column only when they share 2t - k balls, so each column
    // is looked up only in the few earlier draws that come that close to its own.
    std::string takeOffNear(std::vector<std::uint64_t>& sums, const std::atomic<bool>* cancel) {
        const int n = rules.n;
        const int k = rules.k;
        const int t = filters.sharedWithDraw;
        std::vector<Mask> draws;
        std::uint64_t candidates = 0;
        for (const Mask& d : filters.draws) {
            draws.push_back(d & Mask::first(n));
            const int in = draws.back().count();
            for (int j = t; j <= std::min(k, in); ++j)
                candidates += choose(in, j) * choose(n - in, k - j);
            if (candidates > kMaxNearColumns)
                return "Geçmiş çekilişlerle ortak top süzgeci bu oyunda çok fazla kolona "
                       "dokunuyor; ortak top sayısını artırın ya da çekiliş sayısını azaltın.";
        }
        const Mask pool = rules.allowed;
        const Mask required = rules.required;
        std::vector<Mask> neighbours, close;
        for (std::size_t j = 0; j < draws.size(); ++j) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
                return {};
            const Mask d = draws[j];
            neighbours.clear();
            for (std::size_t i = 0; i < j; ++i)
                if (shared(draws[i], d) >= 2 * t - k)
                    neighbours.push_back(draws[i]);
            const std::vector<int> inside = ballsOf(d & pool);
            const std::vector<int> outside = ballsOf(pool & ~d);
            for (int a = t; a <= std::min(k, static_cast<int>(inside.size())); ++a)
                forEachSubset(inside, a, [&](Mask in) {
                    if (!(required & d & ~in).empty())
                        return;
                    close.clear();
                    for (const Mask& e : neighbours)
                        if (shared(in, e) >= t - (k - a))
                            close.push_back(e);
                    if (k - a <= 2 && close.size() <= 64) {
                        takeOffPairs(sums, in, d, outside, k - a, close);
                        return;
                    }
                    forEachSubset(outside, k - a, [&](Mask rest) {
                        const Mask c = in | rest;
                        if (!(required & ~c).empty())
                            return;
                        for (const Mask& e : close)
                            if (shared(c, e) >= t)
                                return;
                        if (rules.holds(c))
                            --sums[static_cast<std::size_t>(sumOfBalls(c))];
                    });
                });
        }
        return {};
    }

    // The columns of `in` and one or two balls of outside (the common case of six balls and
    // four or five shared), looked up in the close draws by bits: hits[x] holds the close draws
    // that hold ball x, and a draw is near when the balls added reach what in lacks of t.
    void takeOffPairs(std::vector<std::uint64_t>& sums, Mask in, Mask draw,
                      const std::vector<int>& outside, int rest,
                      const std::vector<Mask>& close) const {
        const int t = filters.sharedWithDraw;
        std::uint64_t needOne = 0;
        std::uint64_t needTwo = 0;
        for (std::size_t e = 0; e < close.size(); ++e) {
            const int need = t - shared(in, close[e]);
            if (need <= 0)
                return; // every column of in is near an earlier draw
            if (need == 1)
                needOne |= std::uint64_t{1} << e;
            else if (need == 2)
                needTwo |= std::uint64_t{1} << e;
        }
        std::vector<std::uint64_t> hits(outside.size(), 0);
        std::array<std::uint64_t, kMaxBalls + 1> hitsOf{};
        Mask nearWithOne; // the balls that bring a column of in near a draw by themselves
        for (std::size_t x = 0; x < outside.size(); ++x) {
            for (std::size_t e = 0; e < close.size(); ++e)
                if (close[e].has(outside[x]))
                    hits[x] |= std::uint64_t{1} << e;
            hitsOf[static_cast<std::size_t>(outside[x])] = hits[x];
            if ((hits[x] & needOne) != 0)
                nearWithOne |= Mask::ball(outside[x]);
        }
        const Mask required = rules.required;
        // Without a filter but the sums, a column's sum is all there is to judge.
        const bool sumsOnly = required.empty() && rules.unwanted.empty() && rules.wanted.empty() &&
                              !rules.oddOn && !rules.lowOn && rules.run == RunLimit::None &&
                              !rules.decadeOn && !rules.digitOn && !rules.impossible &&
                              !rules.pairsOn;
        const int inSum = sumOfBalls(in);
        Rules::Tally tin;
        if (!sumsOnly) {
            if (rules.impossible)
                return;
            for (const int b : ballsOf(in))
                if (!rules.add(tin, b))
                    return;
        }
        if (rest == 0) {
            if (sumsOnly ? rules.sum.holds(inSum) : rules.holds(tin))
                --sums[static_cast<std::size_t>(inSum)];
            return;
        }
        const Mask lastOfIn = sumsOnly || rest != 1 ? Mask{} : rules.candidates(tin);
        for (std::size_t x = 0; x < outside.size(); ++x) {
            const int bx = outside[x];
            if (rest == 1) {
                if ((hits[x] & needOne) == 0 &&
                    (sumsOnly ? rules.sum.holds(inSum + bx) : lastOfIn.has(bx)))
                    --sums[static_cast<std::size_t>(inSum + bx)];
                continue;
            }
            if ((hits[x] & needOne) != 0)
                continue;
            if (sumsOnly) {
                const int sx = inSum + outside[x];
                for (std::size_t y = x + 1; y < outside.size(); ++y) {
                    const int s = sx + outside[y];
                    if (((hits[y] & needOne) | (hits[x] & hits[y] & needTwo)) == 0 &&
                        rules.sum.holds(s))
                        --sums[static_cast<std::size_t>(s)];
                }
                continue;
            }
            Rules::Tally tx = tin;
            if (!rules.add(tx, bx))
                continue;
            const Mask ys = rules.candidates(tx) & ~Mask::first(bx) & ~nearWithOne & ~draw;
            for (std::uint64_t w = ys.lo; w != 0; w &= w - 1) {
                const int by = std::countr_zero(w) + 1;
                if ((hits[x] & hitsOf[static_cast<std::size_t>(by)] & needTwo) == 0)
                    --sums[static_cast<std::size_t>(tx.sum + by)];
            }
            for (std::uint64_t w = ys.hi; w != 0; w &= w - 1) {
                const int by = std::countr_zero(w) + 65;
                if ((hits[x] & hitsOf[static_cast<std::size_t>(by)] & needTwo) == 0)
                    --sums[static_cast<std::size_t>(tx.sum + by)];
            }
        }
    }

    // The main columns of the given ranks of the programme's count, in the programme's order.
    // None when a layer would pass the memory one may take.
    std::optional<std::vector<Mask>> mainColumnsAt(const std::vector<std::uint64_t>& ranks) const {
        if (narrowUpTo >= rules.n)
            return walkBack<Layer<std::uint32_t>>(ranks);
        return walkBack<Layer<std::uint64_t>>(ranks);
    }
    template <class L>
    std::optional<std::vector<Mask>> walkBack(const std::vector<std::uint64_t>& ranks) const {
        const int n = rules.n;
        const int B = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
        std::vector<L> checkpoints(static_cast<std::size_t>(n / B + 1));
        L cur, next;
        start(cur);
        checkpoints[0] = cur;
        for (int ball = 1; ball <= n; ++ball) {
            if (!advance(cur, ball, next, false))
                return std::nullopt;
            std::swap(cur, next);
            if (ball % B == 0)
                checkpoints[static_cast<std::size_t>(ball / B)] = cur;
        }
        struct Walker {
            std::int32_t meta;
            int sum;
            std::uint64_t rank;
            Mask column;
        };
        std::vector<Walker> walkers;
        walkers.reserve(ranks.size());
        for (std::uint64_t r : ranks) {
            Walker w{-1, 0, r, {}};
            for (std::size_t i = 0; i < cur.metas.size() && w.meta < 0; ++i) {
                if (!rules.complete(cur.metas[i]))
                    continue;
                for (int s = cur.lo[i]; s <= cur.hi[i]; ++s) {
                    const std::uint64_t c = cur.at(i, s);
                    if (w.rank < c) {
                        w.meta = static_cast<std::int32_t>(i);
                        w.sum = s;
                        break;
                    }
                    w.rank -= c;
                }
            }
            walkers.push_back(w);
        }
        // Back through the balls a block at a time, the block's layers made again from the
        // checkpoint below it.
        std::vector<L> block;
        for (int top = n; top > 0;) {
            const int base = (top - 1) / B * B;
            block.assign(static_cast<std::size_t>(top - base + 1), L{});
            block[0] = checkpoints[static_cast<std::size_t>(base / B)];
            for (int ball = base + 1; ball <= top; ++ball)
                if (!advance(block[static_cast<std::size_t>(ball - base - 1)], ball,
                             block[static_cast<std::size_t>(ball - base)], true))
                    return std::nullopt;
            for (int ball = top; ball > base; --ball) {
                const int value = rules.order[static_cast<std::size_t>(ball)];
                const int shift = rules.rowShift(value);
                const L& after = block[static_cast<std::size_t>(ball - base)];
                const L& before = block[static_cast<std::size_t>(ball - base - 1)];
                for (Walker& w : walkers) {
                    bool moved = false;
                    for (std::size_t p = 0; p < before.metas.size() && !moved; ++p) {
                        if (after.skipTo[p] == w.meta) {
                            const std::uint64_t c = before.at(p, w.sum);
                            if (w.rank < c) {
                                w.meta = static_cast<std::int32_t>(p);
                                moved = true;
                                break;
                            }
                            w.rank -= c;
                        }
                        if (after.pickTo[p] != w.meta)
                            continue;
                        // The row the pick came from, 10 r + at = sum when it filled the state.
                        int from = w.sum - shift;
                        if (rules.tens(before.metas[p]) &&
                            !rules.tens(after.metas[static_cast<std::size_t>(w.meta)])) {
                            const int at = value + rules.digitSum(before.metas[p]);
                            from = w.sum < at || (w.sum - at) % 10 != 0 ? -1 : (w.sum - at) / 10;
                        }
                        if (from >= 0) {
                            const std::uint64_t c = before.at(p, from);
                            if (w.rank < c) {
                                w.meta = static_cast<std::int32_t>(p);
                                w.sum = from;
                                w.column |= Mask::ball(value);
                                moved = true;
                                break;
                            }
                            w.rank -= c;
                        }
                    }
                }
            }
            top = base;
        }
        std::vector<Mask> out;
        out.reserve(walkers.size());
        for (const Walker& w : walkers)
            out.push_back(w.column);
        return out;
    }
};

namespace {
std::atomic<unsigned> chosenThreads{0};
} // namespace

void setCountThreads(unsigned threads) {
    chosenThreads = threads;
}

unsigned countThreads() {
    const unsigned chosen = chosenThreads;
    if (chosen != 0)
        return chosen;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

bool passes(const Game& game, const Filters& filters, const Column& column) {
    const Rules rules(game, filters);
    const SecondDrum second(game, filters);
    if (!rules.holds(column.main) || !second.holds(game, column.second))
        return false;
    if (filters.sharedWithDraw > 0)
        for (const Mask& d : filters.draws)
            if (shared(column.main, d) >= filters.sharedWithDraw)
                return false;
    return std::find(filters.listed.begin(), filters.listed.end(), column) == filters.listed.end();
}

Space::Space(const Game& game, Filters filters)
    : game_(game), filters_(std::move(filters)),
      engine_(std::make_unique<Engine>(game_, filters_)) {}

Space::~Space() = default;

SpaceCount Space::count(const std::atomic<bool>* cancel) {
    if (!engine_->counted) {
        SpaceCount c = engine_->run(cancel);
        if (cancel != nullptr && cancel->load())
            return c;
        engine_->counted = std::move(c);
    }
    return *engine_->counted;
}

std::vector<Column> Space::pick(std::uint64_t k, std::mt19937_64& random, std::string& error) {
    error.clear();
    const SpaceCount left = count();
    if (!left.error.empty()) {
        error = left.error;
        return {};
    }
    if (k > left.count) {
        error = "Kalan " + std::to_string(left.count) + " kolondan " + std::to_string(k) +
                " kolon seçilemez.";
        return {};
    }
    if (k > 10'000'000) {
        error = "Bir seferde en çok 10.000.000 kolon seçilebilir.";
        return {};
    }
    const int n = game_.main.balls;
    const std::size_t layers = static_cast<std::size_t>(2 * std::sqrt(n) + 3);
    const auto fits = [&](Engine& e) {
        const std::size_t peak = e.layerPeak();
        return peak != SIZE_MAX && peak / 2 * layers <= kPickBytes;
    };
    // Where the last digits kept per digit make the programme too large to walk back, the
    // columns are drawn from those counted without the digit limit, and the ones over it are
    // drawn past like the ones left out. A count by classes of digits never measured its
    // programme, which costs more than drawing past, so it tries that first.
    const auto relax = [&]() -> std::unique_ptr<Space> {
        if (!engine_->rules.digitOn)
            return nullptr;
        Filters f = filters_;
        f.perDigitMax = INT_MAX;
        f.draws.clear();
        f.listed.clear();
        auto wider = std::make_unique<Space>(game_, std::move(f));
        if (!wider->count().error.empty() || !fits(*wider->engine_) ||
            wider->engine_->mainTotal / 1000 > engine_->mainTotal)
            return nullptr;
        return wider;
    };
    std::unique_ptr<Space> relaxed;
    if (engine_->classesFor())
        relaxed = relax();
    if (relaxed == nullptr && !fits(*engine_)) {
        relaxed = relax();
        if (relaxed == nullptr) {
            error = kTooManyStates;
            return {};
        }
    }
    const Engine& walk = relaxed != nullptr ? *relaxed->engine_ : *engine_;
    const std::uint64_t ways = engine_->second.ways;
    const std::uint64_t total = walk.mainTotal * ways;
    std::unordered_set<std::uint64_t> drawn;
    std::vector<Column> out;
    out.reserve(static_cast<std::size_t>(k));
    std::uniform_int_distribution<std::uint64_t> any(0, total - 1);
    while (out.size() < k) {
        // Ranks of the counted columns, distinct; the ones left out are drawn past, which keeps
        // every subset of those left equally likely.
        const std::uint64_t need = k - out.size();
        const double share = static_cast<double>(total) / static_cast<double>(left.count);
        const std::uint64_t ask = std::min<std::uint64_t>(
            total - drawn.size(), static_cast<std::uint64_t>(std::ceil(need * share)) + 1);
        std::vector<std::uint64_t> ranks;
        while (ranks.size() < ask) {
            const std::uint64_t r = any(random);
            if (drawn.insert(r).second)
                ranks.push_back(r);
        }
        std::vector<std::uint64_t> mainRanks;
        mainRanks.reserve(ranks.size());
        for (std::uint64_t r : ranks)
            mainRanks.push_back(r / ways);
        const std::optional<std::vector<Mask>> mains = walk.mainColumnsAt(mainRanks);
        if (!mains) {
            error = kTooManyStates;
            return {};
        }
        for (std::size_t i = 0; i < ranks.size() && out.size() < k; ++i) {
            const Column c{(*mains)[i],
                           game_.hasSecondDrum() ? engine_->second.at(ranks[i] % ways) : 0};
            if ((relaxed == nullptr || engine_->rules.holds(c.main)) && !engine_->excluded(c))
                out.push_back(c);
        }
    }
    return out;
}

} // namespace games
