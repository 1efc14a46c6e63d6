/*
 * Turns the fields of the window into filters, counts the columns that pass them in the background
 * and shows the count, its cost and the spread of the sums. A change in a filter field leads to
 * recount, which stops the count under way, reads the fields and then either shows what is wrong
 * with them or starts a new count. The result arrives in applyCount, which keeps the selection
 * that the cost and the write buttons depend on. With classic_ the bag and banko come from the
 * main window; otherwise they come from the number grids and the count takes the path of
 * recountGame.
 */
#include "space/ui/SystemWindow.h"

#include "runtime/Work.h"

#include "space/ui/NumberGrid.h"
#include "space/ui/Numbers.h"
#include "space/ui/SumHistogram.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/PriceFile.h"
#include "runtime/Forms.h"
#include "runtime/Messages.h"
#include "space/ListFilterCriteria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <tuple>

namespace space_ui {

namespace {

// The range goes in before the value because QSpinBox clamps a value to the range in force, 0 to
// 99 by default: a highest sum of 279 would otherwise be cut to 99.
QSpinBox* spin(int lo, int hi, int value) {
    auto* s = new QSpinBox;
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// The holder becomes the parent of both widgets and so owns them. With b null the text stands as a
// unit after a single field, and with an empty text no label is made. The stretch keeps the fields
// at the left.
QWidget* pairOf(QWidget* a, const QString& between, QWidget* b) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a);
    if (!between.isEmpty())
        l->addWidget(new QLabel(between));
    if (b != nullptr)
        l->addWidget(b);
    l->addStretch();
    return w;
}

// A scroll area as large as its fields when the screen has room for them, and no smaller than
// their width, so that only a screen too low for them makes it scroll.
class FieldsArea : public QScrollArea {
public:
    explicit FieldsArea(QWidget* fields) {
        setWidget(fields);
        // Resizable lets the fields grow with the area; without it they would stay at their own
        // size in a larger window.
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The first field, not the area, has the focus when the window opens.
        setFocusPolicy(Qt::NoFocus);
    }
    // QScrollArea limits its own hint to a multiple of the font height, so the size is taken from
    // the fields themselves, plus the frame on both sides.
    QSize sizeHint() const override {
        return widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
    }
    // The width of the vertical bar is reserved even while it is hidden. With the horizontal bar
    // always off, fields covered by it or cut at the right could not be scrolled into view. The
    // height may shrink to eight lines of text, since the vertical bar makes up for the rest.
    QSize minimumSizeHint() const override {
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                    2 * frameWidth(),
                widget()->fontMetrics().height() * 8};
    }
};

} // namespace

SystemWindow::SystemWindow(core::Main& main, rt::Forms& forms, space::PastDrawsSource draws,
                           const games::Game& game, GamePastDrawsSource gameDraws)
    : rt::ToolWindow(forms), main_(main), space_(space::kSayisalLoto),
      drawsSource_(std::move(draws)), game_(game), classic_(games::isSixOfFortyNine(game)),
      gameDrawsSource_(std::move(gameDraws)), count_(std::make_unique<rt::Work>(forms, this)),
      write_(std::make_unique<rt::Work>(forms, this)) {
    setToolTitle(QStringLiteral("Sistem ve Filtreler"), QString::fromStdString(game_.name));
    // refreshDraws calls the source without testing it, and calling an empty std::function throws.
    // The substitute returns no draws and a reason, which disables the draw fields and appears in
    // lblDraws.
    if (!drawsSource_)
        drawsSource_ = [] {
            return space::PastDraws{{}, "Geçmiş çekilişler bu pencereye verilmedi."};
        };
    // The order matters: loadPrice and connectFields use widgets that buildLayout creates, and the
    // saved price is in its field before a change of that field is connected to savePrice.
    buildLayout();
    loadPrice();
    connectFields();
    if (!classic_)
        disableUnfit();
}

SystemWindow::~SystemWindow() = default;

