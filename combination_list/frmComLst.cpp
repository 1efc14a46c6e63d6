/*
 * Shows the combination list a page at a time and runs the commands that print, copy, shorten or
 * filter it. Activation resets the page offset and draws the page; the commands then work on the
 * file itself, through core functions or rebuildList, not on records held in memory. The records
 * are counted again before a page is drawn or a column is deleted, because the file may have
 * changed in between. A filter goes from prompt to parsed rule to confirmation to rebuild, and its
 * progress takes over the window caption, which is put back afterwards.
 */
#include "combination_list/frmComLst.h"

#include "combination_list/FilterRebuild.h"
#include "combination_list/ViewerCommands.h"
#include "combination_list/frmCLPrint.h"
#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "lists/FindColumn.h"
#include "runtime/CaptionProgress.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"

#include <cmath>

namespace combination_list {

using rt::kProgramTitle;

namespace {

// The Str form puts a space before a number that is not negative, so 12 becomes " 12" and the
// captions below need no space of their own after the colon.
QString strOf(std::int64_t n) {
    return QString::fromStdString(rt::str(n));
}

// The column number typed for a deletion; a negative or missing number is 0, and a huge one
// stays past the end of any list.
std::int64_t columnNumberOf(const QString& text) {
    const double value = rt::val(text.toStdString());
    // Written as a negated comparison so that a value that is not a number ends here too.
    if (!(value > 0))
        return 0;
    // The cap comes before the cast, because converting a double beyond the 64-bit range is
    // undefined.
    constexpr double kPastAnyList = 1e15;
    // Halves round to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4, and 0.5 gives
    // 0, which the caller turns down.
    return static_cast<std::int64_t>(std::nearbyint(std::min(value, kPastAnyList)));
}

// The keys listed here are bound in the frmComLst constructor, so a change in one place needs the
// same change in the other.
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
                   "\r") +
    lists::kPagingHelp + QStringLiteral("\rESC= Kapat");

// The viewer's caption while a filter runs; the last text of each phase is always shown.
class FilterCaptions final : public RebuildProgress {
public:
    FilterCaptions(QWidget* window, std::chrono::milliseconds interval, bool capitalPhase2)
        : caption_(window, interval), everyRecord_(interval.count() == 0),
          phase2_(capitalPhase2 ? QStringLiteral(" FAZ 2 - Kolon :")
                                : QStringLiteral(" Faz 2 - Kolon :")) {}

    // At the program's pace the caption hears of every 64th record and reads the clock then, as
    // it would after 64 steps; a caption that shows every step hears of every record.
    std::int64_t stride() const override { return everyRecord_ ? 1 : 64; }
    // Both numbers are stored before the caption is stepped, because text() builds the caption
    // from the stored values.
    void marked(std::int64_t record, std::int64_t remaining) override {
        first_ = record;
        second_ = remaining;
        caption_.stepRarely([&] { return text(); });
    }
    void copied(std::int64_t written, std::int64_t remaining) override {
        // The first copied record ends phase 1. Its last text is shown before the phase and the
        // counters change, since text() reads them as they stand.
        if (phase_ == 1) {
            caption_.finish(text());
            phase_ = 2;
        }
        first_ = written;
        second_ = remaining;
        caption_.stepRarely([&] { return text(); });
    }
    // A first_ of 0 means no record was reported, and the caption is left alone. When nothing was
    // copied the phase is still 1, so the last marking text is the one shown.
    void finish() {
        if (first_ > 0)
            caption_.finish(text());
    }

private:
    // The phases put the counters in opposite order: marked(64, 60) reads " FAZ 1 - Kolon : 60 [
    // 64 ]", while copied(64, 10) reads " Faz 2 - Kolon : 64 [ 10 ]".
    QString text() const {
        if (phase_ == 1)
            return QStringLiteral(" FAZ 1 - Kolon :") + strOf(second_) + QStringLiteral(" [") +
                   strOf(first_) + QStringLiteral(" ]");
        return phase2_ + strOf(first_) + QStringLiteral(" [") + strOf(second_) +
               QStringLiteral(" ]");
    }

    rt::CaptionProgress caption_;
    bool everyRecord_;
    QString phase2_;
    // Moves from 1 to 2 and never back, so each rebuild needs an object of its own.
    int phase_ = 1;
    std::int64_t first_ = 0;
    std::int64_t second_ = 0;
};

} // namespace

