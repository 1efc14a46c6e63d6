/*
 * Proposes the next draw from the archive and reads a pasted results line. Dates are turned into
 * day counts, so intervals are plain subtraction and addition across months and leap years;
 * proposeNextDraw multiplies the usual interval by the numbers passed since the last dated draw.
 * parsePastedDraw works in stages: it takes out the date, cuts the rest into numbers, splits off a
 * draw number, then checks the balls one by one, stopping at the first problem.
 */
#include "draws/NewDraw.h"

#include <algorithm>
#include <map>

namespace draws {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int daysOf(const Date& d) {
    // Years are counted from March, so a leap day falls at the end of its year and the month
    // lengths before it never shift. January and February belong to the year before.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 0, 31, 61, 92 and
    // so on.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years. 719468 moves the zero to 1970-01-01: that date has era 4 and doe
    // 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

Date dateOf(int days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = days - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // gives 145999 / 365 = 399; a plain division would give 400, a year too far.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    // Back from March-based months: 0 to 9 are March to December, 10 and 11 are January and
    // February, whose calendar year is one later.
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string quoted(std::string_view field) {
    return std::string("«").append(field).append("»");
}

bool isSplitter(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-';
}

} // namespace

Date addDays(const Date& d, int days) {
    if (d.empty())
        return d;
    return dateOf(daysOf(d) + days);
}

int usualInterval(const std::vector<Draw>& draws, std::size_t recent) {
    std::vector<int> gaps; // newest first
    // Starts at the newest pair and ends at the first two draws; with fewer than two draws the
    // body does not run.
    for (std::size_t i = draws.size(); i-- > 1 && gaps.size() < recent;) {
        // A missing number between two draws would make the gap span several intervals, so only
        // direct neighbours count.
        const Draw& a = draws[i - 1];
        const Draw& b = draws[i];
        if (a.date.empty() || b.date.empty() || b.number != a.number + 1)
            continue;
        const int gap = daysOf(b.date) - daysOf(a.date);
        if (gap > 0)
            gaps.push_back(gap);
    }
    std::map<int, int> seen;
    for (int g : gaps)
        ++seen[g];
    int best = 0, bestCount = 0;
    // Only a strictly larger count replaces the best: the gaps 3, 7, 7, 3 give 3.
    for (int g : gaps) // newest first, so a tie keeps the newer gap
        if (seen[g] > bestCount) {
            best = g;
            bestCount = seen[g];
        }
    return best;
}

NextDraw proposeNextDraw(const std::vector<Draw>& draws) {
    NextDraw next;
    // Relies on the ascending order: the last draw has the highest number.
    next.number = draws.empty() ? 1 : draws.back().number + 1;
    const auto dated =
        std::find_if(draws.rbegin(), draws.rend(), [](const Draw& d) { return !d.date.empty(); });
    const int interval = usualInterval(draws);
    // Undated draws at the end are stepped over: with draw 1970 on 2026-12-11, an undated 1971 and
    // an interval of 7, draw 1972 is proposed 14 days later, on 2026-12-25.
    if (dated != draws.rend() && interval > 0)
        next.date = addDays(dated->date, interval * (next.number - dated->number));
    return next;
}

bool looksLikeResultsLine(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const auto last = text.find_last_not_of(" \t");
    // Blanks around the text are left out, so " 12 " is still one number, while "3 11" has a
    // splitter inside.
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(first),
                       text.begin() + static_cast<std::ptrdiff_t>(last), isSplitter) ||
           text.find_first_of(".:/") != std::string_view::npos;
}

// On a problem the draw may already hold the date or number, but the balls are filled in only at
// the end, so ok() must be checked before the draw is used.
PastedDraw parsePastedDraw(std::string_view line, const games::Game& game) {
    PastedDraw out;
    // A dash parts the numbers as a blank does, except inside a date (2026-12-18); so do "+",
    // "J" and "Joker", which set a Joker or a second drum's balls apart.
    const bool marks = game.extra != games::Extra::None;
    std::vector<std::string_view> fields;
    std::string_view date;
    for (std::string_view field : splitFields(line)) {
        // Dates are set aside before the cut at dashes, which would otherwise break 2026-12-18
        // into three numbers.
        if (looksLikeDate(field)) {
            if (!date.empty()) {
                out.problem = quoted(field) + ": satırda ikinci bir tarih var.";
                return out;
            }
            date = field;
            continue;
        }
        std::size_t start = 0;
        // Each round moves start past the next mark, and a missing mark counts as the end of the
        // field. "3-11-19" gives three parts; the empty ones from doubled or trailing marks are
        // dropped.
        while (start <= field.size()) {
            const std::size_t end =
                std::min(field.find_first_of(marks ? "-+" : "-", start), field.size());
            const std::string_view part = field.substr(start, end - start);
            start = end + 1;
            if (marks && (part == "J" || part == "j" || part == "Joker" || part == "joker" ||
                          part == "JOKER"))
                continue;
            if (!part.empty())
                fields.push_back(part);
        }
    }
    if (!date.empty()) {
        const auto parsed = parseDate(date);
        if (!parsed) {
            out.problem = quoted(date) + ": böyle bir gün yok, tarih okunamadı.";
            return out;
        }
        out.draw.date = *parsed;
    }
    // "1234." and "No:" are how results pages set the draw's number apart.
    if (!fields.empty() && (fields.front() == "No:" || fields.front() == "No"))
        fields.erase(fields.begin());
    // Only one mark is taken off and only from a longer field, so the first field never becomes
    // empty.
    if (!fields.empty() && fields.front().size() > 1 &&
        (fields.front().back() == '.' || fields.front().back() == ':')) {
        fields.front().remove_suffix(1);
    }
    for (std::string_view f : fields)
        if (wholeNumber(f) < 0) {
            out.problem = quoted(f) + ": sayı değil.";
            return out;
        }
    const auto picks = static_cast<std::size_t>(drawFieldCount(game));
    // One number too many is a draw number only beside a date. Without one the line is refused
    // below, with a hint to add the date.
    if (fields.size() == picks + 1 && !date.empty()) {
        out.draw.number = wholeNumber(fields.front());
        if (out.draw.number < 1) {
            out.problem = quoted(fields.front()) + ": çekiliş numarası 1'den küçük olamaz.";
            return out;
        }
        fields.erase(fields.begin());
    }
    if (fields.size() != picks) {
        out.problem = std::to_string(fields.size()) + " sayı var; bir çekilişin " +
                      drawFieldsText(game) + " sayısı olmalı";
        out.problem +=
            fields.size() == picks + 1 ? " (önde çekiliş numarası varsa tarihini de yazın)." : ".";
        return out;
    }
    const std::string mainRange = "1.." + std::to_string(game.main.balls);
    const auto main = static_cast<std::size_t>(game.main.drawn);
    Draw d;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        const int ball = wholeNumber(f);
        // The position decides what a number is: the first main numbers are main balls, those
        // after them the Joker or the second drum's.
        if (i < main) {
            if (ball < 1 || ball > game.main.balls) {
                out.problem = quoted(f) + ": " + mainRange + " dışında bir sayı.";
                return out;
            }
            if (d.balls.has(ball)) {
                out.problem =
                    quoted(f) + ": iki kez yazılmış; bir çekilişin sayıları farklı olmalı.";
                return out;
            }
            d.balls |= games::Mask::ball(ball);
        } else if (game.hasJoker()) {
            if (ball < 1 || ball > game.main.balls) {
                out.problem = quoted(f) + ": Joker " + mainRange + " arasında olmalı.";
                return out;
            }
            if (d.balls.has(ball)) {
                out.problem = quoted(f) + ": Joker çekilen toplardan biri olamaz.";
                return out;
            }
            d.joker = ball;
        } else {
            // Ball 5 is bit 4. The & 63 keeps the shift defined for a number out of range, such as
            // 0, which the next check refuses before the bit is used.
            const std::uint64_t bit = std::uint64_t{1} << ((ball - 1) & 63);
            if (ball < 1 || ball > game.second.balls) {
                out.problem = quoted(f) + ": ikinci çekilişte 1.." +
                              std::to_string(game.second.balls) + " dışında bir sayı.";
                return out;
            }
            if (d.second & bit) {
                out.problem = quoted(f) + ": ikinci çekilişte iki kez yazılmış.";
                return out;
            }
            d.second |= bit;
        }
    }
    // The single numbers are in order here; the game's own check of the whole draw has the last
    // word.
    if (std::string problem = games::drawProblem(game, gameDraw(d)); !problem.empty()) {
        out.problem = std::move(problem);
        return out;
    }
    out.draw.balls = d.balls;
    out.draw.joker = d.joker;
    out.draw.second = d.second;
    return out;
}

} // namespace draws