// The fields stand in two columns that scroll where the screen is too small for them; the count,
// its cost and the commands stay below them, always in view.
void SystemWindow::buildLayout() {
    const space::GameShape g{game_.main.balls, game_.main.picks};
    auto* client = new QWidget(this);
    auto* top = new QVBoxLayout(client);
    lblSelection = new QLabel;
    lblSelection->setWordWrap(true);
    top->addWidget(lblSelection);

    auto* lists = new QGroupBox(QStringLiteral("Liste filtreleri"));
    auto* lf = new QFormLayout(lists);
    txtUnwanted = new QLineEdit;
    txtUnwanted->setPlaceholderText(QStringLiteral("örnek: 5,17,33"));
    txtWanted = new QLineEdit;
    txtWanted->setPlaceholderText(QStringLiteral("örnek: 7,21"));
    txtUnwantedPair = new QLineEdit;
    txtUnwantedPair->setPlaceholderText(QStringLiteral("örnek: 12-34"));
    txtWantedPairs = new QLineEdit;
    txtWantedPairs->setPlaceholderText(QStringLiteral("örnek: 3-9, 15-16"));
    lf->addRow(QStringLiteral("İste&nmeyen sayılar:"), txtUnwanted);
    lf->addRow(QStringLiteral("İstenen &sayılar:"), txtWanted);
    lf->addRow(QStringLiteral("İstenmeyen &ikili:"), txtUnwantedPair);
    lf->addRow(QStringLiteral("İstenen ikili&ler:"), txtWantedPairs);

    auto* shape = new QGroupBox(QStringLiteral("Kolonun yapısı"));
    auto* sf = new QFormLayout(shape);
    // The limits start at the extremes of the game, so untouched fields exclude nothing. For 6 of
    // 49 the sums run from 6 * 7 / 2 = 21 to 6 * (98 - 6 + 1) / 2 = 279.
    spnSumMin = spin(lowestSum(g.picks), highestSum(g.balls, g.picks), lowestSum(g.picks));
    spnSumMax =
        spin(lowestSum(g.picks), highestSum(g.balls, g.picks), highestSum(g.balls, g.picks));
    spnOddMin = spin(0, g.picks, 0);
    spnOddMax = spin(0, g.picks, g.picks);
    spnLowMin = spin(0, g.picks, 0);
    spnLowMax = spin(0, g.picks, g.picks);
    sf->addRow(QStringLiteral("T&oplam:"), pairOf(spnSumMin, QStringLiteral("ile"), spnSumMax));
    sf->addRow(QStringLiteral("Tek sayı a&dedi:"),
               pairOf(spnOddMin, QStringLiteral("ile"), spnOddMax));
    sf->addRow(QStringLiteral("K&üçük sayı (1-%1) adedi:").arg(g.balls / 2),
               pairOf(spnLowMin, QStringLiteral("ile"), spnLowMax));
    // readShape goes by the position of these items, so a change in their order must be made there
    // too.
    cboRuns = new QComboBox;
    cboRuns->addItems({QStringLiteral("Sınır yok"), QStringLiteral("En çok k ardışık ikili"),
                       QStringLiteral("En uzun ardışık dizi en çok k")});
    spnRuns = spin(0, g.picks, 1);
    spnRuns->setPrefix(QStringLiteral("k = "));
    // Matches the first item, no limit, which is selected at the start; connectFields enables the
    // box once another item is chosen.
    spnRuns->setEnabled(false);
    sf->addRow(QStringLiteral("Ardı&şık sayılar:"), pairOf(cboRuns, QString(), spnRuns));
    // A column has no more than g.picks numbers, so a limit of g.picks lets every column through.
    spnDecade = spin(1, g.picks, g.picks);
    spnDigit = spin(1, g.picks, g.picks);
    sf->addRow(QStringLiteral("Aynı onl&uktan en çok:"),
               pairOf(spnDecade, QStringLiteral("sayı"), nullptr));
    sf->addRow(QStringLiteral("Aynı son raka&mdan en çok:"),
               pairOf(spnDigit, QStringLiteral("sayı"), nullptr));

    auto* other = new QGroupBox(QStringLiteral("Çekilişler ve listeler"));
    auto* of = new QVBoxLayout(other);
    chkDraws = new QCheckBox(QStringLiteral("Son &çekilişlerle ortak sayısı çok olanları çıkar:"));
    spnDrawCount = spin(1, 9999, 10);
    spnDrawCount->setPrefix(QStringLiteral("son "));
    spnDrawCount->setSuffix(QStringLiteral(" çekiliş"));
    spnDrawCount->setLocale(turkish());
    spnDrawCount->setGroupSeparatorShown(true);
    spnShared = spin(1, g.picks, 4);
    spnShared->setPrefix(QStringLiteral("en az "));
    spnShared->setSuffix(QStringLiteral(" ortak sayı"));
    of->addWidget(chkDraws);
    of->addWidget(pairOf(spnDrawCount, QString(), spnShared));
    lblDraws = new QLabel;
    lblDraws->setWordWrap(true);
    of->addWidget(lblDraws);
    chkNotInList =
        new QCheckBox(QStringLiteral("&%1 listesindeki kolonları çıkar").arg(listName()));
    chkNotInSaved = new QCheckBox(QStringLiteral("VELOKRAN.RND dosy&asındaki kolonları çıkar"));
    of->addWidget(chkNotInList);
    of->addWidget(chkNotInSaved);

    auto* spread = new QGroupBox(QStringLiteral("Toplamların dağılımı"));
    auto* spreadLayout = new QVBoxLayout(spread);
    histogram = new SumHistogram;
    spreadLayout->addWidget(histogram);

    auto* fields = new QWidget;
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    if (!classic_)
        columns->addWidget(buildNumbers());
    auto* left = new QVBoxLayout;
    left->addWidget(lists);
    left->addWidget(shape);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(other);
    right->addWidget(spread, 1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The scrolling part takes the spare height through its stretch of 1; the rows added after it
    // keep their own height and stay in view.
    top->addWidget(new FieldsArea(fields), 1);

    auto* result = new QHBoxLayout;
    lblCount = new QLabel;
    QFont big = lblCount->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblCount->setFont(big);
    result->addWidget(lblCount, 1);
    spnPrice = new QDoubleSpinBox;
    spnPrice->setLocale(turkish());
    spnPrice->setRange(0.0, 100000.0);
    spnPrice->setDecimals(2);
    spnPrice->setSuffix(QStringLiteral(" TL"));
    auto* priceLabel = new QLabel(QStringLiteral("Kolon &fiyatı:"));
    priceLabel->setBuddy(spnPrice);
    result->addWidget(priceLabel);
    result->addWidget(spnPrice);
    lblCost = new QLabel;
    // Room for a large amount is set aside so that the row does not shift as the cost changes. The
    // sample is the 13.983.816 columns of 6 of 49 at 10 TL each.
    lblCost->setMinimumWidth(
        lblCost->fontMetrics().horizontalAdvance(QStringLiteral("Tutar: 139.838.160,00 TL")));
    result->addWidget(lblCost);
    top->addLayout(result);
    lblProblem = new QLabel;
    lblProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    lblProblem->setWordWrap(true);
    top->addWidget(lblProblem);

    auto* actions = new QGridLayout;
    cmdWriteAll = new QPushButton(QStringLiteral("Tümünü Listeye &Yaz"));
    cmdAppend = new QPushButton(QStringLiteral("Listeye &Ekle"));
    cmdRandom = new QPushButton(QStringLiteral("&Rastgele Seç"));
    spnRandomCount = spin(1, 99'999'999, 100);
    spnRandomCount->setSuffix(QStringLiteral(" kolon"));
    spnRandomCount->setLocale(turkish());
    spnRandomCount->setGroupSeparatorShown(true);
    cboRandomMode = new QComboBox;
    cboRandomMode->addItems({QStringLiteral("Yeni Liste"), QStringLiteral("Mevcut Listeye Ekle")});
    cmdRepeats = new QPushButton(QStringLiteral("&Tekrarları Sil"));
    cmdRepeats->setToolTip(
        QStringLiteral("%1 listesinde tekrar eden kolonları siler, ilkini bırakır.")
            .arg(listName()));
    cmdClose = new QPushButton(QStringLiteral("&Kapat"));
    actions->addWidget(cmdWriteAll, 0, 0);
    actions->addWidget(cmdAppend, 0, 1);
    actions->addWidget(cmdRepeats, 0, 2);
    actions->addWidget(cmdRandom, 1, 0);
    actions->addWidget(spnRandomCount, 1, 1);
    actions->addWidget(cboRandomMode, 1, 2);
    actions->setColumnStretch(3, 1);
    actions->addWidget(cmdClose, 1, 4);
    top->addLayout(actions);
    setClient(client);
    setDefaultButton(cmdWriteAll);
    // Needs the widgets in its table to exist, so it comes last.
    nameForReaders();
}

void SystemWindow::nameForReaders() {
    // For a row added by text, QFormLayout ties the label to the holder that pairOf returns, not
    // to the boxes inside it. A screen reader would find no name on those boxes, so they are named
    // here, the lower and upper limit of a range apart. A new field belongs in this table as well.
    const std::pair<QWidget*, const char*> names[] = {
        {txtUnwanted, "İstenmeyen sayılar"},
        {txtWanted, "İstenen sayılar"},
        {txtUnwantedPair, "İstenmeyen ikili"},
        {txtWantedPairs, "İstenen ikililer"},
        {spnSumMin, "En küçük toplam"},
        {spnSumMax, "En büyük toplam"},
        {spnOddMin, "En az tek sayı adedi"},
        {spnOddMax, "En çok tek sayı adedi"},
        {spnLowMin, "En az küçük sayı adedi"},
        {spnLowMax, "En çok küçük sayı adedi"},
        {cboRuns, "Ardışık sayılar"},
        {spnRuns, "Ardışık sınırı k"},
        {spnDecade, "Aynı onluktan en çok"},
        {spnDigit, "Aynı son rakamdan en çok"},
        {spnDrawCount, "Karşılaştırılan son çekiliş sayısı"},
        {spnShared, "Çıkaran ortak sayı adedi"},
        {spnPrice, "Kolon fiyatı"},
        {histogram, "Toplamların dağılımı"},
        {spnRandomCount, "Rastgele seçilecek kolon sayısı"},
        {cboRandomMode, "Rastgele seçilenlerin yazılacağı yer"},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    histogram->setAccessibleDescription(
        QStringLiteral("Kalan kolonların top toplamlarına göre dağılımı"));
}

void SystemWindow::connectFields() {
    for (QLineEdit* e : {txtUnwanted, txtWanted, txtUnwantedPair, txtWantedPairs})
        connect(e, &QLineEdit::textChanged, this, &SystemWindow::recount);
    for (QSpinBox* s : {spnSumMin, spnSumMax, spnOddMin, spnOddMax, spnLowMin, spnLowMax, spnRuns,
                        spnDecade, spnDigit, spnDrawCount, spnShared})
        connect(s, &QSpinBox::valueChanged, this, &SystemWindow::recount);
    // The box for k follows the choice before the count is renewed: at index 0 there is no limit
    // for k to apply to.
    connect(cboRuns, &QComboBox::currentIndexChanged, this, [this](int index) {
        spnRuns->setEnabled(index != 0);
        recount();
    });
    connect(chkDraws, &QCheckBox::toggled, this, &SystemWindow::recount);
    // These two boxes do not go straight to recount, because the columns to leave out must first
    // be read or dropped; exclusionToggled ends in the recount itself.
    connect(chkNotInList, &QCheckBox::toggled, this, [this] { exclusionToggled(chkNotInList); });
    connect(chkNotInSaved, &QCheckBox::toggled, this, [this] { exclusionToggled(chkNotInSaved); });
    // The price has no part in which columns remain, so the cost is worked out again from the
    // count already held and no new count starts.
    connect(spnPrice, &QDoubleSpinBox::valueChanged, this, [this] {
        showCost();
        savePrice();
    });
    connect(cmdWriteAll, &QPushButton::clicked, this, &SystemWindow::onWriteAll);
    connect(cmdRandom, &QPushButton::clicked, this, &SystemWindow::onRandom);
    connect(cmdAppend, &QPushButton::clicked, this, &SystemWindow::onAppend);
    connect(cmdRepeats, &QPushButton::clicked, this, &SystemWindow::onRepeats);
    connect(cmdClose, &QPushButton::clicked, this, &SystemWindow::Unload);
}

void SystemWindow::Form_Load() {
    // Only the classic game takes its balls from the main window, so only there can the window
    // open without enough of them. The return keeps a count from starting in a window that is
    // being unloaded.
    if (classic_ && !main_.canFillColumn()) {
        forms().beep();
        forms().msgBox(this, QStringLiteral("En az 6 top seçmiş olmanız gerekiyor!"),
                       rt::Buttons::Ok, rt::Icon::Exclamation,
                       QStringLiteral(" ! Eksik top seçimi !"));
        Unload();
        return;
    }
    // The draws come first because readCriteria uses draws_ and the state of chkDraws, and
    // refreshDraws can change both. If it clears the box, the toggled signal already starts a
    // count; the recount below stops that one and begins again.
    refreshDraws();
    showSelection();
    recount();
}

// Coming back to the window renews everything taken from outside it. During a write this is
// skipped, since a recount could replace or drop current_ while the write is under way.
void SystemWindow::Form_Activate() {
    // The bag, the banko balls or the draw archive may have changed meanwhile.
    if (!writing_) {
        refreshDraws();
        showSelection();
        recount();
    }
}

// A write keeps the window open; its progress dialog has the "İptal".
bool SystemWindow::Form_KeyDown(QKeyEvent* event) {
    return !writing_ && ToolWindow::Form_KeyDown(event);
}

void SystemWindow::showSelection() {
    if (!classic_) {
        const auto orNone = [](const QString& marked, const QString& none) {
            return marked.isEmpty() ? none : marked;
        };
        QString text = QStringLiteral("Torba: %1    Banko: %2")
                           .arg(orNone(mainGrid->bagText(), QStringLiteral("bütün toplar")),
                                orNone(mainGrid->bankoText(), QStringLiteral("yok")));
        // A game without a second drum has no secondGrid, and the text then ends with the first
        // drum.
        if (secondGrid != nullptr)
            text += QStringLiteral("    Ek küre torbası: %1    Ek küre bankosu: %2")
                        .arg(orNone(secondGrid->bagText(), QStringLiteral("bütün toplar")),
                             orNone(secondGrid->bankoText(), QStringLiteral("yok")));
        lblSelection->setText(text);
        return;
    }
    const auto list = [](std::span<const std::int16_t> balls) {
        QStringList out;
        for (const std::int16_t b : balls)
            out << QString::number(b);
        return out.join(QStringLiteral(" "));
    };
    // An empty bag stands for every ball, while an empty banko stands for none, hence the two
    // different words.
    const QString bag = main_.bag().empty() ? QStringLiteral("bütün toplar") : list(main_.bag());
    const QString banko = main_.banko().empty() ? QStringLiteral("yok") : list(main_.banko());
    lblSelection->setText(QStringLiteral("Torba: %1    Banko: %2").arg(bag, banko));
}

// Both kinds of game are brought down to a reason and a count. An empty reason means the draws can
// be used, even when the archive holds none and the count is 0.
void SystemWindow::refreshDraws() {
    QString unavailable;
    std::size_t count = 0;
    if (classic_) {
        draws_ = drawsSource_();
        unavailable = QString::fromStdString(draws_.unavailable);
        count = draws_.newestFirst.size();
    } else {
        refreshGameDraws();
        unavailable = gameDrawsUnavailable_;
        count = gameDraws_.size();
    }
    const bool available = unavailable.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(chkDraws), static_cast<QWidget*>(spnDrawCount),
                       static_cast<QWidget*>(spnShared)})
        w->setEnabled(available);
    // A disabled box that stayed checked would look like a filter still in force. Clearing it
    // sends toggled when it was checked, which leads to a recount without the draws.
    if (!available)
        chkDraws->setChecked(false);
    lblDraws->setText(available ? QStringLiteral("Arşivde %1 çekiliş var.").arg(thousands(count))
                                : unavailable);
}

