/*
 * Shows VELOKRAN.RND page by page and runs the function-key commands on the whole file. Activation
 * and resizing go back to offset 0 and call ShowPage, which opens the file anew for each drawing,
 * so changes made by other windows appear. F1 and F2 ask first, hand the work to appendColumns or
 * core::copyOver, then turn the returned status into a message. F3 and F9 only open another
 * window, and only when there is at least one record.
 */
#include "random_list/frmRndLst.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/ListCommands.h"
#include "lists/FindColumn.h"
#include "random_list/AppendColumns.h"
#include "random_list/DamageCheck.h"
#include "random_list/Texts.h"
#include "random_list/ViewerCommands.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"

namespace random_list {

using rt::ask;
using rt::failureText;
using rt::kHelpTitle;
using rt::kProgramTitle;
using rt::tell;

namespace {

// Form_Activate and AppendToList each add a sentence of their own after this text, so it ends
// without a line break.
const QString kDamagedText = QStringLiteral(
    "VELOKRAN.RND dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor ya da 1..49 dışında top "
    "numaraları var.");

// A file shorter than one record counts as having none, and so does one whose length cannot be
// read, since that is taken as 0.
bool hasRecords(const rt::FileSystem& files) {
    return files.exists(core::kRandomFile) &&
           files.length(core::kRandomFile).value_or(0) >= core::kRecordSize;
}

} // namespace

frmRndLst::frmRndLst(core::Main& main, rt::Forms& forms) : lists::ListViewer(main, forms) {
    setWindowTitle(QStringLiteral(" RASTGELE KOLON LİSTESİ   [ F10= YARDIM ]"));
    new rt::ContextCommands(surface, lists::withFindColumn(randomListCommands(), [this] {
                                lists::findColumn(*this, core::kRandomFile);
                            }));
    setClientSizeTwips(5070, 6525);
    // The handlers of F1, F2 and F9 call beep() themselves, which is why they are entered here
    // with Beep::No.
    setKeyCommands({
        {Qt::Key_F1, Beep::No, [this] { AppendToList(); }},
        {Qt::Key_F2, Beep::No, [this] { SaveAsList(); }},
        {Qt::Key_F3, Beep::First, [this] { OpenDeleteDialog(); }},
        {Qt::Key_F4, Beep::No, [this] { DeleteRandomFile(); }},
        {Qt::Key_F9, Beep::No, [this] { OpenOutput(); }},
        {Qt::Key_F10, Beep::No, [this] { ShowHelp(); }},
    });
}

// The damage check runs on each activation until damage has been found and told once; after that
// the warning stays silent for the life of this window.
void frmRndLst::Form_Activate() {
    setTopOffset(0);
    ShowPage();
    if (damageTold_)
        return;
    auto file = core::ColumnFile::open(forms().files(), core::kRandomFile);
    if (file && isDamaged(*file)) {
        // Set before the message appears: closing the message can activate this window again, and
        // the warning would then be repeated. The file is closed first too, so it is not held open
        // while the message waits for an answer.
        damageTold_ = true;
        file->close();
        tell(*this, kDamagedText + QStringLiteral("\rKolonlar dosyada olduğu gibi gösterilir."),
             rt::Icon::Exclamation, rt::kWarningTitle);
    }
}

void frmRndLst::Form_Resize() {
    setTopOffset(0);
    ShowPage();
}

void frmRndLst::resizeEvent(QResizeEvent* event) {
    rt::Form::resizeEvent(event);
    Form_Resize();
}

// A file that cannot be opened gives a count of 0 and a null pointer to drawPage, so the page is
// still redrawn. The count is set before drawing.
void frmRndLst::ShowPage() {
    auto file = core::ColumnFile::open(forms().files(), core::kRandomFile);
    setRecordCount(file ? file->count() : 0);
    drawPage(file.get(), QStringLiteral("Rastgele Kolon Listesi"));
    if (file)
        file->close();
}

void frmRndLst::AppendToList() {
    forms().beep();
    // The record test comes first, so the question is not asked when there is nothing to append;
    // the command then ends after the beep without a message.
    if (!hasRecords(forms().files()) ||
        !ask(*this,
             QStringLiteral(
                 "Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne eklemek istiyormusunuz ?")))
        return;
    const AppendResult appended =
        appendColumns(forms().files(), core::kRandomFile, core::kListFile);
    // Damage is reported apart from a failed replacement, because only the latter has a replace
    // result to explain it.
    if (appended.status == AppendResult::Damaged) {
        tell(*this, kDamagedText + QStringLiteral("\rVELOKRAN.LST dosyası değiştirilmedi."));
        return;
    }
    if (appended.status == AppendResult::Failed) {
        tell(*this, failureText(appended.replace,
                                QStringLiteral(
                                    "Rastgele Kolon Listesi Kombinasyon Listesi'ne eklenemedi !\r"
                                    "VELOKRAN.LST dosyası değiştirilmedi.")));
        return;
    }
    tell(*this, QStringLiteral("Rastgele Kolon Listesi Kombinasyon Listesi'ne eklendi."),
         rt::Icon::None, kProgramTitle);
}

void frmRndLst::SaveAsList() {
    forms().beep();
    if (!ask(*this, QStringLiteral("Rastgele Kolon Listesi'ni (VELOKRAN.RND) Kombinasyon Listesi "
                                   "(VELOKRAN.LST) olarak kayıtlamak istiyormusunuz?")))
        return;
    rt::FileSystem& files = forms().files();
    // Another window may have deleted the file since the viewer opened; an empty file (F4
    // leaves one) is copied like any other, the list being kept in VELOKRAN.OLD first.
    if (!files.exists(core::kRandomFile)) {
        tell(*this, kNoColumnsText);
        return;
    }
    const auto copied =
        core::copyOver(files, core::kRandomFile, core::kListFile, core::kBackupFile);
    // Tested before the general failure below, so that a failed backup gets its own explanation.
    if (copied.status == core::ReplaceStatus::BackupFailed) {
        tell(*this, QStringLiteral("VELOKRAN.LST dosyası VELOKRAN.OLD olarak yedeklenemedi !\r"
                                   "Kombinasyon Listesi değiştirilmedi."));
        return;
    }
    if (!copied) {
        tell(*this,
             failureText(copied,
                         QStringLiteral("Rastgele Kolon Listesi VELOKRAN.LST dosyasına "
                                        "kayıtlanamadı !\rKombinasyon Listesi değiştirilmedi.")));
        return;
    }
    // Counted in the list just written, not in the source, so the message tells what VELOKRAN.LST
    // now holds.
    const std::int64_t count = core::recordCountOf(files, core::kListFile);
    tell(*this,
         QString::fromStdString(rt::str(count)) +
             QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."),
         rt::Icon::None, kProgramTitle);
}

// The empty file is put back only after deleteOnConfirm reports success; a declined question or a
// failed deletion leaves things as they are.
void frmRndLst::DeleteRandomFile() {
    if (rt::deleteOnConfirm(*this, core::kRandomFile,
                            QStringLiteral("'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?"),
                            QStringLiteral("VELOKRAN.RND dosyası silinemedi !")))
        core::leaveEmptyRandomFile(forms().files());
}

void frmRndLst::OpenDeleteDialog() {
    if (core::recordCountOf(forms().files(), core::kRandomFile) < 1)
        return;
    windows().show<frmRndDel>(this, [&] { return new frmRndDel(main_, forms()); });
}

void frmRndLst::OpenOutput() {
    forms().beep();
    if (!hasRecords(forms().files()))
        return;
    windows().show<frmRLPrint>(this, [&] { return new frmRLPrint(main_, forms()); });
}

// The key descriptions are written by hand, so a change to the key table in the constructor needs
// the same change here.
void frmRndLst::ShowHelp() {
    const QString help =
        QStringLiteral(
            "F1= Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne (VELOKRAN.LST'ye) ekle\r"
            "F2= Rastgele Kolon Listesi'ni Kombinasyon Listesi (VELOKRAN.LST) olarak kayıtla\r"
            "F3= Bir kolon sil\r"
            "F4= Rastgele Kolon Listesi'ni (VELOKRAN.RND dosyasını) sil\r"
            "\r"
            "F9= Rastgele Kolon Listesi'ni bas (VELOKRAN.TXT dosyasına yaz)\r"
            "\r"
            "F10 = Komut Tuşları (Yardım)\r"
            "\r") +
        lists::kPagingHelp + QStringLiteral("\rESC= Kapat/Çık");
    tell(*this, help, rt::Icon::None, kHelpTitle);
}

} // namespace random_list
