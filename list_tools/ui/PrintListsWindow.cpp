/*
 * Prints the combination list or the random list, whole or from one column number to another,
 * through a print preview. refresh() keeps the record count, the limits of the number boxes and
 * the status line in step with the chosen file; it runs on activation, on a change of either
 * choice and again when printing starts. onPrint() then checks content, range and damage in that
 * order, describes the pages with printedListing() and gives the preview a callback that opens the
 * file anew and draws from it.
 */
#include "list_tools/ui/PrintListsWindow.h"

#include "core/ColumnFile.h"
#include "lists/ListingOutput.h"
#include "random_list/DamageCheck.h"
#include "random_list/frmRLPrint.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/QtForms.h"
#include "runtime/TurkishNumbers.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace list_tools {

namespace {

QString quoted(std::string_view file) {
    return QLatin1Char('\'') +
           QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())) +
           QLatin1Char('\'');
}

} // namespace

// Describes the pages: heading, first and last column, and number width. The random list's
// description is made from its last column alone, so the first is set afterwards: for columns 11
// to 20 it is built with 20 and then given 11.
core::Listing printedListing(std::string_view file, std::int64_t first, std::int64_t last,
                             const std::string& date) {
    if (file != core::kListFile) {
        core::Listing listing = random_list::randomListing(last, date);
        listing.first = first;
        return listing;
    }
    // As the combination list's output dialog heads its pages.
    core::Listing listing;
    listing.secondLineFile = "SAYISAL LOTO Kombinasyon Listesi [ " + date + " ]";
    listing.secondLinePaper = listing.secondLineFile + " ";
    listing.first = first;
    listing.last = last;
    // The last number is the largest one printed, so its digits set the width for all: for columns
    // 95 to 120 it is digitCount(120), room for three digits.
    listing.width = rt::digitCount(last);
    return listing;
}

