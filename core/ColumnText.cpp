/*
 * Turns lines of written numbers into 64-bit column masks, and gives the reason when a line cannot
 * be one. A line goes through splitFields and then parseNumberFields, which stops at the first
 * reason to refuse. readColumnText runs this over each line of a text and asks isHeaderLine only
 * when the first line that is not blank has failed as numbers. Column names are compared after
 * plainWord has reduced them to small plain letters, and prizeClassOf serves both outside callers
 * and the heading test. The functions keep no state between calls, but the fields are views into
 * the caller's text, which must outlive them.
 */
#include "core/ColumnText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace core {

std::string refusalText(Refusal refusal, const ColumnShape& shape) {
    // The shape only fills in the figures of the message, so pass the one the line was judged
    // with: picks 6 and balls 49 give "6 sayıdan az sayı var" and "1..49 dışında bir sayı var".
    const std::string picks = std::to_string(shape.picks);
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Empty:
        return "boş satır";
    case Refusal::NotANumber:
        return "sayı olmayan bir alan var";
    case Refusal::TooFew:
        return picks + " sayıdan az sayı var";
    case Refusal::TooMany:
        return picks + " sayıdan çok sayı var";
    case Refusal::OutOfRange:
        return "1.." + std::to_string(shape.balls) + " dışında bir sayı var";
    case Refusal::Repeated:
        return "aynı sayı iki kez var";
    case Refusal::BadDate:
        return "tarih okunamadı";
    case Refusal::Conflict:
        return "arşivde aynı numara ya da tarihle başka bir çekiliş var";
    case Refusal::TornRecord:
        return "son kayıt yarım";
    case Refusal::BadAmount:
        return "ikramiye tutarı okunamadı";
    }
    return {};
}

namespace {

bool isSeparator(char c) {
    // A comma always parts fields, so "1,5" is the two numbers 1 and 5, never a decimal.
    return c == ',' || c == ';' || c == '\t' || c == ' ';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !isSeparator(line[j]))
            ++j;
        std::string_view field = trimmed(line.substr(i, j - i));
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        // A pair with nothing between becomes empty and is dropped below.
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = trimmed(field.substr(1, field.size() - 2));
        if (!field.empty())
            fields.push_back(field);
        i = j;
    }
    return fields;
}

int wholeNumber(std::string_view field) {
    // Nine digits reach at most 999999999, which fits a 32-bit int; a tenth could overflow the sum
    // below. Leading zeros count towards the length, so "007" is 7 but ten zeros are refused.
    if (field.empty() || field.size() > 9)
        return -1;
    int v = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The order of the checks decides which reason is shown: a field that is no number comes first,
// then the count, then range and repeats. With six picks "3 3 99" is TooFew, not Repeated. A
// refused result may hold some numbers and a partly filled mask, so ok() must be asked before the
// mask is used.
ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const ColumnShape& shape) {
    ParsedNumbers out;
    if (fields.empty()) {
        out.refusal = Refusal::Empty;
        return out;
    }
    for (std::string_view f : fields) {
        const int v = wholeNumber(f);
        if (v < 0) {
            out.refusal = Refusal::NotANumber;
            return out;
        }
        out.numbers.push_back(v);
    }
    if (out.numbers.size() < static_cast<std::size_t>(shape.picks)) {
        out.refusal = Refusal::TooFew;
        return out;
    }
    if (out.numbers.size() > static_cast<std::size_t>(shape.picks)) {
        out.refusal = Refusal::TooMany;
        return out;
    }
    for (int v : out.numbers) {
        // The bound of 64 holds even when the shape has more balls: the mask has 64 bits, and a
        // shift by a negative count or by 64 and more is undefined.
        if (v < 1 || v > shape.balls || v > 64) {
            out.refusal = Refusal::OutOfRange;
            out.offending = v;
            return out;
        }
        const std::uint64_t bit = std::uint64_t{1} << (v - 1);
        // Ball 7 is bit 6; a second 7 finds that bit already set.
        if (out.mask & bit) {
            out.refusal = Refusal::Repeated;
            out.offending = v;
            return out;
        }
        out.mask |= bit;
    }
    return out;
}

ParsedNumbers parseNumbers(std::string_view line, const ColumnShape& shape) {
    return parseNumberFields(splitFields(line), shape);
}

