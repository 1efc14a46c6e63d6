/*
 * Asks how many random columns to make and whether they replace the list or follow it, then has
 * writeNewList or appendToList do the writing. Form_Load counts the records, and Form_Activate
 * uses that count to choose the mode and suggest a number, so loading has to come first.
 * Command1_Click counts again and tests the number, the room and the selection before anything is
 * written. Both write paths show progress in the caption and pass their status to reportWrite;
 * success closes the window, failure leaves it open.
 */
#include "combination_list/frmRnd.h"

#include "combination_list/ColumnGenerator.h"
#include "core/ColumnFile.h"
#include "lists/DialogKeys.h"
#include "runtime/CaptionProgress.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"
#include "runtime/OptionButton.h"
#include "runtime/TextBox.h"
#include "runtime/Twips.h"

#include <QButtonGroup>
#include <QKeyEvent>

#include <algorithm>

namespace combination_list {

using rt::kProgramTitle;

namespace {

// For numbers in the edit box or directly inside brackets, where the leading space of strOf is not
// wanted.
QString plainOf(std::int64_t n) {
    return QString::fromStdString(rt::plain(n));
}
QString strOf(std::int64_t n) {
    return QString::fromStdString(rt::str(n));
}

} // namespace

frmRnd::frmRnd(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kGeneratorCaption);
    setClientSizeTwips(4215, 2250);
    QWidget* area = client();

    Label1 = new QLabel(QStringLiteral("Kolon Sayısı:"), area);
    rt::placeTwips(Label1, 120, 180, 1215, 255);
    Text1 = new QLineEdit(QStringLiteral("32767"), area);
    // Five characters are just enough for the largest count, 32767.
    rt::limitTyping(*Text1, 5);
    Text1->setToolTip(QStringLiteral("Rastgele küme oluşturmak için en çok deneme sayısı."));
    rt::placeTwips(Text1, 1380, 120, 1095, 345);
    Option1 = new QRadioButton(QStringLiteral("Yeni Liste"), area);
    // Set before the handlers are attached below, so this first choice does not run Option1_Click
    // while the list is still uncounted.
    Option1->setChecked(true);
    rt::placeTwips(Option1, 120, 600, 1935, 255);
    Option2 = new QRadioButton(QStringLiteral("Mevcut Listeye Ekle"), area);
    rt::placeTwips(Option2, 120, 900, 1935, 255);
    // The group keeps the two modes exclusive. It is a child of the form and is destroyed with it.
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Command1 = new QPushButton(QStringLiteral("Oluştur"), area);
    rt::placeTwips(Command1, 2760, 120, 1335, 375);
    Command2 = new QPushButton(QStringLiteral("Kapat"), area);
    rt::placeTwips(Command2, 2760, 600, 1335, 375);
    Line1 = new QFrame(area);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    rt::placeTwips(Line1, 120, 1380, 3975, 30);
    Label2 = new QLabel(QStringLiteral("VELOKRAN.LST dosyasına kayıtlanacak."), area);
    Label2->setToolTip(QStringLiteral("Kombinasyon Listesi dosyasına kayıtlanacak."));
    rt::placeTwips(Label2, 120, 1560, 3975, 255);

    rt::onSelected(*Option1, [this] { Option1_Click(); });
    rt::onSelected(*Option2, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmRnd::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRnd::Command2_Click);
    setDefaultButton(Command1);
    // Only records the starting target; setFocus is not called here.
    focusTarget_ = Text1;
}

// A missing list counts as 0, which later leaves the new list as the one choice.
void frmRnd::Form_Load() {
    existingCount = core::recordCountOf(forms().files(), core::kListFile);
}

void frmRnd::Form_Activate() {
    // Appending is offered only when there is something to append to and room left. With 1000
    // records the box shows 31767 and the append option is selected.
    if (existingCount >= 1 && existingCount < kMaxListColumns) {
        Option2->setEnabled(true);
        // The number is set directly as well as in Option2_Click, since checking a button that is
        // already checked signals no change.
        Text1->setText(plainOf(kMaxListColumns - existingCount));
        Option2->setChecked(true);
    } else {
        Option2->setEnabled(false);
        Option1->setChecked(true);
    }
}

bool frmRnd::Form_KeyDown(QKeyEvent* event) {
    return lists::dialogKeyDown(
        *this, event, [this] { Command1_Click(); },
        QStringLiteral("F1= Oluştur\r\rESC= İptal/Kapat"));
}

// With a list present, its own size is suggested for the replacement. Without one, a typed number
// of 8 or more stays and a smaller one becomes 32767: 5 is replaced, 8 is kept.
void frmRnd::Option1_Click() {
    if (existingCount > 0)
        Text1->setText(plainOf(existingCount));
    else if (rt::val(Text1->text().toStdString()) < 8)
        Text1->setText(QStringLiteral("32767"));
}

// Suggests all the room left, by the count last taken: 32767 - 1000 gives 31767.
void frmRnd::Option2_Click() {
    Text1->setText(plainOf(kMaxListColumns - existingCount));
}

void frmRnd::Command2_Click() {
    Unload();
}

