/*
 * Checks the counts per sum that SumCounters builds from whole words of kept pairs against a plain
 * count made one bit at a time. One set of counters takes a word at a time through add, together
 * with the prefix of four balls it belongs to, and collect hands over the totals once at the end.
 * The words are cut from a single table of allowed pairs. The generator has a fixed seed, so a
 * failure comes back the same on the next run.
 */
#include "space/filters/SumCounters.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

namespace {

using space::Mask;
using space::Rank;
using space::filters::Word;

// Every prefix of four balls of a 22-ball game once, as the walk hands them over, each word of
// its pairs kept whole, nearly whole, nearly empty or at random, against the sums counted pair
// by pair.
TEST(SumCounters, CountTheSumsOfEveryKeptPairWhateverTheWordsHold) {
    const space::GameShape game{22, 6};
    const space::Pairs pairs(game.balls);
    std::vector<Word> allowed(static_cast<std::size_t>(pairs.words()), 0);
    // Two balls are left out so that the table of pairs has gaps. The prefixes below still run
    // over all 22 balls, since the bag limits only the pairs.
    const Mask bag = space::fullMask(game) & ~(space::ballBit(7) | space::ballBit(18));
    for (int x = 0; x < game.balls; ++x)
        for (int y = x + 1; y < game.balls; ++y)
            if ((bag >> x & 1) != 0 && (bag >> y & 1) != 0)
                space::Pairs::set(allowed.data(), pairs.index(x, y));

    space::filters::SumCounters counters(game, pairs, allowed);
    // The highest sum is 17 + 18 + 19 + 20 + 21 + 22 = 117, so there are 118 places and a sum
    // serves as its own index.
    std::vector<Rank> expected(static_cast<std::size_t>(6 * (2 * 22 - 6 + 1) / 2) + 1, 0);
    std::mt19937_64 random(21);
    // Keeps at most the given number of bits: it tosses for the lowest bit, clears it, then skips
    // up to seven more so that the kept bits lie apart.
    const auto few = [&](Word from, int most) {
        Word out = 0;
        for (int i = 0; i < most && from != 0; ++i) {
            const Word bit = from & (~from + 1);
            if (random() % 2 == 0)
                out |= bit;
            from &= from - 1;
            for (int skip = static_cast<int>(random() % 8); skip > 0 && from != 0; --skip)
                from &= from - 1;
        }
        return out;
    };
    for (int a = 0; a < 22; ++a)
        for (int b = a + 1; b < 22; ++b)
            for (int c = b + 1; c < 22; ++c)
                for (int d = c + 1; d < 20; ++d) {
                    const int start = pairs.rowStart(d + 1);
                    const space::filters::Prefix p{0,
                                                   Mask{1} << a | Mask{1} << b | Mask{1} << c |
                                                       Mask{1} << d,
                                                   a + b + c + d + 4,
                                                   d,
                                                   ~((Mask{2} << d) - 1),
                                                   start,
                                                   start >> 6,
                                                   pairs.usedWords()};
                    for (int i = p.from; i < p.to; ++i) {
                        // The first word can also hold pairs from rows before d + 1, so the bits
                        // under start are cleared: a start of 78 means word 1 without its low 14
                        // bits.
                        const Word whole = allowed[static_cast<std::size_t>(i)] &
                                           (i == p.from ? ~Word{0} << (start & 63) : ~Word{0});
                        Word bits = 0;
                        switch (random() % 5) {
                        case 0:
                            bits = whole;
                            break;
                        case 1:
                            bits = few(whole, 3);
                            break;
                        case 2:
                            bits = whole & ~few(whole, 3);
                            break;
                        case 3:
                            bits = whole & random();
                            break;
                        default:
                            break; // nothing kept
                        }
                        if (bits == 0)
                            continue;
                        counters.add(p, i, bits);
                        // Clears the lowest bit each round. The balls are counted from zero here,
                        // so the pair needs 2 added, as the prefix sum has its 4.
                        for (Word rest = bits; rest != 0; rest &= rest - 1)
                            ++expected[static_cast<std::size_t>(
                                p.sum + pairs.sumAt(i * 64 + std::countr_zero(rest)) + 2)];
                    }
                }
    std::vector<Rank> sums(expected.size(), 0);
    counters.collect(sums);
    EXPECT_EQ(sums, expected);
}

} // namespace
