/*
 * Turns a typed answer into a FilterRule and words the question that quotes it. parseFilter first
 * reduces the answer to one byte per character, then hands it, with a rule that has only its kind
 * set, to the parser for that kind. The parser sets bits and normally rebuilds the text from them,
 * so what the user confirms matches what keepsColumn tests. An answer without a usable number or
 * pair gives no rule at all.
 */
#include "core/ListFilters.h"

#include "runtime/Numeric.h"

namespace core {

namespace {

// A number of the answer when it is a ball 1..49; a value past 16 bits counts as out of range.
std::optional<int> ballValue(std::string_view text) {
    // Rounding comes before the range check, so a fraction is judged by the whole number it
    // becomes. Callers may pass the whole rest of the answer; where the number in it ends is left
    // to rt::val.
    const auto value = rt::roundToInt16(rt::val(text));
    if (!value || !core::isBall(*value))
        return std::nullopt;
    return *value;
}

// The answer with one byte per character, so that lengths and positions count characters; a
// character outside ASCII can never be part of a number, so '?' stands for it.
std::string oneBytePerCharacter(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, so a two-byte letter leaves one '?'. An en dash, three
        // bytes long, also becomes '?' and is therefore not taken for the '-' of a pair.
        if (byte < 0x80)
            out += c;
        else if ((byte & 0xC0) != 0x80)
            out += '?';
    }
    return out;
}

// The shift needs a ball below 64; callers pass only what ballValue let through. A repeated number
// counts once: "7,7" leaves flaggedBalls at 1, which selects the singular question.
void flagBall(FilterRule& rule, int ball) {
    const std::uint64_t bit = std::uint64_t{1} << ball;
    if ((rule.ballFlags & bit) == 0)
        ++rule.flaggedBalls;
    rule.ballFlags |= bit;
}

// The result is ascending and free of repeats whatever the typed order: 12, 3 and 12 again give
// "3,12".
std::string flaggedNumbers(std::uint64_t flags, const char* separator) {
    std::string text;
    for (int ball = 1; ball <= 49; ++ball) {
        if ((flags >> ball & 1) == 0)
            continue;
        if (!text.empty())
            text += separator;
        text += rt::plain(ball);
    }
    return text;
}

std::optional<FilterRule> parseNumbers(FilterRule rule, const std::string& answer) {
    // The first number decides: without a usable one at the start the whole answer is refused,
    // while an unusable one after a comma is merely skipped.
    const auto first = ballValue(answer);
    if (!first)
        return std::nullopt;
    flagBall(rule, *first);
    for (std::size_t pos = 0; pos < answer.size(); ++pos) {
        if (answer[pos] != ',')
            continue;
        if (pos + 1 == answer.size())
            break;
        if (const auto next = ballValue(std::string_view(answer).substr(pos + 1)))
            flagBall(rule, *next);
        ++pos; // the character right after a comma is never read as a comma
    }
    rule.text = flaggedNumbers(rule.ballFlags, ",");
    return rule;
}

std::optional<FilterRule> parsePair(FilterRule rule, const std::string& answer,
                                    std::string_view typed) {
    const auto first = ballValue(answer);
    if (!first)
        return std::nullopt;
    flagBall(rule, *first);
    std::optional<int> second;
    // Takes the first '-' that has a usable number behind it and passes over the others. The bound
    // leaves out a dash at the very end, which has nothing after it.
    for (std::size_t pos = 0; pos + 1 < answer.size() && !second; ++pos)
        if (answer[pos] == '-')
            second = ballValue(std::string_view(answer).substr(pos + 1));
    if (!second)
        return std::nullopt;
    flagBall(rule, *second);
    // Equal numbers share one bit, so rebuilding from the flags would show "7" for "7-7"; the
    // answer is kept as typed instead.
    if (*first == *second)
        rule.text = std::string(typed);
    else
        rule.text = flaggedNumbers(rule.ballFlags, "-");
    return rule;
}

std::optional<FilterRule> parsePairs(FilterRule rule, const std::string& answer) {
    bool found = false;
    std::string_view t = answer;
    // The shortest pair, such as "1-2", has three characters. A malformed pair ends the reading
    // but keeps the pairs before it. In "12-5,3-4" the first round splits at the dash, finds the
    // comma in "5,3-4" and leaves "3-4" for the second.
    while (t.size() > 2) {
        const std::size_t dash = t.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == t.size())
            break;
        const auto a = ballValue(t.substr(0, dash));
        const auto b = ballValue(t.substr(dash + 1));
        if (!a || !b)
            break;
        // Stored both ways, so that keepsColumn finds the pair whichever of its balls comes first
        // in the record.
        rule.pairFlags[static_cast<std::size_t>(*a)] |= std::uint64_t{1} << *b;
        rule.pairFlags[static_cast<std::size_t>(*b)] |= std::uint64_t{1} << *a;
        found = true;
        const std::string_view rest = t.substr(dash + 1);
        if (rest.size() <= 2)
            break;
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos || rest.size() - comma - 1 < 3)
            break;
        t = rest.substr(comma + 1);
    }
    if (!found)
        return std::nullopt;
    for (int a = 1; a <= 49; ++a) {
        // Starting above a shows "5-3" and "3-5" once, as "3-5", and leaves out a number paired
        // with itself.
        for (int b = a + 1; b <= 49; ++b) {
            if ((rule.pairFlags[static_cast<std::size_t>(a)] >> b & 1) == 0)
                continue;
            if (!rule.text.empty())
                rule.text += ", ";
            rule.text += rt::plain(a) + "-" + rt::plain(b);
        }
    }
    // Only pairs of a number with itself: no column can hold one, so going on would ask to
    // remove the whole list under a question that names no pair.
    if (rule.text.empty())
        return std::nullopt;
    return rule;
}

} // namespace

