/*
 * Reads and writes a column price, kept as lira in the file and as kuruş in the program. The short
 * forms pass the default name on to the named ones. Reading gives the fallback for a file it
 * cannot open, read or parse, and writing hands the text to replaceFile with a partial name to
 * work under.
 */
#include "core/PriceFile.h"

#include "core/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

namespace core {

std::int64_t readColumnPrice(rt::FileSystem& files) {
    return readColumnPrice(files, kPriceFile, kDefaultPrice);
}

ReplaceResult writeColumnPrice(rt::FileSystem& files, std::int64_t kurus) {
    return writeColumnPrice(files, kPriceFile, kurus);
}

std::int64_t readColumnPrice(rt::FileSystem& files, std::string_view name, std::int64_t fallback) {
    auto file = files.exists(name) ? files.openRead(name) : nullptr;
    if (!file)
        return fallback;
    std::string text(static_cast<std::size_t>(std::min<std::int64_t>(file->size(), 32)), '\0');
    const bool read = file->read(0, std::as_writable_bytes(std::span(text)));
    file->close();
    if (!read)
        return fallback;
    // A plain decimal number with a point, blanks and line ends around it.
    std::string_view s = text;
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return fallback;
    s = s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
    // from_chars takes no leading plus sign, so it is removed here.
    if (s.starts_with('+'))
        s.remove_prefix(1);
    double lira = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), lira);
    // The number must fill the whole trimmed text, so "12.50 TL" gives the fallback. Written as
    // !(lira >= 0), the test also catches NaN, which from_chars can read.
    if (ec != std::errc() || end != s.data() + s.size() || !(lira >= 0) ||
        lira * 100 > static_cast<double>(kMostPrice))
        return fallback;
    // Rounded, not cut: 0.29 * 100 is just under 29 in a double and would lose a kuruş.
    return std::llround(lira * 100);
}

ReplaceResult writeColumnPrice(rt::FileSystem& files, std::string_view name, std::int64_t kurus) {
    const std::string work = rt::partialName(name);
    const std::string text = plainMoney(kurus);
    return replaceFile(files, {.target = name, .work = work}, [&](rt::File& file) {
        return file.write(0, std::as_bytes(std::span(text)));
    });
}

} // namespace core
