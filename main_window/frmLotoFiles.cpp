// The main window's file commands: the saved position, saving the drawn column, turning the
// random column file into the combination list, deleting it, and loading the saved selection.
#include "main_window/frmLoto.h"

#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "core/SelectionFile.h"
#include "main_window/WindowPosition.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"
#include "runtime/WaitCursor.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace main_window {

void frmLoto::reportFileError(const QString& text) {
    rt::tell(*this, text);
}

// Opens the file only to learn whether it can be opened, so that a failure is told before a loader
// runs. It is closed again because the loaders are given the file system, not this handle.
bool frmLoto::selectionFileOpens() {
    auto file = forms().files().openRead(core::kSelectionFile);
    if (file) {
        file->close();
        return true;
    }
    reportFileError(QStringLiteral("'VELOKRAN.DAT' dosyası açılamadı !"));
    return false;
}

// Moves the window only when a position was saved and placement accepts it for the present
// screens. The frame's size is passed because the position is that of the outer frame.
void frmLoto::Form_Load() {
    const auto saved = loadWindowPosition(forms().files());
    if (!saved)
        return;
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->geometry());
    // A position on a monitor that is no longer there is left in the file for when it returns.
    if (const auto where = placement(*saved, rt::screenDpi(), frameGeometry().size(), screens))
        move(*where);
}

void frmLoto::Command2_Click() {
    // pos() and move() both refer to the frame's corner, so the window comes back without a shift
    // by its title bar. A failed save is reported, but the program still ends.
    if (!saveWindowPosition(forms().files(), positionOf(pos(), rt::screenDpi())))
        reportFileError(rt::failureText(
            core::failedNow(core::ReplaceStatus::Failed),
            QStringLiteral("Pencerenin yeri 'VK2005.CFG' dosyasına kaydedilemedi !")));
    forms().endProgram();
}

void frmLoto::mnuSaveRndColumn_Click() {
    rt::FileSystem& files = forms().files();
    const std::int64_t n = core::recordCountOf(files, core::kRandomFile);
    // A full file is refused with a beep alone, before the title or the record is touched.
    if (n >= core::kMaxListColumns) {
        forms().beep();
        return;
    }
    // A number below 1 in any of the six positions means there is no column to save, and the
    // command ends silently.
    for (int p = 1; p <= 6; ++p)
        if (main_.DrawnColumn[static_cast<std::size_t>(p)] < 1)
            return;
    setWindowTitle(QStringLiteral(" Kolon kayıtlanıyor..."));
    core::SaveResult saved;
    {
        // Lives only in this block, so it is destroyed before a message box can open further down.
        const rt::WaitCursor hourglass;
        // The record is ascending; the column itself keeps its order, so that a reveal still
        // running and the labels go on showing the same six numbers.
        main_.ColumnRec = core::savedRecordOf(main_.DrawnColumn);
        saved = core::appendSavedColumn(files, main_.ColumnRec);
    }
    // The title is put back first, so that it does not speak of a save in progress behind the
    // message. A damaged file gets its own text, since there the file's length is the cause.
    if (saved.status != core::SaveResult::Saved) {
        setWindowTitle(kMainCaption);
        reportFileError(
            saved.status == core::SaveResult::Damaged
                ? QStringLiteral("VELOKRAN.RND dosyası bozuk: uzunluğu tam "
                                 "kayıtlardan oluşmuyor.\rKolon kayıtlanmadı.")
                : rt::failureText(saved.replace,
                                  QStringLiteral("Kolon 'VELOKRAN.RND' dosyasına yazılamadı !")));
        return;
    }
    forms().beep();
    setWindowTitle(QStringLiteral(" VELOKRAN.RND Kayıt No=") +
                   QString::fromStdString(rt::str(saved.recordNumber)));
}

// Copies the random file over the list and only then deletes it, so that a failed copy leaves the
// columns where they were.
void frmLoto::mnuChangeRndFile_Click() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kRandomFile))
        return;
    // An empty file skips the question and the copy and goes straight to deletion, so it does not
    // overwrite the list. A length that cannot be read differs from 0 and therefore goes through
    // the question and the copy.
    if (files.length(core::kRandomFile) != 0) {
        forms().beep();
        if (!rt::ask(*this, QStringLiteral("VELOKRAN.RND dosyasının adını VELOKRAN.LST olarak "
                                           "değiştirmek istiyormusunuz?")))
            return;
        // Without its backup the old list would be lost, so nothing goes on without it.
        const auto copied =
            core::copyOver(files, core::kRandomFile, core::kListFile, core::kBackupFile);
        if (copied.status == core::ReplaceStatus::BackupFailed) {
            reportFileError(
                QStringLiteral("'VELOKRAN.LST' dosyası 'VELOKRAN.OLD' olarak yedeklenemedi !\r"
                               "Hiçbir dosya değiştirilmedi."));
            return;
        }
        if (!copied) {
            reportFileError(rt::failureText(
                copied,
                QStringLiteral("'VELOKRAN.RND' dosyası 'VELOKRAN.LST' dosyasına kopyalanamadı !\r"
                               "Kolonlarınız 'VELOKRAN.RND' dosyasında duruyor.")));
            return;
        }
    }
    // A failed deletion is reported without ending the command, because any copy has already been
    // made by now.
    if (!files.remove(core::kRandomFile))
        reportFileError(rt::failureText(core::failedNow(core::ReplaceStatus::Failed),
                                        QStringLiteral("'VELOKRAN.RND' dosyası silinemedi !")));
    setWindowTitle(kMainCaption);
    forms().beep();
    // The count comes from the length of the list file itself; when there is no length, no count
    // is told.
    if (const auto listBytes = files.length(core::kListFile)) {
        forms().msgBox(this,
                       QString::fromStdString(core::exactRecordCountText(*listBytes)) +
                           QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."),
                       rt::Buttons::Ok, rt::Icon::None, kMainCaption);
    }
}

void frmLoto::mnuDeleteRndFile_Click() {
    if (!rt::deleteOnConfirm(*this, core::kRandomFile,
                             QStringLiteral("'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?"),
                             QStringLiteral("'VELOKRAN.RND' dosyası silinemedi !")))
        return;
    rt::tell(*this, QStringLiteral("VELOKRAN.RND dosyası silindi."), rt::Icon::None, QString());
    setWindowTitle(kMainCaption);
}

void frmLoto::mnuLoadBag_Click() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    if (!files.exists(core::kSelectionFile))
        return;
    if (!rt::ask(*this,
                 QStringLiteral("Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz?")))
        return;
    if (!selectionFileOpens())
        return;
    // A load that returns true is heard as two beeps, any other outcome as one.
    if (core::LoadBagFromFile(files, main_))
        forms().beep();
    forms().beep();
}

void frmLoto::mnuLoadBanko_Click() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    // Stricter than for the bag: a file of 101 bytes ends the command silently, one of 102 reaches
    // the question. A length that cannot be read counts as 0.
    if (!files.exists(core::kSelectionFile) ||
        files.length(core::kSelectionFile).value_or(0) <= 101)
        return;
    if (!rt::ask(*this, QStringLiteral(
                            "Banko seçimini VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?")))
        return;
    if (!selectionFileOpens())
        return;
    core::LoadBankoFromFile(files, main_);
    forms().beep();
}

} // namespace main_window
