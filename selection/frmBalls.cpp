/*
 * Shows the 49 balls as buttons that can be marked, and carries the marks to and from the shared
 * bag in main_ and the selection file. The marks live in the buttons: setMark writes them,
 * isMarked reads them, and markedBalls gathers them for apply and save. In the other direction
 * ShowBag redraws the grid from main_ after an activation, an apply or a load. Buttons, menu items
 * and function keys share the same click handlers.
 */
#include "selection/frmBalls.h"

#include "core/SelectionFile.h"
#include "runtime/Accessibility.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"
#include "selection/EditorDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace selection {

namespace {

constexpr double kMargin = 120;
constexpr double kFramePad = 90;
constexpr double kBallWidth = 450;
constexpr double kBallHeight = 390;
// The frame holds ten columns and five rows of balls: 10 * 450 + 180 = 4680 twips wide and 5 * 390
// + 180 = 2130 high, which puts the button row at 120 + 2130 + 150 = 2400.
constexpr double kFrameWidth = 10 * kBallWidth + 2 * kFramePad;
constexpr double kFrameHeight = 5 * kBallHeight + 2 * kFramePad;
constexpr double kRowY = kMargin + kFrameHeight + 150;
constexpr double kButtonWidth = 810;
constexpr double kButtonHeight = 375;
// The help label between "Kayıtla" and "Kapat" is wider than a button.
constexpr double kLabelWidth = 1170;
// Four buttons, the label and the four gaps between them fill the frame's width exactly: (4680 -
// 3240 - 1170) / 4 = 67.5.
constexpr double kGap = (kFrameWidth - 4 * kButtonWidth - kLabelWidth) / 4;
constexpr double kButtonStep = kButtonWidth + kGap;

// Pads with a zero to two places: 7 gives "07", 49 stays "49".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

frmBalls::frmBalls(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("6/49 Top Seçme Tablosu"));
    setClientSizeTwips(2 * kMargin + kFrameWidth, kRowY + kButtonHeight + kMargin);
    QWidget* area = client();

    Frame1 = new QFrame(area);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    rt::placeTwips(Frame1, kMargin, kMargin, kFrameWidth, kFrameHeight);
    for (int ball = 1; ball <= 49; ++ball) {
        auto* button = new QPushButton(twoDigits(ball), Frame1);
        button->setToolTip(QString::number(ball));
        // The last digit is the column and the tens are the row: ball 7 sits in row 0, ball 10
        // starts row 1 and ball 49 ends row 4. The first cell stays empty, as there is no ball 0.
        // The position counts from Frame1, the button's parent, not from the window.
        rt::placeTwips(button, kFramePad + (ball % 10) * kBallWidth,
                       kFramePad + (ball / 10) * kBallHeight, kBallWidth, kBallHeight);
        cmdBall[static_cast<std::size_t>(ball)] = button;
        // The number is captured by value, because the handler outlives the loop variable.
        connect(button, &QPushButton::clicked, this, [this, ball] { cmdBall_Click(ball); });
    }

    const auto rowButton = [area](const QString& caption, const QString& tip, int slot) {
        return makeButton(area, caption, tip, kMargin + slot * kButtonStep, kRowY, kButtonWidth,
                          kButtonHeight);
    };
    Command1 = rowButton(QStringLiteral("Uygula"), QStringLiteral("Uygula"), 0);
    Command3 = rowButton(QStringLiteral("Yükle"), QStringLiteral("Dosyadan Yükle"), 1);
    Command4 = rowButton(QStringLiteral("Kayıtla"), QStringLiteral("Dosyaya Kayıtla"), 2);
    Label2 = new QLabel(QStringLiteral("F10= Yardım"), area);
    Label2->setToolTip(QStringLiteral("VELOKRAN 2005"));
    Label2->setAlignment(Qt::AlignCenter);
    // The label runs from 120 + 3 * 877.5 = 2752.5 to 3922.5. One gap further is 3990, which is
    // where Command2 starts when placed from the right edge: 120 + 4680 - 810. The label's extra
    // width is why Command2 cannot use rowButton with slot 4.
    rt::placeTwips(Label2, kMargin + 3 * kButtonStep, kRowY, kLabelWidth, kButtonHeight);
    Command2 = makeButton(area, QStringLiteral("Kapat"), QStringLiteral("Çıkış"),
                          kMargin + kFrameWidth - kButtonWidth, kRowY, kButtonWidth, kButtonHeight);