frmComLst::frmComLst(core::Main& main, rt::Forms& forms) : lists::ListViewer(main, forms) {
    setWindowTitle(kListCaption);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, Qt::white);
    surface->setPalette(palette);
    // The white palette colour is painted only when the widget fills its own background.
    surface->setAutoFillBackground(true);
    new rt::ContextCommands(surface, lists::withFindColumn(combinationListCommands(), [this] {
                                lists::findColumn(*this, core::kListFile);
                            }));
    setClientSizeTwips(5175, 6525);
    // F2 asks for no beep here because CopyToRandomFile sounds its own. F11 and F12 have no
    // command attached.
    setKeyCommands({
        {Qt::Key_F1, Beep::First, [this] { OpenOutput(); }},
        {Qt::Key_F2, Beep::No, [this] { CopyToRandomFile(); }},
        {Qt::Key_F3, Beep::First, [this] { DeleteListColumn(); }},
        {Qt::Key_F4, Beep::No, [this] { DeleteList(); }},
        {Qt::Key_F5, Beep::First, [this] { FilterUnwantedNumbers(); }},
        {Qt::Key_F6, Beep::First, [this] { FilterWantedNumbers(); }},
        {Qt::Key_F7, Beep::First, [this] { FilterUnwantedPair(); }},
        {Qt::Key_F8, Beep::First, [this] { FilterWantedPairs(); }},
        {Qt::Key_F10, Beep::No, [this] { ShowHelp(); }},
        {Qt::Key_F11, Beep::First, nullptr},
        {Qt::Key_F12, Beep::First, nullptr},
    });
}

// A missing list closes the viewer, but only after the message, which is shown over this window.
void frmComLst::Form_Activate() {
    if (forms().files().exists(core::kListFile)) {
        setTopOffset(0);
        ShowPage();
        return;
    }
    rt::tell(*this, QStringLiteral("Kombinasyon listesi dosyası 'VELOKRAN.LST' bulunamadı!"),
             rt::Icon::Exclamation, kProgramTitle);
    Unload();
}

// Goes by the byte length, not the rounded record count: a 15-byte file counts as one record yet
// holds no whole one, so the dialog stays closed.
void frmComLst::OpenOutput() {
    const auto length = forms().files().length(core::kListFile);
    if (length && *length >= core::kRecordSize)
        windows().show<frmCLPrint>(this, [&] { return new frmCLPrint(main_, forms()); });
}

void frmComLst::ShowPage() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile))
        return;
    auto list = core::ColumnFile::open(files, core::kListFile);
    // The file can exist and still fail to open, so this case has its own message.
    if (!list) {
        failure(QStringLiteral("'VELOKRAN.LST' dosyası açılamadı !"));
        return;
    }
    // Stored before the empty test, so an emptied list also leaves a count of 0 in the viewer.
    setRecordCount(list->count());
    if (recordCount() < 1) {
        // Closed before the message, so the file is not held open while the user reads it.
        list->close();
        rt::tell(*this, QStringLiteral("Kombinasyon listesi dosyası 'VELOKRAN.LST' boş!"),
                 rt::Icon::Exclamation, kProgramTitle);
        return;
    }
    // drawPage gets a plain pointer to the open file, so the list may be closed only after it
    // returns.
    drawPage(list.get(), QStringLiteral("Kombinasyon Listesi"));
    list->close();
}

void frmComLst::CopyToRandomFile() {
    rt::FileSystem& files = forms().files();
    forms().beep();
    const auto length = files.length(core::kListFile);
    // The optional length is tested before it is read, and a file without one whole record ends
    // the command silently, after the beep.
    if (!files.exists(core::kListFile) || !length || *length < core::kRecordSize)
        return;
    // The question is asked only when there is a random column file to lose; otherwise the copy
    // starts at once.
    if (files.exists(core::kRandomFile) &&
        !rt::ask(*this, QStringLiteral("'VELOKRAN.LST' dosyasını 'VELOKRAN.RND' dosyası olarak "
                                       "kopyelemek istiyormusunuz?\r\r(Mevcut 'VELOKRAN.RND' "
                                       "dosyası silinecek!)"))) {
        keepPage();
        return;
    }
    if (const auto copied = core::copyOver(files, core::kListFile, core::kRandomFile); !copied) {
        failure(rt::failureText(
            copied,
            QStringLiteral("'VELOKRAN.LST' dosyası 'VELOKRAN.RND' dosyasına kopyalanamadı !\r"
                           "Dosyalar olduğu gibi bırakıldı.")));
        return;
    }
    forms().msgBox(this,
                   QStringLiteral("Kombinasyon Listesi Yasak Kombinasyonlar Listesi'ne eklendi."),
                   rt::Buttons::Ok, rt::Icon::None, kProgramTitle);
}

