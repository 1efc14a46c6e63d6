/*
 * Checks columns against a draw and turns the finding into report lines or CSV text. Two paths run
 * side by side: a CheckResult holds columns of one mask and counts them by shared balls, while a
 * GameCheck holds columns that may have a second drum and counts them by the game's prize classes.
 * On both paths the columns move into the result before the check, and the winners point back into
 * them by index, so the columns must stay as they are until the text is built.
 */
#include "draws/CheckReport.h"

#include "core/TextFile.h"

#include <algorithm>
#include <bit>

namespace draws {

CheckResult checkDraw(ColumnSet columns, std::string source, const Draw& draw) {
    CheckResult r;
    r.source = std::move(source);
    r.draw = draw;
    r.columns = std::move(columns);
    // Runs on r.columns, since the parameter has been moved from by now. The argument types pick
    // the mask overload, which gets the low word of the main balls. Columns sharing fewer than
    // three balls are counted but not listed as winners.
    DrawCheck checked = draws::checkDraw(r.columns.masks, draw.balls.lo, kLowestPrize);
    r.counts = checked.counts;
    r.winners = std::move(checked.winners);
    return r;
}

std::vector<std::string> checkReportLines(const CheckResult& r, int picks) {
    std::vector<std::string> lines;
    if (r.all) {
        // The test comes before the decrement, so three rows are visited as 2, 1, 0 and an empty
        // result gives no line. The bound is the number of rows: draws beyond the last row are
        // left out, and r.draws must run parallel to r.rows.
        for (std::size_t i = r.rows.size(); i-- > 0;) {
            // Built by appending throughout: GCC 12's optimiser misreads "[" + text (-Wrestrict).
            std::string line = std::to_string(r.draws[i].number);
            line.append(". çekiliş ").append(turkishText(r.draws[i].date)).append(":");
            for (int k = picks; k >= kLowestPrize; --k)
                line.append("  ")
                    .append(std::to_string(k))
                    .append(" bilen ")
                    .append(groupedText(r.rows[i][static_cast<std::size_t>(k)]));
            lines.push_back(std::move(line));
        }
        return lines;
    }
    // Goes down to 0, unlike the lines for the whole archive, which stop at the lowest prize. The
    // same index reads the counters, so picks may not pass 64.
    for (int k = picks; k >= 0; --k)
        lines.push_back(std::to_string(k)
                            .append(" bilen: ")
                            .append(groupedText(r.counts[static_cast<std::size_t>(k)])));
    lines.emplace_back();
    lines.emplace_back("Kazanan kolonlar:");
    for (const Winner& w : r.winners) {
        std::string balls;
        for (int b : ballList(r.columns.masks[w.index])) {
            if (!balls.empty())
                balls += ' ';
            // Brackets mark the balls the draw shares: column 3 7 12 against a draw holding 7
            // reads "3 [7] 12".
            const bool drawn = r.draw.balls.has(b);
            if (drawn)
                balls += '[';
            balls += std::to_string(b);
            if (drawn)
                balls += ']';
        }
        std::string line = "Kayıt ";
        line.append(std::to_string(r.columns.recordOf(w.index)))
            .append(": ")
            .append(balls)
            .append("  (")
            .append(std::to_string(w.shared))
            .append(" bilen)");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string checkReportCsv(const CheckResult& r, int picks) {
    std::string out;
    if (r.all) {
        out = "no;tarih";
        for (int k = picks; k >= 0; --k)
            out.append(";").append(std::to_string(k)).append(" bilen");
        out += "\n";
        // Oldest first, in the order of r.draws, where the printed report runs the other way.
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            out.append(std::to_string(r.draws[i].number))
                .append(";")
                .append(isoText(r.draws[i].date));
            for (int k = picks; k >= 0; --k)
                out.append(";").append(std::to_string(r.rows[i][static_cast<std::size_t>(k)]));
            out += "\n";
        }
        return out;
    }
    out = "bilen;kolon\n";
    for (int k = picks; k >= 0; --k)
        out.append(std::to_string(k))
            .append(";")
            .append(std::to_string(r.counts[static_cast<std::size_t>(k)]))
            .append("\n");
    // The heading promises as many ball fields as picks, while a row below writes as many as its
    // mask holds; the two line up only for columns of exactly picks balls.
    out += "\nkayit";
    for (int i = 1; i <= picks; ++i)
        out.append(";t").append(std::to_string(i));
    out += ";bilen\n";
    for (const Winner& w : r.winners) {
        out += std::to_string(r.columns.recordOf(w.index));
        for (int b : ballList(r.columns.masks[w.index]))
            out.append(";").append(std::to_string(b));
        out.append(";").append(std::to_string(w.shared)).append("\n");
    }
    return out;
}

namespace {

// Built with and without the processor's popcount instruction, as the checker's loops are.
__attribute__((target_clones("popcnt", "default"))) void
placeWinners(const games::Game& game, const games::PrizeTable& table,
             std::span<const games::Column> columns, const games::Draw& d,
             std::vector<std::size_t>& start, std::vector<GameWinner>& winners) {
    // Stays empty for a game without a Joker, so the extra hits of its columns come out as 0.
    const games::Mask joker = game.hasJoker() ? games::Mask::ball(d.joker) : games::Mask{};
    const bool second = game.hasSecondDrum();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const games::Column& col = columns[i];
        const int h = __builtin_popcountll(col.main.lo & d.main.lo) +
                      __builtin_popcountll(col.main.hi & d.main.hi);
        // A second drum is compared with its own balls; the Joker is looked for among the column's
        // main balls, so here e is 0 or 1.
        const int e = second ? __builtin_popcountll(col.second & d.second)
                             : __builtin_popcountll(col.main.lo & joker.lo) +
                                   __builtin_popcountll(col.main.hi & joker.hi);
        // A negative table entry means no prize. start[prize] is the next free slot of that class
        // and moves on after each winner, which keeps list order within the class. The slots were
        // sized from the earlier count, so both passes must judge a column alike.
        if (const int prize = table.at(h, e); prize >= 0) [[unlikely]]
            winners[start[static_cast<std::size_t>(prize)]++] = {i, prize, h, e};
    }
}

} // namespace

void checkGameColumns(const games::Game& game, std::span<const games::Column> columns,
                      const Draw& draw, std::vector<std::uint64_t>& counts,
                      std::vector<GameWinner>& winners) {
    // Both vectors are reset first, so a caller may pass those of an earlier check again.
    counts.assign(game.prizes.size(), 0);
    winners.clear();
    const games::PrizeTable table(game);
    const games::Draw d = gameDraw(draw);
    const std::uint64_t won = games::checkColumns(game, table, columns, d, counts);
    if (won == 0)
        return;
    // Placed by their class, best first and in list order within one, so no sort is needed.
    std::vector<std::size_t> start(counts.size() + 1, 0);
    // Running sums turn the counts into the first slot of each class: counts 1, 0, 3 give starts
    // 0, 1, 1, 4. The last is the number of winners.
    for (std::size_t p = 0; p < counts.size(); ++p)
        start[p + 1] = start[p] + static_cast<std::size_t>(counts[p]);
    // Sized before placing, because placeWinners writes by index and does not append.
    winners.resize(static_cast<std::size_t>(won));
    placeWinners(game, table, columns, d, start, winners);
}

GameCheck checkGameDraw(const games::Game& game, std::vector<games::Column> columns,
                        std::string source, const Draw& draw) {
    GameCheck c;
    c.source = std::move(source);
    c.draw = draw;
    c.columns = std::move(columns);
    checkGameColumns(game, c.columns, draw, c.counts, c.winners);
    return c;
}

// Takes over a finished or freshly read GameCheck. Its source, line numbers and damaged lines
// stay, while the draw, counts and winners are replaced.
GameCheck checkGameDraw(const games::Game& game, GameCheck columns, const Draw& draw) {
    GameCheck c = std::move(columns);
    c.draw = draw;
    checkGameColumns(game, c.columns, draw, c.counts, c.winners);
    return c;
}

GameCheck readGameColumnText(std::string_view text, const games::Game& game) {
    GameCheck out;
    // The UTF-8 byte order mark has to go before the lines are split, or it would stand in front
    // of the first field.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    out.error = core::textProblem(text);
    if (!out.error.empty())
        return out;
    // A column reads as a draw of a game that draws what a column holds, without a Joker.
    games::Game shape = game;
    // If a game drew 22 balls but a column held 10, parsing with the game's own figures would
    // expect 22; the copy makes it expect 10.
    shape.main.drawn = game.main.picks;
    if (game.hasSecondDrum())
        shape.second.drawn = game.second.picks;
    else
        shape.extra = games::Extra::None;
    // Set by the first line that is not blank, so a heading may follow blank lines but is not
    // accepted further down.
    bool seen = false;
    core::forEachLine(text, [&](int n, std::string_view line) {
        // A line of nothing but separators, such as ";;;", counts as blank too.
        if (line.find_first_not_of(" \t\r;,") == std::string_view::npos)
            return;
        const bool first = !seen;
        seen = true;
        const ParsedDraw parsed = parseDrawFields(withoutMarks(splitFields(line)), shape);
        if (!parsed.ok()) {
            // Asked only after parsing has failed, so a first line that is a valid column is taken
            // as one. A first line that is neither falls through and is counted as damaged.
            if (first && isDrawHeading(line, game))
                return;
            // The count goes on past the limit, but only the first kNamedDamage lines are kept
            // with their reason.
            if (++out.damagedCount <= static_cast<std::int64_t>(kNamedDamage))
                out.damaged.push_back({n, refusalText(parsed.refusal, parsed.detail, shape)});
            return;
        }
        // The two vectors grow together; recordOf relies on records[i] being the line of
        // columns[i].
        out.columns.push_back({parsed.main, parsed.second});
        out.records.push_back(n);
    });
    return out;
}

std::string hitsText(const games::Game& game, const GameWinner& w) {
    std::string text = std::to_string(w.mainHits);
    // The second drum's hits are shown even when 0, as in "5 + 0"; the Joker is named only when it
    // was hit.
    if (game.hasSecondDrum())
        text.append(" + ").append(std::to_string(w.extraHits));
    else if (game.hasJoker() && w.extraHits > 0)
        text.append(" + Joker");
    return text;
}

namespace {

std::string markedBalls(const games::Game& game, const games::Column& col, const Draw& draw) {
    std::string balls;
    const auto add = [&](int b, bool drawn) {
        if (!balls.empty())
            balls += ' ';
        if (drawn)
            balls += '[';
        balls += std::to_string(b);
        if (drawn)
            balls += ']';
    };
    for (int b : ballList(col.main))
        add(b, draw.balls.has(b) || (game.hasJoker() && b == draw.joker));
    if (game.hasSecondDrum()) {
        // No space follows the plus because add puts one before each ball: "3 [7] + [5]".
        balls += " +";
        for (int b : secondBalls(col.second))
            add(b, (draw.second >> (b - 1) & 1) != 0);
    }
    return balls;
}

} // namespace

// Needs a GameCheck that has been through checkGameColumns for the same game: counts must have an
// entry for each prize, and one that has only been read has none.
std::vector<std::string> gameCheckLines(const games::Game& game, const GameCheck& c) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < game.prizes.size(); ++p)
        lines.push_back(std::string(game.prizes[p].name)
                            .append(": ")
                            .append(groupedText(static_cast<std::int64_t>(c.counts[p]))));
    lines.emplace_back();
    lines.emplace_back("Kazanan kolonlar:");
    for (const GameWinner& w : c.winners) {
        std::string line = "Kolon ";
        line.append(std::to_string(c.recordOf(w.index)))
            .append(": ")
            .append(markedBalls(game, c.columns[w.index], c.draw))
            .append("  (")
            .append(hitsText(game, w))
            .append(", ")
            .append(game.prizes[static_cast<std::size_t>(w.prize)].name)
            .append(")");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string gameCheckCsv(const games::Game& game, const GameCheck& c) {
    std::string out = "sinif;kolon\n";
    for (std::size_t p = 0; p < game.prizes.size(); ++p)
        out.append(game.prizes[p].name)
            .append(";")
            .append(std::to_string(c.counts[p]))
            .append("\n");
    out += "\nkolon";
    for (int i = 1; i <= game.main.picks; ++i)
        out.append(";t").append(std::to_string(i));
    if (game.hasSecondDrum())
        for (int i = 1; i <= game.second.picks; ++i)
            out.append(";s").append(std::to_string(i));
    out += ";bilen;sinif\n";
    for (const GameWinner& w : c.winners) {
        const games::Column& col = c.columns[w.index];
        out += std::to_string(c.recordOf(w.index));
        for (int b : ballList(col.main))
            out.append(";").append(std::to_string(b));
        // Not guarded by hasSecondDrum as the heading is: for a game without that drum, col.second
        // must be 0 or the row gets fields the heading lacks.
        for (int b : secondBalls(col.second))
            out.append(";").append(std::to_string(b));
        out.append(";")
            .append(hitsText(game, w))
            .append(";")
            .append(game.prizes[static_cast<std::size_t>(w.prize)].name)
            .append("\n");
    }
    return out;
}

} // namespace draws
