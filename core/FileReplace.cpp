#include "core/FileReplace.h"

#include "core/ColumnFile.h"

#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>

namespace core {

namespace {

// The names the replaces of this process write now, with the thread that writes each and the
// file it is writing. A column-space write runs on a worker while the windows stay usable.
struct Holder {
    std::thread::id thread;
    int depth = 0;
    std::string target;
};

std::mutex claimsMutex;
std::map<std::string, Holder, std::less<>> claims;

std::string busyText(std::string_view target) {
    std::string text(1, '\'');
    text += target;
    text += "' dosyası şu anda başka bir işlemle yazılıyor; o iş bitince yeniden deneyin.";
    return text;
}

std::string noRoomText(std::string_view target, std::int64_t needed, std::int64_t free) {
    std::string text(1, '\'');
    text += target;
    text += "' diske sığmıyor !\r" + std::to_string(needed) + " byte gerekiyor, diskte " +
            std::to_string(free) + " byte boş yer var.\rHiçbir dosya değiştirilmedi.";
    return text;
}

// Refused, before anything is touched, when the disk cannot hold what the write needs at its
// peak: the backup and the work file both stand beside the old target until the rename.
ReplaceResult checkRoom(const rt::FileSystem& files, std::string_view target, std::int64_t needed) {
    const auto free = files.freeSpace();
    if (!free || needed <= *free)
        return {};
    std::string text = noRoomText(target, needed, *free);
    rt::setFileError(text, true);
    return {ReplaceStatus::Refused, std::move(text)};
}

} // namespace

WriteClaim::WriteClaim(std::string_view target, std::initializer_list<std::string_view> names) {
    const std::lock_guard lock(claimsMutex);
    const auto self = std::this_thread::get_id();
    for (const std::string_view name : names)
        if (const auto it = claims.find(name); it != claims.end() && it->second.thread != self) {
            busyTarget_ = it->second.target;
            return;
        }
    for (const std::string_view name : names) {
        if (name.empty())
            continue;
        auto [it, added] =
            claims.try_emplace(std::string(name), Holder{self, 0, std::string(target)});
        ++it->second.depth;
        names_.emplace_back(name);
    }
    held_ = true;
}

WriteClaim::~WriteClaim() {
    const std::lock_guard lock(claimsMutex);
    for (const std::string& name : names_)
        if (const auto it = claims.find(name); it != claims.end() && --it->second.depth == 0)
            claims.erase(it);
}

ReplaceResult WriteClaim::refusal() const {
    std::string text = busyText(busyTarget_);
    rt::setFileError(text, true);
    return {ReplaceStatus::Refused, std::move(text)};
}

bool writeRunning(std::string_view name) {
    const std::lock_guard lock(claimsMutex);
    return claims.find(name) != claims.end();
}

bool listWriteRunning() {
    return writeRunning(kListFile);
}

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
    const WriteClaim claim(target, {target, backup, rt::partialName(backup)});
    if (!claim.held())
        return claim.refusal();
    if (auto refused = checkWritable(files, {target, backup}); !refused)
        return refused;
    if (files.exists(target) && !files.copy(target, backup))
        return failedNow(ReplaceStatus::BackupFailed);
    return {};
}

std::int64_t bytesNeeded(const rt::FileSystem& files, const Replacement& how) {
    const std::int64_t old = files.length(how.target).value_or(0);
    return (how.backup.empty() ? 0 : old) + (how.start == WorkStart::Target ? old : 0) + how.adds;
}

ReplaceResult replaceFile(rt::FileSystem& files, const Replacement& how, const WorkWriter& write) {
    const std::string workPart = rt::partialName(how.work);
    const WriteClaim claim(how.target, {how.target, how.work, workPart, how.backup});
    if (!claim.held())
        return claim.refusal();
    if (auto refused = checkWritable(files, {how.target, how.work, how.backup}); !refused)
        return refused;
    if (auto room = checkRoom(files, how.target, bytesNeeded(files, how)); !room)
        return room;
    if (!how.backup.empty())
        if (auto backed = backUp(files, how.target, how.backup); !backed)
            return backed;
    // A work file left by a killed run never becomes part of the new one; nobody in this
    // program writes it now, as the claim says, so it may go.
    if (files.exists(how.work) && !files.remove(how.work))
        return failedNow(ReplaceStatus::Failed);
    const bool copied = how.start == WorkStart::Target && files.exists(how.target);
    if (copied && !files.copy(how.target, how.work))
        return failedNow(ReplaceStatus::Failed);
    auto work = copied ? files.open(how.work) : files.createNew(how.work);
    if (!work) {
        ReplaceResult result = failedNow(ReplaceStatus::Failed);
        if (copied)
            files.remove(how.work);
        return result;
    }
    rt::setFileError({});
    bool ok = write(*work);
    ReplaceResult result = ok ? ReplaceResult{} : failedNow(ReplaceStatus::Failed);
    if (!ok && result.reason.empty())
        result.reason = "yazma yarıda kaldı";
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
    const std::string targetPart = rt::partialName(target);
    const WriteClaim claim(target, {target, targetPart, backup});
    if (!claim.held())
        return claim.refusal();
    if (auto refused = checkWritable(files, {target, backup}); !refused)
        return refused;
    const std::int64_t old = files.length(target).value_or(0);
    const std::int64_t needed = (backup.empty() ? 0 : old) + files.length(source).value_or(0);
    if (auto room = checkRoom(files, target, needed); !room)
        return room;
    if (!backup.empty())
        if (auto backed = backUp(files, target, backup); !backed)
            return backed;
    if (!files.copy(source, target))
        return failedNow(ReplaceStatus::Failed);
    return {};
}

} // namespace core
