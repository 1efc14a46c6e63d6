/*
 * Lets the user choose how many banko balls there are and type them in, and carries the choice to
 * main_ and the selection file. The checked option is the count, and that many boxes, from the
 * first on, hold the balls. boxSelection reads both, while ShowBankoSelection sets both from
 * main_.BankoBalls, whose element 0 is the count and whose next elements are the balls. A change
 * of option goes through showBoxes, which keeps the visible boxes in step with the count.
 */
#include "selection/frmBanko.h"

#include "core/SelectionFile.h"
#include "runtime/OptionButton.h"
#include "runtime/TextBox.h"
#include "runtime/Twips.h"
#include "selection/BankoBoxes.h"
#include "selection/EditorDialogs.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalBlocker>

namespace selection {

namespace {

constexpr double kMargin = 120;
constexpr double kHeadWidth = 1700;
constexpr double kRowX = kMargin + kHeadWidth + 60;
constexpr double kOptionStep = 500;
constexpr double kBoxStep = 600;
constexpr double kBoxWidth = 540;
// The five boxes set the window's width: 1880 + 4 * 600 + 540 + 120 = 4940 twips.
constexpr double kClientWidth = kRowX + 4 * kBoxStep + kBoxWidth + kMargin;
constexpr double kButtonWidth = 870;
constexpr double kButtonHeight = 375;
// The step spreads four buttons from margin to margin: (4940 - 240 - 870) / 3 is about 1276.7, so
// the last one starts at 3950 and ends at 4820, one margin short of the right edge.
constexpr double kButtonStep = (kClientWidth - 2 * kMargin - kButtonWidth) / 3;
constexpr double kOptionY = 150;
constexpr double kBoxY = 570;
constexpr double kButtonY = 1080;
constexpr double kFootY = 1590;
constexpr double kLineHeight = 285;

} // namespace

frmBanko::frmBanko(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("Banko"));
    setClientSizeTwips(kClientWidth, kFootY + kLineHeight + kMargin);
    QWidget* area = client();

