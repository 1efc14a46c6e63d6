// The list window's four filters over the whole space of columns: an answer typed into the column
// space's window narrows the space exactly as the same answer narrows a list.
#pragma once

#include "core/ListFilters.h"
#include "space/Criteria.h"

namespace space {

// Adds the filter to the criteria. The list filters flag ball b as bit b; the space's masks hold
// it as bit b - 1. Balls beyond the game are never flagged.
void applyListFilter(Criteria& criteria, const core::FilterRule& rule, const GameShape& game);

} // namespace space