PrintListsWindow::PrintListsWindow(rt::Forms& forms) : rt::ToolWindow(forms) {
    setWindowTitle(QStringLiteral("Listeyi Yazdır"));
    auto* lists = new QGroupBox(QStringLiteral("Liste"));
    optCombination = new QRadioButton(QStringLiteral("Kombinasyon &listesi (VELOKRAN.LST)"));
    optRandom = new QRadioButton(QStringLiteral("&Rastgele kolon listesi (VELOKRAN.RND)"));
    optCombination->setChecked(true);
    auto* listLayout = new QVBoxLayout(lists);
    listLayout->addWidget(optCombination);
    listLayout->addWidget(optRandom);

    auto* range = new QGroupBox(QStringLiteral("Kolonlar"));
    optAll = new QRadioButton(QStringLiteral("&Hepsi"));
    optRange = new QRadioButton(QStringLiteral("&Aralık"));
    optAll->setChecked(true);
    spnFirst = new QSpinBox;
    spnLast = new QSpinBox;
    for (QSpinBox* box : {spnFirst, spnLast}) {
        box->setLocale(rt::turkish());
        box->setGroupSeparatorShown(true);
    }
    auto* rangeLayout = new QFormLayout(range);
    rangeLayout->addRow(optAll);
    rangeLayout->addRow(optRange);
    rangeLayout->addRow(QStringLiteral("&İlk kolon:"), spnFirst);
    rangeLayout->addRow(QStringLiteral("&Son kolon:"), spnLast);
    // Each pair has a group of its own, so choosing a list never disturbs the choice between all
    // columns and a range.
    auto* listGroup = new QButtonGroup(this);
    listGroup->addButton(optCombination);
    listGroup->addButton(optRandom);
    auto* rangeGroup = new QButtonGroup(this);
    rangeGroup->addButton(optAll);
    rangeGroup->addButton(optRange);

    cmdPrint = new QPushButton(QStringLiteral("&Yazdır..."));
    cmdClose = new QPushButton(QStringLiteral("&Kapat"));
    lblStatus = new QLabel;
    lblStatus->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(client());
    layout->addWidget(lists);
    layout->addWidget(range);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);

    connect(optCombination, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(optRange, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(cmdPrint, &QPushButton::clicked, this, &PrintListsWindow::onPrint);
    setDefaultButton(cmdPrint);
    spnFirst->setAccessibleName(QStringLiteral("İlk kolon"));
    spnLast->setAccessibleName(QStringLiteral("Son kolon"));
    connect(cmdClose, &QPushButton::clicked, this, &PrintListsWindow::Unload);
    // Must come after all widgets are made, as it reads the radio buttons and writes to the number
    // boxes and the label. It also gives the boxes their first real limits.
    refresh();
}

void PrintListsWindow::Form_Activate() {
    refresh();
}

std::string_view PrintListsWindow::chosenFile() const {
    return optRandom->isChecked() ? core::kRandomFile : core::kListFile;
}

void PrintListsWindow::refresh() {
    count_ = core::recordCountOf(forms().files(), chosenFile());
    // The count has 64 bits but a spin box holds an int, so it is capped at the largest int. The
    // lower bound keeps the limits valid for an empty list: 0 records give 1 to 1, 250 give 1 to
    // 250.
    const int top =
        static_cast<int>(std::clamp<std::int64_t>(count_, 1, std::numeric_limits<int>::max()));
    for (QSpinBox* box : {spnFirst, spnLast}) {
        // Narrowing the limits also pulls in the values: after a change to a list of 40 columns, a
        // last column of 300 becomes 40.
        box->setRange(1, top);
        box->setEnabled(optRange->isChecked() && count_ > 0);
    }
    // While all columns are chosen the last box follows the list's end. Once a range is chosen the
    // user's number is left alone, within the limits.
    if (!optRange->isChecked())
        spnLast->setValue(top);
    lblStatus->setText(count_ > 0
                           ? QStringLiteral("%1 dosyasında %2 kolon var.")
                                 .arg(quoted(chosenFile()), rt::integerText(count_))
                           : QStringLiteral("%1 dosyasında kolon yok.").arg(quoted(chosenFile())));
}

void PrintListsWindow::tell(const QString& text) {
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
}

void PrintListsWindow::onPrint() {
    // The file may have changed since the window was last activated, and the count taken here
    // becomes the last column when everything is printed.
    refresh();
    rt::FileSystem& files = forms().files();
    const std::string_view name = chosenFile();
    const auto bytes = files.length(name);
    // A file shorter than one record holds no column and is treated like a missing one. The
    // missing case is tested first, since there is no length to read then.
    if (!bytes || *bytes < core::kRecordSize) {
        tell(QStringLiteral("%1 dosyası bulunamadı ya da boş; yazdırılacak kolon yok.")
                 .arg(quoted(name)));
        return;
    }
    // The whole list ends at the count itself and not at the number box, whose value is capped at
    // an int.
    std::int64_t first = 1, last = count_;
    if (optRange->isChecked()) {
        first = spnFirst->value();
        last = spnLast->value();
        // Equal numbers are allowed and print a single column.
        if (first > last) {
            tell(QStringLiteral("İlk kolon son kolondan büyük olamaz."));
            return;
        }
    }
    {
        // Opened for the damage check alone and closed again before the preview, whose callback
        // opens its own. A file that cannot be opened counts as damaged, and the result is kept in
        // a flag because the file must still be open while it is examined.
        auto check = core::ColumnFile::open(files, name);
        const bool damaged = !check || random_list::isDamaged(*check);
        if (check)
            check->close();
        if (damaged) {
            tell(QStringLiteral("%1 dosyası bozuk; yazdırılamaz.").arg(quoted(name)));
            return;
        }
    }
    const core::Listing listing =
        printedListing(name, first, last, rt::dateText(forms().clock().now()));
    // Set only inside the callback, so it stays false if nothing is ever drawn. The callback holds
    // references to this method's locals and must not be kept beyond the call.
    bool drawn = false;
    const bool printed =
        forms().printWithPreview(this, QStringLiteral("Listeyi Yazdır"), [&](QPrinter& printer) {
            auto job = rt::openQtPrintJobOn(printer);
            auto source = core::ColumnFile::open(files, name);
            // The order matters: the job and the file are tested before either is used, and
            // printing starts only when both are there.
            drawn = job && source && lists::printListing(*job, core::paperLines(*source, listing));
            if (source)
                source->close();
        });
    // Cancelling is tested before drawing: after a cancel, the drawing result says nothing worth
    // telling, and only the status line changes.
    if (!printed) {
        lblStatus->setText(QStringLiteral("Yazdırılmadı: yazdırma iptal edildi."));
        return;
    }
    if (!drawn) {
        tell(QStringLiteral("Liste yazdırılamadı; yazıcı ya da dosya hazır değil."));
        return;
    }
    lblStatus->setText(
        QStringLiteral("%1 kolon yazdırıldı (%2 - %3).")
            .arg(rt::integerText(listing.total()), rt::integerText(first), rt::integerText(last)));
}

} // namespace list_tools
