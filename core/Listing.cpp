#include "core/Listing.h"

#include "runtime/Numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <string_view>

namespace core {

namespace {

// The longest column line: a 19-digit number and balls and a sum at the limits of their types.
constexpr std::size_t kMaxLine = 128;
// Lines are gathered and written a chunk at a time.
constexpr std::size_t kChunk = 64 * 1024;

// Pieces are put with loops and fixed-size copies: a call to memmove for every few characters
// would cost more than the formatting itself.
template <std::size_t N> char* text(char* out, const char (&piece)[N]) {
    std::memcpy(out, piece, N - 1);
    return out + N - 1;
}

char* copied(char* out, const char* from, const char* to) {
    while (from != to)
        *out++ = *from++;
    return out;
}

// The digits of v, "-" first when negative, as the plain form writes them.
char* plainDigits(char* out, std::int64_t v) {
    if (v >= 0 && v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    return std::to_chars(out, out + 24, v).ptr;
}

// The digits of v with "0" put in front until there are width characters.
char* padded(char* out, std::int64_t v, int width) {
    char digits[24];
    char* const end = plainDigits(digits, v);
    for (auto n = end - digits; n < width; ++n)
        *out++ = '0';
    return copied(out, digits, end);
}

// "00".."99": the two characters of every number below 100.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> table{};
    for (int v = 0; v < 100; ++v) {
        table[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
        table[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
    }
    return table;
}();

char* twoDigits(char* out, std::int64_t v) { // 0 <= v < 100
    std::memcpy(out, kTwoDigits.data() + 2 * v, 2);
    return out + 2;
}

// The digits of v with one "0" in front when there are fewer than width characters.
char* atLeast(char* out, std::int64_t v, int width) {
    if (width == 2 && v >= 0 && v < 100) // every ball
        return twoDigits(out, v);
    if (width == 3 && v >= 10 && v < 1000) { // every sum of six balls
        if (v < 100)
            *out++ = '0';
        else
            *out++ = static_cast<char>('0' + v / 100);
        return twoDigits(out, v % 100);
    }
    char digits[24];
    char* const end = plainDigits(digits, v);
    if (end - digits < width)
        *out++ = '0';
    return copied(out, digits, end);
}

char* ballsAndSum(char* out, const ColumnRecord& record) {
    int sum = 0;
    bool small = true;
    for (std::size_t k = 1; k <= 6; ++k) {
        sum += record.Balls[k];
        small = small && record.Balls[k] >= 0 && record.Balls[k] < 100;
    }
    if (small && sum >= 100) { // every column of balls 1..49 but the few of sum 21..99
        for (std::size_t k = 1; k <= 6; ++k) {
            out = twoDigits(out, record.Balls[k]);
            out = text(out, ", ");
        }
        out = text(out - 2, "  [");
        *out++ = static_cast<char>('0' + sum / 100);
        return text(twoDigits(out, sum % 100), "]");
    }
    for (std::size_t k = 1; k <= 6; ++k) {
        if (k > 1)
            out = text(out, ", ");
        out = atLeast(out, record.Balls[k], 2);
    }
    out = text(out, "  [");
    out = atLeast(out, sum, 3);
    return text(out, "]");
}

// Writes the column line at out (at most kMaxLine - 2 characters) and returns its end.
char* formatColumnLine(char* out, std::int64_t number, int width, const ColumnRecord& record) {
    out = text(out, "Kolon ");
    out = padded(out, number, width);
    out = text(out, " - ");
    return ballsAndSum(out, record);
}

// The column lines of consecutive records: the number text is counted up in place instead of
// being formatted anew for every line.
class ColumnLines {
public:
    ColumnLines(std::int64_t first, int width) : number_(first), width_(width) { format(); }

    char* next(char* out, const ColumnRecord& record) {
        out = copied(out, prefix_, prefixEnd_);
        // Counted before the balls are put, not after: the next line's wide copy of the prefix
        // would otherwise wait on the digit just stored.
        ++number_;
        count();
        return ballsAndSum(out, record);
    }

private:
    void format() { prefixEnd_ = text(padded(text(prefix_, "Kolon "), number_, width_), " - "); }
    void count() {
        if (number_ <= 0) {
            format();
            return;
        }
        char* digit = prefixEnd_ - 4; // the last digit, before " - "
        for (char* const first = prefix_ + 6; digit >= first; --digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        format(); // all nines: the number grows a digit
    }

    char prefix_[48]{};
    char* prefixEnd_ = prefix_;
    std::int64_t number_;
    int width_;
};

bool put(rt::File& file, std::int64_t& at, std::string_view piece) {
    const bool ok = file.write(at, std::as_bytes(std::span(piece.data(), piece.size())));
    at += static_cast<std::int64_t>(piece.size());
    return ok;
}

std::string headerOf(const Listing& listing) {
    return std::string(kListingTitle) + "\r\n" + listing.secondLineFile + "\r\n\r\n";
}

std::string footerOf(const Listing& listing) {
    return "\r\n" + totalLine(listing.total()) + "\r\n";
}

// The line a record with balls in 1..49 gives: every such line has the same length.
std::int64_t columnLineLength(int width) {
    ColumnRecord record;
    record.Balls = {0, 1, 2, 3, 4, 5, 6};
    char line[kMaxLine];
    return formatColumnLine(line, 1, width, record) - line + 2;
}

} // namespace

std::string columnLine(std::int64_t number, int width, const ColumnRecord& record) {
    char line[kMaxLine];
    return std::string(line, formatColumnLine(line, number, width, record));
}

std::string totalLine(std::int64_t total) {
    std::string line = "< Toplam ";
    line += rt::plain(total);
    line += " kolon. >";
    return line;
}

std::int64_t listingFileSize(const Listing& listing) {
    const std::int64_t lines = std::max<std::int64_t>(listing.total(), 0);
    return static_cast<std::int64_t>(headerOf(listing).size() + footerOf(listing).size()) +
           lines * columnLineLength(listing.width);
}

bool writeListingFile(rt::FileSystem& files, ColumnFile& source, const Listing& listing,
                      const ListingProgress& progress, ListingPace pace) {
    if (files.exists(kTextFile) && !files.remove(kTextFile))
        return false;
    auto file = files.create(kTextFile);
    if (!file)
        return false;
    std::int64_t at = 0;
    // Each part stops at its first failed write, so a full disk ends the listing at once.
    auto bytewise = [&](std::string_view piece, ListingPart part) {
        for (char c : piece) {
            if (!put(*file, at, std::string_view(&c, 1)))
                return false;
            if (progress)
                progress(part, at);
        }
        return true;
    };
    if (!bytewise(headerOf(listing), ListingPart::Header)) {
        file->close();
        return false;
    }
    const bool eachLine = progress && pace == ListingPace::EachLine;
    const bool eachChunk = progress && pace == ListingPace::EachChunk;
    std::vector<char> chunk(kChunk + kMaxLine);
    char* end = chunk.data();
    ColumnLines lines(listing.first, listing.width);
    bool written = true;
    // A failed read is a failed listing, save for the short last record of a damaged file, which
    // is listed as the file holds it.
    const bool read =
        source.forEach(listing.first, listing.last, [&](std::int64_t, const ColumnRecord& record) {
            end = text(lines.next(end, record), "\r\n");
            if (eachLine)
                progress(ListingPart::Column, at + (end - chunk.data()));
            if (end - chunk.data() < static_cast<std::ptrdiff_t>(kChunk))
                return true;
            written = put(*file, at, std::string_view(chunk.data(), end));
            end = chunk.data();
            if (eachChunk)
                progress(ListingPart::Column, at);
            return written;
        });
    bool ok = read && written;
    if (ok && end != chunk.data()) {
        ok = put(*file, at, std::string_view(chunk.data(), end));
        if (eachChunk)
            progress(ListingPart::Column, at);
    }
    ok = ok && bytewise(footerOf(listing), ListingPart::Footer);
    return file->close() && ok;
}

std::vector<std::string> paperLines(ColumnFile& source, const Listing& listing) {
    std::vector<std::string> lines{kListingTitle, listing.secondLinePaper, ""};
    const bool read = source.forEach(listing.first, listing.last,
                                     [&](std::int64_t r, const ColumnRecord& record) {
                                         lines.push_back(columnLine(r, listing.width, record));
                                         return true;
                                     });
    if (!read)
        return {};
    lines.emplace_back();
    lines.push_back(totalLine(listing.total()));
    return lines;
}

} // namespace core
