/*
 * Reads a text of draws line by line into an archive and reports what became of the lines. A first
 * line that is a heading may set the prize columns, which decide how the lines after it are cut
 * into a draw and its amounts. Each draw read is compared with the archive and the lines accepted
 * before it, and new ones wait in two lists until the whole text is read. Only then do unnumbered
 * draws get numbers, prizes get their draw numbers and the archive is merged, so the archive stays
 * unchanged while lines are being read.
 */
#include "draws/Import.h"

#include "core/Money.h"
#include "core/TextFile.h"

#include <algorithm>

namespace draws {

namespace {

struct Field {
    // Counts from the raw line, before blanks and quotes are dropped, so the line can be cut just
    // before a field.
    std::size_t start = 0; // where it begins on its line
    std::string_view text; // blanks and quotes around it dropped
};

// The fields of a line between the separators (empty ones kept, so columns line up with the
// heading's), a separator inside quotes belonging to its field.
std::vector<Field> fieldsOf(std::string_view line, char separator) {
    std::vector<Field> out;
    std::size_t start = 0;
    bool quoted = false;
    // Runs one step past the end so that the last field is closed like the others: "a;;b;" gives
    // four fields, the second and fourth empty.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '"')
            quoted = !quoted;
        if (i < line.size() && (quoted || line[i] != separator))
            continue;
        std::string_view f = line.substr(start, i - start);
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t' || f.front() == '"'))
            f.remove_prefix(1);
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t' || f.back() == '"'))
            f.remove_suffix(1);
        out.push_back({start, f});
        start = i + 1;
    }
    return out;
}

// Where the prize amounts stand on the lines under a heading: after `leading` fields, one class
// each; none when the heading names no prize class.
struct PrizeColumns {
    char separator = ';';
    std::size_t leading = 0;
    std::vector<int> classes;
};

PrizeColumns prizeColumnsOf(std::string_view heading, const games::Game& game) {
    PrizeColumns out;
    // Tried in order of preference: a semicolon wins over a comma, which may then stand inside an
    // amount as its decimal sign. The blank set below survives only when none of the three occurs.
    for (const char c : std::string_view(";\t,")) {
        if (heading.find(c) != std::string_view::npos) {
            out.separator = c;
            break;
        }
        out.separator = ' ';
    }
    const auto fields = fieldsOf(heading, out.separator);
    std::size_t first = fields.size();
    // Walks back from the right, so only an unbroken run of prize names at the end counts.
    // "no;tarih;t1;...;t6;6 bilen;5 bilen;4 bilen;3 bilen" leaves 8 leading fields and the classes
    // 6, 5, 4, 3.
    while (first > 0 && prizeColumnOf(fields[first - 1].text, game) >= 0)
        --first;
    out.leading = first;
    // Returning with no classes here also guarantees that leading is at least 1 whenever classes
    // is filled, which parsePricedLine needs for its cut.
    if (first == 0) // a heading of amounts alone names no balls
        return out;
    for (std::size_t i = first; i < fields.size(); ++i)
        out.classes.push_back(prizeColumnOf(fields[i].text, game));
    return out;
}

struct PricedLine {
    DrawLine parsed;
    std::map<int, std::int64_t> amounts;
};

// Splits a line by the heading's columns: the text before the first amount goes to parseDrawLine,
// the rest to parseMoney. Without prize columns, or when the line ends before them, the whole line
// is read as a draw. After a refusal the amounts may be partly filled, so the refusal must be
// checked first.
PricedLine parsePricedLine(std::string_view line, const PrizeColumns& columns,
                           const games::Game& game) {
    if (columns.classes.empty())
        return {parseDrawLine(line, game), {}};
    const auto fields = fieldsOf(line, columns.separator);
    if (fields.size() <= columns.leading)
        return {parseDrawLine(line, game), {}};
    PricedLine out;
    // The cut drops the separator before the first amount too. Amounts must not reach
    // parseDrawLine, where they would count as further numbers of the draw.
    out.parsed = parseDrawLine(line.substr(0, fields[columns.leading].start - 1), game);
    if (out.parsed.refusal != Refusal::None)
        return out;
    // Under the classes 6, 5, 4, 3 the fields ";1.234.567,80;2.345,10;21,50" after the balls store
    // nothing for 6, then 123456780, 234510 and 2150 kuruş for 5, 4 and 3. Empty fields are passed
    // over before the column check, so trailing separators do no harm, but a filled field beyond
    // the last class refuses the line.
    for (std::size_t i = columns.leading; i < fields.size(); ++i) {
        if (fields[i].text.empty())
            continue;
        const std::size_t column = i - columns.leading;
        const auto amount = core::parseMoney(fields[i].text);
        if (column >= columns.classes.size()) {
            out.parsed.refusal = Refusal::TooMany;
            return out;
        }
        if (!amount) {
            out.parsed.refusal = Refusal::BadAmount;
            return out;
        }
        out.amounts[columns.classes[column]] = *amount;
    }
    return out;
}

// The number under which the archive holds a draw it holds.
int numberInArchive(const Archive& archive, const Draw& d) {
    if (d.number != 0)
        return d.number;
    // An unnumbered draw is found by its balls, extras and date together. A line without a date
    // does not match a dated draw here; the result is then 0 and importDraws passes its amounts on
    // to no draw.
    const auto same =
        std::find_if(archive.draws().begin(), archive.draws().end(), [&](const Draw& a) {
            return a.balls == d.balls && a.joker == d.joker && a.second == d.second &&
                   a.date == d.date;
        });
    return same == archive.draws().end() ? 0 : same->number;
}

std::vector<std::string_view> drawLineFields(std::string_view line, const games::Game& game) {
    return game.extra == games::Extra::None ? splitFields(line) : withoutMarks(splitFields(line));
}

} // namespace

