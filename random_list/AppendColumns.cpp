/*
 * Copies the records of one column file behind those of another by way of a work file. The source
 * is opened and judged first, so a bad one is refused before the work file is begun. The copy
 * itself runs in a callback of core::replaceFile, whose result decides between Appended and
 * Failed.
 */
#include "random_list/AppendColumns.h"

#include "core/ColumnFile.h"
#include "random_list/DamageCheck.h"

#include <string>

namespace random_list {

AppendResult appendColumns(rt::FileSystem& files, std::string_view from, std::string_view to) {
    AppendResult result;
    auto source = core::ColumnFile::open(files, from);
    if (!source) {
        result.status = AppendResult::Failed;
        result.replace = core::failedNow(core::ReplaceStatus::Failed);
        return result;
    }
    const auto damage = damageOf(*source);
    if (damage != Damage::None) {
        result.status = damage == Damage::Unreadable ? AppendResult::Failed : AppendResult::Damaged;
        result.replace = core::failedNow(core::ReplaceStatus::Failed);
        return result;
    }
    const std::string work = rt::partialName(to);
    // The target's bytes are taken over exactly, so the new records land where writing them
    // straight into the target would have put them.
    result.replace = core::replaceFile(
        files, {.target = to, .work = work, .start = core::WorkStart::Target}, [&](rt::File& out) {
            core::ColumnFile target(out);
            // Records are numbered from 1, so with 10 records in the target, source record 1
            // becomes record 11. The offset is taken once, before writing makes the file longer.
            const std::int64_t offset = target.count();
            core::ColumnRecord record;
            for (std::int64_t n = 1; n <= source->wholeRecords(); ++n)
                if (!source->read(n, record) || !target.write(offset + n, record))
                    return false;
            return true;
        });
    if (!result.replace)
        result.status = AppendResult::Failed;
    return result;
}

} // namespace random_list
