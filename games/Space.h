// The whole column space of any game, counted exactly under the filters that fit it, without
// listing it: a dynamic programme walks the main drum's balls in order, keeping for each state
// of the filters (how many balls taken, how many odd, how many in the current decade, the run of
// consecutive numbers, the last digits, the wanted and unwanted numbers, the balls that wait for
// the partner of a wanted pair) the number of ways to reach every ball sum; a state that keeps a
// count per last digit knows its digits' sum and so counts by the sum of the tens, and the
// columns that hold all their balls are judged then and kept as one state. The columns near past
// draws and those already in the game's list are counted apart and taken off. A
// random pick draws distinct ranks of the counted columns and walks the programme back from
// each rank to its column, so every column left is equally likely, the 1.6 × 10^12 columns of
// 10 of 80 included; where the programme is too large to walk back, the ranks are those of the
// space without the digit limit and the columns over it are drawn past.
//
// A count that keeps the last digits per digit, the balls ascending and no wanted pairs among
// the filters, goes by classes of states: within half a decade the counts of the other half's
// digits stay as they are, so the states fall into classes that never meet, each small enough
// to stay in the cache and changed in place, and the machine's threads share them out. On one
// thread, or with wanted pairs, it goes by the numbers of the digits' counts, each state built
// from the only two it can come from, without hashing; the cells take 32 bits while the
// columns so far fit them. Where the filters tell few digits apart (the decades and last digits
// with at most the bag, banko, sums, odd and low), the digits alike are counted together and
// the digits' sums come from the ways to share their counts out at the end. A count that the
// balls still to come cannot take past its limit stops telling states apart.
#pragma once

#include "games/Game.h"
#include "space/Criteria.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace games {

// The same ranges and run limits as the 6 of 49 space's.
using space::Range;
using space::RunLimit;

struct Filters {
    Mask allowed = ~Mask{}; // every main ball a column may take (the bag)
    Mask required;          // main balls every column holds (banko)
    Range sum;
    Range odd;
    Range low; // balls 1..balls/2
    RunLimit runLimit = RunLimit::None;
    int runMax = 0;
    int perDecadeMax = INT_MAX; // 1-9, 10-19, ...
    int perDigitMax = INT_MAX;  // the same last digit
    Mask atMostOne;             // no column holds two of these (unwanted pairs among them)
    Mask wantedAny;             // when not empty: at least one of these
    // When not empty, a column holds both balls of at least one of these pairs; a pair with a
    // ball outside the game is never held, a pair of one ball twice is held with that ball.
    std::vector<std::pair<int, int>> wantedPairs;
    // Columns sharing at least sharedWithDraw main balls with one of draws are left out.
    std::vector<Mask> draws;
    int sharedWithDraw = 0;
    // Columns already in the game's list are left out.
    std::vector<Column> listed;
    // The second drum's balls a column may take and must take.
    std::uint64_t secondAllowed = ~std::uint64_t{0};
    std::uint64_t secondRequired = 0;
};

struct SpaceCount {
    std::uint64_t count = 0;
    // sums[s]: columns left whose main balls add up to s.
    std::vector<std::uint64_t> sums;
    std::string error; // Turkish, when the filters cannot be counted; the count is then 0
};

// The threads a count may use: 0, the default, takes the machine's cores, at most 8; 1 counts
// on the calling thread alone.
void setCountThreads(unsigned threads);
unsigned countThreads();

// True when the column meets every filter (the past draws and the list included).
bool passes(const Game& game, const Filters& filters, const Column& column);

class Space {
public:
    Space(const Game& game, Filters filters);
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    // Counts; cancel, when set while it runs, ends it with an empty error and count 0.
    SpaceCount count(const std::atomic<bool>* cancel = nullptr);
    // k distinct columns of those left, every k-subset equally likely; empty with the Turkish
    // reason in error when there are fewer than k or the pick cannot be made.
    std::vector<Column> pick(std::uint64_t k, std::mt19937_64& random, std::string& error);

    struct Engine;

private:
    Game game_;
    Filters filters_;
    std::unique_ptr<Engine> engine_;
};

} // namespace games
