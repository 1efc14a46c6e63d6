// Counts as the windows write them, with the Turkish thousands point ("13.983.816"), for the
// texts that plain libraries build; files keep plain figures.
#pragma once

#include <cstdint>
#include <string>

namespace core {

std::string groupedText(std::int64_t n);

} // namespace core
