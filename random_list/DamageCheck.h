// Whether a column file is damaged: a length that is not whole records, or a record whose balls
// are not six numbers of 1..49. The viewer still shows such a file as it is, but says so once.
#pragma once

#include "core/ColumnFile.h"

namespace random_list {

bool isDamaged(core::ColumnFile& file);

} // namespace random_list