DrawLine parseDrawLine(std::string_view line, const games::Game& game) {
    DrawLine out;
    // The fields are views into line. Taking out the date first lets it stand anywhere without
    // being counted among the numbers.
    auto fields = drawLineFields(line, game);
    auto dateField = std::find_if(fields.begin(), fields.end(), looksLikeDate);
    if (dateField != fields.end()) {
        const auto date = parseDate(*dateField);
        if (!date) {
            out.refusal = Refusal::BadDate;
            return out;
        }
        out.draw.date = *date;
        fields.erase(dateField);
        // A second date refuses the line, since nothing tells which one is the draw's.
        if (std::any_of(fields.begin(), fields.end(), looksLikeDate)) {
            out.refusal = Refusal::BadDate;
            return out;
        }
        // With six balls, "1972;2026-12-18;3;14;22;31;40;45" has seven fields left once the date
        // is out, so 1972 becomes the draw number. A leading 0 is no draw number and stays among
        // the fields.
        if (fields.size() == static_cast<std::size_t>(drawFieldCount(game)) + 1 &&
            wholeNumber(fields.front()) >= 1) {
            out.draw.number = wholeNumber(fields.front());
            fields.erase(fields.begin());
        }
    }
    ParsedDraw numbers = parseDrawFields(fields, game);
    out.refusal = numbers.refusal;
    out.offending = numbers.offending;
    out.detail = std::move(numbers.detail);
    out.draw.balls = numbers.main;
    out.draw.joker = numbers.joker;
    out.draw.second = numbers.second;
    return out;
}

