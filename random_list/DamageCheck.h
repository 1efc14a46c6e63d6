// Whether a column file is damaged: a length that is not whole records, or a record that is not
// six different numbers of 1..49. The viewer still shows such a file as it is, but says so once,
// and nothing of it is ever appended to another file.
#pragma once

#include "core/ColumnFile.h"

namespace random_list {

enum class Damage { None, Damaged, Unreadable };

// Unreadable when a read failed before the file could be judged.
Damage damageOf(core::ColumnFile& file);
inline bool isDamaged(core::ColumnFile& file) {
    return damageOf(file) == Damage::Damaged;
}

} // namespace random_list
