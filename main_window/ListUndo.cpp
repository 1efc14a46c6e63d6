/*
 * Judges whether the backup can be swapped in, reading it without changing it, and words the
 * report on a swap that was cut short. The check goes from cheap to costly: existence, length,
 * then each record up to the first bad one.
 */
#include "main_window/ListUndo.h"

#include "core/ColumnFile.h"

#include <algorithm>
#include <array>

namespace main_window {

// A missing backup needs no assignment, as Missing is the value a new UndoCheck starts with. The
// list's own count is filled in first, so it is there whatever the backup turns out to be.
UndoCheck checkUndo(rt::FileSystem& files) {
    UndoCheck check;
    if (files.exists(core::kListFile))
        check.listColumns = core::recordCountOf(files, core::kListFile);
    if (!files.exists(core::kBackupFile))
        return check;
    const auto bytes = files.length(core::kBackupFile);
    auto backup = bytes ? core::ColumnFile::open(files, core::kBackupFile) : nullptr;
    // A backup whose length cannot be told or that cannot be opened counts as damaged from record
    // 1.
    if (!backup) {
        check.backup = UndoCheck::Backup::Damaged;
        check.damagedRecord = 1;
        return check;
    }
    if (*bytes == 0) {
        backup->close();
        check.backup = UndoCheck::Backup::Empty;
        return check;
    }
    const std::int64_t whole = backup->wholeRecords();
    core::ColumnRecord record;
    // Records are numbered from 1, so 0 in damagedRecord can mean that none was bad.
    for (std::int64_t n = 1; n <= whole; ++n) {
        if (!backup->read(n, record) || !isColumn(record)) {
            check.damagedRecord = n;
            break;
        }
    }
    // Bytes left over after the whole records count as one more, broken record: 10 whole ones and
    // a remainder report record 11. A bad record found earlier keeps its place.
    if (check.damagedRecord == 0 && *bytes % core::kRecordSize != 0)
        check.damagedRecord = whole + 1; // a torn last record
    backup->close();
    check.backupColumns = whole;
    check.backup = check.damagedRecord ? UndoCheck::Backup::Damaged : UndoCheck::Backup::Usable;
    return check;
}

QString interruptedUndoText(const core::SwapRecovery& recovery) {
    using Found = core::SwapRecovery::Found;
    const QString counts = QStringLiteral("'VELOKRAN.LST': %1 kolon, 'VELOKRAN.OLD': %2 kolon.")
                               .arg(recovery.listColumns)
                               .arg(recovery.backupColumns);
    const QString cut = QStringLiteral("'Listeyi Geri Al' program kapanırken yarıda kalmıştı.\r");
    switch (recovery.found) {
    case Found::Nothing:
        break;
    case Found::Finished:
        return cut +
               QStringLiteral("Geri alma tamamlandı: önceki liste 'VELOKRAN.LST', şimdiki "
                              "liste 'VELOKRAN.OLD' oldu.\r") +
               counts;
    case Found::RolledBack:
        return cut +
               QStringLiteral("Liste yerine kondu: 'VELOKRAN.LST' ve 'VELOKRAN.OLD' geri "
                              "almadan önceki gibi.\r") +
               counts;
    case Found::Whole:
        return cut + QStringLiteral("İki liste de yerinde; bir şey değiştirilmedi.\r") + counts;
    case Found::Conflict:
        // Does not begin with the sentence about an interrupted undo and names the count of the
        // work file, since both lists exist beside it.
        return QStringLiteral("'VELOKRAN.GRA' klasörde duruyor: yarıda kalmış bir geri almadan "
                              "kalan bir liste (%1 kolon). 'VELOKRAN.LST' ve 'VELOKRAN.OLD' de "
                              "var; program hiçbirine dokunmadı.\r"
                              "'VELOKRAN.GRA' saklanıp klasörden kaldırılana kadar liste geri "
                              "alınamaz.")
            .arg(recovery.workColumns);
    case Found::Failed:
        return cut +
               QStringLiteral("Listeler yerine konamadı: %1.\r'VELOKRAN.GRA' bir liste tutuyor "
                              "(%2 kolon); dosyalar olduğu gibi bırakıldı, program bir sonraki "
                              "açılışta yeniden dener.")
                   .arg(QString::fromStdString(recovery.reason))
                   .arg(recovery.workColumns);
    }
    return QString();
}

} // namespace main_window
