// The price of one column, kept in VELOKRAN.FYT as a plain number of lira ("12.50"): set in the
// column space's window, used there for a system's cost and by the ledger for a ticket's.
#pragma once

#include "core/FileReplace.h"
#include "runtime/Files.h"

#include <cstdint>
#include <string_view>

namespace core {

inline constexpr std::string_view kPriceFile = "VELOKRAN.FYT";
inline constexpr std::int64_t kDefaultPrice = 1000;  // kuruş
inline constexpr std::int64_t kMostPrice = 10000000; // kuruş

// The price in kuruş; kDefaultPrice when the file is missing, unreadable or holds no price
// in 0..kMostPrice.
std::int64_t readColumnPrice(rt::FileSystem& files);
// Replaces the file with the price in its plain form.
ReplaceResult writeColumnPrice(rt::FileSystem& files, std::int64_t kurus);

// The same in another file of the same form: each game keeps its own price (games::priceFileName),
// fallback when it has none yet.
std::int64_t readColumnPrice(rt::FileSystem& files, std::string_view name, std::int64_t fallback);
ReplaceResult writeColumnPrice(rt::FileSystem& files, std::string_view name, std::int64_t kurus);

} // namespace core