// Builds the criteria in layers: bag and banko first, then the list filters on top of them, then
// the shape and the draws. Reading goes on after a problem, but the first one found is kept, as
// later checks write only into an empty text. With any problem the result is nullopt, so half-read
// criteria do not reach the count.
std::optional<space::Criteria> SystemWindow::readCriteria(QString& problem) const {
    space::Criteria c = space::selectionCriteria(space_.game(), main_.bag(), main_.banko());
    // Nothing comes back both for an empty field and for one that cannot be parsed; the difference
    // is in problem, which stays untouched for the empty one. A field of blanks counts as empty
    // because the text is trimmed.
    const auto rule = [&](QLineEdit* field, core::FilterKind kind, const QString& name) {
        const QString text = field->text().trimmed();
        if (text.isEmpty())
            return std::optional<core::FilterRule>{};
        auto parsed = core::parseFilter(kind, text.toStdString());
        if (!parsed && problem.isEmpty())
            problem = QStringLiteral("%1 okunamadı: \"%2\"").arg(name, text);
        return parsed;
    };
    // The rules are applied one after another to the same criteria, so each adds to what the bag,
    // the banko and the earlier fields have set.
    for (const auto& [field, kind, name] :
         {std::tuple{txtUnwanted, core::FilterKind::UnwantedNumbers,
                     QStringLiteral("İstenmeyen sayılar")},
          std::tuple{txtWanted, core::FilterKind::WantedNumbers, QStringLiteral("İstenen sayılar")},
          std::tuple{txtUnwantedPair, core::FilterKind::UnwantedPair,
                     QStringLiteral("İstenmeyen ikili")},
          std::tuple{txtWantedPairs, core::FilterKind::WantedPairs,
                     QStringLiteral("İstenen ikililer")}})
        if (const auto r = rule(field, kind, name))
            space::applyListFilter(c, *r, space_.game());
    const ShapeFields shape = readShape(problem);
    c.sum = shape.sum;
    c.odd = shape.odd;
    c.low = shape.low;
    c.runLimit = shape.runLimit;
    c.runMax = shape.runMax;
    c.perDecadeMax = shape.perDecadeMax;
    c.perDigitMax = shape.perDigitMax;
    if (chkDraws->isChecked() && draws_.unavailable.empty()) {
        // The draws stand newest first, so the first n are the latest ones. The count is capped at
        // the size of the archive to keep the iterators in range: 10 asked for with 4 in the
        // archive gives n = 4.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(spnDrawCount->value()),
                                             draws_.newestFirst.size());
        c.draws.assign(draws_.newestFirst.begin(),
                       draws_.newestFirst.begin() + static_cast<std::ptrdiff_t>(n));
        c.sharedWithDraw = spnShared->value();
    }
    if (!problem.isEmpty())
        return std::nullopt;
    return c;
}

