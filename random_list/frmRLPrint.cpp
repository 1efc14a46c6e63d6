#include "random_list/frmRLPrint.h"

#include "random_list/ListingOutput.h"
#include "random_list/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace random_list {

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

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &frmRLPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRLPrint::Command2_Click);
}

bool frmRLPrint::Form_KeyDown(QKeyEvent* event) {
    if (!rt::isPlainKey(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        Unload();
        return true;
    case Qt::Key_F1:
        Command1_Click();
        return true;
    case Qt::Key_F10:
        tell(*this, QStringLiteral("F1= Yaz/Bas\r\rESC= Kapat"), rt::Icon::None, kHelpTitle);
        return true;
    default:
        return false;
    }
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
    const auto lines = core::paperLines(source, randomListing(count, today()));
    if (!printListing(forms(), lines))
        tell(*this, QStringLiteral("Printer hazır değil !"), rt::Icon::None);
}

void frmRLPrint::WriteTextFile(core::ColumnFile& source, std::int64_t count) {
    const ListingCaptions captions{QStringLiteral(" Dosyaya yazılıyor..."),
                                   QStringLiteral(" BYTE= "), QStringLiteral(" BYTE= "),
                                   QStringLiteral("BYTE= ")};
    const auto written =
        writeListingWithProgress(forms(), this, source, randomListing(count, today()), captions);
    setWindowTitle(kOutputCaption);
    if (written.status != ListingWrite::Status::Written) {
        tell(*this, listingFailureText(written));
        return;
    }
    tell(*this,
         QString::fromStdString(rt::str(written.size)) + QStringLiteral(" byte \"") +
             QString::fromLatin1(core::kTextFile.data(), static_cast<int>(core::kTextFile.size())) +
             QStringLiteral("\" dosyasına yazıldı."),
         rt::Icon::None, QStringLiteral("VELOKRAN 2005 Kelvorenta"));
}

std::string frmRLPrint::today() const {
    return rt::dateText(forms().clock().now());
}

} // namespace random_list
