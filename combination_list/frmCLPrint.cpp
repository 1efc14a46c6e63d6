/*
 * Lets the user choose a range of records from the combination list and sends it to a text file or
 * the printer. Enter leads from the start box to the end box and on to the button, whose handler,
 * Command1_Click, reads both numbers, asks for confirmation and checks the range before it calls
 * WriteTextFile or PrintList. Each of these opens the list for its own run and describes the
 * output through listingOf, so file and paper share one heading and range.
 */
#include "combination_list/frmCLPrint.h"

#include "core/ColumnFile.h"
#include "core/ListCommands.h"
#include "core/Listing.h"
#include "lists/DialogKeys.h"
#include "lists/ListingOutput.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/OptionButton.h"
#include "runtime/TextBox.h"
#include "runtime/Twips.h"

#include <QButtonGroup>
#include <QKeyEvent>

#include <optional>

namespace combination_list {

using rt::kErrorTitle;

namespace {

const QString kCaption = QStringLiteral("Kombinasyon Listesi");
// A reference, so that nothing reads rt::kProgramName while static objects are still being set up.
const QString& kConfirmTitle = rt::kProgramName;

// A record number typed into a box; empty when it does not fit 32 bits, which no check passes.
std::optional<std::int64_t> numberOf(const QString& text) {
    const auto value = rt::roundToInt32(rt::val(text.toStdString()));
    if (!value)
        return std::nullopt;
    return *value;
}

// Writes the number back into its box as plain digits; a number too large is left as typed.
void showNumber(QLineEdit* box, const std::optional<std::int64_t>& number) {
    if (number)
        box->setText(QString::fromStdString(rt::plain(*number)));
}

// Describes the output for both targets; the paper heading differs from the file's only by a
// trailing space. The width comes from the end number, the largest of an ascending range, so
// shorter numbers fit the same column: 95 to 1200 gives a width of 4.
core::Listing listingOf(const rt::Clock& clock, std::int64_t start, std::int64_t end) {
    core::Listing listing;
    const std::string line =
        "SAYISAL LOTO Kombinasyon Listesi [ " + rt::dateText(clock.now()) + " ]";
    listing.secondLineFile = line;
    listing.secondLinePaper = line + " ";
    listing.first = start;
    listing.last = end;
    listing.width = rt::digitCount(end);
    return listing;
}

} // namespace

frmCLPrint::frmCLPrint(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kCaption);
    setClientSizeTwips(3615, 2415);
    QWidget* area = client();
    QFont boxFont = font();
    boxFont.setPointSize(12);

    Label1 = new QLabel(QStringLiteral("Başlangıç :"), area);
    rt::placeTwips(Label1, 120, 180, 1095, 285);
    Text1 = new QLineEdit(QStringLiteral("1"), area);
    Text1->setFont(boxFont);
    rt::placeTwips(Text1, 1260, 120, 2175, 405);
    Label2 = new QLabel(QStringLiteral("Bitiş :"), area);
    rt::placeTwips(Label2, 120, 660, 1095, 285);
    Text2 = new QLineEdit(QStringLiteral("1000000"), area);
    Text2->setFont(boxFont);
    rt::placeTwips(Text2, 1260, 600, 2175, 405);
    Label3 = new QLabel(QStringLiteral("Çıktı:"), area);
    rt::placeTwips(Label3, 120, 1140, 1095, 285);
    Option1 = new QRadioButton(QStringLiteral("Text Dosyası"), area);
    Option1->setChecked(true);
    rt::placeTwips(Option1, 1260, 1110, 1500, 285);
    Option2 = new QRadioButton(QStringLiteral("Printer"), area);
    rt::placeTwips(Option2, 1260, 1395, 1500, 285);
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Command1 = new QPushButton(QStringLiteral("Yaz"), area);
    rt::placeTwips(Command1, 600, 1860, 1095, 375);
    Command2 = new QPushButton(QStringLiteral("Kapat"), area);
    rt::placeTwips(Command2, 1920, 1860, 1095, 375);
    // The calls follow the order of the chain, because each one puts its second widget directly
    // after its first.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Option1);
    setTabOrder(Option1, Command1);
    setTabOrder(Command1, Command2);

    // 13 is the carriage return code that the key handlers test for.
    rt::onEnter(*Text1, [this] { Text1_KeyPress(13); });
    rt::onEnter(*Text2, [this] { Text2_KeyPress(13); });
    // Connected after Option1 was checked above, so that first choice raises no click; Command1
    // was created with the matching text instead.
    rt::onSelected(*Option1, [this] { Option1_Click(); });
    rt::onSelected(*Option2, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmCLPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCLPrint::Command2_Click);
    setDefaultButton(Command1);
    focusTarget_ = Text1;
}

// Puts the list's current record count in the end box, replacing the constructor's 1000000 or
// whatever was typed there, so the range reaches to the end of the list by default.
void frmCLPrint::Form_Activate() {
    Text2->setText(
        QString::fromStdString(rt::plain(core::recordCountOf(forms().files(), core::kListFile))));
}