    Label1 = new QLabel(QStringLiteral("Banko Top Sayısı:"), area);
    rt::placeTwips(Label1, kMargin, kOptionY, kHeadWidth, kLineHeight);
    // The group keeps a single option checked at a time, which chosenCount relies on.
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 6; ++k) {
        auto* option = new QRadioButton(QString::number(k), area);
        rt::placeTwips(option, kRowX + k * kOptionStep, kOptionY, kOptionStep - 20, kLineHeight);
        group->addButton(option);
        // The caption is a bare digit, so the accessible name puts the label's text before it:
        // "Banko Top Sayısı: 3".
        option->setAccessibleName(Label1->text() + QLatin1Char(' ') + option->text());
        options_[static_cast<std::size_t>(k)] = option;
    }
    // The names count from 1 and the values from 0: Option1 stands for no banko ball and Option6
    // for five. options_ holds the same buttons with the count as index.
    Option1 = options_[0];
    Option2 = options_[1];
    Option3 = options_[2];
    Option4 = options_[3];
    Option5 = options_[4];
    Option6 = options_[5];
    // Checked before the handlers are connected: Option1_Click would run showBoxes, which uses
    // Text1 and Command1 while both are still null. The boxes are first fitted to the count when
    // Form_Activate runs.
    Option1->setChecked(true);
    rt::onSelected(*Option1, [this] { Option1_Click(); });
    rt::onSelected(*Option2, [this] { Option2_Click(); });
    rt::onSelected(*Option3, [this] { Option3_Click(); });
    rt::onSelected(*Option4, [this] { Option4_Click(); });
    rt::onSelected(*Option5, [this] { Option5_Click(); });
    rt::onSelected(*Option6, [this] { Option6_Click(); });

    Label2 = new QLabel(QStringLiteral("Banko Toplar:"), area);
    rt::placeTwips(Label2, kMargin, kBoxY, kHeadWidth, 315);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QLineEdit(area);
        box->setToolTip(QStringLiteral("%1. Banko").arg(i + 1));
        box->setAlignment(Qt::AlignCenter);
        rt::placeTwips(box, kRowX + i * kBoxStep, kBoxY, kBoxWidth, 315);
        Text1[static_cast<std::size_t>(i)] = box;
        // textChanged also fires when code sets the text, so numbers written by ShowBankoSelection
        // pass through the same check as typed ones.
        connect(box, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        rt::onEnter(*box, [this, i] { Text1_KeyPress(i, 13); });
    }

    const auto rowButton = [area](const QString& caption, const QString& tip, int slot) {
        return makeButton(area, caption, tip, kMargin + slot * kButtonStep, kButtonY, kButtonWidth,
                          kButtonHeight);
    };
    Command1 = rowButton(QStringLiteral("Uygula"), QStringLiteral("Uygula"), 0);
    Command3 = rowButton(QStringLiteral("Yükle"), QStringLiteral("Dosyadan Yükle"), 1);
    Command4 = rowButton(QStringLiteral("Kayıtla"), QStringLiteral("Dosyaya Kayıtla"), 2);
    Command2 = rowButton(QStringLiteral("Kapat"), QStringLiteral("Çıkış"), 3);
    connect(Command1, &QPushButton::clicked, this, &frmBanko::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBanko::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBanko::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBanko::Command4_Click);
    setDefaultButton(Command1);

    Label3 = new QLabel(QStringLiteral("VELOKRAN 2005 Kelvorenta"), area);
    Label3->setToolTip(QStringLiteral("VELOKRAN 2005"));
    rt::placeTwips(Label3, kMargin, kFootY, 3000, kLineHeight);
    Label4 = new QLabel(QStringLiteral("F10= Yardım"), area);
    Label4->setToolTip(QStringLiteral("Velokran 2005"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rt::placeTwips(Label4, kClientWidth - kMargin - 1200, kFootY, 1200, kLineHeight);

    buildMenus();
}

void frmBanko::buildMenus() {
    mnuSecim = menuBar()->addMenu(QStringLiteral("Seçim"));
    mnuUygula = addItem(mnuSecim, QStringLiteral("Seçimi Uygula"), this, &frmBanko::Command1_Click);
    mnuSil = addItem(mnuSecim, QStringLiteral("Seçimi Sil"), this, &frmBanko::mnuSil_Click);
    mnuSecim->addSeparator();
    mnuKapat = addItem(mnuSecim, QStringLiteral("Kapat"), this, &frmBanko::Command2_Click);

    mnuDosya = menuBar()->addMenu(QStringLiteral("Dosya"));
    mnuYukle = addItem(mnuDosya, QStringLiteral("Dosyadan Yükle"), this, &frmBanko::Command3_Click);
    mnuKayitla =
        addItem(mnuDosya, QStringLiteral("Dosyaya Kayıtla"), this, &frmBanko::Command4_Click);

    mnuYardim = menuBar()->addMenu(QStringLiteral("Yardım"));
    mnuFunctionKeys = addItem(mnuYardim, QStringLiteral("Fonksiyon Tuşları"), this,
                              &frmBanko::mnuFunctionKeys_Click);
    mnuBankoNedir = addItem(mnuYardim, QStringLiteral("Banko Nedir ve Niçin Kullanılır"), this,
                            &frmBanko::mnuBankoNedir_Click);
}

void frmBanko::Form_Activate() {
    ShowBankoSelection();
}

bool frmBanko::Form_KeyDown(QKeyEvent* event) {
    if (!rt::isPlainKey(event))
        return false;
    const int key = event->key();
    // Qt numbers the function keys in sequence, so the distance from F4 is the count: F4 gives 0,
    // F6 gives 2 and F9 gives 5.
    if (key >= Qt::Key_F4 && key <= Qt::Key_F9) {
        selectCount(key - Qt::Key_F4);
        return true;
    }
    return editorKey(*this, key, &frmBanko::mnuBankoNedir_Click);
}

// Shows the first count boxes and moves the focus to where the user goes on. A box that gets
// hidden keeps its text, which comes back into view when the count is raised again.
void frmBanko::showBoxes(int count) {
    Label2->setText(count == 0   ? QString()
                    : count == 1 ? QStringLiteral("Banko Top:")
                                 : QStringLiteral("Banko Toplar:"));
    for (int i = 0; i < 5; ++i)
        Text1[static_cast<std::size_t>(i)]->setVisible(i < count);
    // Without banko balls there is no visible box to take the focus, so it goes to the apply
    // button. The boxes are shown before this point because a hidden one cannot take the focus.
    if (count == 0)
        Command1->setFocus();
    else
        Text1[0]->setFocus();
}

void frmBanko::Option1_Click() {
    showBoxes(0);
}
void frmBanko::Option2_Click() {
    showBoxes(1);
}
void frmBanko::Option3_Click() {
    showBoxes(2);
}
void frmBanko::Option4_Click() {
    showBoxes(3);
}
void frmBanko::Option5_Click() {
    showBoxes(4);
}
void frmBanko::Option6_Click() {
    showBoxes(5);
}

// The count must be 0..5, as it indexes options_ unchecked. Form_KeyDown and ShowBankoSelection
// both keep to that range.
void frmBanko::selectCount(int count) {
    QRadioButton* option = options_[static_cast<std::size_t>(count)];
    // Selecting an option runs its handler; one already selected runs it here.
    if (option->isChecked())
        showBoxes(count);
    else
        option->setChecked(true);
}

// The index of the checked option is the count itself; 0 is the answer if none is checked.
int frmBanko::chosenCount() const {
    for (int k = 0; k < 6; ++k) {
        if (options_[static_cast<std::size_t>(k)]->isChecked())
            return k;
    }
    return 0;
}

// Turns the text into a ball and back, and keeps the outcome: "7" stays, while "50" is no ball and
// empties the box. This runs at every change, so an entry is checked while it is being typed.
void frmBanko::Text1_Change(int index) {
    QLineEdit* box = Text1.at(static_cast<std::size_t>(index));
    const QString text = box->text();
    const auto ball = boxBall(text.toStdString());
    const QString kept = ball ? QString::number(*ball) : QString();
    // The box is written only when the text differs, because setText moves the cursor to the end
    // and would disturb typing in the middle.
    if (kept != text) {
        // Writing the box back must not run this handler again.
        const QSignalBlocker block(box);
        box->setText(kept);
    }
}

void frmBanko::Text1_KeyPress(int index, int keyAscii) {
    if (keyAscii != 13)
        return;
    // With three boxes shown, Enter goes from box 0 to 1 to 2 and then to the apply button. The
    // bound is tested first, since box 4 has no successor to ask. isHidden tells whether the box
    // itself was hidden, whereas isVisible would also depend on the window being shown.
    if (index + 1 < 5 && !Text1[static_cast<std::size_t>(index + 1)]->isHidden())
        Text1[static_cast<std::size_t>(index + 1)]->setFocus();
    else
        Command1->setFocus();
}

// Only the boxes of the chosen count are read, so text left in a hidden box never becomes a banko
// ball. A box in which boxBall finds no ball goes into the list as 0 before distinctBalls makes
// the result.
std::vector<std::int16_t> frmBanko::boxSelection() const {
    std::vector<std::int16_t> boxes;
    for (int i = 0; i < chosenCount(); ++i)
        boxes.push_back(
            boxBall(Text1[static_cast<std::size_t>(i)]->text().toStdString()).value_or(0));
    return distinctBalls(boxes);
}

// Clears the hidden boxes as well, so that no old number reappears when the count is raised later.
void frmBanko::emptyBoxes() {
    for (QLineEdit* box : Text1)
        box->clear();
}

// Writes only the boxes up to the count and leaves the others alone; a caller that wants those
// empty runs emptyBoxes first, as apply and load do.
void frmBanko::ShowBankoSelection() {
    const int count = main_.BankoBalls[0];
    // A stored count outside 0..5 has no option and is shown as 0, which also keeps the loop below
    // within the five boxes.
    const int shown = count >= 0 && count <= 5 ? count : 0;
    selectCount(shown);
    // Ball k belongs in box k - 1, because element 0 of BankoBalls is the count.
    for (int k = 1; k <= shown; ++k)
        Text1[static_cast<std::size_t>(k - 1)]->setText(QString::number(main_.BankoBalls[k]));
}

// The order matters: the boxes are read before they are emptied, and the new banko balls are set
// before RemoveBankoFromBag takes them out of the bag. The boxes are then filled from main_, so
// the user sees what was really stored.
void frmBanko::Command1_Click() {
    forms().beep();
    main_.setBanko(boxSelection());
    emptyBoxes();
    main_.RemoveBankoFromBag();
    ShowBankoSelection();
}

void frmBanko::Command2_Click() {
    Unload();
}

void frmBanko::Command3_Click() {
    const auto loaded = askAndLoad(
        *this, core::bankoEditorCanLoad(forms().files()),
        QStringLiteral("Banko topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?"),
        [this] { return core::bankoEditorLoad(forms().files(), main_); });
    // After a No or a failed load the boxes keep what the user typed.
    if (!loaded)
        return;
    emptyBoxes();
    ShowBankoSelection();
}

void frmBanko::Command4_Click() {
    // What is saved is the selection as apply will take it; only a good save applies it.
    core::Main applied = main_;
    // setBanko works on the copy, so a No or a failed save leaves the banko balls in main_ as they
    // were.
    applied.setBanko(boxSelection());
    if (!askAndSave(*this,
                    QStringLiteral(
                        "Banko topları (topu) VELOKRAN.DAT dosyasına kayıtlamak istiyormusunuz ?"),
                    [&applied](rt::FileSystem& files) { return core::saveBanko(files, applied); }))
        return;
    // Applying goes through the button's handler, so a save also updates the bag and the boxes
    // exactly as "Uygula" does.
    Command1_Click();
    reportSaved(*this);
}

// Takes effect on the shared banko balls at once, without an apply. Only the count is set to 0:
// the entries behind it stay but are no longer shown. Neither the bag nor the file is changed
// here.
void frmBanko::mnuSil_Click() {
    main_.BankoBalls[0] = 0;
    ShowBankoSelection();
}

// The text must be kept in step with Form_KeyDown and editorKey, which decide what the keys do.
void frmBanko::mnuFunctionKeys_Click() {
    showHelp(*this,
             boxLines({QStringLiteral("Banko Menüsü FONKSİYON TUŞLARI : "), QString(),
                       QStringLiteral("F1=  Uygula (İstenen topu/topları banko top yap)"),
                       QStringLiteral("F2=  Banko seçimini 'VELOKRAN.DAT' dosyasından yükle"),
                       QStringLiteral("F3=  Banko seçimini 'VELOKRAN.DAT' dosyasına kayıtla"),
                       QString(), QStringLiteral("F4-F9= Banko top sayısı seçimi"), QString(),
                       QStringLiteral("F10= Yardım"),
                       QStringLiteral("F11= 'Banko Nedir ve Niçin Kullanılır' Açıklaması"),
                       QString(), QStringLiteral("ESC= Kapat")}),
             kDownloadAddress);
}

// The figures are numbers of combinations: C(49,6) = 13983816, C(36,6) = 1947792, and with one
// ball fixed the other five come from 48, C(48,5) = 1712304.
void frmBanko::mnuBankoNedir_Click() {
    showHelp(
        *this,
        explanation(
            {QStringLiteral("'BANKO TOP' ifadesi tüm kombinasyonlarda mutlaka yer alacak topları "
                            "belirtir..."),
             QStringLiteral("Tüm toplar (bankosuz) torbaya konursa, 13983816 olasılık ortaya "
                            "çıkar. Banko top kullanmadan, çıkması beklenen 36 top torbaya "
                            "konursa, 1947792 olasılık ortaya çıkar..."),
             QStringLiteral("Bir banko top seçilirse ve diğer 48 top torbaya konursa, 1712304 "
                            "olasılık ortaya çıkar..."),
             QStringLiteral("Bununla birlikte, banko top (veya toplar) 'Sayısal Loto' "
                            "çekilişinde çıkmazsa, doğal olarak, 6 (veya 5) tutturulamaz...")}),
        QStringLiteral(" VELOKRAN 2005 Kelvorenta  [ BANKO'NUN İŞLEVİ ]"));
}

} // namespace selection