// Collects the limits on the shape of a column. A reversed range is reported and not swapped: a
// lowest sum of 200 with a highest of 150 sets problem, and the range returned is then of no use.
// Equal limits are accepted and ask for exactly that value.
SystemWindow::ShapeFields SystemWindow::readShape(QString& problem) const {
    const auto range = [&](QSpinBox* lo, QSpinBox* hi, const QString& name) {
        if (lo->value() > hi->value() && problem.isEmpty())
            problem = QStringLiteral("%1 aralığı ters: en az %2, en çok %3 olamaz.")
                          .arg(name)
                          .arg(lo->value())
                          .arg(hi->value());
        return space::Range{lo->value(), hi->value()};
    };
    ShapeFields f;
    f.sum = range(spnSumMin, spnSumMax, QStringLiteral("Toplam"));
    f.odd = range(spnOddMin, spnOddMax, QStringLiteral("Tek sayı adedi"));
    f.low = range(spnLowMin, spnLowMax, QStringLiteral("Küçük sayı adedi"));
    // Index 1 limits the number of consecutive pairs and index 2 the length of the longest run, in
    // the order buildLayout adds the items. Any other index means no limit, and runMax is filled
    // in all the same.
    f.runLimit = cboRuns->currentIndex() == 1   ? space::RunLimit::Pairs
                 : cboRuns->currentIndex() == 2 ? space::RunLimit::Run
                                                : space::RunLimit::None;
    f.runMax = spnRuns->value();
    f.perDecadeMax = spnDecade->value();
    f.perDigitMax = spnDigit->value();
    return f;
}