std::optional<FilterRule> parseFilter(FilterKind kind, std::string_view answer) {
    FilterRule rule;
    rule.kind = kind;
    const std::string text = oneBytePerCharacter(answer);
    switch (kind) {
    case FilterKind::UnwantedNumbers:
    case FilterKind::WantedNumbers:
        return parseNumbers(rule, text);
    case FilterKind::UnwantedPair:
        return parsePair(rule, text, answer);
    case FilterKind::WantedPairs:
        return parsePairs(rule, text);
    }
    return std::nullopt;
}

// The result points at a string literal, so the caller must not free it.
const char* filterPrompt(FilterKind kind) {
    switch (kind) {
    case FilterKind::UnwantedNumbers:
        return "İstemediğiniz sayıları (aralarına virgül koyarak) girin.";
    case FilterKind::WantedNumbers:
        return "İstediğiniz sayıları (aralarına virgül koyarak) girin.\r(Herhangi biri olan "
               "kolonlar "
               "seçilecek.)";
    case FilterKind::UnwantedPair:
        return "İstemediğiniz ikiliyi (sayıların arasına tire/eksi işareti koyarak) girin.";
    case FilterKind::WantedPairs:
        return "En az birinin her bir kombinasyon içinde yer almasını istediğiniz ikililerin "
               "sayılarının arasına tire/eksi koyarak ve ikililerin aralarına virgül koyarak "
               "girin.";
    }
    return "";
}

std::string filterQuestion(const FilterRule& rule) {
    const bool one = rule.flaggedBalls == 1;
    const char* closing = "";
    switch (rule.kind) {
    case FilterKind::UnwantedNumbers:
        closing = one ? "' numaralı topun yer aldığı kolonları silmek istiyormusunuz?"
                      : "' numaralı topların yer aldığı kolonları silmek istiyormusunuz?";
        break;
    case FilterKind::WantedNumbers:
        closing = one ? "' numaralı topun yer almadığı kolonları silmek istiyormusunuz?"
                      : "' numaralı topların hiç birinin yer almadığı kolonları silmek "
                        "istiyormusunuz?";
        break;
    case FilterKind::UnwantedPair:
        closing = "' numaralı topların (ikisinin de) yer aldığı kolonları silmek istiyormusunuz?";
        break;
    case FilterKind::WantedPairs:
        closing = "'  ikililerinin hiç bulunmadığı kolonları silmek istiyormusunuz?";
        break;
    }
    // Each closing begins with the quote that ends the text, so only the opening quote is added
    // here.
    return "'" + rule.text + closing;
}

} // namespace core