void frmComLst::DeleteList() {
    // The success message depends on the result of deleteOnConfirm, which also receives the text
    // for a failed deletion.
    if (rt::deleteOnConfirm(*this, core::kListFile,
                            QStringLiteral("'VELOKRAN.LST' dosyasını silmek istiyormusunuz ?"),
                            QStringLiteral("'VELOKRAN.LST' silinemedi !")))
        rt::tell(*this, QStringLiteral("'VELOKRAN.LST' silindi..."), rt::Icon::None, kProgramTitle);
}

void frmComLst::DeleteListColumn() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile))
        return;
    // Counted afresh from the file, because the range test below must match the list as it is now.
    setRecordCount(core::recordCountOf(files, core::kListFile));
    if (recordCount() < 1)
        return;
    // The default answer 0, like an empty one, is below the first column number and so deletes
    // nothing.
    const std::int64_t k = columnNumberOf(
        forms().inputBox(this, QStringLiteral("Silmek istediğiniz kolon numarasını girin."),
                         QStringLiteral("Kolon SİLME"), QStringLiteral("0")));
    // Set ahead of the range test, so a number outside the list also changes the page offset.
    setTopOffset(k);
    if (k < 1 || k > recordCount())
        return;
    const core::DeleteResult deleted = core::deleteListColumn(files, k);
    switch (deleted.status) {
    case core::DeleteResult::Deleted:
        // Deleting column 5 leaves offset 4, and the former column 6 is now number 5. Deleting
        // column 1 gives offset 0.
        setTopOffset(k - 1);
        break;
    case core::DeleteResult::Refused:
        failure(QString::fromStdString(deleted.reason));
        break;
    case core::DeleteResult::BackupFailed:
        failure(QStringLiteral("Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rKolon silinmedi."));
        break;
    case core::DeleteResult::Failed:
        failure(QStringLiteral("Kolon silinemedi !\rListe olduğu gibi bırakıldı."));
        break;
    }
}

void frmComLst::ShowHelp() {
    rt::tell(*this, kHelp, rt::Icon::None, QStringLiteral(" Kombinasyon Listesi") + rt::kHelpTitle);
}

// Serves all four filter keys; the kind selects the prompt, the parser and the caption style.
// Nothing is written until the answer has become a rule and the user has confirmed it.
void frmComLst::runFilter(core::FilterKind kind) {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile) || core::recordCountOf(files, core::kListFile) < 1)
        return;
    const QString answer = forms().inputBox(this, QString::fromUtf8(core::filterPrompt(kind)),
                                            QStringLiteral("Kolon SİLME"), QString());
    const auto rule = core::parseFilter(kind, answer.toStdString());
    if (!rule)
        return;
    forms().beep();
    // The question is made from the parsed rule, so the user confirms what was understood and not
    // the raw text.
    if (!rt::ask(*this, QString::fromStdString(core::filterQuestion(*rule))))
        return;

    FilterCaptions captions(this, forms().progressInterval(),
                            kind == core::FilterKind::WantedNumbers);
    const RebuildResult result = rebuildList(files, *rule, captions);
    // Called before the results are reported, so the final counts stay in the caption while a
    // failure message is open.
    captions.finish();
    switch (result.status) {
    case RebuildStatus::Kept:
    // An empty result is no failure here; it takes the same path as a shortened list.
    case RebuildStatus::NothingKept:
        setTopOffset(1);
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
    case RebuildStatus::Refused:
        // The reason comes from the last file error, so no other file operation may come between
        // the rebuild and this read.
        failure(QString::fromStdString(rt::lastFileError().text));
        break;
    case RebuildStatus::Failed:
        // The restored flag decides what the user is told: either the list is as it was, or its
        // earlier state has to be taken from the backup file.
        failure(result.restored
                    ? QStringLiteral("Kombinasyon listesi elenemedi: dosya yazılamadı !\r"
                                     "Liste olduğu gibi bırakıldı.")
                    : QStringLiteral("Kombinasyon listesi elenemedi: dosya yazılamadı !\r"
                                     "Listenin önceki hali 'VELOKRAN.OLD' dosyasında."));
        break;
    }
    // Runs after every outcome of the rebuild, failures included, because the progress text has
    // replaced the caption.
    setWindowTitle(kListCaption);
    ShowPage();
    // The page is drawn from the new list; the key that started the filter need not draw it again.
    keepPage();
}

void frmComLst::failure(const QString& text) {
    rt::tell(*this, text);
}

} // namespace combination_list
