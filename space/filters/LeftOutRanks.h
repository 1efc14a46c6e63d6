// Columns left out by rank: those of a list the caller excludes (ExcludedColumns), or those
// near the past draws when they are listed one by one (NearDrawsListed). A prefix's columns
// have consecutive ranks, so its part of the set is a window of the set's bits.
#pragma once

#include "space/filters/Part.h"

namespace space::filters {

class LeftOutRanks : public Part {
public:
    explicit LeftOutRanks(const Context& x) : x_(x) {}

    void trim(const Prefix& p, Kept& k) const {
        if (!anyLeftOut(p))
            return;
        const auto offset = static_cast<std::int64_t>(p.first) - p.start;
        for (int i = p.from; i < p.to; ++i)
            k[static_cast<std::size_t>(i)] &=
                ~Pairs::windowAt(set_->words(), offset + std::int64_t{i} * 64);
    }

protected:
    const Context& x_;
    const ColumnSet* set_ = nullptr;

private:
    // Most prefixes of a sparse set have none, and a word test is cheaper than the shifted
    // windows.
    bool anyLeftOut(const Prefix& p) const {
        const auto& words = set_->words();
        const Rank last = p.first + x_.space.choose(x_.game.balls - 1 - p.top, 2) - 1;
        for (std::size_t i = p.first >> 6; i <= (last >> 6) && i < words.size(); ++i)
            if (words[i] != 0)
                return true;
        return false;
    }
};

class ExcludedColumns : public LeftOutRanks {
public:
    static bool on(const Context& x, const Criteria&) { return x.excluded != nullptr; }
    ExcludedColumns(const Context& x, const Criteria&) : LeftOutRanks(x) { set_ = x.excluded; }
};

} // namespace space::filters
