/*
 * Keeps a game's draws sorted by number, checks other draws against them, and converts the archive
 * to semicolon text and back. fromCsv sorts each line into draws or damaged text, and toCsv can
 * append the damaged text so that a save need not lose it. PresenceIndex is filled when it is
 * built; a draw archived later reaches it only through add(). drawsInScope hands out the draws
 * that a scope asks for.
 */
#include "draws/Archive.h"

#include "core/TextFile.h"
#include "games/ListFile.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace draws {

// Takes the lowest set bit and clears it with m & (m - 1), so the balls come out ascending: bits
// 0, 3 and 5 give 1, 4 and 6.
std::vector<int> ballList(space::Mask m) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(std::popcount(m)));
    while (m) {
        out.push_back(std::countr_zero(m) + 1);
        m &= m - 1;
    }
    return out;
}

std::vector<int> ballList(games::Mask m) {
    return games::ballsOf(m);
}

std::string reasonText(const BadLine& bad, const games::Game& game) {
    return refusalText(bad.reason, bad.detail, game);
}

std::string Archive::fileName() const {
    return games::archiveFileName(game_);
}

std::string Archive::workFileName() const {
    return games::archiveWorkName(game_);
}

// A binary search, which works only while draws_ is sorted by number; whatever changes draws_ has
// to keep that order.
const Draw* Archive::find(int number) const {
    auto it = std::lower_bound(draws_.begin(), draws_.end(), number,
                               [](const Draw& d, int n) { return d.number < n; });
    return it != draws_.end() && it->number == number ? &*it : nullptr;
}

namespace {

int dateKey(const Date& d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

bool sameBalls(const Draw& a, const Draw& b) {
    return a.balls == b.balls && a.joker == b.joker && a.second == b.second;
}

} // namespace

// Number and date stay out of the hash because SameBalls ignores them: draws that compare equal
// must hash equal.
std::size_t PresenceIndex::BallsHash::operator()(const Draw& d) const {
    std::uint64_t h = d.balls.lo * 0x9E3779B97F4A7C15ULL;
    h ^= (d.balls.hi + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2));
    h ^= (d.second + static_cast<std::uint64_t>(d.joker) * 0x85EBCA77C2B2AE63ULL + (h << 6) +
          (h >> 2));
    return static_cast<std::size_t>(h);
}

bool PresenceIndex::SameBalls::operator()(const Draw& a, const Draw& b) const {
    return sameBalls(a, b);
}

PresenceIndex::PresenceIndex(const std::vector<Draw>& draws) {
    byNumber_.reserve(draws.size());
    for (const Draw& d : draws)
        add(d);
}

// emplace keeps the first draw when a number or date comes twice. A draw without a number is
// stored under 0, which presence() never looks up.
void PresenceIndex::add(const Draw& d) {
    byNumber_.emplace(d.number, d);
    if (d.date.empty())
        undated_.insert(d);
    else
        byDate_.emplace(dateKey(d.date), d);
}

// Asks by number, then by date, then by balls alone; a hit on number or date settles the answer as
// Present or Conflict. Number 0 means that the draw came without one.
Archive::Presence PresenceIndex::presence(const Draw& d) const {
    using P = Archive::Presence;
    if (d.number != 0) {
        if (auto it = byNumber_.find(d.number); it != byNumber_.end()) {
            const Draw& same = it->second;
            // A date missing on either side does not count against a match.
            const bool dateAgrees = d.date.empty() || same.date.empty() || d.date == same.date;
            return sameBalls(same, d) && dateAgrees ? P::Present : P::Conflict;
        }
    }
    if (!d.date.empty()) {
        // The date is taken. Only a draw without a number can be the same one here, since a given
        // number has already failed to match.
        if (auto it = byDate_.find(dateKey(d.date)); it != byDate_.end())
            return sameBalls(it->second, d) && d.number == 0 ? P::Present : P::Conflict;
    } else if (d.number == 0 && undated_.contains(d)) {
        // With neither number nor date only the balls are left, and they are compared just with
        // archived draws that have no date.
        return P::Present;
    }
    return P::New;
}

