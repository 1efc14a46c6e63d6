// The page both list viewers draw: up to 25 lines of "Kolon - n : ", the six balls in columns
// and the sum, in light red and light blue, read straight from the column file at the page's
// place, so a page anywhere in a long list costs the same.
#pragma once

#include "core/ColumnFile.h"
#include "core/ListPage.h"
#include "runtime/TextSurface.h"

#include <optional>

namespace lists {

inline constexpr int kLabelColor = 12; // light red
inline constexpr int kBallColor = 9;   // light blue

// Clears the surface and draws the records top + 1 .. top + lines, each read into record.
void drawColumnPage(rt::TextSurface& surface, core::ColumnFile& file, const core::PageView& view,
                    core::ColumnRecord& record);

// The paging key a key code stands for: the arrows, Page Up, Page Down (and Enter and Space,
// which page down too), End and Home.
std::optional<core::PageKey> pagingKey(int qtKey);

} // namespace lists
