#include "core/FileReplace.h"

#include <initializer_list>

namespace core {

ReplaceResult checkWritable(const rt::FileSystem& files,
                            std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (name.empty())
            continue;
        rt::setFileError({});
        if (files.writable(name))
            continue;
        // The file system's own reason when it gave one: a refusal (a read-only file) or the
        // system's error (a name too long); a file system that says nothing refuses a link.
        if (const rt::FileError& error = rt::lastFileError(); !error.text.empty())
            return {error.refused ? ReplaceStatus::Refused : ReplaceStatus::Failed, error.text};
        rt::setFileError(rt::notPlainFileText(name), true);
        return {ReplaceStatus::Refused, rt::notPlainFileText(name)};
    }
    return {};
}

ReplaceResult failedNow(ReplaceStatus status) {
    const rt::FileError& error = rt::lastFileError();
    return {error.refused ? ReplaceStatus::Refused : status, error.text};
}

ReplaceResult backUp(rt::FileSystem& files, std::string_view target, std::string_view backup) {
    if (auto refused = checkWritable(files, {target, backup}); !refused)
        return refused;
    if (files.exists(target) && !files.copy(target, backup))
        return failedNow(ReplaceStatus::BackupFailed);
    return {};
}

ReplaceResult replaceFile(rt::FileSystem& files, const Replacement& how, const WorkWriter& write) {
    if (auto refused = checkWritable(files, {how.target, how.work, how.backup}); !refused)
        return refused;
    if (!how.backup.empty())
        if (auto backed = backUp(files, how.target, how.backup); !backed)
            return backed;
    // A work file left by an interrupted command never becomes part of the new one.
    if (files.exists(how.work) && !files.remove(how.work))
        return failedNow(ReplaceStatus::Failed);
    if (how.start == WorkStart::Target && files.exists(how.target) &&
        !files.copy(how.target, how.work))
        return failedNow(ReplaceStatus::Failed);
    auto work = how.start == WorkStart::Target && files.exists(how.work) ? files.open(how.work)
                                                                         : files.create(how.work);
    if (!work) {
        ReplaceResult result = failedNow(ReplaceStatus::Failed);
        files.remove(how.work);
        return result;
    }
    rt::setFileError({});
    bool ok = write(*work);
    ReplaceResult result = ok ? ReplaceResult{} : failedNow(ReplaceStatus::Failed);
    if (!ok && result.reason.empty())
        result.reason = "stopped before the end";
    // On the disk before it takes the target's place: a rename that outlives a power cut must
    // not name a file whose data did not.
    if (ok && !work->sync()) {
        ok = false;
        result = failedNow(ReplaceStatus::Failed);
    }
    if (!work->close() && ok) {
        ok = false;
        result = failedNow(ReplaceStatus::Failed);
    }
    if (ok && !files.rename(how.work, how.target)) {
        ok = false;
        result = failedNow(ReplaceStatus::Failed);
    }
    if (!ok) {
        files.remove(how.work);
        return result;
    }
    // The new file is in place whatever the flush of the names says: nothing is left to undo.
    files.syncFolder();
    return result;
}

ReplaceResult copyOver(rt::FileSystem& files, std::string_view source, std::string_view target,
                       std::string_view backup) {
    if (auto refused = checkWritable(files, {target, backup}); !refused)
        return refused;
    if (!backup.empty())
        if (auto backed = backUp(files, target, backup); !backed)
            return backed;
    if (!files.copy(source, target))
        return failedNow(ReplaceStatus::Failed);
    return {};
}

} // namespace core