Archive::Presence Archive::presence(const Draw& d) const {
    return PresenceIndex(draws_).presence(d);
}

bool Archive::insert(const Draw& d) {
    // Refuses a number below 1 or one already taken; a date already in use is not looked at,
    // unlike in replace().
    if (d.number < 1 || find(d.number))
        return false;
    auto it = std::lower_bound(draws_.begin(), draws_.end(), d.number,
                               [](const Draw& x, int n) { return x.number < n; });
    draws_.insert(it, d);
    return true;
}

bool Archive::replace(int number, const Draw& d) {
    auto it = std::find_if(draws_.begin(), draws_.end(),
                           [&](const Draw& x) { return x.number == number; });
    if (it == draws_.end() || d.number < 1)
        return false;
    // Number and date must be free among the other draws. This is settled before anything changes,
    // so a refusal leaves the archive as it was.
    for (const Draw& other : draws_)
        if (other.number != number &&
            (other.number == d.number || (!d.date.empty() && other.date == d.date)))
            return false;
    *it = d;
    // The new draw may carry another number: with 1, 2, 3, replacing 2 by a draw numbered 5 gives
    // 1, 3, 5.
    std::sort(draws_.begin(), draws_.end(),
              [](const Draw& a, const Draw& b) { return a.number < b.number; });
    return true;
}

bool Archive::remove(int number) {
    auto it = std::find_if(draws_.begin(), draws_.end(),
                           [&](const Draw& x) { return x.number == number; });
    if (it == draws_.end())
        return false;
    draws_.erase(it);
    return true;
}

// Duplicates are not looked for, so fresh must hold only numbers that are new to the archive and
// differ from each other; find() and replace() rely on a number occurring once.
void Archive::merge(std::vector<Draw> fresh) {
    draws_.insert(draws_.end(), fresh.begin(), fresh.end());
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const Draw& a, const Draw& b) { return a.number < b.number; });
}

// The columns stand in the order that lineOf() writes: six main balls and a joker give
// "no;tarih;t1;t2;t3;t4;t5;t6;joker".
std::string Archive::header() const {
    std::string h = "no;tarih";
    for (int i = 1; i <= game_.main.drawn; ++i)
        h.append(";t").append(std::to_string(i));
    if (game_.hasJoker())
        h.append(";joker");
    else if (game_.hasSecondDrum())
        for (int i = 1; i <= game_.second.drawn; ++i)
            h.append(";s").append(std::to_string(i));
    return h;
}

std::string Archive::lineOf(const Draw& d) const {
    std::string line = std::to_string(d.number);
    line.append(";").append(isoText(d.date));
    for (int b : ballList(d.balls))
        line.append(";").append(std::to_string(b));
    if (game_.hasJoker())
        line.append(";").append(std::to_string(d.joker));
    else if (game_.hasSecondDrum())
        for (int b : secondBalls(d.second))
            line.append(";").append(std::to_string(b));
    return line;
}

std::string Archive::toCsv(bool withDamaged) const {
    std::string out = header() + "\n";
    out.reserve(out.size() + draws_.size() * 32 + (withDamaged ? damagedText_.size() : 0));
    for (const Draw& d : draws_)
        out += lineOf(d) + "\n";
    if (withDamaged)
        out += damagedText_;
    return out;
}

namespace {

std::vector<std::string_view> semicolonFields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find(';', start);
        std::string_view f = line.substr(start, end == std::string_view::npos ? end : end - start);
        // Blanks and quotes around a field are no part of it. A carriage return counts as a
        // blank: a line that ends in two of them keeps one after its line end, and a number
        // read differently once the line is written back would change the archive.
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '"'; };
        while (!f.empty() && blank(f.front()))
            f.remove_prefix(1);
        while (!f.empty() && blank(f.back()))
            f.remove_suffix(1);
        out.push_back(f);
        if (end == std::string_view::npos)
            return out;
        start = end + 1;
    }
}

} // namespace

