/*
 * Asks for a record number and deletes that column from VELOKRAN.RND. Loading removes a leftover
 * work file and unloads the dialog when there is no column file. Enter in the box and the Tamam
 * button both lead to Command1_Click, which reads the number, counts the records again, checks the
 * range and only then calls core::deleteRecord. A refused number or a failed deletion leaves the
 * dialog open for another try.
 */
#include "random_list/frmRndDel.h"

#include "core/ColumnFile.h"
#include "random_list/Texts.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/TextBox.h"
#include "runtime/Twips.h"

namespace random_list {

using rt::tell;

std::optional<std::int32_t> columnNumber(const QString& text) {
    return rt::roundToInt32(rt::val(text.toStdString()));
}

frmRndDel::frmRndDel(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral(" Kolon Silme"));
    setClientSizeTwips(3840, 1080);
    QWidget* area = client();
    Label1 = new QLabel(QStringLiteral("Silmek istediğiniz kolon numarasını girin."), area);
    rt::placeTwips(Label1, 120, 120, 3600, 255);
    Text1 = new QLineEdit(QStringLiteral("32767"), area);
    rt::limitTyping(*Text1, 5);
    rt::placeTwips(Text1, 120, 540, 1200, 345);
    Command1 = new QPushButton(QStringLiteral("Tamam"), area);
    rt::placeTwips(Command1, 1560, 525, 1035, 375);
    Command2 = new QPushButton(QStringLiteral("İptal"), area);
    rt::placeTwips(Command2, 2685, 525, 1035, 375);
    connect(Command1, &QPushButton::clicked, this, &frmRndDel::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRndDel::Command2_Click);
    rt::onEnter(*Text1, [this] { Text1_KeyPress(13); });
    setDefaultButton(Command1);
}

void frmRndDel::Form_Load() {
    rt::FileSystem& files = forms().files();
    if (files.exists(core::kRandomDeleteWorkFile))
        files.remove(core::kRandomDeleteWorkFile);
    if (!files.exists(core::kRandomFile)) {
        Unload();
        return;
    }
    // This count only decides the beep; Command1_Click counts again before it relies on the
    // number.
    recordCount_ = core::recordCountOf(files, core::kRandomFile);
    if (recordCount_ > 0)
        forms().beep();
}

void frmRndDel::Text1_KeyPress(int keyAscii) {
    if (keyAscii == 13)
        Command1_Click();
}

void frmRndDel::Command1_Click() {
    rt::Forms& f = forms();
    const std::optional<std::int32_t> number = columnNumber(Text1->text());
    // The box then shows the value the checks below use, so a typed fraction is seen as its
    // rounded number.
    if (number)
        Text1->setText(QString::fromStdString(rt::plain(*number)));
    // The viewer and the main window stay usable while the dialog is open, so the file may
    // have changed since it loaded.
    recordCount_ = core::recordCountOf(f.files(), core::kRandomFile);
    if (recordCount_ < 1) {
        tell(*this, kNoColumnsText);
        Unload();
        return;
    }
    // The empty case must be tested first, because the other two tests read *number. With 10
    // records, 1 to 10 pass, while 0 and 11 are refused.
    if (!number || *number < 1 || *number > recordCount_) {
        tell(*this,
             QStringLiteral("Silinecek kolon numarası geçersiz! En çok") + ' ' +
                 QString::fromStdString(rt::plain(recordCount_)) + QStringLiteral(" olabilir."),
             rt::Icon::Exclamation, rt::kWarningTitle + QStringLiteral(" Geçersiz Kolon Numarası"));
        Text1->setFocus();
        return;
    }
    // When the file layer refused the operation, its own text is shown in place of the general
    // one.
    if (!core::deleteRecord(f.files(), core::kRandomFile, core::kRandomDeleteWorkFile, *number)) {
        tell(*this, rt::lastFileError().refused
                        ? QString::fromStdString(rt::lastFileError().text)
                        : QStringLiteral("Kolon silinemedi: dosya işlemi başarısız oldu.\r"
                                         "VELOKRAN.RND dosyası değiştirilmedi."));
        return;
    }
    Unload();
}

void frmRndDel::Command2_Click() {
    Unload();
}

} // namespace random_list