void frmRnd::Command1_Click() {
    // Another window may have changed the list since this one opened.
    existingCount = core::recordCountOf(forms().files(), core::kListFile);
    // The result is optional, so both branches test that it holds a value before they compare it.
    const auto value = rt::roundToInt32(rt::val(Text1->text().toStdString()));
    if (Option1->isChecked()) {
        if (!value || *value < 1 || *value > kMaxListColumns) {
            refuseCount(QStringLiteral("En az 1 ve en çok 32767 kolon kayıtlayabilirsiniz!"));
            return;
        }
    } else {
        // Held at 0 or above, because the file can be longer than the limit: 33000 records would
        // otherwise give a room of -233 in the message.
        const std::int64_t room = std::max<std::int64_t>(kMaxListColumns - existingCount, 0);
        if (!value || *value > room) {
            refuseCount(QStringLiteral("En çok") + strOf(room) +
                        QStringLiteral(" kolon ekleyebilirsiniz!"));
            return;
        }
        // A number below 1 gets only a beep and the focus, unlike one above the room, which gets a
        // message. On a full list 0 ends here, while 1 has already been refused.
        if (*value < 1) {
            forms().beep();
            focusOn(Text1);
            return;
        }
    }
    // Comes before the question and the writing, so a selection that cannot fill a column leaves
    // the list untouched.
    if (!main_.canFillColumn()) {
        rt::refuseShortSelection(*this);
        return;
    }
    if (Option1->isChecked()) {
        // The question appears only when there are columns to lose. Any answer but Yes leaves both
        // the list and this window as they are.
        if (existingCount > 0 &&
            forms().msgBox(this,
                           QStringLiteral("Mevcut kombinasyon listesini yenisi ile değiştirmek "
                                          "istiyormusunuz?"),
                           rt::Buttons::YesNo, rt::Icon::Question,
                           kProgramTitle) != rt::Answer::Yes)
            return;
        // The clock is read after the question, so the moment of the answer sets the seed, not the
        // moment of the click.
        forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
        GenerateNewList(*value);
    } else {
        forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
        AppendToList(*value);
    }
}

void frmRnd::GenerateNewList(std::int64_t requested) {
    rt::CaptionProgress caption(this, forms().progressInterval());
    const auto text = [](std::int64_t n) { return QStringLiteral("KOLON=") + strOf(n); };
    const WriteStatus status =
        writeNewList(forms().files(), main_, forms().random(), requested,
                     [&](std::int64_t n, std::int64_t) { caption.step([&] { return text(n); }); });
    // Shown whatever the status is, and before reportWrite, which puts the normal caption back on
    // a failure.
    caption.finish(text(requested));
    if (!reportWrite(status))
        return;
    forms().beep();
    forms().msgBox(this,
                   strOf(requested) + QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."),
                   rt::Buttons::Ok, rt::Icon::None, kProgramTitle);
    setWindowTitle(kGeneratorCaption);
    Unload();
}

// Differs from GenerateNewList in its progress text, which carries two numbers: n = 1012 and j =
// 12 read "KOLON= 1012  [12]".
void frmRnd::AppendToList(std::int64_t requested) {
    rt::CaptionProgress caption(this, forms().progressInterval());
    const auto text = [](std::int64_t n, std::int64_t j) {
        return QStringLiteral("KOLON=") + strOf(n) + QStringLiteral("  [") + plainOf(j) +
               QStringLiteral("]");
    };
    // Keeps the last n for the closing caption. It stays 0 when the write ends before any progress
    // is reported.
    std::int64_t lastN = 0;
    const WriteStatus status = appendToList(forms().files(), main_, forms().random(), requested,
                                            [&](std::int64_t n, std::int64_t j) {
                                                // Stored outside the caption step, so it is up to
                                                // date even when the caption does not show this
                                                // step.
                                                lastN = n;
                                                caption.step([&] { return text(n, j); });
                                            });
    caption.finish(text(lastN, requested));
    if (!reportWrite(status))
        return;
    forms().beep();
    forms().msgBox(this,
                   strOf(requested) + QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına eklendi."),
                   rt::Buttons::Ok, rt::Icon::None, kProgramTitle);
    setWindowTitle(kGeneratorCaption);
    Unload();
}

// Success returns at once and leaves the caption to the caller. The other statuses choose a text,
// restore the caption, show the message and return false, which keeps the window open for another
// try. A new status needs its own case, or the message would be empty.
bool frmRnd::reportWrite(WriteStatus status) {
    QString text;
    switch (status) {
    case WriteStatus::Written:
        return true;
    case WriteStatus::BackupFailed:
        text = QStringLiteral("Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rListe değiştirilmedi.");
        break;
    case WriteStatus::Failed:
        text =
            QStringLiteral("'VELOKRAN.LST' dosyasına yazılamadı !\rListe olduğu gibi bırakıldı.");
        break;
    case WriteStatus::FailedNotRestored:
        text = QStringLiteral("'VELOKRAN.LST' dosyasına yazılamadı !\rEklenen kolonların bir "
                              "kısmı listede kalmış olabilir.");
        break;
    case WriteStatus::Refused:
        // The text belongs to the last file error, so it must be read before any other file
        // operation.
        text = QString::fromStdString(rt::lastFileError().text);
        break;
    case WriteStatus::Damaged:
        text = QStringLiteral("'VELOKRAN.LST' dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor.\r"
                              "Liste değiştirilmedi.");
        break;
    }
    setWindowTitle(kGeneratorCaption);
    rt::tell(*this, text);
    return false;
}

// The focus moves after the message has been dealt with, so the user can correct the number right
// away.
void frmRnd::refuseCount(const QString& text) {
    rt::tell(*this, text, rt::Icon::Exclamation, rt::kWarningTitle);
    focusOn(Text1);
}

// The target is stored separately because Qt may not give the focus to a widget whose window is
// inactive.
void frmRnd::focusOn(QWidget* widget) {
    focusTarget_ = widget;
    widget->setFocus();
}

} // namespace combination_list
