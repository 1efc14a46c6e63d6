#include "draws/Numbers.h"

namespace draws {

std::string refusalText(Refusal refusal, const space::GameShape& game) {
    const std::string picks = std::to_string(game.picks);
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
        return "1.." + std::to_string(game.balls) + " dışında bir sayı var";
    case Refusal::Repeated:
        return "aynı sayı iki kez var";
    case Refusal::BadDate:
        return "tarih okunamadı";
    case Refusal::Conflict:
        return "arşivde aynı numara ya da tarihle başka bir çekiliş var";
    }
    return {};
}

namespace {

bool isSeparator(char c) {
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
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = trimmed(field.substr(1, field.size() - 2));
        if (!field.empty())
            fields.push_back(field);
        i = j;
    }
    return fields;
}

int wholeNumber(std::string_view field) {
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

ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game) {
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
    if (out.numbers.size() < static_cast<std::size_t>(game.picks)) {
        out.refusal = Refusal::TooFew;
        return out;
    }
    if (out.numbers.size() > static_cast<std::size_t>(game.picks)) {
        out.refusal = Refusal::TooMany;
        return out;
    }
    for (int v : out.numbers) {
        if (v < 1 || v > game.balls) {
            out.refusal = Refusal::OutOfRange;
            out.offending = v;
            return out;
        }
        if (out.mask & space::ballBit(v)) {
            out.refusal = Refusal::Repeated;
            out.offending = v;
            return out;
        }
        out.mask |= space::ballBit(v);
    }
    return out;
}

ParsedNumbers parseNumbers(std::string_view line, const space::GameShape& game) {
    return parseNumberFields(splitFields(line), game);
}

} // namespace draws