void SystemWindow::stopCounting() {
    count_->stop();
}

// The old count is stopped even when the fields cannot be read, because its result would belong to
// fields that have changed since. The caller goes on only if this returns true. countShown is sent
// for unreadable fields too, so that whoever waits for the outcome of a change hears of it.
bool SystemWindow::beginCount(bool fieldsRead, const QString& problem) {
    stopCounting();
    if (!fieldsRead) {
        showProblem(problem);
        emit countShown();
        return false;
    }
    lblProblem->clear();
    lblCount->setText(QStringLiteral("Sayılıyor…"));
    return true;
}

void SystemWindow::recount() {
    // A call that comes before buildLayout has made the label has nowhere to show a count.
    if (lblCount == nullptr)
        return;
    if (!classic_) {
        recountGame();
        return;
    }
    QString problem;
    const auto criteria = readCriteria(problem);
    if (!beginCount(criteria.has_value(), problem))
        return;
    using Counted = std::shared_ptr<const space::Selection>;
    // The task takes its own copy of the criteria and a share in the excluded columns. Fields
    // edited meanwhile do not reach it, and rebuildExclusions puts another set in excluded_
    // instead of changing the one in use, so the count needs no lock.
    count_->start<Counted>(
        {},
        [this, c = *criteria, excluded = excluded_](std::stop_token stop,
                                                    const rt::Work::Progress<double>&) {
            // space::select watches an atomic flag and not a stop token, so the callback carries
            // the request across; it runs at once if the stop was asked for earlier. The flag is
            // declared before the callback and so outlives it.
            std::atomic<bool> cancelled{false};
            const std::stop_callback onStop(stop, [&cancelled] { cancelled = true; });
            // A selection that was not completed becomes a null pointer, which the handler below
            // tests before using it.
            auto selection = space::select(space_, c, excluded.get(), &cancelled);
            return selection ? std::make_shared<const space::Selection>(std::move(*selection))
                             : Counted{};
        },
        [this](rt::WorkResult<Counted> result) {
            // A result with neither a selection nor a failure text leaves the window as it is.
            if (result.done() && *result.value)
                applyCount(std::move(*result.value));
            else if (!result.failure.isEmpty())
                showProblem(result.failure);
        });
}