// The shared dialog handling gets this form's action and help text, so the F1 route runs the same
// Command1_Click as the button, with its question and range check.
bool frmCLPrint::Form_KeyDown(QKeyEvent* event) {
    return lists::dialogKeyDown(
        *this, event, [this] { Command1_Click(); }, QStringLiteral("F1= Yaz/Bas\r\rESC= Kapat"));
}

void frmCLPrint::Text1_KeyPress(int KeyAscii) {
    if (KeyAscii == 13)
        focusOn(Text2);
}

void frmCLPrint::Text2_KeyPress(int KeyAscii) {
    if (KeyAscii == 13)
        focusOn(Command1);
}

// Only the button's text changes here and in Option2_Click; where the output goes is read from
// Option1 when the command runs.
void frmCLPrint::Option1_Click() {
    Command1->setText(QStringLiteral("Yaz"));
}

void frmCLPrint::Option2_Click() {
    Command1->setText(QStringLiteral("Bas"));
}

void frmCLPrint::Command2_Click() {
    Unload();
}

void frmCLPrint::Command1_Click() {
    const auto start = numberOf(Text1->text());
    const auto end = numberOf(Text2->text());
    // Both boxes are rewritten before the question is asked, so the user confirms the numbers as
    // they were understood.
    showNumber(Text1, start);
    showNumber(Text2, end);
    forms().beep();
    // Read once, so the question and the output that follows it agree.
    const bool toFile = Option1->isChecked();
    const QString question =
        toFile ? QStringLiteral(
                     "Kombinasyon Listesi'ni VELOKRAN.TXT dosyasına yazdırmak istiyormusunuz ?")
               : QStringLiteral("Kombinasyon Listesi'ni printere bastırmak istiyormusunuz ?");
    if (forms().msgBox(this, question, rt::Buttons::YesNo, rt::Icon::Question, kConfirmTitle) ==
        rt::Answer::Yes) {
        // The record count is fetched again, as the list may have changed since the form was
        // activated. This check must also turn away an empty start or end, because the output
        // branches below dereference both.
        const core::RangeFault fault = core::outputRangeFault(
            start, end, core::recordCountOf(forms().files(), core::kListFile));
        if (fault == core::RangeFault::Start) {
            forms().beep();
            forms().msgBox(this, QStringLiteral("Başlangıç numarası GEÇERSİZ !"), rt::Buttons::Ok,
                           rt::Icon::Exclamation, kErrorTitle);
        } else if (fault == core::RangeFault::End) {
            forms().beep();
            forms().msgBox(this, QStringLiteral("Bitiş Numarası GEÇERSİZ !"), rt::Buttons::Ok,
                           rt::Icon::Exclamation, kErrorTitle);
            // Returns early to keep the focus on the box that needs correcting; the other paths, a
            // No included, end at the start box.
            focusOn(Text2);
            return;
        } else if (toFile) {
            WriteTextFile(*start, *end);
        } else {
            PrintList(*start, *end);
        }
    }
    focusOn(Text1);
}

void frmCLPrint::PrintList(std::int64_t start, std::int64_t end) {
    auto list = core::ColumnFile::open(forms().files(), core::kListFile);
    // A list that cannot be opened skips the printing and ends in the same message as a failed
    // print.
    const bool printed =
        list && lists::printListing(
                    forms(), core::paperLines(*list, listingOf(forms().clock(), start, end)));
    // Closed before the message box, so the list is not held open while the user reads it.
    if (list)
        list->close();
    if (!printed) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Printer hazır değil !"), rt::Buttons::Ok,
                       rt::Icon::None, kErrorTitle);
    }
}

void frmCLPrint::WriteTextFile(std::int64_t start, std::int64_t end) {
    auto list = core::ColumnFile::open(forms().files(), core::kListFile);
    if (!list) {
        failure(QStringLiteral("'VELOKRAN.LST' dosyası açılamadı !"));
        return;
    }
    const lists::ListingCaptions captions{QStringLiteral("Dosyaya yazılıyor..."),
                                          QStringLiteral("BYTE= "), QStringLiteral("BYTE= "),
                                          QStringLiteral("BYTE= ")};
    const auto written = lists::writeListingWithProgress(
        forms(), this, *list, listingOf(forms().clock(), start, end), captions);
    // Closed before the result is looked at, so success and failure alike leave the list closed
    // while their message shows.
    list->close();
    // The window gets its own caption back on both outcomes, before either is reported.
    setWindowTitle(kCaption);
    if (written.status != lists::ListingWrite::Status::Written) {
        failure(lists::listingFailureText(written));
        return;
    }
    rt::tell(*this,
             QString::fromStdString(rt::str(written.size)) +
                 QStringLiteral(" byte \"VELOKRAN.TXT\" dosyasına yazıldı."),
             rt::Icon::None, kConfirmTitle);
}

// Records the widget as well as focusing it, so focusTarget_ stays in step with the last move made
// through here.
void frmCLPrint::focusOn(QWidget* widget) {
    focusTarget_ = widget;
    widget->setFocus();
}

void frmCLPrint::failure(const QString& text) {
    rt::tell(*this, text);
}

} // namespace combination_list
