/*
 * Reads written draws into masks of balls and recognises heading lines and prize column names. A
 * game with no extra ball and at most 64 balls goes to core's parser; other games are checked here
 * ball by ball, with some reasons in the game's own terms. parseDrawFields() tells the balls apart
 * by position alone, main balls first and the Joker or second drum after them, so marks between
 * them have to go first, which is what withoutMarks() does. isDrawHeading() uses prizeColumnOf()
 * to set the game's own names aside before core judges the rest.
 */
#include "draws/Numbers.h"

#include <algorithm>

namespace draws {

std::string refusalText(Refusal refusal, const space::GameShape& game) {
    return core::refusalText(refusal, shapeOf(game));
}

ParsedNumbers parseNumbers(std::string_view line, const space::GameShape& game) {
    return core::parseNumbers(line, shapeOf(game));
}

ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game) {
    return core::parseNumberFields(fields, shapeOf(game));
}

std::vector<std::string_view> withoutMarks(const std::vector<std::string_view>& fields) {
    std::vector<std::string_view> out;
    for (std::string_view f : fields) {
        std::size_t start = 0;
        while (start <= f.size()) {
            // find() gives npos when no "+" is left, and min() turns that into the field's size,
            // so the last part runs to the end. For "5+1" start goes 0, 2, 4, and 4 is past the
            // size of 3, which ends the loop.
            const std::size_t end = std::min(f.find('+', start), f.size());
            const std::string_view part = f.substr(start, end - start);
            start = end + 1;
            // "30+" leaves an empty part behind the plus, dropped here with the marks. A mark has
            // to be a whole part: "J17" is kept as it is.
            if (part.empty() || part == "J" || part == "j" || part == "Joker" || part == "joker" ||
                part == "JOKER")
                continue;
            out.push_back(part);
        }
    }
    return out;
}

int drawFieldCount(const games::Game& game) {
    // parseDrawFields() demands exactly this count: 6 main balls and a Joker make 7, a "5 + 1"
    // game makes 6.
    return game.main.drawn + (game.hasJoker() ? 1 : game.hasSecondDrum() ? game.second.drawn : 0);
}

std::string drawFieldsText(const games::Game& game) {
    std::string text = std::to_string(game.main.drawn);
    if (game.hasJoker())
        text += " ve Joker";
    else if (game.hasSecondDrum())
        text += " + " + std::to_string(game.second.drawn);
    return text;
}

ParsedDraw parseDrawFields(const std::vector<std::string_view>& fields, const games::Game& game) {
    ParsedDraw out;
    // One drum in one word reads as every column of the program reads.
    if (game.extra == games::Extra::None && game.main.balls <= 64) {
        const ParsedNumbers p = core::parseNumberFields(fields, {game.main.balls, game.main.drawn});
        // With at most 64 balls core's one word is the whole mask, so the high word is 0.
        out.main = {p.mask, 0};
        out.refusal = p.refusal;
        out.offending = p.offending;
        return out;
    }
    const auto refuse = [&](Refusal r, int offending, std::string detail) {
        // Starting from a fresh result keeps the balls read so far out of a refused draw.
        out = ParsedDraw{};
        out.refusal = r;
        out.offending = offending;
        out.detail = std::move(detail);
        return out;
    };
    if (fields.empty())
        return refuse(Refusal::Empty, 0, {});
    std::vector<int> numbers;
    for (std::string_view f : fields) {
        // A negative value marks a field that is no number. 0 gets through here and is refused by
        // the range checks below.
        const int v = wholeNumber(f);
        if (v < 0)
            return refuse(Refusal::NotANumber, 0, {});
        numbers.push_back(v);
    }
    const auto want = static_cast<std::size_t>(drawFieldCount(game));
    // The count is settled before anything is read by position: the loop over the main balls and
    // extra.front() rely on it and check no bounds of their own.
    if (numbers.size() != want)
        return refuse(numbers.size() < want ? Refusal::TooFew : Refusal::TooMany, 0,
                      game.extra == games::Extra::None
                          ? std::string()
                          : "bir çekilişin " + drawFieldsText(game) + " sayısı olmalı, " +
                                std::to_string(numbers.size()) + " sayı var");
    const std::string mainRange = "1.." + std::to_string(game.main.balls);
    for (std::size_t i = 0; i < static_cast<std::size_t>(game.main.drawn); ++i) {
        const int v = numbers[i];
        // The range comes before has() and ball(), so the mask is never asked about a ball outside
        // the drum.
        if (v < 1 || v > game.main.balls)
            return refuse(Refusal::OutOfRange, v, {});
        if (out.main.has(v))
            return refuse(Refusal::Repeated, v, {});
        out.main |= games::Mask::ball(v);
    }
    // The count matched, so this holds one number for a Joker and second.drawn numbers for a
    // second drum.
    const auto extra = std::span(numbers).subspan(static_cast<std::size_t>(game.main.drawn));
    if (game.hasJoker()) {
        const int j = extra.front();
        if (j < 1 || j > game.main.balls)
            return refuse(Refusal::OutOfRange, j,
                          "Joker " + mainRange + " dışında (" + std::to_string(j) + ")");
        // The Joker comes out of the main drum's numbers, so it cannot equal a ball already drawn
        // from it.
        if (out.main.has(j))
            return refuse(Refusal::Repeated, j,
                          "Joker (" + std::to_string(j) + ") çekilen toplardan biri olamaz");
        out.joker = j;
    } else if (game.hasSecondDrum()) {
        for (const int v : extra) {
            if (v < 1 || v > game.second.balls)
                return refuse(Refusal::OutOfRange, v,
                              "ikinci çekilişin sayısı 1.." + std::to_string(game.second.balls) +
                                  " dışında (" + std::to_string(v) + ")");
            // Ball v sits at bit v - 1: ball 1 at bit 0, ball 34 at bit 33. The shift needs v to
            // be at most 64. Repeats are looked for within the second drum alone, since both drums
            // may give the same number.
            const std::uint64_t bit = std::uint64_t{1} << (v - 1);
            if (out.second & bit)
                return refuse(Refusal::Repeated, v, "ikinci çekilişte aynı sayı iki kez var");
            out.second |= bit;
        }
    }
    // The game's own rule has the last word.
    if (std::string problem = games::drawProblem(game, {out.main, out.joker, out.second});
        !problem.empty()) {
        // The other reasons built here end without a full stop, so this one loses its own.
        if (problem.ends_with('.'))
            problem.pop_back();
        return refuse(Refusal::OutOfRange, 0, std::move(problem));
    }
    return out;
}

