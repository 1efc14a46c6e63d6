#include "main_window/frmLoto.h"

#include "core/ColumnFile.h"
#include "runtime/Numeric.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>

namespace main_window {

namespace {

// The number labels of the six positions, and their shadows slightly right of and below them.
constexpr double kNumberX[6] = {460, 1180, 1900, 2620, 3350, 4060};
constexpr double kShadowX[6] = {500, 1220, 1940, 2660, 3380, 4090};
constexpr double kNumberY = 1180;
constexpr double kShadowY = 1200;
constexpr double kLabelSize = 375;

} // namespace

frmLoto::frmLoto(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(kMainCaption);
    setClientSizeTwips(4965, 2985);
    QWidget* area = client();

    Command1 = new QPushButton(QStringLiteral("Kolon"), area);
    Command1->setToolTip(QStringLiteral("Yeni Kolon"));
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    rt::placeTwips(Command1, 1920, 120, 855, 375);
    Command2 = new QPushButton(QStringLiteral("Çıkış"), area);
    Command2->setToolTip(QStringLiteral("Kapat"));
    rt::placeTwips(Command2, 1920, 540, 855, 375);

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

    QFont numberFont = font();
    numberFont.setPointSize(18);
    numberFont.setBold(true);
    for (int i = 0; i < 12; ++i) {
        const int position = i / 2;
        const bool shadow = i % 2 == 1;
        auto* label = new QLabel(QStringLiteral("0"), area);
        label->setFont(numberFont);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(shadow ? QStringLiteral("color: rgb(128, 128, 128); background: transparent;")
                                    : QStringLiteral("color: white; background: transparent;"));
        rt::placeTwips(label, shadow ? kShadowX[position] : kNumberX[position],
                       shadow ? kShadowY : kNumberY, kLabelSize, kLabelSize);
        label->setVisible(!shadow);
        Label1[static_cast<std::size_t>(i)] = label;
    }
    // Each number stands above its shadow.
    for (int position = 0; position < 6; ++position)
        Label1[static_cast<std::size_t>(2 * position)]->raise();

    connect(Command1, &QPushButton::clicked, this, &frmLoto::Command1_Click);
    connect(Check1, &QCheckBox::stateChanged, this, &frmLoto::Check1_Click);
}

void frmLoto::Form_Activate() {
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
}

bool frmLoto::Form_KeyDown(QKeyEvent* event) {
    // Enter presses the focused button, and "Kolon" when no button has the focus: the window's
    // default button, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && rt::isPlainKey(event)) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && focused->window() == this ? focused : Command1)->click();
        return true;
    }
    return false;
}

void frmLoto::Command1_Click() {
    BannerMinute = forms().clock().now().minute;
    if (Option1->isChecked()) {
        if (main_.canFillColumn()) {
            DrawColumn();
            setWindowTitle(kMainCaption);
            ShowColumn();
            for (QLabel* label : Label1)
                label->setVisible(true);
        } else {
            forms().beep();
            forms().msgBox(this, QStringLiteral("En az 6 top seçmiş olmanız gerekiyor!"), rt::Buttons::Ok,
                           rt::Icon::Exclamation, QStringLiteral(" ! Eksik top seçimi !"));
        }
    } else {
        DrawColumnFromList();
    }
}

void frmLoto::Check1_Click() {
    if (Check1->isChecked()) {
        main_.SortColumn();
        ShowColumn();
    }
}

void frmLoto::DrawColumn() {
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
    main_.FillColumn(forms().random());
    if (Check1->isChecked())
        main_.SortColumn();
}

void frmLoto::DrawColumnFromList() {
    rt::FileSystem& files = forms().files();
    if (!files.exists(core::kListFile)) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Kombinasyon Listesi dosyası yok!"), rt::Buttons::Ok,
                       rt::Icon::Exclamation, QStringLiteral(" ! VELOKRAN.LST bulunamadı !"));
        Option1->setChecked(true);
        return;
    }
    const std::int64_t n = core::recordCountOf(files, core::kListFile);
    if (n < 1) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("Kombinasyon Listesi dosyası boş!"), rt::Buttons::Ok,
                       rt::Icon::Exclamation, QStringLiteral(" ! VELOKRAN.LST geçersiz !"));
        return;
    }
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
    const std::int64_t k = rt::pickIndex(forms().random().next(), n);
    auto list = core::ColumnFile::open(files, core::kListFile);
    if (!list) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("'VELOKRAN.LST' dosyası açılamadı !"), rt::Buttons::Ok,
                       rt::Icon::Exclamation, QStringLiteral("! HATA !"));
        return;
    }
    if (list->wholeRecords() >= k) {
        list->read(k, main_.ColumnRec);
        // A damaged record is not taken: its balls would not make a column.
        if (core::hasValidBalls(main_.ColumnRec))
            std::copy(main_.ColumnRec.Balls.begin() + 1, main_.ColumnRec.Balls.end(),
                      main_.DrawnColumn.begin() + 1);
    }
    list->close();
    forms().beep();
    ShowColumn();
    setWindowTitle(QStringLiteral(" VELOKRAN.LST  Kayıt =") + QString::fromStdString(rt::str(k)) +
                   QStringLiteral(" [") + QString::fromStdString(rt::str(n)) + QStringLiteral(" ]"));
}

void frmLoto::ShowColumn() {
    for (int k = 1; k <= 6; ++k) {
        const QString text = QString::number(main_.DrawnColumn[static_cast<std::size_t>(k)]);
        Label1[static_cast<std::size_t>(2 * k - 2)]->setText(text);
        Label1[static_cast<std::size_t>(2 * k - 1)]->setText(text);
    }
}

} // namespace main_window
