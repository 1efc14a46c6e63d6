#include "combination_list/frmComLst.h"

#include "combination_list/FilterRebuild.h"
#include "combination_list/ViewerCommands.h"
#include "combination_list/frmCLPrint.h"
#include "core/ColumnFile.h"
#include "core/ListPage.h"
#include "random_list/ColumnPageView.h"
#include "random_list/Messages.h"
#include "runtime/CaptionProgress.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"

#include <QKeyEvent>

#include <cmath>
#include <optional>

namespace combination_list {

using random_list::kErrorTitle;
using random_list::kHelpTitle;
using random_list::kProgramTitle;

namespace {

QString strOf(std::int64_t n) {
    return QString::fromStdString(rt::str(n));
}

// The column number typed for a deletion; a negative or missing number is 0, and a huge one
// stays past the end of any list.
std::int64_t columnNumberOf(const QString& text) {
    const double value = rt::val(text.toStdString());
    if (!(value > 0))
        return 0;
    constexpr double kPastAnyList = 1e15;
    return static_cast<std::int64_t>(std::nearbyint(std::min(value, kPastAnyList)));
}

const QString kHelp =
    QStringLiteral("F1= Kombinasyon listesini bas (Text yap)\r"
                   "F2= Kombinasyon listesini 'VELOKRAN.RND' dosyasına kayıtla\r"
                   "F3= Bir kolon sil\r"
                   "F4= Kombinasyon listesini (VELOKRAN.LST dosyasını) sil\r"
                   "F5= Kombinasyon listesini istenmeyen sayılar girişine göre ele\r"
                   "F6= Kombinasyon listesini istenen sayılar girişine göre ele\r"
                   "F7= Kombinasyon listesini istenmeyen ikililer girişine göre ele\r"
                   "F8= Kombinasyon listesini istenen ikililer girişine göre ele\r"
                   "\r"
                   "F10= Fonksiyon Tuşları (Yardım)\r"
                   "\r"
                   "HOME= İlk Sayfa\r"
                   "END= Son Sayfa\r"
                   "PAGEDOWN= Sonraki Sayfa\r"
                   "PAGEUP= Önceki Sayfa\r"
                   "\r"
                   "ESC= Kapat");

// The viewer's caption while a filter runs; the last text of each phase is always shown.
class FilterCaptions final : public RebuildProgress {
public:
    FilterCaptions(QWidget* window, std::chrono::milliseconds interval, bool capitalPhase2)
        : caption_(window, interval), phase2_(capitalPhase2 ? QStringLiteral(" FAZ 2 - Kolon :")
                                                            : QStringLiteral(" Faz 2 - Kolon :")) {}

    void marked(std::int64_t record, std::int64_t remaining) override {
        first_ = record;
        second_ = remaining;
        caption_.step([&] { return text(); });
    }
    void copied(std::int64_t written, std::int64_t remaining) override {
        if (phase_ == 1) {
            caption_.finish(text());
            phase_ = 2;
        }
        first_ = written;
        second_ = remaining;
        caption_.step([&] { return text(); });
    }
    void finish() {
        if (first_ > 0)
            caption_.finish(text());
    }

private:
    QString text() const {
        if (phase_ == 1)
            return QStringLiteral(" FAZ 1 - Kolon :") + strOf(second_) + QStringLiteral(" [") +
                   strOf(first_) + QStringLiteral(" ]");
        return phase2_ + strOf(first_) + QStringLiteral(" [") + strOf(second_) +
               QStringLiteral(" ]");
    }

    rt::CaptionProgress caption_;
    QString phase2_;
    int phase_ = 1;
    std::int64_t first_ = 0;
    std::int64_t second_ = 0;
};

} // namespace

frmComLst::frmComLst(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kListCaption);
    surface = new rt::SurfaceWidget(this);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, Qt::white);
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
    setClient(surface);
    new rt::ContextCommands(surface, combinationListCommands());
    setClientSizeTwips(5175, 6525);
    connect(surface, &rt::SurfaceWidget::clicked, this, &frmComLst::Form_Click);
}