// current_ is replaced first because showCost reads the count through it. A count of 0 is a valid
// result: it is shown with its cost, but the buttons go off because there is nothing to write or
// choose from.
void SystemWindow::applyCount(std::shared_ptr<const space::Selection> selection) {
    current_ = std::move(selection);
    lblCount->setText(QStringLiteral("Kalan kolon: %1").arg(thousands(current_->count)));
    histogram->setSums(current_->sums, lowestSum(game_.main.picks),
                       highestSum(game_.main.balls, game_.main.picks));
    showCost();
    for (QPushButton* b : {cmdWriteAll, cmdRandom, cmdAppend})
        b->setEnabled(current_->count > 0);
    emit countShown();
}

// Both selections are dropped, so shownCount has nothing to give and a later change of price
// leaves the cost blank. The histogram gets empty sums with the usual limits, which keeps its
// labels and removes its bars. cmdRepeats is left alone, since it concerns the repeats in the list
// and not this count.
void SystemWindow::showProblem(const QString& problem) {
    current_.reset();
    gameCurrent_.reset();
    lblProblem->setText(problem);
    lblCount->setText(QStringLiteral("Kalan kolon: —"));
    lblCost->clear();
    histogram->setSums({}, lowestSum(game_.main.picks),
                       highestSum(game_.main.balls, game_.main.picks));
    for (QPushButton* b : {cmdWriteAll, cmdRandom, cmdAppend})
        b->setEnabled(false);
}

