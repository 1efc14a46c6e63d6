#include "random_list/DamageCheck.h"

namespace random_list {

bool isDamaged(core::ColumnFile& file) {
    if (file.bytes() % core::kRecordSize != 0)
        return true;
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= file.wholeRecords(); ++n)
        if (!file.read(n, record) || !core::hasValidBalls(record))
            return true;
    return false;
}

} // namespace random_list
