/*
 * Reads typed numbers and pairs, tells which filters suit a game's shape, and sorts, thins and
 * counts lists of columns. Both readers split the text with pieces() and check each number with
 * ball(), giving up at the first piece that fails. The list functions that look for repeats
 * compare columns by keyOf(), while sorting goes by rank.
 */
#include "space/ui/GameFields.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

namespace space_ui {

namespace {

bool separator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t';
}

// Runs of separators give no empty pieces: ", 5,,17 " yields "5" and "17". The pieces are views
// into text, so they are valid only as long as its characters are.
std::vector<std::string_view> pieces(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

// from_chars has to use up the whole piece, so "5x" fails, as do an empty piece, "+5" and a number
// too big for int.
std::optional<int> ball(std::string_view piece, int balls) {
    int n = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (ec != std::errc{} || end != piece.data() + piece.size() || n < 1 || n > balls)
        return std::nullopt;
    return n;
}

} // namespace

// bad is written only on failure. A number typed twice sets the same ball again and is no fault.
std::optional<games::Mask> readNumbers(std::string_view text, int balls, std::string& bad) {
    games::Mask m;
    for (const std::string_view p : pieces(text)) {
        const auto n = ball(p, balls);
        if (!n) {
            bad = std::string(p);
            return std::nullopt;
        }
        m |= games::Mask::ball(*n);
    }
    return m;
}

std::optional<std::vector<std::pair<int, int>>> readPairs(std::string_view text, int balls,
                                                          std::string& bad) {
    std::vector<std::pair<int, int>> out;
    for (const std::string_view p : pieces(text)) {
        // The split is at the first dash, so "3-9-12" fails on its second half "9-12". Spaces
        // separate pieces, so "3 - 9" fails at "3", which has no dash.
        const std::size_t dash = p.find('-');
        const auto a =
            dash == std::string_view::npos ? std::nullopt : ball(p.substr(0, dash), balls);
        const auto b =
            dash == std::string_view::npos ? std::nullopt : ball(p.substr(dash + 1), balls);
        if (!a || !b || *a == *b) {
            bad = std::string(p);
            return std::nullopt;
        }
        // The smaller ball goes first, so "9-3" and "3-9" give the same pair. Repeated pairs stay
        // in the list.
        out.emplace_back(std::min(*a, *b), std::max(*a, *b));
    }
    return out;
}

std::string unfitReason(const games::Game& game, GameFilter filter) {
    const int balls = game.main.balls;
    const int picks = game.main.picks;
    switch (filter) {
    case GameFilter::Pairs:
    case GameFilter::Runs:
        if (picks < 2)
            return "Bu oyunun kolonu tek sayı tutar: ikili ve ardışık sayı olmaz.";
        return {};
    case GameFilter::Decades:
        if (balls < 10)
            return "Bu oyunun bütün sayıları aynı onlukta.";
        return {};
    case GameFilter::Digits:
        // Balls 1 to 10 all end in different digits; the first shared one comes with 11, which
        // ends like 1.
        if (balls <= 10)
            return "Bu oyunda her son rakamdan en çok bir sayı var.";
        return {};
    case GameFilter::Low:
        if (balls < 2)
            return "Bu oyunda küçük sayı ayrımı yok.";
        return {};
    }
    // Each case returns, so only a value outside the enumerators gets here.
    return {};
}

void sortColumns(const games::Game& game, std::vector<games::Column>& columns) {
    // The rank depends on the game's balls and picks, so the columns must be of this game. The
    // second drum decides only between equal ranks.
    const auto key = [&](const games::Column& c) {
        return std::pair{games::rankOf(c.main, game.main.balls, game.main.picks), c.second};
    };
    std::sort(columns.begin(), columns.end(),
              [&](const games::Column& a, const games::Column& b) { return key(a) < key(b); });
}

namespace {

using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;

// Both halves of the main mask and the second drum identify a column exactly, without needing the
// game.
Key keyOf(const games::Column& c) {
    return {c.main.lo, c.main.hi, c.second};
}

} // namespace

std::vector<games::Column> withoutRepeats(std::span<const games::Column> columns) {
    std::set<Key> seen;
    std::vector<games::Column> out;
    for (const games::Column& c : columns)
        if (seen.insert(keyOf(c)).second)
            out.push_back(c);
    return out;
}

// filters is taken by value, so emptying its list leaves the caller's alone. For columns A, A, B,
// C with B listed and C failing the filters, the result is 1.
std::uint64_t distinctPassing(const games::Game& game, games::Filters filters,
                              std::span<const games::Column> columns) {
    // The columns left out as listed already are looked up in a set: the list may be long.
    std::set<Key> listed;
    for (const games::Column& c : filters.listed)
        listed.insert(keyOf(c));
    filters.listed.clear();
    std::uint64_t n = 0;
    for (const games::Column& c : withoutRepeats(columns))
        if (!listed.contains(keyOf(c)) && games::passes(game, filters, c))
            ++n;
    return n;
}

} // namespace space_ui
