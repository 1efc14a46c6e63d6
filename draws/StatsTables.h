// The tables of the statistics window as rows of plain values: which columns each table has and
// what stands in every cell. The window only shows them (in Turkish figures) and sorts them by
// the values; a chart draws the same values.
#pragma once

#include "draws/Statistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace draws {

struct StatsCell {
    enum Kind { Integer, Decimal, Text } kind = Integer;
    std::int64_t integer = 0;
    double decimal = 0;
    int decimals = 1;
    std::string text; // Text: shown as it is, sorted after every figure
    static StatsCell of(std::int64_t v) { return {Integer, v, 0, 0, {}}; }
    static StatsCell of(double v, int decimals = 1) { return {Decimal, 0, v, decimals, {}}; }
    static StatsCell of(std::string t) { return {Text, 0, 0, 0, std::move(t)}; }
    bool operator==(const StatsCell&) const = default;
};

struct StatsTable {
    std::vector<std::string> headers;
    std::vector<std::vector<StatsCell>> rows;
};

// Ball, how often it came (or stood in a column of the list), the fair draw's expectation, and
// the difference.
StatsTable frequencyTable(const Frequencies& f, bool list);
// Ball and how many draws ago it last came, or that it never came.
StatsTable gapTable(const std::vector<std::int64_t>& gap, std::int64_t draws,
                    const games::Drum& drum);
// Every pair a < b and how often it came together.
StatsTable pairTable(const std::vector<std::int64_t>& pairs, const games::Drum& drum);
// The row of the pair a < b in pairTable.
int pairTableRow(int a, int b, const games::Drum& drum);
// Value, draws with it, the fair draw's expected draws and its share in per cent.
StatsTable distributionTable(const Distribution& d, std::int64_t draws, const std::string& what);
// Ball and its share of the chi-square sum.
StatsTable chiSquareTable(const Frequencies& f, const games::Drum& drum);

// The balls that came most and least often, with their counts (the smallest ball on a tie).
struct Extremes {
    int most = 0, least = 0;
    std::int64_t mostCount = 0, leastCount = 0;
};
Extremes extremes(const Frequencies& f);

// A figure with a decimal comma, as the windows write it: "0,1609".
std::string decimalComma(double v, int decimals);

// One Turkish sentence on the frequency chart: the most and the least frequent numbers, and what
// the chi-square test says (left out for a list, which is no draw).
std::string frequencySentence(const Frequencies& f, const ChiSquare* test);

} // namespace draws
