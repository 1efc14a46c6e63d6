// "Kolon Bul..." of the list viewers' context menus: asks for a column, finds it in the viewer's
// file and shows the page that holds it.
#pragma once

#include "lists/ListViewer.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace lists {

// The place (from 0) of the first record of file whose balls are those of column, in any order;
// none when no record holds them or the file cannot be read.
std::optional<std::int64_t> findColumnIn(rt::FileSystem& files, std::string_view file,
                                         std::uint64_t column);

// Asks for the column (six numbers), finds it in the viewer's file, and shows its page or says
// the list does not hold it.
void findColumn(ListViewer& viewer, std::string_view file);

} // namespace lists
