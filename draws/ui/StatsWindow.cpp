#include "draws/ui/StatsWindow.h"

#include "runtime/Work.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "draws/Checker.h"
#include "draws/Statistics.h"
#include "draws/ui/ColumnSource.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/StatsCharts.h"
#include "draws/ui/UiCommon.h"
#include "runtime/Forms.h"

#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace draws {

struct StatsWindow::Result {
    bool list = false;
    QString source;
    std::int64_t count = 0;
    std::int64_t damaged = 0;
    std::string error;
    Frequencies freq;
    std::vector<std::int64_t> gap;
    std::vector<std::int64_t> pairs;
    Distribution sum, odd, low;
    ChiSquare test;
};

namespace {

QString decimal(double v) {
    return QString::number(v, 'f', 1);
}

const char* const kPageTitles[] = {"Sıklık",      "Son Çıkış",     "İkililer", "Toplam",
                                   "Tek Sayılar", "Küçük Sayılar", "Ki-Kare"};

} // namespace

StatsWindow::StatsWindow(rt::Forms& forms) : ToolWindow(forms) {
    setWindowTitle(QStringLiteral("İstatistikler"));
    auto* layout = new QVBoxLayout(client());

    auto* top = new QGridLayout;
    auto* sourceLabel = new QLabel(QStringLiteral("&Kaynak:"), client());
    cboSource = new QComboBox(client());
    cboSource->addItem(QStringLiteral("Çekiliş arşivi (%1)").arg(q(std::string(kArchiveFile))));
    addColumnSources(cboSource);
    sourceLabel->setBuddy(cboSource);
    top->addWidget(sourceLabel, 0, 0);
    top->addWidget(cboSource, 0, 1, 1, 5);

    optAll = new QRadioButton(QStringLiteral("&Tüm arşiv"), client());
    optAll->setChecked(true);
    optLast = new QRadioButton(QStringLiteral("&Son"), client());
    spnLast = new QSpinBox(client());
    spnLast->setRange(1, 999999);
    spnLast->setValue(100);
    spnLast->setSuffix(QStringLiteral(" çekiliş"));
    optDates = new QRadioButton(QStringLiteral("T&arih aralığı:"), client());
    dteFrom = new QDateEdit(QDate(1990, 1, 1), client());
    dteTo = new QDateEdit(client());
    const Date now = today(forms.clock());
    dteTo->setDate(QDate(now.year, now.month, now.day));
    for (QDateEdit* d : {dteFrom, dteTo}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    top->addWidget(optAll, 1, 0);
    top->addWidget(optLast, 1, 1);
    top->addWidget(spnLast, 1, 2);
    top->addWidget(optDates, 1, 3);
    top->addWidget(dteFrom, 1, 4);
    top->addWidget(dteTo, 1, 5);
    connect(spnLast, &QSpinBox::valueChanged, this, [this] { optLast->setChecked(true); });
    connect(dteFrom, &QDateEdit::dateChanged, this, [this] { optDates->setChecked(true); });
    connect(dteTo, &QDateEdit::dateChanged, this, [this] { optDates->setChecked(true); });
    connect(cboSource, &QComboBox::currentIndexChanged, this, [this](int source) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{optAll, optLast, spnLast, optDates, dteFrom, dteTo})
            w->setEnabled(source == DrawArchive);
    });
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    cmdShow = new QPushButton(QStringLiteral("&Göster"), client());
    cmdSave = new QPushButton(QStringLiteral("Grafiği &Kaydet..."), client());
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdShow, &QPushButton::clicked, this, &StatsWindow::onShow);
    connect(cmdSave, &QPushButton::clicked, this, &StatsWindow::onSave);

    lblSummary = new QLabel(client());
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);

    tabCharts = new QTabWidget(client());
    for (int page = 0; page < PageCount; ++page) {
        auto* splitter = new QSplitter(tabCharts);
        const auto i = static_cast<std::size_t>(page);
        if (page == Pairs) {
            heatMap = new HeatMap(splitter);
        } else if (page == Test) {
            lblTest = new QLabel(splitter);
            lblTest->setWordWrap(true);
            lblTest->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            lblTest->setTextInteractionFlags(Qt::TextSelectableByMouse);
            lblTest->setMargin(12);
        } else {
            charts_[i] = newBarChartView(splitter);
        }
        models_[i] = new QStandardItemModel(this);
        tables_[i] = new QTableView(splitter);
        tables_[i]->setModel(models_[i]);
        setUpTable(tables_[i]);
        tables_[i]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tables_[i]->setAccessibleName(QString::fromUtf8(kPageTitles[page]));
        models_[i]->setSortRole(kSortRole);
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({680, 300});
        tabCharts->addTab(splitter, QString::fromUtf8(kPageTitles[page]));
    }
    layout->addWidget(tabCharts, 1);

    work_ = new rt::Work(forms, this);
    archive_ = loadArchive(forms.files()).archive;
    resize(980, 700);
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::Form_Activate() {
    archive_ = loadArchive(forms().files()).archive;
}

