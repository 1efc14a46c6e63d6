/*
 * Lays the results of the statistics out as rows of cells for display and sums the frequencies up
 * in a sentence. The tables compute little themselves: they take finished counts, gaps, pairs or
 * distributions and need the same drum these were made with, since they index them by ball. The
 * order of pairTable() and the arithmetic of pairTableRow() belong together, and the sentence
 * draws on extremes() and decimalComma().
 */
#include "draws/StatsTables.h"

#include <cstdio>

namespace draws {

namespace {

std::size_t idx(int v) {
    return static_cast<std::size_t>(v);
}

int ballsOf(const Frequencies& f) {
    // Index 0 belongs to no ball, so it is taken off; empty counts give 0 balls and a table
    // without rows.
    return f.count.empty() ? 0 : static_cast<int>(f.count.size()) - 1;
}

} // namespace

StatsTable frequencyTable(const Frequencies& f, bool list) {
    StatsTable t{{"Sayı", list ? "Kolon" : "Çıkış", "Beklenen", "Fark"}, {}};
    for (int b = 1; b <= ballsOf(f); ++b) {
        const std::int64_t c = f.count[idx(b)];
        // The last cell is above 0 for a ball that came more often than a fair draw would give.
        t.rows.push_back({StatsCell::of(std::int64_t{b}), StatsCell::of(c),
                          StatsCell::of(f.expected),
                          StatsCell::of(static_cast<double>(c) - f.expected)});
    }
    return t;
}

StatsTable gapTable(const std::vector<std::int64_t>& gap, std::int64_t draws,
                    const games::Drum& drum) {
    StatsTable t{{"Sayı", "Kaç çekiliş önce"}, {}};
    for (int b = 1; b <= drum.balls; ++b) {
        const std::int64_t g = gap[idx(b)];
        // gaps() marks a ball that never came with the number of draws, so `draws` has to be the
        // size of the list it was given.
        t.rows.push_back(
            {StatsCell::of(std::int64_t{b}),
             g >= draws ? StatsCell::of(std::string("hiç çıkmadı")) : StatsCell::of(g)});
    }
    return t;
}

StatsTable pairTable(const std::vector<std::int64_t>& pairs, const games::Drum& drum) {
    StatsTable t{{"Sayı", "Sayı", "Birlikte"}, {}};
    const std::size_t w = idx(drum.balls + 1);
    // b starts above a, so each pair has one row: 1176 for 49 balls. pairTableRow() counts on this
    // order.
    for (int a = 1; a <= drum.balls; ++a)
        for (int b = a + 1; b <= drum.balls; ++b)
            t.rows.push_back({StatsCell::of(std::int64_t{a}), StatsCell::of(std::int64_t{b}),
                              StatsCell::of(pairs[idx(a) * w + idx(b)])});
    return t;
}

int pairTableRow(int a, int b, const games::Drum& drum) {
    // The rows of the pairs of 1..a-1 come first: (n - 1) + (n - 2) + ... + (n - a + 1).
    const int n = drum.balls;
    // Needs 1 <= a < b <= n. For 2 and 5 of 49: 49 - 1 + 2 = 50, after the 48 rows of ball 1 and
    // the pairs 2-3 and 2-4.
    return (a - 1) * n - (a - 1) * a / 2 + (b - a - 1);
}

StatsTable distributionTable(const Distribution& d, std::int64_t draws, const std::string& what) {
    StatsTable t{{what, "Çekiliş", "Beklenen", "Adil çekilişte %"}, {}};
    for (std::size_t i = 0; i < d.observed.size(); ++i) {
        const double share = d.share(i) * 100;
        // A share under 1 percent is given more decimals, as 0.042 would look like 0.0 with one.
        t.rows.push_back({StatsCell::of(std::int64_t{d.first + static_cast<int>(i)}),
                          StatsCell::of(d.observed[i]), StatsCell::of(d.expectedCount(i, draws)),
                          StatsCell::of(share, share < 1 ? 3 : 1)});
    }
    return t;
}

StatsTable chiSquareTable(const Frequencies& f, const games::Drum& drum) {
    StatsTable t{{"Sayı", "Katkı"}, {}};
    for (int b = 1; b <= drum.balls; ++b) {
        // These parts lack the scaling of chiSquare(), so for 6 of 49 they add up to 43 / 48 of
        // its statistic.
        const double diff = static_cast<double>(f.count[idx(b)]) - f.expected;
        t.rows.push_back({StatsCell::of(std::int64_t{b}),
                          StatsCell::of(f.expected > 0 ? diff * diff / f.expected : 0.0, 2)});
    }
    return t;
}

Extremes extremes(const Frequencies& f) {
    Extremes e;
    for (int b = 1; b <= ballsOf(f); ++b) {
        const std::int64_t c = f.count[idx(b)];
        // A ball of 0 means none taken yet, so the first ball fills both places. The comparisons
        // are strict, so a tie keeps the lower ball: counts 3, 5, 5, 3 give 2 as most and 1 as
        // least.
        if (e.most == 0 || c > e.mostCount) {
            e.most = b;
            e.mostCount = c;
        }
        if (e.least == 0 || c < e.leastCount) {
            e.least = b;
            e.leastCount = c;
        }
    }
    return e;
}

std::string decimalComma(double v, int decimals) {
    char text[64];
    // snprintf() cuts a longer text off at the buffer's size.
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string out(text);
    for (char& c : out)
        if (c == '.')
            c = ',';
    return out;
}

std::string frequencySentence(const Frequencies& f, const ChiSquare* test) {
    const Extremes e = extremes(f);
    // most stays 0 only when there is no ball at all; a ball with count 0 still sets it.
    if (e.most == 0)
        return "Sayıların sıklığı: gösterilecek sayı yok.";
    std::string s = "Sayıların sıklığı: en sık " + std::to_string(e.most) + " (" +
                    std::to_string(e.mostCount) + " kez), en az " + std::to_string(e.least) + " (" +
                    std::to_string(e.leastCount) + " kez)";
    // Without a test the sentence ends after the counts.
    if (!test)
        return s + ".";
    if (!test->enough)
        return s + "; ki-kare testi için çekiliş sayısı az.";
    // The word "çekiliş" gets its Turkish ending from the branch, "ten" or "le", so no blank may
    // come between. The limit of 0.01 is the one chiSquareSentence() uses, and both have to change
    // together.
    return s + "; ki-kare testine göre sıklıklar adil bir çekiliş" +
           (test->pValue < 0.01 ? "ten beklenenden çok sapıyor" : "le uyumlu") +
           " (p = " + decimalComma(test->pValue, 4) + ").";
}

} // namespace draws
