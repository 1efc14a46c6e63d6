// The main window's file commands: the saved position, saving the drawn column, turning the
// random column file into the combination list, deleting it, and loading the saved selection.
#include "main_window/frmLoto.h"

#include "core/ColumnFile.h"
#include "core/SelectionFile.h"
#include "main_window/WindowPosition.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"
#include "runtime/WaitCursor.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace main_window {

namespace {

constexpr std::int64_t kMostRecords = 32767;

bool ask(rt::Forms& forms, QWidget* owner, const QString& question) {
    return forms.msgBox(owner, question, rt::Buttons::YesNo, rt::Icon::Question, kMainCaption) ==
           rt::Answer::Yes;
}

} // namespace

void frmLoto::reportFileError(const QString& text) {
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, QStringLiteral("! HATA !"));
}

bool frmLoto::selectionFileOpens() {
    auto file = forms().files().open(core::kSelectionFile);
    if (file) {
        file->close();
        return true;
    }
    reportFileError(QStringLiteral("'VELOKRAN.DAT' dosyası açılamadı !"));
    return false;
}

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
    if (!saveWindowPosition(forms().files(), positionOf(pos(), rt::screenDpi())))
        reportFileError(QStringLiteral("Pencerenin yeri 'VK2005.CFG' dosyasına kaydedilemedi !"));
    forms().endProgram();
}

void frmLoto::mnuSaveRndColumn_Click() {
    rt::FileSystem& files = forms().files();
    const std::int64_t n = core::recordCountOf(files, core::kRandomFile);
    if (n >= kMostRecords) {
        forms().beep();
        return;
    }
    for (int p = 1; p <= 6; ++p)
        if (main_.DrawnColumn[static_cast<std::size_t>(p)] < 1)
            return;
    setWindowTitle(QStringLiteral(" Kolon kayıtlanıyor..."));
    bool saved = false;
    {
        const rt::WaitCursor hourglass;
        // The record is ascending; the column itself keeps its order, so that a reveal still
        // running and the labels go on showing the same six numbers.
        main_.ColumnRec.Mark = 0;
        std::copy(main_.DrawnColumn.begin() + 1, main_.DrawnColumn.end(),
                  main_.ColumnRec.Balls.begin() + 1);
        std::sort(main_.ColumnRec.Balls.begin() + 1, main_.ColumnRec.Balls.end());
        if (auto file = core::ColumnFile::open(files, core::kRandomFile)) {
            const bool written = file->write(n + 1, main_.ColumnRec);
            saved = file->close() && written;
        }
    }
    if (!saved) {
        setWindowTitle(kMainCaption);
        reportFileError(QStringLiteral("Kolon 'VELOKRAN.RND' dosyasına yazılamadı !"));
        return;
    }
    forms().beep();
    setWindowTitle(QStringLiteral(" VELOKRAN.RND Kayıt No=") +
                   QString::fromStdString(rt::str(n + 1)));
}

void frmLoto::mnuChangeRndFile_Click() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kRandomFile))
        return;
    if (files.length(core::kRandomFile) != 0) {
        forms().beep();
        if (!ask(forms(), this,
                 QStringLiteral("VELOKRAN.RND dosyasının adını VELOKRAN.LST olarak değiştirmek "
                                "istiyormusunuz?")))
            return;
        // Without its backup the old list would be lost, so nothing goes on without it.
        if (files.exists(core::kListFile) && !files.copy(core::kListFile, core::kBackupFile)) {
            reportFileError(
                QStringLiteral("'VELOKRAN.LST' dosyası 'VELOKRAN.OLD' olarak yedeklenemedi !\r"
                               "Hiçbir dosya değiştirilmedi."));
            return;
        }
        if (!files.copy(core::kRandomFile, core::kListFile)) {
            reportFileError(
                QStringLiteral("'VELOKRAN.RND' dosyası 'VELOKRAN.LST' dosyasına kopyalanamadı !\r"
                               "Kolonlarınız 'VELOKRAN.RND' dosyasında duruyor."));
            return;
        }
    }
    if (!files.remove(core::kRandomFile))
        reportFileError(QStringLiteral("'VELOKRAN.RND' dosyası silinemedi !"));
    setWindowTitle(kMainCaption);
    forms().beep();
    if (const auto listBytes = files.length(core::kListFile)) {
        forms().msgBox(this,
                       QString::fromStdString(core::exactRecordCountText(*listBytes)) +
                           QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."),
                       rt::Buttons::Ok, rt::Icon::None, kMainCaption);
    }
}

void frmLoto::mnuDeleteRndFile_Click() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    if (!files.exists(core::kRandomFile))
        return;
    if (!ask(forms(), this, QStringLiteral("'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?")))
        return;
    if (!files.remove(core::kRandomFile)) {
        reportFileError(QStringLiteral("'VELOKRAN.RND' dosyası silinemedi !"));
        return;
    }
    forms().beep();
    forms().msgBox(this, QStringLiteral("VELOKRAN.RND dosyası silindi."), rt::Buttons::Ok,
                   rt::Icon::None);
    setWindowTitle(kMainCaption);
}

void frmLoto::mnuLoadBag_Click() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    if (!files.exists(core::kSelectionFile))
        return;
    if (!ask(forms(), this,
             QStringLiteral("Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz?")))
        return;
    if (!selectionFileOpens())
        return;
    if (core::LoadBagFromFile(files, main_))
        forms().beep();
    forms().beep();
}

void frmLoto::mnuLoadBanko_Click() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    if (!files.exists(core::kSelectionFile) ||
        files.length(core::kSelectionFile).value_or(0) <= 101)
        return;
    if (!ask(forms(), this,
             QStringLiteral("Banko seçimini VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?")))
        return;
    if (!selectionFileOpens())
        return;
    core::LoadBankoFromFile(files, main_);
    forms().beep();
}

} // namespace main_window