void SystemWindow::showCost() {
    const auto count = shownCount();
    if (!count) {
        lblCost->clear();
        return;
    }
    const double cost = static_cast<double>(*count) * spnPrice->value();
    lblCost->setText(QStringLiteral("Tutar: %1").arg(rt::moneyText(cost)));
}

// Nothing counted and a count of 0 are kept apart: the first clears the cost, the second shows a
// cost of zero. The selection of the other games is looked at first; showProblem clears both.
std::optional<space::Rank> SystemWindow::shownCount() const {
    if (gameCurrent_)
        return gameCurrent_->count.count;
    if (!current_)
        return std::nullopt;
    return current_->count;
}

void SystemWindow::exclusionToggled(QCheckBox* box) {
    if (!classic_) {
        gameExclusionToggled();
        return;
    }
    const bool list = box == chkNotInList;
    auto& cached = list ? inList_ : inSaved_;
    // The set is dropped on either change of the box, so ticking it again reads the file afresh
    // and takes in what was written to it since.
    cached.reset();
    if (box->isChecked()) {
        const std::string_view name = list ? core::kListFile : core::kRandomFile;
        auto read = space::readColumns(forms().files(), name, space_);
        const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        QString problem;
        // A damaged file is refused as a whole, because leaving out only the columns before the
        // damage would give a count that looks right and is not.
        if (read.status == space::ReadStatus::Damaged)
            problem = damageText(name, read) + QStringLiteral(" Bu dosya kullanılmayacak.");
        else if (read.status == space::ReadStatus::Failed)
            problem = QStringLiteral("%1 okunamadı. Bu dosya kullanılmayacak.").arg(file);
        if (!problem.isEmpty()) {
            forms().beep();
            forms().msgBox(this, problem, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
            // Without the blocker, clearing the box would send toggled and enter this method
            // again, with a second recount.
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        } else {
            cached = std::make_shared<const space::ColumnSet>(std::move(read.columns));
        }
    }
    // The task takes its share of excluded_ when it starts, so the sets must be joined before the
    // recount.
    rebuildExclusions();
    recount();
}

// Joins the sets of the two boxes into the one that space::select receives. With neither box in
// use excluded_ is null, and so is the pointer handed to the count.
void SystemWindow::rebuildExclusions() {
    if (!inList_ && !inSaved_) {
        excluded_.reset();
        return;
    }
    if (!inList_ || !inSaved_) {
        // A single set is shared and not copied.
        excluded_ = inList_ ? inList_ : inSaved_;
        return;
    }
    // The union goes into a new set, since inList_ must stay as read: if the other box is cleared
    // later, it has to serve alone again. A count under way may also still hold it.
    auto both = std::make_shared<space::ColumnSet>(*inList_);
    both->unite(*inSaved_);
    excluded_ = std::move(both);
}

void SystemWindow::loadPrice() {
    // Showing the stored price is not a change by the user; the blocker keeps it from being
    // written straight back to the file.
    const QSignalBlocker quiet(spnPrice);
    const std::int64_t kurus =
        classic_
            ? core::readColumnPrice(forms().files())
            : core::readColumnPrice(forms().files(), games::priceFileName(game_), game_.priceKurus);
    // The file holds whole kuruş and the field shows lira: 1050 becomes 10,50.
    spnPrice->setValue(static_cast<double>(kurus) / 100.0);
}

// Runs on each change of the price, which by default includes each digit typed. A failure is
// therefore told once and then kept quiet until a save succeeds, after which a new failure is told
// again.
void SystemWindow::savePrice() {
    const std::string file = games::priceFileName(game_); // VELOKRAN.FYT for 6 of 49
    // Rounding is needed because a price in lira is not exact as a double: 0,29 * 100 comes out
    // just under 29, and cutting off the fraction would store 28 kuruş.
    const core::ReplaceResult saved =
        core::writeColumnPrice(forms().files(), file, std::llround(spnPrice->value() * 100.0));
    if (saved) {
        priceFailureTold_ = false;
        return;
    }
    if (priceFailureTold_)
        return;
    priceFailureTold_ = true;
    const QString reason = QString::fromStdString(saved.reason);
    QString failed = QStringLiteral("Kolon fiyatı '%1' dosyasına kaydedilemedi")
                         .arg(QString::fromStdString(file));
    // A refusal brings its reason as text for a line of its own; another failure has it in
    // brackets, and one without a reason just ends the sentence.
    if (saved.refused())
        failed += QStringLiteral(":\r") + reason;
    else if (!reason.isEmpty())
        failed += QStringLiteral(" (%1).").arg(reason);
    else
        failed += QLatin1Char('.');
    failed += QStringLiteral("\rFiyat bu pencerede geçerli; program yeniden açıldığında son "
                             "kaydedilen fiyat gelir.");
    forms().beep();
    forms().msgBox(this, failed, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
}

// Words the damage for the user. A file with a torn tail gets the common text from core, without a
// record number; other damage names the record that is not a column. The length is passed along
// with the name because a string_view need not end in a zero byte.
QString damageText(std::string_view file, const space::ColumnsRead& read) {
    if (read.tornTail)
        return QString::fromStdString(core::tornFileText(file));
    return QStringLiteral("%1 bozuk: %2. kayıt bir kolon değil.")
        .arg(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())))
        .arg(read.damagedRecord);
}

} // namespace space_ui