Archive Archive::fromCsv(std::string_view text, const games::Game& game) {
    Archive a(game);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::unordered_set<int> numbers;
    core::forEachLine(text, [&](int n, std::string_view line) {
        if (n == 1 && isDrawHeading(line, game))
            return;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            return;
        BadLine bad{n, {}, Refusal::None, {}};
        const auto fields = semicolonFields(line);
        Draw d;
        std::vector<std::string_view> balls;
        if (fields.size() >= 2) {
            d.number = wholeNumber(fields[0]);
            balls.assign(fields.begin() + 2, fields.end());
        }
        const ParsedDraw parsed = parseDrawFields(balls, game);
        // The first reason found is the one told: number, date, balls, then a number used earlier
        // in the text. The size test comes first and keeps fields[1] from being read on a shorter
        // line.
        if (fields.size() < 2 || d.number < 1)
            bad.reason = Refusal::NotANumber;
        else if (!fields[1].empty() && !parseDate(fields[1]))
            bad.reason = Refusal::BadDate;
        else if (!parsed.ok()) {
            bad.reason = parsed.refusal;
            bad.detail = parsed.detail;
        } else if (numbers.contains(d.number))
            bad.reason = Refusal::Conflict;
        if (bad.reason != Refusal::None) {
            // Only the first are named; every one is kept for the next save.
            a.damagedText_.append(line).append("\n");
            if (++a.damagedCount_ <= static_cast<std::int64_t>(core::kNamedRefusals)) {
                bad.text = line;
                a.damaged_.push_back(std::move(bad));
            }
            return;
        }
        if (!fields[1].empty())
            d.date = *parseDate(fields[1]);
        d.balls = parsed.main;
        d.joker = parsed.joker;
        d.second = parsed.second;
        // Only accepted draws take their number, so a damaged line does not block a later good one
        // with the same number.
        numbers.insert(d.number);
        a.draws_.push_back(d);
    });
    std::stable_sort(a.draws_.begin(), a.draws_.end(),
                     [](const Draw& x, const Draw& y) { return x.number < y.number; });
    return a;
}

std::vector<games::Draw> drawsInScope(const Archive& archive, const Scope& scope) {
    const auto& all = archive.draws();
    // Draws are in number order, so the last ones stand at the end: the last 10 of 100 start at
    // index 90. A request for 0 gives none, and one for more than there are gives all.
    std::size_t first = 0;
    if (scope.kind == Scope::Last && scope.last >= 0 &&
        static_cast<std::size_t>(scope.last) < all.size())
        first = all.size() - static_cast<std::size_t>(scope.last);
    std::vector<games::Draw> out;
    out.reserve(all.size() - first);
    for (std::size_t i = first; i < all.size(); ++i) {
        const Draw& d = all[i];
        if (scope.kind == Scope::Dates &&
            (d.date.empty() || d.date < scope.from || d.date > scope.to))
            continue;
        out.push_back(gameDraw(d));
    }
    return out;
}

ArchiveLoad loadArchive(rt::FileSystem& files, const games::Game& game) {
    // A missing file is no error and gives an empty archive. After a failed read the archive is
    // empty too, so check error before saving: the save would replace the file with the heading
    // alone.
    ArchiveLoad out{Archive(game), {}};
    const core::TextRead read = core::readText(files, out.archive.fileName());
    if (read.missing)
        return out;
    if (!read.ok()) {
        out.error = read.error;
        return out;
    }
    out.archive = Archive::fromCsv(read.text, game);
    return out;
}

// Returns the Turkish reason of a failure, or an empty string when the file was replaced.
std::string saveArchive(rt::FileSystem& files, const Archive& archive) {
    return core::replaceText(files, archive.fileName(), archive.workFileName(), archive.toCsv());
}

} // namespace draws
