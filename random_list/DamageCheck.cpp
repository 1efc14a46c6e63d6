#include "random_list/DamageCheck.h"

namespace random_list {

Damage damageOf(core::ColumnFile& file) {
    if (file.bytes() % core::kRecordSize != 0)
        return Damage::Damaged;
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= file.wholeRecords(); ++n) {
        if (!file.read(n, record))
            return Damage::Unreadable;
        if (!core::isColumn(record))
            return Damage::Damaged;
    }
    return Damage::None;
}

} // namespace random_list
