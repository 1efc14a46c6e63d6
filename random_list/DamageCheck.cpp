/*
 * Judges a column file by its length first, then record by record, stopping at the first one that
 * is not a column. A failed read outranks the damaged flag.
 */
#include "random_list/DamageCheck.h"

namespace random_list {

Damage damageOf(core::ColumnFile& file) {
    if (core::tornTail(file.bytes()))
        return Damage::Damaged;
    bool damaged = false;
    const bool read =
        file.forEach(1, file.wholeRecords(), [&](std::int64_t, const core::ColumnRecord& record) {
            damaged = !core::isColumn(record);
            return !damaged;
        });
    if (!read)
        return Damage::Unreadable;
    return damaged ? Damage::Damaged : Damage::None;
}

} // namespace random_list