namespace {

// A name as it is matched: small ASCII letters, no blanks, underscores or dashes.
std::string plainName(std::string_view field) {
    std::string out;
    for (char c : field) {
        // Quotes go too, so a quoted column name matches a bare one.
        if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '"')
            continue;
        // Bytes outside A to Z pass unchanged, so "5+1 Bilen" becomes "5+1bilen" while a Turkish
        // letter matches only in the same case.
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

char headingSeparator(std::string_view line) {
    // The order decides for mixed lines: "a;b,c" is split at the semicolon. A blank is the last
    // resort, as it also cuts names of several words apart.
    for (const char c : std::string_view(";\t,"))
        if (line.find(c) != std::string_view::npos)
            return c;
    return ' ';
}

} // namespace

int prizeColumnOf(std::string_view field, const games::Game& game) {
    if (isSixOfFortyNine(game)) {
        // 0 and below become -1, so callers have one value for none whatever the game.
        const int shared = core::prizeClassOf(field);
        return shared > 0 ? shared : -1;
    }
    // Both sides of the comparison go through plainName(), and a field with nothing left of it
    // matches no class.
    const std::string name = plainName(field);
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < game.prizes.size(); ++i)
        if (plainName(game.prizes[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

bool isDrawHeading(std::string_view line, const games::Game& game) {
    if (core::isHeaderLine(line))
        return true;
    if (isSixOfFortyNine(game))
        return false;
    // The names core knows, once the Joker's and the game's prize classes' are set aside.
    const char separator = headingSeparator(line);
    std::string rest;
    bool own = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(separator, start), line.size());
        const std::string_view field = line.substr(start, end - start);
        start = end + 1;
        if ((game.hasJoker() && plainName(field) == "joker") || prizeColumnOf(field, game) >= 0) {
            own = true;
            continue;
        }
        if (plainName(field).empty())
            continue;
        // The kept fields are joined by ";" whatever the line used: "a,Joker,b" leaves "a;b" for
        // core.
        rest.append(rest.empty() ? "" : ";").append(field);
    }
    // Names of the game alone do not make a heading; core has to know what remains. Without any
    // such name core has already said no to the line above.
    return own && !rest.empty() && core::isHeaderLine(rest);
}

std::string refusalText(Refusal refusal, const std::string& detail, const games::Game& game) {
    // A detail from parseDrawFields() wins over core's plain text.
    return detail.empty() ? core::refusalText(refusal, {game.main.balls, game.main.drawn}) : detail;
}

} // namespace draws
