/*
 * Carries columns between the program's list files and CSV or text files the user picks. Export
 * turns the chosen list into CSV text first, then asks for a path and writes; import reads the
 * picked file, sorts its lines into columns and refusals, and then changes the combination list.
 * Each stage that cannot go on tells why and returns, so the success text at the end of either
 * handler is reached only after the write. Both windows share the status label, where a refresh
 * replaces the last result with the current count.
 */
#include "list_tools/ui/CsvWindows.h"

#include "combination_list/frmComLst.h"
#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "lists/csv/ColumnCsv.h"
#include "runtime/Messages.h"
#include "runtime/TurkishNumbers.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace list_tools {

namespace {

QString inQuotes(const QString& name) {
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

QString inQuotes(std::string_view name) {
    return inQuotes(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// The program's own files in its own folder are never taken for a CSV file.
bool isProgramFile(rt::Forms& forms, const QFileInfo& chosen) {
    // Upper case makes the comparison blind to case, so "velokran.lst" matches too. The prefix
    // ends at the dot and leaves the extension open: "velokran.csv" in the program's folder is
    // also refused.
    const QString name = chosen.fileName().toUpper();
    // Canonical paths resolve links and dot segments, so the program's folder is recognised by
    // whatever route the user reached it. The same file names in another folder are allowed.
    return QDir(chosen.absolutePath()).canonicalPath() == QDir(forms.folder()).canonicalPath() &&
           (name.startsWith(QStringLiteral("VELOKRAN.")) || name == QStringLiteral("VK2005.CFG"));
}

QString failedWrite(const core::ReplaceResult& write, const QString& text) {
    // The reason goes on a line of its own in brackets, and only when there is one; otherwise the
    // message would end in an empty pair.
    return rt::failureText(
        write, write.reason.empty()
                   ? text
                   : text + QStringLiteral("\r(%1)").arg(QString::fromStdString(write.reason)));
}

// The leading stretch pushes both buttons to the right edge. The row has no parent here: the
// caller must add it to a layout, which then owns it.
QHBoxLayout* buttonRow(QPushButton* action, QPushButton* close) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(action);
    row->addWidget(close);
    return row;
}

// Puts two radio buttons in a titled box and makes them exclude each other, with the first one
// checked. The button group belongs to the owner, while the box waits for the caller's layout to
// give it a parent. Checking happens before the caller connects any signal, so no refresh runs on
// a half-built window.
QGroupBox* choiceBox(QObject* owner, const QString& title, QRadioButton* first,
                     QRadioButton* second) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
    return box;
}

} // namespace

// Makes the parts both windows need but does not place them: each derived constructor must add
// lblStatus and cmdClose to its own layout, which gives them a parent. Nor is refresh() called
// here, because it is pure virtual and the derived part does not exist yet; the derived
// constructors call it last.
CsvWindow::CsvWindow(rt::Forms& forms, const QString& title) : rt::ToolWindow(forms) {
    setWindowTitle(title);
    cmdClose = new QPushButton(QStringLiteral("&Kapat"));
    lblStatus = new QLabel;
    lblStatus->setWordWrap(true);
    connect(cmdClose, &QPushButton::clicked, this, &CsvWindow::Unload);
}

void CsvWindow::showCount(std::string_view list) {
    const std::int64_t count = core::recordCountOf(forms().files(), list);
    // A count of zero or less takes the sentence without a number.
    lblStatus->setText(count > 0 ? QStringLiteral("%1 dosyasında %2 kolon var.")
                                       .arg(inQuotes(list), rt::integerText(count))
                                 : QStringLiteral("%1 dosyasında kolon yok.").arg(inQuotes(list)));
}

CsvExportWindow::CsvExportWindow(rt::Forms& forms)
    : CsvWindow(forms, QStringLiteral("Listeyi Dışa Aktar")) {
    optCombination = new QRadioButton(QStringLiteral("Kombinasyon &listesi (VELOKRAN.LST)"));
    optRandom = new QRadioButton(QStringLiteral("&Rastgele kolon listesi (VELOKRAN.RND)"));
    cmdExport = new QPushButton(QStringLiteral("&Dışa Aktar..."));

    auto* layout = new QVBoxLayout(client());
    layout->addWidget(choiceBox(this, QStringLiteral("Liste"), optCombination, optRandom));
    layout->addWidget(lblStatus);
    layout->addLayout(buttonRow(cmdExport, cmdClose));

    // One connection is enough for the pair: the buttons exclude each other, so this one toggles
    // whichever way the choice goes, and the count is read once for each change.
    connect(optCombination, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(cmdExport, &QPushButton::clicked, this, &CsvExportWindow::onExport);
    setDefaultButton(cmdExport);
    refresh();
}

std::string_view CsvExportWindow::chosenList() const {
    return optRandom->isChecked() ? core::kRandomFile : core::kListFile;
}

void CsvExportWindow::onExport() {
    // Taken once and kept, so the reading, the messages and the suggested file name all speak of
    // the same list.
    const std::string_view list = chosenList();
    // The list is read and checked before a file is asked for, so no name is chosen in vain.
    const lists_csv::ListCsv csv = lists_csv::csvOfList(forms().files(), list);
    using Status = lists_csv::ListCsv::Status;
    // Only Ready goes past this switch. Missing and empty lists share one message, as neither has
    // anything to export, while damage names the record where it was found.
    switch (csv.status) {
    case Status::Missing:
    case Status::Empty:
        rt::tell(*this,
                 QStringLiteral("%1 dosyası bulunamadı ya da boş; dışa aktarılacak kolon yok.")
                     .arg(inQuotes(list)),
                 rt::Icon::Exclamation, rt::kWarningTitle);
        return;
    case Status::Damaged:
        rt::tell(*this,
                 QStringLiteral("%1 dosyası bozuk (%2. kayıt bir kolon değil); dışa aktarılmadı.")
                     .arg(inQuotes(list), rt::integerText(csv.damagedRecord)));
        return;
    case Status::Unreadable:
        rt::tell(*this,
                 QStringLiteral("%1 dosyası okunamadı; dışa aktarılmadı.").arg(inQuotes(list)));
        return;
    case Status::Ready:
        break;
    }
    const QString suggested = list == core::kListFile ? QStringLiteral("kombinasyon.csv")
                                                      : QStringLiteral("kolonlar.csv");
    const QString path = forms().saveFileName(this, QStringLiteral("Listeyi CSV olarak kaydet"),
                                              suggested, QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled. That is no error, so the status line tells it
    // and no message box appears.
    if (path.isEmpty()) {
        lblStatus->setText(QStringLiteral("Dosya seçilmedi; hiçbir dosya yazılmadı."));
        return;
    }
    const QFileInfo info(path);
    // The user can type any name in the dialog, so the program's own files are ruled out after it
    // closes and before anything is written.
    if (isProgramFile(forms(), info)) {
        rt::tell(*this, QStringLiteral("%1 programın kendi dosyası; üzerine CSV yazılmaz.")
                            .arg(inQuotes(info.fileName())));
        return;
    }
    lists_csv::ChosenFile target(std::filesystem::path(info.absoluteFilePath().toStdString()));
    // The text was made before the dialog opened and the list is not read again, so the column
    // count told below belongs to exactly what is written.
    const core::ReplaceResult written = lists_csv::writeCsv(target.folder, target.name, csv.text);
    if (!written) {
        rt::tell(*this, failedWrite(written, QStringLiteral("%1 dosyası yazılamadı; hiçbir dosya "
                                                            "değişmedi.")
                                                 .arg(inQuotes(target.name))));
        return;
    }
    lblStatus->setText(QStringLiteral("%1 kolon %2 dosyasına yazıldı.")
                           .arg(rt::integerText(csv.columns), inQuotes(target.name)));
}

// Unlike the export window, the radio buttons here are not connected to refresh(): both choices
// work on the same list, so its count does not depend on them. The choice is read only when an
// import runs.
CsvImportWindow::CsvImportWindow(rt::Forms& forms)
    : CsvWindow(forms, QStringLiteral("Listeye İçe Aktar")) {
    optNew = new QRadioButton(QStringLiteral("&Yeni liste (VELOKRAN.LST yerine)"));
    optAppend = new QRadioButton(QStringLiteral("Listenin &sonuna ekle"));
    cmdImport = new QPushButton(QStringLiteral("İçe &Aktar..."));
    txtReport = new QPlainTextEdit;
    txtReport->setReadOnly(true);
    txtReport->setAccessibleName(QStringLiteral("Alınmayan satırlar"));
    txtReport->setPlaceholderText(QStringLiteral("İçe aktarılırken alınmayan satırlar burada "
                                                 "numaraları ve nedenleriyle listelenir."));

    auto* layout = new QVBoxLayout(client());
    layout->addWidget(choiceBox(this, QStringLiteral("Kolonlar"), optNew, optAppend));
    layout->addWidget(lblStatus);
    layout->addWidget(txtReport);
    layout->addLayout(buttonRow(cmdImport, cmdClose));

    connect(cmdImport, &QPushButton::clicked, this, &CsvImportWindow::onImport);
    setDefaultButton(cmdImport);
    refresh();
}

void CsvImportWindow::refresh() {
    showCount(core::kListFile);
}

void CsvImportWindow::onImport() {
    const QString path =
        forms().openFileName(this, QStringLiteral("Kolonları içe aktar"),
                             QStringLiteral("CSV ve metin (*.csv *.txt);;Tüm dosyalar (*)"));
    // Leaving here, or at a failed read below, keeps the report of the previous import on view.
    if (path.isEmpty()) {
        lblStatus->setText(QStringLiteral("Dosya seçilmedi; liste değişmedi."));
        return;
    }
    const QFileInfo info(path);
    const QString source = inQuotes(info.fileName());
    const core::TextRead text =
        core::readTextAt(std::filesystem::path(info.absoluteFilePath().toStdString()));
    if (!text.ok()) {
        rt::tell(*this, QStringLiteral("%1 okunamadı: %2\rListe değişmedi.")
                            .arg(source, QString::fromStdString(text.error)));
        return;
    }
    const lists_csv::ColumnsRead read = lists_csv::readColumnLines(text.text);
    // Filled before the import is tried, so the refused lines can be looked up even when the list
    // stays unchanged, for example when no line held a column. It also replaces the report of the
    // previous file.
    txtReport->setPlainText(QString::fromStdString(lists_csv::refusalReport(read)));
    // The messages here break their lines with a carriage return, so the summary's newlines are
    // changed to match before it is joined to them.
    const QString summary = QString::fromStdString(lists_csv::importSummary(read))
                                .replace(QLatin1Char('\n'), QLatin1Char('\r'));

    // Read after the file dialog and kept, since the messages below must describe the mode the
    // import really ran with.
    const auto mode =
        optAppend->isChecked() ? lists_csv::ImportMode::Append : lists_csv::ImportMode::NewList;
    rt::FileSystem& files = forms().files();
    const lists_csv::ImportResult done = lists_csv::importColumns(files, read.columns, mode);
    using Status = lists_csv::ImportResult::Status;
    // Every status but Imported returns from inside the switch, so the refresh and the closing
    // message belong to a changed list only.
    switch (done.status) {
    case Status::NoColumns:
        rt::tell(*this, QStringLiteral("%1 dosyasında alınacak kolon yok; liste değişmedi.\r\r%2")
                            .arg(source, summary));
        return;
    case Status::TooMany:
        // A new list replaces the old one, whose columns then do not count towards the limit and
        // are told as 0. With 500 columns in the list and 200 in the file, appending tells 500 and
        // 200, a new list 0 and 200.
        rt::tell(
            *this,
            QStringLiteral("Liste %1 kolondan uzun olamaz (listede %2, dosyada %3 kolon); "
                           "liste değişmedi.")
                .arg(rt::integerText(lists_csv::kMaxListColumns),
                     rt::integerText(mode == lists_csv::ImportMode::Append ? done.listBefore : 0),
                     rt::integerText(read.columns.size())));
        return;
    case Status::Damaged:
        rt::tell(*this, QStringLiteral("'VELOKRAN.LST' bozuk (son kaydı yarım); kolonlar "
                                       "eklenmedi. Yeni liste olarak içe aktarılabilir."));
        return;
    case Status::Failed:
        rt::tell(*this, failedWrite(done.write, QStringLiteral("'VELOKRAN.LST' yazılamadı; liste "
                                                               "değişmedi.")));
        return;
    case Status::Imported:
        break;
    }
    // The status line and an open combination list window are brought up to date before the
    // message box, so neither shows the old list behind it. The viewer's activation handler is
    // called directly because the file changed without that window being activated; when no such
    // window is found, nothing is done.
    refresh();
    if (auto* viewer = windows().find<combination_list::frmComLst>())
        viewer->Form_Activate();
    // A partly refused file still counts as imported: with 8 columns taken and 2 lines refused the
    // message reports the 8, and the exclamation icon points to the refusals.
    forms().msgBox(this,
                   QStringLiteral("%1 dosyasından 'VELOKRAN.LST' dosyasına %2 kolon %3; listede "
                                  "şimdi %4 kolon var (önceki liste 'VELOKRAN.OLD').\r\r%5")
                       .arg(source, rt::integerText(read.columns.size()),
                            mode == lists_csv::ImportMode::Append ? QStringLiteral("eklendi")
                                                                  : QStringLiteral("yazıldı"),
                            rt::integerText(done.listAfter), summary),
                   rt::Buttons::Ok, read.refused.empty() ? rt::Icon::None : rt::Icon::Exclamation,
                   rt::kProgramTitle);
}

} // namespace list_tools
