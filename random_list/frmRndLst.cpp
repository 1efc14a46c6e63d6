#include "random_list/frmRndLst.h"

#include "core/ColumnFile.h"
#include "random_list/AppendColumns.h"
#include "random_list/ColumnPageView.h"
#include "random_list/DamageCheck.h"
#include "random_list/ViewerCommands.h"
#include "random_list/frmRLPrint.h"
#include "random_list/frmRndDel.h"
#include "runtime/Numeric.h"

#include <QKeyEvent>

namespace random_list {

namespace {

bool hasRecords(const rt::FileSystem& files) {
    return files.exists(core::kRandomFile) &&
           files.length(core::kRandomFile).value_or(0) >= core::kRecordSize;
}

} // namespace

frmRndLst::frmRndLst(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral(" RASTGELE KOLON LİSTESİ   [ F10= YARDIM ]"));
    surface = new rt::SurfaceWidget(this, 9.75);
    setClient(surface);
    new rt::ContextCommands(surface, randomListCommands());
    setClientSizeTwips(5070, 6525);
    connect(surface, &rt::SurfaceWidget::clicked, this, &frmRndLst::Form_Click);
}

void frmRndLst::Form_Activate() {
    top_ = 0;
    ShowPage();
    if (damageTold_)
        return;
    auto file = core::ColumnFile::open(forms().files(), core::kRandomFile);
    if (file && isDamaged(*file)) {
        damageTold_ = true;
        file->close();
        tell(*this,
             QStringLiteral(
                 "VELOKRAN.RND dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor ya da "
                 "1..49 dışında top numaraları var.\rKolonlar dosyada olduğu gibi gösterilir."),
             rt::Icon::Exclamation, QStringLiteral("! DİKKAT !"));
    }
}

void frmRndLst::Form_Resize() {
    top_ = 0;
    ShowPage();
}

void frmRndLst::resizeEvent(QResizeEvent* event) {
    rt::Form::resizeEvent(event);
    Form_Resize();
}

void frmRndLst::Form_Click() {
    top_ = core::pageMove(core::PageKey::Click, recordCount_, top_);
    ShowPage();
}

void frmRndLst::ShowPage() {
    auto file = core::ColumnFile::open(forms().files(), core::kRandomFile);
    recordCount_ = file ? file->count() : 0;
    view_ = core::layoutPage(recordCount_, top_);
    top_ = view_.top;
    setWindowTitle(QStringLiteral(" Rastgele Kolon Listesi - Sayfa ") +
                   QString::number(view_.page) + QStringLiteral("  [ F10= Yardım ]"));
    if (file) {
        drawColumnPage(*surface, *file, view_, main_.ColumnRec);
        file->close();
    } else {
        surface->Cls();
    }
}

bool frmRndLst::Form_KeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    if (const auto paging = pagingKey(event->key())) {
        top_ = core::pageMove(*paging, recordCount_, top_);
    } else if (rt::isPlainKey(event)) {
        switch (event->key()) {
        case Qt::Key_F1:
            AppendToList();
            break;
        case Qt::Key_F2:
            SaveAsList();
            break;
        case Qt::Key_F3:
            forms().beep();
            OpenDeleteDialog();
            break;
        case Qt::Key_F4:
            DeleteRandomFile();
            break;
        case Qt::Key_F9:
            OpenOutput();
            break;
        case Qt::Key_F10:
            ShowHelp();
            break;
        default:
            break;
        }
    }
    if (!unloaded())
        ShowPage();
    return true;
}

void frmRndLst::AppendToList() {
    forms().beep();
    if (!hasRecords(forms().files()) ||
        !ask(*this,
             QStringLiteral(
                 "Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne eklemek istiyormusunuz ?")))
        return;
    if (!appendColumns(forms().files(), core::kRandomFile, core::kListFile)) {
        tell(*this, QStringLiteral("Rastgele Kolon Listesi Kombinasyon Listesi'ne eklenemedi !\r"
                                   "VELOKRAN.LST dosyası değiştirilmedi."));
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
    if (files.exists(core::kListFile) && !files.copy(core::kListFile, core::kBackupFile)) {
        tell(*this, QStringLiteral("VELOKRAN.LST dosyası VELOKRAN.OLD olarak yedeklenemedi !\r"
                                   "Kombinasyon Listesi değiştirilmedi."));
        return;
    }
    if (!files.copy(core::kRandomFile, core::kListFile)) {
        tell(*this, QStringLiteral("Rastgele Kolon Listesi VELOKRAN.LST dosyasına kayıtlanamadı !\r"
                                   "Kombinasyon Listesi değiştirilmedi."));
        return;
    }
    const std::int64_t count = core::recordCountOf(files, core::kListFile);
    tell(*this,
         QString::fromStdString(rt::str(count)) +
             QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."),
         rt::Icon::None, kProgramTitle);
}

void frmRndLst::DeleteRandomFile() {
    forms().beep();
    if (!forms().files().exists(core::kRandomFile) ||
        !ask(*this, QStringLiteral("'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?")))
        return;
    if (!forms().files().remove(core::kRandomFile))
        tell(*this, QStringLiteral("VELOKRAN.RND dosyası silinemedi !"));
}

void frmRndLst::OpenDeleteDialog() {
    if (core::recordCountOf(forms().files(), core::kRandomFile) < 1)
        return;
    forms().windows().show<frmRndDel>(this, [&] { return new frmRndDel(main_, forms()); });
}

void frmRndLst::OpenOutput() {
    forms().beep();
    if (!hasRecords(forms().files()))
        return;
    forms().windows().show<frmRLPrint>(this, [&] { return new frmRLPrint(main_, forms()); });
}

void frmRndLst::ShowHelp() {
    const QString help = QStringLiteral(
        "F1= Rastgele Kolon Listesi'ni Kombinasyon Listesi'ne (VELOKRAN.LST'ye) ekle\r"
        "F2= Rastgele Kolon Listesi'ni Kombinasyon Listesi (VELOKRAN.LST) olarak kayıtla\r"
        "F3= Bir kolon sil\r"
        "F4= Rastgele Kolon Listesi'ni (VELOKRAN.RND dosyasını) sil\r"
        "\r"
        "F9= Rastgele Kolon Listesi'ni bas (VELOKRAN.TXT dosyasına yaz)\r"
        "\r"
        "F10 = Komut Tuşları (Yardım)\r"
        "\r"
        "HOME= İlk Sayfa\r"
        "END= Son Sayfa\r"
        "PAGEDOWN= Sonraki Sayfa\r"
        "PAGEUP= Önceki Sayfa\r"
        "\r"
        "ESC= Kapat/Çık");
    tell(*this, help, rt::Icon::None, kHelpTitle);
}

} // namespace random_list
