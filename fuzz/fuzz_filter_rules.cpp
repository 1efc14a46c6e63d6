// Any answer typed into any of the four filters: no crash, only balls 1..49 ever flagged, the
// count of flagged balls true, pairs flagged both ways, and the normalised text the confirmation
// shows reads back into the same rule.
#include "FuzzSupport.h"
#include "core/ListFilters.h"

#include <bit>
#include <string_view>

namespace {

using core::FilterKind;
using core::FilterRule;
using fuzzing::check;

constexpr std::uint64_t kBallBits = ((std::uint64_t{1} << 50) - 1) & ~std::uint64_t{1};

void checkRule(const core::FilterRule& rule) {
    check((rule.ballFlags & ~kBallBits) == 0, "a flag outside 1..49");
    check(rule.flaggedBalls == std::popcount(rule.ballFlags), "flagged count is wrong");
    check(rule.pairFlags[0] == 0, "a pair with 0");
    for (int a = 1; a <= 49; ++a) {
        const std::uint64_t row = rule.pairFlags[static_cast<std::size_t>(a)];
        check((row & ~kBallBits) == 0, "a pair partner outside 1..49");
        for (int b = 1; b <= 49; ++b)
            if ((row >> b & 1) != 0)
                check((rule.pairFlags[static_cast<std::size_t>(b)] >> a & 1) != 0,
                      "a pair flagged one way only");
    }
}

bool onlySelfPairs(const core::FilterRule& rule) {
    for (std::size_t n = 1; n <= 49; ++n)
        if ((rule.pairFlags[n] & ~(std::uint64_t{1} << n)) != 0)
            return false;
    return true;
}

// A pair of a number with itself matches no column of six distinct balls, and the confirmation
// leaves it out; every other flag must read back.
bool sameFlags(const core::FilterRule& a, const core::FilterRule& b) {
    for (std::size_t n = 1; n <= 49; ++n) {
        const std::uint64_t self = std::uint64_t{1} << n;
        if ((a.pairFlags[n] & ~self) != (b.pairFlags[n] & ~self))
            return false;
    }
    return a.ballFlags == b.ballFlags;
}

// Whether the column stays, from the flags alone.
bool expectedKeep(const core::FilterRule& rule, const core::ColumnRecord& record) {
    const auto isFlagged = [](std::uint64_t flags, int ball) {
        return ball >= 1 && ball <= 49 && (flags >> ball & 1) != 0;
    };
    int hits = 0;
    for (int k = 1; k <= 6; ++k)
        hits += isFlagged(rule.ballFlags, record.Balls[static_cast<std::size_t>(k)]) ? 1 : 0;
    switch (rule.kind) {
    case core::FilterKind::UnwantedNumbers:
        return hits == 0;
    case core::FilterKind::WantedNumbers:
        return hits > 0;
    case core::FilterKind::UnwantedPair:
        return hits < 2;
    case core::FilterKind::WantedPairs:
        for (int j = 1; j <= 6; ++j)
            for (int k = j + 1; k <= 6; ++k) {
                const int a = record.Balls[static_cast<std::size_t>(j)];
                if (a >= 1 && a <= 49 &&
                    isFlagged(rule.pairFlags[static_cast<std::size_t>(a)],
                              record.Balls[static_cast<std::size_t>(k)]))
                    return true;
            }
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto kind = static_cast<core::FilterKind>(data[0] % 4);
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto rule = core::parseFilter(kind, answer);
    if (!rule)
        return 0;
    check(rule->kind == kind, "the rule is of another filter");
    checkRule(*rule);
    check(!core::filterQuestion(*rule).empty(), "no question to confirm");

    // Pairs of a number with itself only are refused: nothing to list, and no column can match.
    check(!rule->text.empty(), "a rule without a text to confirm");
    check(!onlySelfPairs(*rule) || kind != core::FilterKind::WantedPairs,
          "a rule of self pairs only");
    const auto again = core::parseFilter(kind, rule->text);
    check(again && sameFlags(*again, *rule), "the confirmed text reads back as another rule");

    // Columns made of the answer's own bytes, balls outside 1..49 included.
    for (std::size_t at = 1; at + 12 <= size; at += 12) {
        core::ColumnRecord record;
        for (std::size_t k = 1; k <= 6; ++k)
            record.Balls[k] =
                static_cast<std::int16_t>(data[at + 2 * k - 2] | (data[at + 2 * k - 1] << 8));
        check(core::keepsColumn(*rule, record) == expectedKeep(*rule, record),
              "a column kept or removed against the rule");
    }
    return 0;
}