void frmComLst::Form_Activate() {
    if (forms().files().exists(core::kListFile)) {
        topOffset = 0;
        ShowPage();
        return;
    }
    forms().beep();
    forms().msgBox(this, QStringLiteral("Kombinasyon listesi dosyası 'VELOKRAN.LST' bulunamadı!"),
                   rt::Buttons::Ok, rt::Icon::Exclamation, kProgramTitle);
    Unload();
}

void frmComLst::Form_Click() {
    topOffset = core::pageMove(core::PageKey::Click, recordCount, topOffset);
    ShowPage();
}

bool frmComLst::Form_KeyDown(QKeyEvent* event) {
    const bool plain = rt::isPlainKey(event);
    if (const auto key = plain ? random_list::pagingKey(event->key()) : std::nullopt) {
        topOffset = core::pageMove(*key, recordCount, topOffset);
        ShowPage();
        return true;
    }
    bool redraw = true;
    switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Escape:
        Unload();
        return true;
    case Qt::Key_F1: {
        forms().beep();
        const auto length = forms().files().length(core::kListFile);
        if (length && *length >= core::kRecordSize)
            forms().windows().show<frmCLPrint>(this,
                                               [&] { return new frmCLPrint(main_, forms()); });
        break;
    }
    case Qt::Key_F2:
        redraw = CopyToRandomFile();
        break;
    case Qt::Key_F3:
        forms().beep();
        DeleteListColumn();
        break;
    case Qt::Key_F4:
        DeleteList();
        break;
    case Qt::Key_F5:
        forms().beep();
        FilterUnwantedNumbers();
        break;
    case Qt::Key_F6:
        forms().beep();
        FilterWantedNumbers();
        break;
    case Qt::Key_F7:
        forms().beep();
        FilterUnwantedPair();
        break;
    case Qt::Key_F8:
        forms().beep();
        FilterWantedPairs();
        break;
    case Qt::Key_F10:
        ShowHelp();
        break;
    case Qt::Key_F11:
    case Qt::Key_F12:
        forms().beep();
        break;
    default:
        break;
    }
    if (redraw && !unloaded())
        ShowPage();
    return true;
}

void frmComLst::ShowPage() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile))
        return;
    auto list = core::ColumnFile::open(files, core::kListFile);
    if (!list) {
        failure(QStringLiteral("'VELOKRAN.LST' dosyası açılamadı !"));
        return;
    }
    recordCount = list->count();
    if (recordCount < 1) {
        list->close();
        forms().beep();
        forms().msgBox(this, QStringLiteral("Kombinasyon listesi dosyası 'VELOKRAN.LST' boş!"),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kProgramTitle);
        return;
    }
    const core::PageView view = core::layoutPage(recordCount, topOffset);
    topOffset = view.top;
    lines = view.lines;
    page = view.page;
    setWindowTitle(QStringLiteral(" Kombinasyon Listesi - Sayfa ") + QString::number(page) +
                   QStringLiteral("  [ F10= Yardım ]"));
    random_list::drawColumnPage(*surface, *list, view, main_.ColumnRec);
    list->close();
}

bool frmComLst::CopyToRandomFile() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    const auto length = files.length(core::kListFile);
    if (!files.exists(core::kListFile) || !length || *length < core::kRecordSize)
        return true;
    if (files.exists(core::kRandomFile) &&
        forms().msgBox(this,
                       QStringLiteral("'VELOKRAN.LST' dosyasını 'VELOKRAN.RND' dosyası olarak "
                                      "kopyelemek istiyormusunuz?\r\r(Mevcut 'VELOKRAN.RND' "
                                      "dosyası silinecek!)"),
                       rt::Buttons::YesNo, rt::Icon::Question, kProgramTitle) != rt::Answer::Yes)
        return false;
    if (!files.copy(core::kListFile, core::kRandomFile)) {
        failure(QStringLiteral("'VELOKRAN.LST' dosyası 'VELOKRAN.RND' dosyasına kopyalanamadı !\r"
                               "Dosyalar olduğu gibi bırakıldı."));
        return true;
    }
    forms().msgBox(this,
                   QStringLiteral("Kombinasyon Listesi Yasak Kombinasyonlar Listesi'ne eklendi."),
                   rt::Buttons::Ok, rt::Icon::None, kProgramTitle);
    return true;
}