    connect(Command1, &QPushButton::clicked, this, &frmBalls::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBalls::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBalls::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBalls::Command4_Click);
    buildMenus();
    // Gives each button its tag and colour before anything reads them; cmdBall must be filled by
    // now.
    markAll(false);
}

void frmBalls::buildMenus() {
    mnuSecim = menuBar()->addMenu(QStringLiteral("Seçim"));
    mnuUygula = addItem(mnuSecim, QStringLiteral("Seçimi Uygula"), this, &frmBalls::Command1_Click);
    mnuSecim->addSeparator();
    mnuHepsi = addItem(mnuSecim, QStringLiteral("Hepsini Seç"), this, &frmBalls::mnuHepsi_Click);
    mnuHicbiri =
        addItem(mnuSecim, QStringLiteral("Hiçbirini Seçme"), this, &frmBalls::mnuHicbiri_Click);
    mnuSecim->addSeparator();
    mnuKapat = addItem(mnuSecim, QStringLiteral("Kapat"), this, &frmBalls::Command2_Click);

    mnuDosya = menuBar()->addMenu(QStringLiteral("Dosya"));
    mnuYukle = addItem(mnuDosya, QStringLiteral("Dosyadan Yükle"), this, &frmBalls::Command3_Click);
    mnuKayitla =
        addItem(mnuDosya, QStringLiteral("Dosyaya Kayıtla"), this, &frmBalls::Command4_Click);

    mnuYardim = menuBar()->addMenu(QStringLiteral("Yardım"));
    mnuFunctionKeys = addItem(mnuYardim, QStringLiteral("Fonksiyon Tuşları"), this,
                              &frmBalls::mnuFunctionKeys_Click);
    mnuNasil = addItem(mnuYardim, QStringLiteral("Bu Seçim Niçin ve Nasıl Uygulanır"), this,
                       &frmBalls::mnuNasil_Click);
}

// Sets the look, the tag and the state told to assistive tools together, so that the three cannot
// drift apart; change a mark only through here. The ball must be 1..49, since slot 0 holds a null
// pointer.
void frmBalls::setMark(int ball, bool marked) {
    QPushButton* button = cmdBall[static_cast<std::size_t>(ball)];
    QFont font = button->font();
    font.setBold(marked);
    button->setFont(font);
    QPalette palette = button->palette();
    // An unmarked button takes its colour from the application's palette, because its own palette
    // may still hold the white of an earlier mark.
    palette.setColor(QPalette::Button, marked
                                           ? QColor(Qt::white)
                                           : QApplication::palette(button).color(QPalette::Button));
    button->setPalette(palette);
    button->setProperty("Tag", marked ? QStringLiteral("1") : QStringLiteral("0"));
    rt::setAccessibleChecked(button, marked);
}

// The tag is the mark itself; font and colour only follow it and are not consulted.
bool frmBalls::isMarked(int ball) const {
    const QString tag = cmdBall[static_cast<std::size_t>(ball)]->property("Tag").toString();
    return rt::val(tag.toStdString()) == 1;
}

void frmBalls::markAll(bool marked) {
    for (int ball = 1; ball <= 49; ++ball)
        setMark(ball, marked);
}

// The grid is cleared first, otherwise a ball that has left the bag would keep its old mark.
void frmBalls::ShowBag() {
    markAll(false);
    for (const std::int16_t ball : main_.bag()) {
        // setMark uses the number as an array index without a check, so an entry that is not a
        // ball is skipped.
        if (core::isBall(ball))
            setMark(ball, true);
    }
}

// The result is in ascending order and free of duplicates, whatever the order of the clicks:
// marking 12 and then 7 gives {7, 12}. With no marks it is empty.
std::vector<std::int16_t> frmBalls::markedBalls() const {
    std::vector<std::int16_t> balls;
    for (std::int16_t ball = 1; ball <= 49; ++ball) {
        if (isMarked(ball))
            balls.push_back(ball);
    }
    return balls;
}

// Marks that were neither applied nor saved are replaced by the bag's here.
void frmBalls::Form_Activate() {
    ShowBag();
}

bool frmBalls::Form_KeyDown(QKeyEvent* event) {
    if (!rt::isPlainKey(event))
        return false;
    // F4 and F5 are handled here and not in editorKey because the banko editor gives them another
    // meaning. False tells the caller that this form did not take the key.
    if (event->key() == Qt::Key_F4) {
        mnuHepsi_Click();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        mnuHicbiri_Click();
        return true;
    }
    return editorKey(*this, event->key(), &frmBalls::mnuNasil_Click);
}

