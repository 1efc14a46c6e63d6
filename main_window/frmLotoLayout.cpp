// How the main window is put together: the pictures and controls at their twip positions, in
// the order in which they stack, from the logo at the bottom to the buttons on top.
#include "main_window/frmLoto.h"

#include "main_window/BallArt.h"
#include "runtime/Accessibility.h"
#include "runtime/Twips.h"

#include <QButtonGroup>

namespace main_window {

namespace {

// The number labels of the six positions, and their shadows slightly right of and below them.
constexpr double kNumberX[6] = {460, 1180, 1900, 2620, 3350, 4060};
constexpr double kShadowX[6] = {500, 1220, 1940, 2660, 3380, 4090};
constexpr double kNumberY = 1180;
constexpr double kShadowY = 1200;
constexpr double kLabelSize = 375;
// Two digits at 18 points are wider than the label's 375 twips: the label grows about its centre
// so that neither digit is cut off.
constexpr double kLabelGrowth = 150;
constexpr double kBallX[6] = {360, 1080, 1800, 2520, 3240, 3960};
constexpr double kBallY = 1080;

QLabel* pictureLabel(QWidget* parent, const QPixmap& pixmap, double x, double y, double w,
                     double h) {
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setScaledContents(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    rt::placeTwips(label, x, y, w, h);
    return label;
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

void frmLoto::buildPictures() {
    QWidget* area = client();
    const QPixmap darkLogo = logoPicture(false);
    Picture0 = pictureLabel(area, darkLogo, 0, 0, 3450, 750);
    Picture1 = pictureLabel(area, logoPicture(true), 120, 110, 3450, 750);
    Picture0->setToolTip(kWebAddress);
    Picture1->setToolTip(kWebAddress);
    Picture0->installEventFilter(this);

    const QPixmap rainbow = rainbowStrip();
    Picture3 = pictureLabel(area, rainbow, 0, 0, 11700, 75);
    Frame1 = new QFrame(area);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setToolTip(kWebAddress);
    rt::placeTwips(Frame1, 0, 2280, 5175, 735);
    Picture4 = pictureLabel(area, rainbow, 0, 2280, 11700, 75);

    Shape1 = new QFrame(area);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 2px solid rgb(70, 90, 140); "
                                         "border-radius: 12px; background: transparent; }"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    rt::placeTwips(Shape1, 120, 1000, 4725, 855);

    for (int k = 1; k <= 6; ++k) {
        const double x = kBallX[k - 1];
        // The unused final ball shares the shown one's picture; the frames are drawn when the
        // first reveal needs them (drawFrames).
        const QPixmap ball = finalBall(k);
        Image1[at(5 * k - 5)] = pictureLabel(area, ball, x, kBallY, 675, 675);
        Image1[at(5 * k - 5)]->hide();
        for (int frame = 1; frame <= 3; ++frame) {
            QLabel* picture = pictureLabel(area, QPixmap(), x, kBallY, 600, 600);
            picture->hide();
            Image1[at(5 * k - 5 + frame)] = picture;
        }
        Image1[at(5 * k - 1)] = pictureLabel(area, ball, x, kBallY, 675, 675);
        for (int frame = 5 * k - 5; frame <= 5 * k - 1; ++frame)
            Image1[at(frame)]->setAccessibleName(QStringLiteral("%1. top").arg(k));
    }

    Picture2 = pictureLabel(area, programIcon().pixmap(32, 32), -1000, -1000, 480, 480);
    Picture2->hide();
}

void frmLoto::drawFrames(int k) {
    if (framesDrawn_[at(k)])
        return;
    framesDrawn_[at(k)] = true;
    for (int frame = 1; frame <= 3; ++frame)
        Image1[at(5 * k - 5 + frame)]->setPixmap(ballFrame(k, frame));
}

void frmLoto::buildControls() {
    QWidget* area = client();
    area->installEventFilter(this);

    QFont numberFont = font();
    numberFont.setPointSize(18);
    numberFont.setBold(true);
    // The shadows first, so that every number stands above its shadow.
    for (int shadowPass = 1; shadowPass >= 0; --shadowPass) {
        for (int position = 0; position < 6; ++position) {
            const int i = 2 * position + shadowPass;
            const bool shadow = shadowPass == 1;
            auto* label = new QLabel(QStringLiteral("0"), area);
            label->setFont(numberFont);
            label->setAlignment(Qt::AlignCenter);
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->setStyleSheet(
                shadow ? QStringLiteral("color: rgb(128, 128, 128); background: transparent;")
                       : QStringLiteral("color: white; background: transparent;"));
            rt::placeTwips(label,
                           (shadow ? kShadowX[position] : kNumberX[position]) - kLabelGrowth / 2,
                           shadow ? kShadowY : kNumberY, kLabelSize + kLabelGrowth, kLabelSize);
            label->setVisible(!shadow);
            if (shadow) // the number is read once, from the label above its shadow
                rt::hideFromAssistiveTechnology(label);
            label->installEventFilter(this);
            Label1[at(i)] = label;
        }
    }

    Label2 = new QLabel(area);
    Label3 = new QLabel(area);
    // The labels reach past the window's right edge; text set from their left stays in view.
    for (QLabel* clock : {Label2, Label3})
        clock->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rt::placeTwips(Label2, 3800, 240, 1455, 255);
    rt::placeTwips(Label3, 3800, 600, 1455, 255);

    Option1 = new QRadioButton(QStringLiteral("Torbadan Çek"), area);
    Option2 = new QRadioButton(QStringLiteral("Listeden Çek"), area);
    Option1->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    rt::placeTwips(Option1, 240, 2400, 1600, 255);
    rt::placeTwips(Option2, 240, 2655, 1600, 255);
    Check1 = new QCheckBox(QStringLiteral("Numara Sırası"), area);
    rt::placeTwips(Check1, 2040, 2520, 1600, 255);

    Command1 = new QPushButton(programIcon(), QStringLiteral("Kolon"), area);
    Command1->setToolTip(QStringLiteral("Yeni Kolon"));
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    rt::placeTwips(Command1, 1920, 120, 855, 375);
    Command2 = new QPushButton(exitIcon(), QStringLiteral("Çıkış"), area);
    Command2->setToolTip(QStringLiteral("Kapat"));
    rt::placeTwips(Command2, 1920, 540, 855, 375);

    connect(Command1, &QPushButton::clicked, this, &frmLoto::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLoto::Command2_Click);
    connect(Check1, &QCheckBox::stateChanged, this, &frmLoto::Check1_Click);
}

} // namespace main_window