void frmComLst::DeleteList() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    if (!files.exists(core::kListFile))
        return;
    if (forms().msgBox(this, QStringLiteral("'VELOKRAN.LST' dosyasını silmek istiyormusunuz ?"),
                       rt::Buttons::YesNo, rt::Icon::Question, kProgramTitle) != rt::Answer::Yes)
        return;
    if (!files.remove(core::kListFile)) {
        failure(QStringLiteral("'VELOKRAN.LST' silinemedi !"));
        return;
    }
    forms().beep();
    forms().msgBox(this, QStringLiteral("'VELOKRAN.LST' silindi..."), rt::Buttons::Ok,
                   rt::Icon::None, kProgramTitle);
}

void frmComLst::DeleteListColumn() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile))
        return;
    recordCount = core::recordCountOf(files, core::kListFile);
    if (recordCount < 1)
        return;
    const std::int64_t k = columnNumberOf(
        forms().inputBox(this, QStringLiteral("Silmek istediğiniz kolon numarasını girin."),
                         QStringLiteral("Kolon SİLME"), QStringLiteral("0")));
    topOffset = k;
    if (k < 1 || k > recordCount)
        return;
    if (!files.copy(core::kListFile, core::kBackupFile)) {
        failure(QStringLiteral("Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rKolon silinmedi."));
        return;
    }
    if (!core::deleteRecord(files, core::kListFile, core::kListDeleteWorkFile, k)) {
        failure(QStringLiteral("Kolon silinemedi !\rListe olduğu gibi bırakıldı."));
        return;
    }
    topOffset = k - 1;
}

void frmComLst::ShowHelp() {
    forms().beep();
    forms().msgBox(this, kHelp, rt::Buttons::Ok, rt::Icon::None,
                   QStringLiteral(" Kombinasyon Listesi FONKSİYON TUŞLARI"));
}

void frmComLst::runFilter(FilterKind kind) {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile) || core::recordCountOf(files, core::kListFile) < 1)
        return;
    const QString answer = forms().inputBox(this, QString::fromUtf8(filterPrompt(kind)),
                                            QStringLiteral("Kolon SİLME"), QString());
    const auto rule = parseFilter(kind, answer.toStdString());
    if (!rule)
        return;
    forms().beep();
    if (forms().msgBox(this, QString::fromStdString(filterQuestion(*rule)), rt::Buttons::YesNo,
                       rt::Icon::Question, kProgramTitle) != rt::Answer::Yes)
        return;

    FilterCaptions captions(this, forms().progressInterval(), kind == FilterKind::WantedNumbers);
    const RebuildResult result = rebuildList(files, *rule, captions);
    captions.finish();
    switch (result.status) {
    case RebuildStatus::Kept:
    case RebuildStatus::NothingKept:
        topOffset = 1;
        break;
    case RebuildStatus::NoList:
        break;
    case RebuildStatus::Damaged:
        failure(QStringLiteral("'VELOKRAN.LST' dosyası bozuk !\r1..49 dışında top numarası olan "
                               "kolonlar var.\rListe değiştirilmedi."));
        break;
    case RebuildStatus::BackupFailed:
        failure(QStringLiteral("Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rListe değiştirilmedi."));
        break;
    case RebuildStatus::Failed:
        failure(result.restored
                    ? QStringLiteral("Kombinasyon listesi elenemedi: dosya yazılamadı !\r"
                                     "Liste olduğu gibi bırakıldı.")
                    : QStringLiteral("Kombinasyon listesi elenemedi: dosya yazılamadı !\r"
                                     "Listenin önceki hali 'VELOKRAN.OLD' dosyasında."));
        break;
    }
    setWindowTitle(kListCaption);
    ShowPage();
}

void frmComLst::failure(const QString& text) {
    random_list::tell(*this, text);
}

} // namespace combination_list