namespace {

// The field in small plain letters (Ç as c, Ğ as g, I and İ as i, Ö as o, Ş as s, Ü as u), so
// that "TARİH", "Tarih" and "tarih" are one word; nothing for a letter of another alphabet.
std::optional<std::string> plainWord(std::string_view field) {
    static constexpr std::array<std::pair<std::string_view, char>, 12> kTurkish{{
        {"\xC3\x87", 'c'}, // Ç
        {"\xC3\xA7", 'c'}, // ç
        {"\xC4\x9E", 'g'}, // Ğ
        {"\xC4\x9F", 'g'}, // ğ
        {"\xC4\xB0", 'i'}, // İ
        {"\xC4\xB1", 'i'}, // ı
        {"\xC3\x96", 'o'}, // Ö
        {"\xC3\xB6", 'o'}, // ö
        {"\xC5\x9E", 's'}, // Ş
        {"\xC5\x9F", 's'}, // ş
        {"\xC3\x9C", 'u'}, // Ü
        {"\xC3\xBC", 'u'}, // ü
    }};
    std::string out;
    while (!field.empty()) {
        const auto c = static_cast<unsigned char>(field.front());
        if (c < 0x80) {
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            field.remove_prefix(1);
            continue;
        }
        // Each of these letters takes two bytes in UTF-8, so the match is on a prefix of the field
        // and the whole letter is removed at once.
        const auto letter = std::find_if(kTurkish.begin(), kTurkish.end(),
                                         [&](const auto& t) { return field.starts_with(t.first); });
        if (letter == kTurkish.end())
            return std::nullopt;
        out += letter->second;
        field.remove_prefix(letter->first.size());
    }
    return out;
}

// Names that take the place of their column after them: t1, top1, sayi1, s1, n1, top.1, and
// "Top 1", "Kolon 1" with the number as a field of its own.
constexpr std::array<std::string_view, 6> kNumbered{"t", "s", "n", "top", "sayi", "kolon"};

bool isNumberedName(std::string_view name) {
    return std::find(kNumbered.begin(), kNumbered.end(), name) != kNumbered.end();
}

// What a field can be in a heading. Place is a bare number of one or two digits and PrizeName is
// "bilen" standing alone; both count only through their neighbours, which isHeaderLine checks.
enum class Word { None, Name, NumberedName, Place, PrizeName };

Word headerWord(std::string_view field) {
    static constexpr std::array<std::string_view, 11> kWords{
        "no",    "nr",    "numara",   "numarasi", "sira",   "cekilis",
        "tarih", "hafta", "kolonlar", "toplar",   "sayilar"};
    // A quoted name of two words ("Çekiliş No") splits at its blank, leaving a quote on each.
    while (!field.empty() && field.front() == '"')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    const auto word = plainWord(field);
    if (!word || word->empty())
        return Word::None;
    // Must come before the digit handling below, which would take all of "6bilen" as a place, find
    // it longer than two characters and refuse it.
    if (prizeClassOf(*word) > 0)
        return Word::Name;
    if (*word == "bilen")
        return Word::PrizeName;
    if (isNumberedName(*word))
        return Word::NumberedName;
    if (std::find(kWords.begin(), kWords.end(), *word) != kWords.end())
        return Word::Name;
    std::string_view w = *word;
    const auto digits = w.find_first_of("0123456789");
    if (digits == std::string_view::npos)
        return Word::None;
    // "top.1" gives place "1" and name "top." whose point is then dropped. "t1a" fails because
    // "1a" is no whole number, and "top123" because its place has three digits.
    const std::string_view place = w.substr(digits);
    if (place.size() > 2 || wholeNumber(place) < 0)
        return Word::None;
    if (digits == 0)
        return Word::Place;
    std::string_view name = w.substr(0, digits);
    if (name.ends_with('.') || name.ends_with('_') || name.ends_with('-'))
        name.remove_suffix(1);
    return isNumberedName(name) ? Word::Name : Word::None;
}

} // namespace

bool isHeaderLine(std::string_view line) {
    const auto fields = splitFields(line);
    Word previous = Word::None;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // "Top 1;Top 2" passes as name, place, name, place. "1 2 3" fails at once, since no name
        // stands before the 1, and "Top 1 2" fails at the 2, which follows a place.
        Word word = headerWord(fields[i]);
        // "4 bilen" splits at its blank into a number and a name of a prize class.
        if (word == Word::Place && i + 1 < fields.size() &&
            headerWord(fields[i + 1]) == Word::PrizeName) {
            ++i;
            word = Word::Name;
        }
        // A bare number is a column's place only right after a name that takes one.
        if (word == Word::None || word == Word::PrizeName ||
            (word == Word::Place && previous != Word::NumberedName))
            return false;
        previous = word;
    }
    return !fields.empty();
}

ColumnsRead readColumnText(std::string_view text, const ColumnShape& shape) {
    ColumnsRead out;
    // Left in place, the mark would stick to the first field and make a good first line
    // NotANumber.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool first = true;
    forEachLine(text, [&](int n, std::string_view line) {
        const ParsedNumbers parsed = parseNumbers(line, shape);
        // Returning before the flag is cleared lets a heading stand below blank lines; they still
        // count in n, so reported line numbers match the text.
        if (parsed.refusal == Refusal::Empty)
            return;
        const bool wasFirst = first;
        first = false;
        if (parsed.ok()) {
            out.columns.push_back(parsed.mask);
            out.numbers.push_back(n);
            return;
        }
        if (wasFirst && isHeaderLine(line)) {
            out.headerSkipped = true;
            return;
        }
        // Damage does not stop the reading or change the status: ok() stays true, and a caller
        // learns of refused lines from damagedCount.
        out.damage({n, parsed.refusal, parsed.offending});
    });
    return out;
}

int prizeClassOf(std::string_view field) {
    while (!field.empty() && field.front() == '"')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    const auto word = plainWord(field);
    if (!word)
        return 0;
    std::string_view w = *word;
    const auto end = w.find_first_not_of("0123456789");
    // Refuses a name with no number in front, a bare number or empty field, and a number of more
    // than two digits.
    if (end == 0 || end == std::string_view::npos || end > 2)
        return 0;
    const int shared = wholeNumber(w.substr(0, end));
    w.remove_prefix(end);
    if (w.starts_with('_') || w.starts_with('-') || w.starts_with('.') || w.starts_with(' '))
        w.remove_prefix(1);
    // "5_Bilen" arrives here as "bilen" with shared 5. Only one joining mark was removed, so
    // "5__bilen" gives 0, as does "0bilen".
    return w == "bilen" && shared > 0 ? shared : 0;
}

} // namespace core
