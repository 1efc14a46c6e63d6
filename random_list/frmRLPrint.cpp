/*
 * A dialog that writes the saved random columns to a text file or prints them. The button and the
 * key handler both lead to Command1_Click, which asks, counts the records, opens the file and
 * hands it with the count to WriteTextFile or PrintList. Both describe the output through
 * randomListing, so file and paper carry the same heading and range. The option buttons choose the
 * way out and relabel the button to match.
 */
#include "random_list/frmRLPrint.h"

#include "lists/DialogKeys.h"
#include "lists/ListingOutput.h"
#include "random_list/Texts.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/OptionButton.h"
#include "runtime/Twips.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace random_list {

using rt::ask;
using rt::tell;

// Describes a listing of records 1 to count, with the same heading text in both places. The digit
// count is taken from count, the highest number in the list.
core::Listing randomListing(std::int64_t count, const std::string& dateText) {
    const std::string second = "Rastgele Kolon Listesi [ " + dateText + " ] ";
    return core::Listing{second, second, 1, count, rt::digitCount(count)};
}

frmRLPrint::frmRLPrint(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kOutputCaption);
    setClientSizeTwips(3480, 1380);
    QWidget* area = client();
    Label3 = new QLabel(QStringLiteral("Çıktı:"), area);
    rt::placeTwips(Label3, 240, 180, 1500, 255);
    Option1 = new QRadioButton(QStringLiteral("Text Dosyası"), area);
    rt::placeTwips(Option1, 240, 480, 1700, 285);
    Option2 = new QRadioButton(QStringLiteral("Printer"), area);
    rt::placeTwips(Option2, 240, 840, 1700, 285);
    Option1->setChecked(true);
    auto* choice = new QButtonGroup(this);
    choice->addButton(Option1);
    choice->addButton(Option2);
    Command1 = new QPushButton(QStringLiteral("Yaz"), area);
    rt::placeTwips(Command1, 2160, 420, 1080, 375);
    Command2 = new QPushButton(QStringLiteral("Kapat"), area);
    rt::placeTwips(Command2, 2160, 840, 1080, 375);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Option1);
    Command1->setFocus();

    // Connected after Option1 was checked above, so the handlers answer only later changes; the
    // button already reads "Yaz" for the starting choice.
    rt::onSelected(*Option1, [this] { Option1_Click(); });
    rt::onSelected(*Option2, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmRLPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRLPrint::Command2_Click);
    setDefaultButton(Command1);
}

bool frmRLPrint::Form_KeyDown(QKeyEvent* event) {
    return lists::dialogKeyDown(
        *this, event, [this] { Command1_Click(); }, QStringLiteral("F1= Yaz/Bas\r\rESC= Kapat"));
}

void frmRLPrint::Option1_Click() {
    Command1->setText(QStringLiteral("Yaz"));
}

void frmRLPrint::Option2_Click() {
    Command1->setText(QStringLiteral("Bas"));
}

void frmRLPrint::Command2_Click() {
    Unload();
}

// Every early return comes before the file is open or leaves nothing to close; once it is open,
// both ways out come back here for close(). The count taken before opening is the one both of them
// use.
void frmRLPrint::Command1_Click() {
    rt::Forms& f = forms();
    f.beep();
    const bool toFile = Option1->isChecked();
    const QString question =
        toFile ? QStringLiteral(
                     "Rastgele Kolon Listesi'ni VELOKRAN.TXT dosyasına yazdırmak istiyormusunuz ?")
               : QStringLiteral("Rastgele Kolon Listesi'ni printere bastırmak istiyormusunuz ?");
    if (!ask(*this, question))
        return;
    // Counted without opening, so a file deleted meanwhile is not made again as an empty one.
    const std::int64_t count = core::recordCountOf(f.files(), core::kRandomFile);
    // Covers an empty list, so neither output is started with a range of 1 to 0.
    if (count < 1) {
        tell(*this, kNoColumnsText);
        return;
    }
    auto source = core::ColumnFile::open(f.files(), core::kRandomFile);
    if (!source) {
        tell(*this, QStringLiteral("VELOKRAN.RND dosyası açılamadı !"));
        return;
    }
    if (toFile)
        WriteTextFile(*source, count);
    else
        PrintList(*source, count);
    source->close();
}

void frmRLPrint::PrintList(core::ColumnFile& source, std::int64_t count) {
    // All lines are built before the printer is opened, so the file is no longer needed while the
    // job runs.
    const auto lines = core::paperLines(source, randomListing(count, today()));
    if (!lists::printListing(forms(), lines))
        tell(*this, QStringLiteral("Printer hazır değil !"), rt::Icon::None);
}

void frmRLPrint::WriteTextFile(core::ColumnFile& source, std::int64_t count) {
    const lists::ListingCaptions captions{QStringLiteral(" Dosyaya yazılıyor..."),
                                          QStringLiteral(" BYTE= "), QStringLiteral(" BYTE= "),
                                          QStringLiteral("BYTE= ")};
    const auto written = lists::writeListingWithProgress(forms(), this, source,
                                                         randomListing(count, today()), captions);
    // The caption is put back before the result is looked at, so it is restored after a failure as
    // well as a success.
    setWindowTitle(kOutputCaption);
    if (written.status != lists::ListingWrite::Status::Written) {
        tell(*this, lists::listingFailureText(written));
        return;
    }
    tell(*this,
         QString::fromStdString(rt::str(written.size)) + QStringLiteral(" byte \"") +
             QString::fromLatin1(core::kTextFile.data(), static_cast<int>(core::kTextFile.size())) +
             QStringLiteral("\" dosyasına yazıldı."),
         rt::Icon::None, rt::kProgramName);
}

// Read from the forms' clock at each output, so a dialog left open past midnight puts the new date
// in the heading.
std::string frmRLPrint::today() const {
    return rt::dateText(forms().clock().now());
}

} // namespace random_list
