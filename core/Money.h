// Amounts of money as people type them and as files keep them, in kuruş.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Money as people type it: "12,50", "1.234,50", "1234.5", "10 TL". None when it is no amount.
std::optional<std::int64_t> parseMoney(std::string_view text);
// Money in the plain form files keep: "1234.50".
std::string plainMoney(std::int64_t kurus);

} // namespace core
