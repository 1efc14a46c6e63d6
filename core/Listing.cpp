#include "core/Listing.h"

#include "runtime/Numeric.h"

#include <span>

namespace core {

namespace {

std::string padded(std::string digits, std::size_t width) {
    while (digits.size() < width)
        digits.insert(digits.begin(), '0');
    return digits;
}

std::string atLeast(std::string digits, std::size_t width) {
    if (digits.size() < width)
        digits.insert(digits.begin(), '0');
    return digits;
}

bool put(rt::File& file, std::int64_t& at, std::string_view text) {
    const bool ok = file.write(at, std::as_bytes(std::span(text.data(), text.size())));
    at += static_cast<std::int64_t>(text.size());
    return ok;
}

} // namespace

std::string columnLine(std::int64_t number, int width, const ColumnRecord& record) {
    std::string line = "Kolon ";
    line += padded(rt::plain(number), static_cast<std::size_t>(width));
    line += " - ";
    for (int k = 1; k <= 6; ++k) {
        if (k > 1)
            line += ", ";
        line += atLeast(rt::plain(record.Balls[k]), 2);
    }
    line += "  [";
    line += atLeast(rt::plain(ballSum(record)), 3);
    line += "]";
    return line;
}

std::string totalLine(std::int64_t total) {
    std::string line = "< Toplam ";
    line += rt::plain(total);
    line += " kolon. >";
    return line;
}

bool writeListingFile(rt::FileSystem& files, ColumnFile& source, const Listing& listing,
                      const ListingProgress& progress) {
    if (files.exists(kTextFile) && !files.remove(kTextFile))
        return false;
    auto file = files.create(kTextFile);
    if (!file)
        return false;
    bool ok = true;
    std::int64_t at = 0;
    auto bytewise = [&](std::string_view text, ListingPart part) {
        for (char c : text) {
            ok = put(*file, at, std::string_view(&c, 1)) && ok;
            if (progress)
                progress(part, at);
        }
    };
    bytewise(std::string(kListingTitle) + "\r\n" + listing.secondLineFile + "\r\n\r\n",
             ListingPart::Header);
    ColumnRecord record;
    std::string line;
    // A failed read is a failed listing, save for the short last record of a damaged file.
    const std::int64_t whole = source.wholeRecords();
    for (std::int64_t r = listing.first; r <= listing.last; ++r) {
        ok = (source.read(r, record) || r > whole) && ok;
        line = columnLine(r, listing.width, record);
        line += "\r\n";
        ok = put(*file, at, line) && ok;
        if (progress)
            progress(ListingPart::Column, at);
    }
    bytewise("\r\n" + totalLine(listing.total()) + "\r\n", ListingPart::Footer);
    return file->close() && ok;
}

std::vector<std::string> paperLines(ColumnFile& source, const Listing& listing) {
    std::vector<std::string> lines{kListingTitle, listing.secondLinePaper, ""};
    ColumnRecord record;
    for (std::int64_t r = listing.first; r <= listing.last; ++r) {
        source.read(r, record);
        lines.push_back(columnLine(r, listing.width, record));
    }
    lines.emplace_back();
    lines.push_back(totalLine(listing.total()));
    return lines;
}

} // namespace core
