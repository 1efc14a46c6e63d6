#include "random_list/AppendColumns.h"

#include "core/ColumnFile.h"

#include <string>

namespace random_list {

bool appendColumns(rt::FileSystem& files, std::string_view from, std::string_view to) {
    const std::string work = rt::partialName(to);
    files.remove(work);
    // The target's bytes are taken over exactly, so the new records land where writing them
    // straight into the target would have put them.
    if (files.exists(to) ? !files.copy(to, work) : !core::ColumnFile::create(files, work))
        return false;
    auto source = core::ColumnFile::open(files, from);
    auto target = core::ColumnFile::open(files, work);
    bool ok = source && target;
    if (ok) {
        const std::int64_t offset = target->count();
        const std::int64_t count = source->count();
        const std::int64_t whole = source->wholeRecords();
        core::ColumnRecord record;
        for (std::int64_t n = 1; n <= count && ok; ++n)
            ok = (source->read(n, record) || n > whole) && target->write(offset + n, record);
    }
    if (source)
        ok = source->close() && ok;
    if (target)
        ok = target->close() && ok;
    if (ok && files.rename(work, to))
        return true;
    files.remove(work);
    return false;
}

} // namespace random_list