void StatsWindow::error(const QString& text) {
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
}

void StatsWindow::onShow() {
    if (work_->busy())
        return;
    const int source = cboSource->currentIndex();
    const space::GameShape game = archive_.game();
    std::vector<space::Mask> drawn;
    QString path;
    if (source == DrawArchive) {
        Scope scope;
        if (optLast->isChecked())
            scope = {Scope::Last, spnLast->value(), {}, {}};
        else if (optDates->isChecked())
            scope = {Scope::Dates,
                     0,
                     {dteFrom->date().year(), dteFrom->date().month(), dteFrom->date().day()},
                     {dteTo->date().year(), dteTo->date().month(), dteTo->date().day()}};
        drawn = drawsInScope(archive_, scope);
        if (drawn.empty()) {
            error(archive_.empty() ? QStringLiteral("Arşivde çekiliş yok. Çekilişleri \"Çekiliş "
                                                    "Sonuçları\" penceresinde ekleyin ya da içe "
                                                    "aktarın.")
                                   : QStringLiteral("Seçilen aralıkta çekiliş yok."));
            return;
        }
    } else if (!askColumnFile(forms(), this, static_cast<ColumnSource>(source - 1),
                              QStringLiteral("İstatistiği Alınacak Kolonlar"), path)) {
        return;
    }
    rt::FileSystem& files = forms().files();
    using R = std::shared_ptr<Result>;
    work_->start<R>(
        {.label = QStringLiteral("İstatistikler hesaplanıyor...")},
        [=, &files, drawn = std::move(drawn)](std::stop_token stop,
                                              const rt::Work::Progress<double>& report) {
            auto r = std::make_shared<Result>();
            std::vector<space::Mask> masks;
            if (source == DrawArchive) {
                r->source = QStringLiteral("Çekiliş arşivi");
                masks = drawn;
            } else {
                r->list = true;
                SourcedColumns read = readColumnSource(files, static_cast<ColumnSource>(source - 1),
                                                       path, game, stop, report);
                r->source = read.name;
                const ColumnSet& set = read.set;
                r->error = set.error;
                r->damaged = set.damagedCount;
                masks = std::move(read.set.masks);
                if (!r->error.empty() || masks.empty())
                    return r;
            }
            r->count = static_cast<std::int64_t>(masks.size());
            r->freq = frequencies(masks, game);
            r->pairs = pairCounts(masks, game);
            if (!r->list) {
                r->gap = gaps(masks, game);
                r->sum = sumDistribution(masks, game);
                r->odd = oddDistribution(masks, game);
                r->low = lowDistribution(masks, game);
                r->test = chiSquare(r->freq, r->count, game);
            }
            return r;
        },
        [this](rt::WorkResult<R> result) {
            R* r = arrived(result, QStringLiteral("İstatistikler hesaplanamadı."),
                           [this](const QString& text) { error(text); });
            if (!r || !*r)
                return;
            if (!(*r)->error.empty()) {
                error(QStringLiteral("%1 okunamadı: %2").arg((*r)->source, q((*r)->error)));
                return;
            }
            if ((*r)->count == 0) {
                error(QStringLiteral("%1 içinde kolon yok.").arg((*r)->source));
                return;
            }
            showResult(**r);
        });
}

