/*
 * Exchanges the list and its backup, and repairs an exchange that was cut short. swapListAndBackup
 * prefers a single atomic step and falls back to three renames, with the journal written before
 * the first and removed after the last. finishInterruptedSwap works out from the names present how
 * far those renames came. Until it has cleared the work file and the journal, further swaps answer
 * Busy.
 */
#include "core/ListSwap.h"

#include "core/ColumnFile.h"

namespace core {

namespace {

constexpr std::string_view kJournalText = "VELOKRAN.LST -> VELOKRAN.GRA, VELOKRAN.OLD -> "
                                          "VELOKRAN.LST, VELOKRAN.GRA -> VELOKRAN.OLD\n";

// Call this directly after the step that failed, before another file operation can replace the
// last error.
SwapResult failed(SwapStatus status = SwapStatus::Failed) {
    return {status, rt::lastFileError().text};
}

bool writeJournal(rt::FileSystem& files) {
    auto journal = files.createNew(kSwapJournal);
    if (!journal)
        return false;
    // On the disk before the first rename, so that a power cut cannot leave renames unrecorded.
    const bool written =
        journal->write(0, std::as_bytes(std::span(kJournalText))) && journal->sync();
    // close() stands first so that the file is closed even when writing failed. The folder is
    // synced too, since the journal's name must survive a power cut as well as its content.
    return journal->close() && written && files.syncFolder();
}

// Done with the journal only once every name is back in a whole state.
SwapResult endedWith(rt::FileSystem& files, SwapResult result, bool whole) {
    // The renames must reach the disk before their record is removed. When the names are not whole
    // the journal stays for the next start.
    files.syncFolder();
    if (!whole)
        result.status = SwapStatus::Torn;
    else
        files.remove(kSwapJournal);
    return result;
}

} // namespace

SwapResult swapListAndBackup(rt::FileSystem& files) {
    if (files.exists(kSwapWorkFile) || files.exists(kSwapJournal) ||
        !files.writable(kSwapWorkFile) || !files.writable(kSwapJournal))
        return {SwapStatus::Busy, {}};
    // With no list to preserve, one rename does it all and needs no journal.
    if (!files.exists(kListFile))
        return files.rename(kBackupFile, kListFile) ? SwapResult{} : failed();
    switch (files.exchange(kListFile, kBackupFile)) {
    case rt::FileSystem::Exchange::Done:
        files.syncFolder();
        return {};
    case rt::FileSystem::Exchange::Failed:
        return failed();
    case rt::FileSystem::Exchange::Unsupported:
        break;
    }
    if (!writeJournal(files)) {
        SwapResult result = failed();
        files.remove(kSwapJournal);
        return result;
    }
    if (!files.rename(kListFile, kSwapWorkFile))
        return endedWith(files, failed(), true);
    if (!files.rename(kBackupFile, kListFile)) {
        // The reason is taken before the undoing rename, which could overwrite it.
        const SwapResult result = failed();
        return endedWith(files, result, files.rename(kSwapWorkFile, kListFile));
    }
    if (!files.rename(kSwapWorkFile, kBackupFile)) {
        const SwapResult result = failed();
        // Undone in reverse order: the list name now holds the old backup and must be vacated
        // first. If that fails, && skips the second rename, which would otherwise land on a list.
        return endedWith(files, result,
                         files.rename(kListFile, kBackupFile) &&
                             files.rename(kSwapWorkFile, kListFile));
    }
    return endedWith(files, {}, true);
}

SwapRecovery finishInterruptedSwap(rt::FileSystem& files) {
    using Found = SwapRecovery::Found;
    SwapRecovery recovery;
    recovery.recorded = files.exists(kSwapJournal);
    const bool work = files.exists(kSwapWorkFile);
    if (!recovery.recorded && !work)
        return recovery;
    const bool list = files.exists(kListFile);
    const bool backup = files.exists(kBackupFile);
    // All three names are taken, so any rename would overwrite a list.
    if (work && list && backup) {
        recovery.found = Found::Conflict;
    } else if (work) {
        // Moved aside and not yet replaced: it goes back. Replaced already: the old list is the
        // backup now. Either way into a name that holds nothing.
        const bool rollBack = !list;
        // A stop after the first rename leaves no list, so the work file becomes the list again; a
        // stop after the second leaves no backup, so it becomes the backup.
        if (files.rename(kSwapWorkFile, rollBack ? kListFile : kBackupFile))
            recovery.found = rollBack ? Found::RolledBack : Found::Finished;
        else {
            recovery.found = Found::Failed;
            recovery.reason = rt::lastFileError().text;
        }
    } else {
        recovery.found = Found::Whole;
    }
    // After Conflict or Failed the work file still holds a list, so the journal is kept with it.
    const bool mended = recovery.found != Found::Conflict && recovery.found != Found::Failed;
    if (mended && recovery.recorded)
        files.remove(kSwapJournal);
    recovery.listColumns = files.exists(kListFile) ? recordCountOf(files, kListFile) : 0;
    recovery.backupColumns = files.exists(kBackupFile) ? recordCountOf(files, kBackupFile) : 0;
    if (!mended)
        recovery.workColumns = recordCountOf(files, kSwapWorkFile);
    return recovery;
}

} // namespace core