void frmBalls::cmdBall_Click(int index) {
    if (core::isBall(index))
        setMark(index, !isMarked(index));
}

// Apply replaces the whole bag with the marks, then shows the bag that results. A marked banko
// ball therefore loses its mark, since RemoveBankoFromBag runs before ShowBag.
void frmBalls::Command1_Click() {
    main_.setBag(markedBalls());
    markAll(false);
    forms().beep();
    // With element 0 at zero there is nothing to take banko balls from, and the grid is already
    // cleared.
    if (main_.BagBalls[0] == 0)
        return;
    main_.RemoveBankoFromBag();
    ShowBag();
}

void frmBalls::Command2_Click() {
    Unload();
}

void frmBalls::Command3_Click() {
    const auto loaded =
        askAndLoad(*this, core::bagEditorCanLoad(forms().files()),
                   QStringLiteral("Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?"),
                   [this] { return core::bagEditorLoad(forms().files(), main_); });
    // After a No or a failed load the marks stay as they are; ShowBag would overwrite them with
    // the bag.
    if (!loaded)
        return;
    if (loaded->storedCount >= 1)
        forms().beep();
    ShowBag();
}

void frmBalls::Command4_Click() {
    // The file receives the marks as they stand, banko balls included; the bag in use does not.
    const std::vector<std::int16_t> balls = markedBalls();
    if (!askAndSave(*this,
                    QStringLiteral("Topları VELOKRAN.DAT dosyasına kayıtlamak istiyormusunuz ?"),
                    [&balls](rt::FileSystem& files) { return core::saveBag(files, balls); }))
        return;
    // Reached only when the file holds the new balls, so a No or a failed save does not touch the
    // bag in main_. The banko balls must come out after setBag, which puts in the marks with any
    // banko balls among them.
    main_.setBag(balls);
    main_.RemoveBankoFromBag();
    reportSaved(*this);
}

// Changes the marks only; the bag follows with apply or save.
void frmBalls::mnuHepsi_Click() {
    markAll(true);
}

void frmBalls::mnuHicbiri_Click() {
    markAll(false);
}

// The list repeats by hand what Form_KeyDown and editorKey do, so a key changed there must be
// changed here too.
void frmBalls::mnuFunctionKeys_Click() {
    showHelp(*this,
             boxLines({QStringLiteral("Torba Menüsü FONKSİYON TUŞLARI : "), QString(),
                       QStringLiteral("F1=  Uygula (İşaretli topları torbaya koy)"),
                       QStringLiteral("F2=  Topları 'VELOKRAN.DAT' dosyasından yükle"),
                       QStringLiteral("F3=  İşaretli topları 'VELOKRAN.DAT' dosyasına kayıtla"),
                       QStringLiteral("F4=  Hepsini Seç"), QStringLiteral("F5=  Hiçbirini Seçme"),
                       QString(), QStringLiteral("F10= Yardım"),
                       QStringLiteral("F11= 'Torba Niçin ve Nasıl Kullanılır' Açıklaması"),
                       QString(), QStringLiteral("ESC= Kapat")}),
             kDownloadAddress);
}

// The figures are numbers of combinations of six: 49 balls give C(49,6) = 13983816 and 36 balls
// give C(36,6) = 1947792.
void frmBalls::mnuNasil_Click() {
    showHelp(
        *this,
        explanation(
            {QStringLiteral(
                 "'TORBA' kombinasyonlarda yer alacak topların içine konulduğu sanal bir "
                 "torbadır; gerçekte, kullanılacak toplar kümesidir..."),
             QStringLiteral(
                 "Tüm rastgele ve formüllü kolonlar torbada yer alan sayılardan oluşur..."),
             QStringLiteral(
                 "Tüm toplar torbaya konursa, 13983816 olasılık ortaya çıkar. Banko top "
                 "kullanmadan, çıkması beklenen 36 top torbaya konursa, 1947792 olasılık "
                 "ortaya çıkar..."),
             QStringLiteral("Bununla birlikte, torbaya konmayan (elenen) toplardan biri ve birkaçı "
                            "'Sayısal Loto' çekilişinde çıkarsa, tüm olasılıklar oynansa dahi, 6 "
                            "tutturulamaz...")}),
        QStringLiteral(" VELOKRAN 2005 Kelvorenta [ TORBA'NIN İŞLEVİ ]"));
}

} // namespace selection