ImportReport importDraws(std::string_view text, Archive& archive, const Date& today) {
    ImportReport report;
    // The byte order mark would otherwise stick to the first field and spoil the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    report.error = core::textProblem(text);
    if (!report.error.empty())
        return report;

    // Built once from the archive and extended with every accepted draw, so a line is also held
    // against the lines before it.
    PresenceIndex index(archive.draws());
    struct Taken {
        Draw draw;
        std::map<int, std::int64_t> amounts;
    };
    // Kept apart because the numbers written in the file must all be known before free ones are
    // given out.
    std::vector<Taken> numbered, unnumbered;
    PrizeColumns prizeColumns;
    bool seenContent = false;
    core::forEachLine(text, [&](int n, std::string_view line) {
        // A line of blanks and separators alone is neither refused nor counted as content, so a
        // heading may still follow it.
        if (line.find_first_not_of(" \t\r;,") == std::string_view::npos)
            return;
        const bool first = !seenContent;
        seenContent = true;
        PricedLine priced = parsePricedLine(line, prizeColumns, archive.game());
        DrawLine& parsed = priced.parsed;
        // A heading is looked for only when the first line with content failed to read as a draw;
        // a readable first line is never taken for one.
        if (parsed.refusal != Refusal::None && first && isDrawHeading(line, archive.game())) {
            report.headerSkipped = true;
            prizeColumns = prizeColumnsOf(line, archive.game());
            return;
        }
        if (parsed.refusal != Refusal::None) {
            report.refused.add({n, std::string(line), parsed.refusal,
                                refusalText(parsed.refusal, parsed.detail, archive.game())});
            return;
        }
        switch (index.presence(parsed.draw)) {
        case Archive::Presence::Present:
            ++report.present;
            // Prizes are often published after the draw: a file imported again brings them.
            if (!priced.amounts.empty())
                if (const int number = numberInArchive(archive, parsed.draw); number != 0)
                    report.prizes.push_back({number, std::move(priced.amounts)});
            return;
        case Archive::Presence::Conflict:
            report.refused.add({n, std::string(line), Refusal::Conflict, {}});
            return;
        case Archive::Presence::New:
            break;
        }
        // Dates after today or before 1990 are only noted, and the draw is still taken. Draws
        // already present or in conflict have returned above and raise no such note.
        const Date& d = parsed.draw.date;
        if (!d.empty() && d > today)
            report.futureLines.add(n);
        if (!d.empty() && d.year < 1990)
            report.earlyLines.add(n);
        index.add(parsed.draw);
        (parsed.draw.number != 0 ? numbered : unnumbered)
            .push_back({parsed.draw, std::move(priced.amounts)});
    });

    // Free numbers start after both the archive and the file: if the archive would go on with 100
    // and the file names 105, the first unnumbered draw gets 106.
    int next = archive.nextNumber();
    for (const Taken& t : numbered)
        next = std::max(next, t.draw.number + 1);
    // Undated draws keep the order of the file; dated ones follow their dates.
    std::stable_sort(unnumbered.begin(), unnumbered.end(), [](const Taken& a, const Taken& b) {
        return !a.draw.date.empty() && !b.draw.date.empty() && a.draw.date < b.draw.date;
    });
    for (Taken& t : unnumbered)
        t.draw.number = next++;
    report.imported = static_cast<int>(numbered.size() + unnumbered.size());
    std::vector<Draw> fresh;
    fresh.reserve(numbered.size() + unnumbered.size());
    for (auto* taken : {&numbered, &unnumbered})
        for (Taken& t : *taken) {
            fresh.push_back(t.draw);
            // Prizes are filed only now, because an unnumbered draw had no number to file them
            // under before.
            if (!t.amounts.empty())
                report.prizes.push_back({t.draw.number, std::move(t.amounts)});
        }
    archive.merge(std::move(fresh));
    return report;
}

namespace {

std::string lineList(const LineReport<int, 20>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.named.size(); ++i)
        out += (i ? ", " : "") + std::to_string(lines.named[i]);
    // Only the first 20 lines are held by number; with 25 the list ends in "... (toplam 25)".
    if (lines.count > static_cast<std::int64_t>(lines.named.size()))
        out += ", ... (toplam " + std::to_string(lines.count) + ")";
    return out;
}

} // namespace

std::string importSummary(const ImportReport& report, std::size_t maxLines) {
    if (!report.error.empty())
        return report.error + " Hiçbir çekiliş alınmadı.";
    std::string s = "Alınan çekiliş: " + std::to_string(report.imported) +
                    "\nArşivde zaten olan (atlanan): " + std::to_string(report.present) +
                    "\nAlınmayan satır: " + std::to_string(report.refused.count);
    if (!report.futureLines.empty())
        s += "\n\nTarihi bugünden sonra olan çekilişler alındı (satır " +
             lineList(report.futureLines) + ").";
    if (!report.earlyLines.empty())
        s += "\n\nTarihi 1990'dan önce olan çekilişler alındı (satır " +
             lineList(report.earlyLines) + ").";
    if (!report.refused.empty()) {
        s += "\n\nAlınmayan satırlar:";
        // Bounded by maxLines and by the lines the report kept, while the remainder comes from the
        // full count: of 50 refused lines with 30 named, the last line tells of 20 more.
        const std::size_t named = std::min(maxLines, report.refused.named.size());
        for (std::size_t i = 0; i < named; ++i)
            s += "\nSatır " + std::to_string(report.refused.named[i].line) + ": " +
                 reasonText(report.refused.named[i], games::defaultGame());
        if (report.refused.count > static_cast<std::int64_t>(named))
            s += "\n... ve " +
                 std::to_string(report.refused.count - static_cast<std::int64_t>(named)) +
                 " satır daha";
    }
    return s;
}

} // namespace draws
