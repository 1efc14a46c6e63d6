/*
 * Turns the draw archive, a text file of semicolon-separated rows, into the ball masks that
 * columns are compared with. The whole file is read into memory, and each row is checked against
 * the game's shape before its mask is kept beside its draw number. Sorting by that number then
 * puts the newest first. Every way of ending without draws leaves a message in unavailable, and
 * one bad row gives up the whole archive.
 */
#include "space/PastDraws.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>

namespace space {

namespace {

// The whole trimmed text must be one integer: " 7\r" gives 7, while "7a", "+7", a blank field or
// an overflowing value gives nullopt.
std::optional<long long> number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

PastDraws readDrawArchive(rt::FileSystem& files, const GameShape& game) {
    PastDraws out;
    if (!files.exists(kDrawArchiveFile)) {
        out.unavailable = "Çekiliş arşivi yok (VELOKRAN.CKL)";
        return out;
    }
    auto file = files.open(kDrawArchiveFile);
    std::string text(file ? static_cast<std::size_t>(file->size()) : 0, '\0');
    if (!file || !file->read(0, std::as_writable_bytes(std::span(text)))) {
        out.unavailable = "Çekiliş arşivi okunamadı (VELOKRAN.CKL)";
        return out;
    }
    file->close();
    std::vector<std::pair<long long, Mask>> draws;
    std::size_t lineNo = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then passes size() and
        // ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        std::vector<std::string_view> fields;
        for (std::size_t f = 0;;) {
            const std::size_t semi = line.find(';', f);
            fields.push_back(
                line.substr(f, semi == std::string_view::npos ? line.size() - f : semi - f));
            if (semi == std::string_view::npos)
                break;
            f = semi + 1;
        }
        const auto no = fields.empty() ? std::nullopt : number(fields[0]);
        if (!no && lineNo == 1)
            continue; // the heading
        Mask m = 0;
        // Field 0 is the draw number, field 1 is not read and the balls start at field 2, so 6
        // picks need at least 8 fields; extra ones are ignored.
        bool ok = no.has_value() && fields.size() >= 2 + static_cast<std::size_t>(game.picks);
        for (int i = 0; ok && i < game.picks; ++i) {
            const auto ball = number(fields[2 + static_cast<std::size_t>(i)]);
            // The range is tested first, so ballBit only sees balls of the game; a repeated ball
            // fails the row.
            ok = ball && *ball >= 1 && *ball <= game.balls &&
                 (m & ballBit(static_cast<int>(*ball))) == 0;
            if (ok)
                m |= ballBit(static_cast<int>(*ball));
        }
        if (!ok) {
            out.unavailable =
                "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır " + std::to_string(lineNo) + ")";
            return out;
        }
        draws.emplace_back(*no, m);
    }
    // Rows with equal draw numbers all stay, in file order.
    std::stable_sort(draws.begin(), draws.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& d : draws)
        out.newestFirst.push_back(d.second);
    if (out.newestFirst.empty())
        out.unavailable = "Çekiliş arşivi boş (VELOKRAN.CKL)";
    return out;
}

} // namespace space
