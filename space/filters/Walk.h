// One selection over the whole space, by the filter parts it is given. The walk chooses the
// first picks - 2 balls of every column from the bag, asking each part as it adds a ball; at a
// full prefix every part gives its pair sets, they are applied in one pass over the prefix's
// pair words, each part trims what is left, and the kept pairs go into the set, the count and
// the sums' counters. A prefix costs a few word ANDs whatever the filters are.
#pragma once

#include "space/filters/Part.h"
#include "space/filters/SumCounters.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace space::filters {

template <class... Parts> class Walk {
public:
    Walk(const ColumnSpace& space, const Criteria& c, const ColumnSet* excluded,
         const std::atomic<bool>* cancel)
        : x_(space, c, excluded), cancel_(cancel) {
        empty_ = x_.game.picks < 2 || !build(c, std::index_sequence_for<Parts...>{});
    }
    // The parts hold on to the context.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    std::optional<Selection> run() {
        Selection out;
        out.columns = ColumnSet(x_.space.size());
        out.sums.assign(static_cast<std::size_t>(x_.highestSum()) + 1, 0);
        if (empty_)
            return out;
        words_ = &out.columns.words();
        SumCounters counters(x_.game, x_.pairs, x_.allowedPairs);
        counters_ = &counters;
        descend(0, 0, 0, 0, 0);
        if (cancelled_)
            return std::nullopt;
        out.count = count_;
        counters.collect(out.sums);
        return out;
    }

private:
    // Builds the parts the criteria turn on, in order; false as soon as one lets no column
    // through.
    template <std::size_t... I> bool build(const Criteria& c, std::index_sequence<I...>) {
        [[maybe_unused]] const auto one = [&](auto& part) {
            using P = typename std::remove_reference_t<decltype(part)>::value_type;
            if (P::on(x_, c))
                part.emplace(x_, c);
            return !part || !part->none();
        };
        return (one(std::get<I>(parts_)) && ...);
    }

    // f(part) for every part that is on, in order, while f says true. Kept inline: the walk's
    // state then stays in registers across the parts.
    template <class F> [[gnu::always_inline]] bool every(F&& f) {
        return everyOf(f, std::index_sequence_for<Parts...>{});
    }
    template <class F, std::size_t... I>
    [[gnu::always_inline]] bool everyOf(F& f, std::index_sequence<I...>) {
        return ((!std::get<I>(parts_) || f(*std::get<I>(parts_))) && ...);
    }

    // Chooses the ball of position level (0-based) from ball index `from` on; rank is the rank
    // of the first column below the prefix.
    void descend(int level, int from, Mask prefix, int sum, Rank rank) {
        const int n = x_.game.balls;
        if (level == x_.prefixBalls) {
            judge(rank, prefix, sum);
            return;
        }
        const int left = x_.game.picks - 1 - level; // balls still to choose after this one
        int last = n - 1 - left;
        every([&](auto& part) {
            last = std::min(last, part.last(prefix));
            return true;
        });
        for (int b = from; b <= last && !cancelled_; ++b) {
            const Mask bit = Mask{1} << b;
            const Step step{level + 1, b, prefix | bit, sum + b + 1, left};
            if ((x_.allowed & bit) != 0 && every([&](auto& part) { return part.grow(step); }))
                descend(level + 1, b + 1, step.balls, step.sum, rank);
            rank += x_.space.choose(n - 1 - b, left);
        }
    }

    // Judges every column of prefix balls (ball sum s) at once and adds those that stay; first
    // is the rank of its first column.
    void judge(Rank first, Mask balls, int s) {
        if (cancel_ != nullptr && (++sinceCheck_ & 0xfff) == 0 &&
            cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return;
        }
        const int top = balls == 0 ? -1 : 63 - std::countl_zero(balls);
        const int start = x_.pairs.rowStart(top + 1);
        const Prefix p{first,
                       balls,
                       s,
                       top,
                       top < 0 ? ~Mask{0} : ~((Mask{2} << top) - 1),
                       start,
                       start >> 6,
                       x_.pairs.usedWords()};
        Sets sets;
        sets.words = static_cast<std::size_t>(p.to);
        if (!every([&](auto& part) { return part.judge(p, sets); }))
            return;
        Kept k;
        const Word fromStart = ~Word{0} << (start & 63);
        for (int i = p.from; i < p.to; ++i) {
            Word kept =
                x_.allowedPairs[static_cast<std::size_t>(i)] & (i == p.from ? fromStart : ~Word{0});
            for (int t = 0; t < sets.keeps; ++t)
                kept &= sets.keep[static_cast<std::size_t>(t)][i];
            for (int t = 0; t < sets.drops; ++t)
                kept &= ~sets.drop[static_cast<std::size_t>(t)][i];
            if (sets.isFolded)
                kept &= sets.folded.keep[static_cast<std::size_t>(i)] &
                        ~sets.folded.drop[static_cast<std::size_t>(i)];
            k[static_cast<std::size_t>(i)] = kept;
        }
        every([&](auto& part) {
            part.trim(p, k);
            return true;
        });
        add(p, k);
    }

    // Adds the kept pairs k of a prefix to the set, the count and the sums' counters.
    void add(const Prefix& p, const Kept& k) {
        auto& words = *words_;
        const auto offset = static_cast<std::int64_t>(p.first) - p.start;
        for (int i = p.from; i < p.to; ++i) {
            const Word bits = k[static_cast<std::size_t>(i)];
            if (bits == 0)
                continue;
            count_ += static_cast<Rank>(std::popcount(bits));
            // Pair bit j goes to rank offset + j.
            std::int64_t at = offset + std::int64_t{i} * 64;
            Word out = bits;
            if (at < 0) {
                out >>= -at;
                at = 0;
            }
            const auto word = static_cast<std::size_t>(at >> 6);
            const auto shift = static_cast<unsigned>(at & 63);
            words[word] |= out << shift;
            if (shift != 0 && (out >> (64 - shift)) != 0)
                words[word + 1] |= out >> (64 - shift);
            counters_->add(p, i, bits);
        }
    }

    Context x_;
    std::tuple<std::optional<Parts>...> parts_;
    const std::atomic<bool>* cancel_;
    bool empty_ = false;

    std::vector<Word>* words_ = nullptr;
    SumCounters* counters_ = nullptr;
    Rank count_ = 0;
    std::uint32_t sinceCheck_ = 0;
    bool cancelled_ = false;
};

} // namespace space::filters