void StatsWindow::fill(Page page, const QStringList& headers,
                       const std::vector<QList<QVariant>>& rows) {
    QStandardItemModel* m = models_[static_cast<std::size_t>(page)];
    m->clear();
    m->setHorizontalHeaderLabels(headers);
    m->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            auto* item = new QStandardItem(v.typeId() == QMetaType::Double ? decimal(v.toDouble())
                                                                           : v.toString());
            item->setData(v, kSortRole);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
}

void StatsWindow::showResult(const Result& r) {
    const int balls = archive_.game().balls;
    const QString unit = r.list ? QStringLiteral("kolon") : QStringLiteral("çekiliş");
    QString summary = QStringLiteral("%1: %2 %3").arg(r.source).arg(r.count).arg(unit);
    if (r.damaged > 0)
        summary += QStringLiteral(" (%1 bozuk kayıt sayılmadı)").arg(r.damaged);
    lblSummary->setText(summary);

    QStringList numbers;
    for (int b = 1; b <= balls; ++b)
        numbers << QString::number(b);
    {
        BarData bars{QStringLiteral("Her sayının %1 sayısı")
                         .arg(r.list ? QStringLiteral("geçme") : QStringLiteral("çıkış")),
                     numbers,
                     {},
                     r.list ? QStringLiteral("Geçtiği kolon") : QStringLiteral("Çıkış"),
                     {},
                     QStringLiteral("Eşit dağılımda beklenen")};
        std::vector<QList<QVariant>> rows;
        for (int b = 1; b <= balls; ++b) {
            const auto c = r.freq.count[static_cast<std::size_t>(b)];
            bars.values << static_cast<qreal>(c);
            bars.expected << r.freq.expected;
            rows.push_back({b, static_cast<qlonglong>(c), r.freq.expected,
                            static_cast<double>(c) - r.freq.expected});
        }
        setBars(chart(Frequency), bars);
        fill(Frequency,
             {QStringLiteral("Sayı"), r.list ? QStringLiteral("Kolon") : QStringLiteral("Çıkış"),
              QStringLiteral("Beklenen"), QStringLiteral("Fark")},
             rows);
    }
    {
        std::vector<QList<QVariant>> rows;
        const auto w = static_cast<std::size_t>(balls + 1);
        for (int a = 1; a <= balls; ++a)
            for (int b = a + 1; b <= balls; ++b)
                rows.push_back(
                    {a, b,
                     static_cast<qlonglong>(
                         r.pairs[static_cast<std::size_t>(a) * w + static_cast<std::size_t>(b)])});
        heatMap->setCounts(
            r.pairs, balls,
            QStringLiteral("İki sayının birlikte %1 sayısı")
                .arg(r.list ? QStringLiteral("geçtiği kolon") : QStringLiteral("çıktığı çekiliş")));
        fill(Pairs, {QStringLiteral("Sayı"), QStringLiteral("Sayı"), QStringLiteral("Birlikte")},
             rows);
    }
    for (int page : {Gap, Sum, Odd, Low, Test})
        tabCharts->setTabEnabled(page, !r.list);
    if (r.list) {
        if (!tabCharts->isTabEnabled(tabCharts->currentIndex()))
            tabCharts->setCurrentIndex(Frequency);
        return;
    }
    {
        BarData bars{QStringLiteral("Her sayının kaç çekiliştir çıkmadığı"),
                     numbers,
                     {},
                     QStringLiteral("Çekiliş"),
                     {},
                     {}};
        std::vector<QList<QVariant>> rows;
        for (int b = 1; b <= balls; ++b) {
            const auto g = r.gap[static_cast<std::size_t>(b)];
            bars.values << static_cast<qreal>(g);
            rows.push_back({b, g >= r.count ? QVariant(QStringLiteral("hiç çıkmadı"))
                                            : QVariant(static_cast<qlonglong>(g))});
        }
        setBars(chart(Gap), bars);
        fill(Gap, {QStringLiteral("Sayı"), QStringLiteral("Kaç çekiliş önce")}, rows);
    }
    const auto distribution = [&](Page page, const Distribution& d, const QString& title,
                                  const QString& what) {
        BarData bars{title, {},
                     {},    QStringLiteral("Çekiliş"),
                     {},    QStringLiteral("Adil çekilişte beklenen")};
        std::vector<QList<QVariant>> rows;
        for (std::size_t i = 0; i < d.observed.size(); ++i) {
            const int value = d.first + static_cast<int>(i);
            const double expected = d.expectedCount(i, r.count);
            bars.categories << QString::number(value);
            bars.values << static_cast<qreal>(d.observed[i]);
            bars.expected << expected;
            rows.push_back(
                {value, static_cast<qlonglong>(d.observed[i]), expected,
                 static_cast<double>(d.outcomes[i]) / static_cast<double>(d.total) * 100});
        }
        setBars(chart(page), bars);
        fill(page,
             {what, QStringLiteral("Çekiliş"), QStringLiteral("Beklenen"),
              QStringLiteral("Adil çekilişte %")},
             rows);
    };
    distribution(Sum, r.sum, QStringLiteral("Altı sayının toplamı"), QStringLiteral("Toplam"));
    distribution(Odd, r.odd, QStringLiteral("Tek sayıların adedi"), QStringLiteral("Tek sayı"));
    distribution(Low, r.low, QStringLiteral("1-%1 arası sayıların adedi").arg(balls / 2),
                 QStringLiteral("Küçük sayı"));

    lblTest->setText(
        QStringLiteral("<p>Sayıların sıklıklarının adil bir çekilişle karşılaştırması (ki-kare "
                       "testi):</p><p>ki-kare = %1, serbestlik derecesi = %2, p = %3</p><p>%4</p>")
            .arg(QString::number(r.test.statistic, 'f', 2))
            .arg(r.test.degrees)
            .arg(QString::number(r.test.pValue, 'f', 4))
            .arg(q(chiSquareSentence(r.test)).toHtmlEscaped()));
    std::vector<QList<QVariant>> rows;
    for (int b = 1; b <= balls; ++b) {
        const double diff =
            static_cast<double>(r.freq.count[static_cast<std::size_t>(b)]) - r.freq.expected;
        rows.push_back({b, r.freq.expected > 0 ? diff * diff / r.freq.expected : 0.0});
    }
    fill(Test, {QStringLiteral("Sayı"), QStringLiteral("Katkı")}, rows);
}

void StatsWindow::onSave() {
    const int page = tabCharts->currentIndex();
    QWidget* shown = page == Pairs ? static_cast<QWidget*>(heatMap)
                     : page == Test
                         ? static_cast<QWidget*>(lblTest)
                         : static_cast<QWidget*>(charts_[static_cast<std::size_t>(page)]);
    if (models_[static_cast<std::size_t>(page)]->rowCount() == 0) {
        error(QStringLiteral("Önce \"Göster\" ile istatistikleri hesaplayın."));
        return;
    }
    const QString path = forms().saveFileName(
        this, QStringLiteral("Grafiği Kaydet"), QStringLiteral("istatistik.png"),
        QStringLiteral("PNG resmi (*.png);;SVG çizimi (*.svg)"));
    if (path.isEmpty())
        return;
    const QByteArray bytes = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                                 ? svgOf(shown, tabCharts->tabText(page))
                                 : pngOf(shown);
    const std::string failure = core::writeTextAt(
        localPath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failure.empty())
        error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
}

} // namespace draws
