#include "wheels/ui/WheelWindow.h"

#include "runtime/Work.h"

#include "core/ColumnFile.h"
#include "runtime/Messages.h"
#include "runtime/TurkishNumbers.h"
#include "wheels/PoolText.h"
#include "wheels/SystemFiles.h"
#include "wheels/ui/WheelTexts.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace wheels {

namespace {

constexpr int kMaxSeconds = 3600;

Mask maskOfBalls(std::span<const std::int16_t> balls) {
    return space::maskOf<std::int16_t>(balls);
}

} // namespace

WheelWindow::WheelWindow(core::Main& main, rt::Forms& forms)
    : rt::ToolWindow(forms), main_(main), search_(std::make_unique<rt::Work>(forms, this)) {
    setWindowTitle(kWheelCaption);
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);

    auto* poolBox = new QGroupBox(QStringLiteral("Havuz"));
    auto* poolLayout = new QFormLayout(poolBox);
    bagPool = new QRadioButton(QStringLiteral("&Torbadaki toplar"));
    typedPool = new QRadioButton(QStringLiteral("&Yazılan sayılar:"));
    poolText = new QLineEdit;
    poolText->setPlaceholderText(QStringLiteral("ör. 1 5 12 17 23 28 31 36 40 44"));
    bagPool->setChecked(true);
    useBanko = new QCheckBox(QStringLiteral("&Banko toplar her kolonda"));
    poolLabel = new QLabel;
    poolLabel->setWordWrap(true);
    poolLayout->addRow(bagPool);
    poolLayout->addRow(typedPool, poolText);
    poolLayout->addRow(useBanko);
    poolLayout->addRow(poolLabel);
    layout->addWidget(poolBox);

    auto* form = new QFormLayout;
    guaranteeBox = new QComboBox;
    for (const Guarantee g : kOfferedGuarantees)
        guaranteeBox->addItem(guaranteeText(g));
    secondsText = new QLineEdit(QStringLiteral("10"));
    secondsText->setMaxLength(6);
    boundLabel = new QLabel;
    form->addRow(QStringLiteral("&Garanti:"), guaranteeBox);
    form->addRow(QStringLiteral("&Süre (saniye):"), secondsText);
    form->addRow(boundLabel);
    layout->addLayout(form);

    auto* run = new QHBoxLayout;
    buildButton = new QPushButton(QStringLiteral("&Oluştur"));
    cancelButton = new QPushButton(QStringLiteral("İ&ptal"));
    progress = new QProgressBar;
    progress->setRange(0, 1000);
    progress->setTextVisible(false);
    run->addWidget(buildButton);
    run->addWidget(progress, 1);
    run->addWidget(cancelButton);
    layout->addLayout(run);
    bestLabel = new QLabel;
    layout->addWidget(bestLabel);

    table = new QTableView;
    table->setModel(&model_);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(220);
    layout->addWidget(table, 1);

    auto* out = new QHBoxLayout;
    replaceButton = new QPushButton(QStringLiteral("&Listeye Yaz"));
    appendButton = new QPushButton(QStringLiteral("Listeye &Ekle"));
    csvButton = new QPushButton(QStringLiteral("&CSV Olarak Kaydet"));
    closeButton = new QPushButton(QStringLiteral("&Kapat"));
    out->addWidget(replaceButton);
    out->addWidget(appendButton);
    out->addWidget(csvButton);
    out->addStretch(1);
    out->addWidget(closeButton);
    layout->addLayout(out);
    setClient(client);
    setDefaultButton(buildButton);
    resize(560, 620);
    poolText->setAccessibleName(QStringLiteral("Havuzun sayıları"));
    guaranteeBox->setAccessibleName(QStringLiteral("Garanti"));
    secondsText->setAccessibleName(QStringLiteral("Arama süresi (saniye)"));
    progress->setAccessibleName(QStringLiteral("Arama ilerlemesi"));
    table->setAccessibleName(QStringLiteral("Bulunan sistemin kolonları"));

    connect(buildButton, &QPushButton::clicked, this, &WheelWindow::onBuild);
    connect(cancelButton, &QPushButton::clicked, this, &WheelWindow::onCancel);
    connect(replaceButton, &QPushButton::clicked, this, &WheelWindow::onReplace);
    connect(appendButton, &QPushButton::clicked, this, &WheelWindow::onAppend);
    connect(csvButton, &QPushButton::clicked, this, &WheelWindow::onCsv);
    connect(closeButton, &QPushButton::clicked, this, &WheelWindow::Unload);
    connect(bagPool, &QRadioButton::toggled, this, &WheelWindow::updateBounds);
    connect(poolText, &QLineEdit::textChanged, this, [this] {
        if (!poolText->text().isEmpty())
            typedPool->setChecked(true);
        updateBounds();
    });
    connect(useBanko, &QCheckBox::toggled, this, &WheelWindow::updateBounds);
    connect(guaranteeBox, &QComboBox::currentIndexChanged, this, &WheelWindow::updateBounds);

    useBanko->setChecked(!main_.banko().empty());
    setSearching(false);
    updateBounds();
}

WheelWindow::~WheelWindow() = default;

bool WheelWindow::searching() const {
    return search_->busy();
}

void WheelWindow::Form_Activate() {
    // The bag or the banko balls may have changed in their editors meanwhile.
    if (!searching())
        updateBounds();
}

std::optional<Problem> WheelWindow::problem(QString* why) const {
    QString ignored;
    if (why == nullptr)
        why = &ignored;
    Problem p;
    const Mask banko = useBanko->isChecked() ? maskOfBalls(main_.banko()) : 0;
    if (typedPool->isChecked()) {
        const ParsedBalls typed = parseBalls(poolText->text().toStdString(), p.game);
        if (!typed.bad.empty()) {
            *why = badBallText(typed.bad, p.game);
            return std::nullopt;
        }
        p.pool = typed.balls;
    } else {
        p.pool = main_.bag().empty() ? space::fullMask(p.game) : maskOfBalls(main_.bag());
    }
    p.pool &= ~banko;
    p.banko = banko;
    p.guarantee =
        kOfferedGuarantees[static_cast<std::size_t>(std::max(0, guaranteeBox->currentIndex()))];
    if (const auto refusal = refusalOf(p)) {
        *why = refusalText(*refusal, p);
        return std::nullopt;
    }
    return p;
}

void WheelWindow::updateBounds() {
    QString why;
    const auto p = problem(&why);
    const Mask banko = useBanko->isChecked() ? maskOfBalls(main_.banko()) : 0;
    poolLabel->setText(banko == 0 ? QString() : QStringLiteral("Banko: %1").arg(ballsQText(banko)));
    if (!p) {
        boundLabel->setText(why);
        buildButton->setEnabled(!searching());
        return;
    }
    boundLabel->setText(
        QStringLiteral("Havuz %1 sayı. Alt sınır: %2 kolon%3. Tam sistem: %4 kolon.")
            .arg(p->poolSize())
            .arg(countText(lowerBound(*p)))
            .arg(boundIsSchoenheim(*p) ? QStringLiteral(" (Schönheim)") : QString())
            .arg(countText(fullSystemSize(*p))));
}

void WheelWindow::setSearching(bool on) {
    buildButton->setEnabled(!on);
    cancelButton->setEnabled(on);
    const bool haveSystem = !on && !model_.columns().empty();
    replaceButton->setEnabled(haveSystem);
    appendButton->setEnabled(haveSystem);
    csvButton->setEnabled(haveSystem);
    for (QWidget* w : std::initializer_list<QWidget*>{bagPool, typedPool, poolText, useBanko,
                                                      guaranteeBox, secondsText})
        w->setEnabled(!on);
}

void WheelWindow::refuse(const QString& text) {
    rt::tell(*this, text, rt::Icon::Exclamation, rt::kWarningTitle);
}

void WheelWindow::onBuild() {
    if (searching())
        return;
    QString why;
    const auto p = problem(&why);
    if (!p) {
        refuse(why);
        return;
    }
    bool ok = false;
    const double seconds =
        secondsText->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !(seconds >= 0.1) || seconds > kMaxSeconds) {
        refuse(QStringLiteral("Süre 0,1 ile %1 saniye arasında olmalı!").arg(kMaxSeconds));
        secondsText->setFocus();
        return;
    }
    SearchOptions options;
    options.timeLimit = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    options.seed = seed != 0 ? seed : static_cast<std::uint64_t>(forms().random().next() * 4e9) + 1;
    model_.setColumns({});
    progress->setValue(0);
    bestLabel->setText(QStringLiteral("Aranıyor..."));
    setSearching(true);
    const std::chrono::milliseconds limit = options.timeLimit;
    search_->start<SearchResult, SearchProgress>(
        {},
        [problem = *p, options](std::stop_token stop,
                                const rt::Work::Progress<SearchProgress>& report) {
            return searchSystem(problem, options, stop, report);
        },
        [this](rt::WorkResult<SearchResult> result) {
            applyResult(result.value ? *result.value : SearchResult{});
            if (!result.failure.isEmpty())
                rt::tell(*this, QStringLiteral("Arama tamamlanamadı.\r%1").arg(result.failure),
                         rt::Icon::Exclamation, rt::kErrorTitle);
        },
        [this, limit](const SearchProgress& at) { applyProgress(at, limit); });
}

void WheelWindow::onCancel() {
    search_->cancel();
}

void WheelWindow::applyProgress(const SearchProgress& at, std::chrono::milliseconds limit) {
    if (!searching())
        return;
    progress->setValue(static_cast<int>(std::min<std::int64_t>(
        1000, at.elapsed.count() * 1000 / std::max<std::int64_t>(1, limit.count()))));
    if (at.bestSize > 0)
        bestLabel->setText(
            QStringLiteral("En iyi: %1 kolon (%2)")
                .arg(rt::integerText(static_cast<std::uint64_t>(at.bestSize)),
                     rt::secondsText(static_cast<double>(at.elapsed.count()) / 1000.0)));
}

void WheelWindow::applyResult(const SearchResult& result) {
    progress->setValue(1000);
    model_.setColumns(result.columns);
    setSearching(false);
    QString why;
    const auto p = problem(&why);
    if (result.columns.empty()) {
        bestLabel->setText(QStringLiteral("Sistem bulunamadı."));
    } else {
        const QString how = result.reachedBound ? QStringLiteral(", alt sınıra ulaşıldı")
                            : result.cancelled  ? QStringLiteral(", iptal edildi")
                                                : QString();
        bestLabel->setText(QStringLiteral("%1 kolon, doğrulandı: her durumda %2%3.")
                               .arg(rt::integerText(result.columns.size()))
                               .arg(p ? guaranteeText(p->guarantee) : QString())
                               .arg(how));
    }
    emit searchFinished();
}

bool WheelWindow::reportWrite(const WriteResult& result, std::int64_t room) {
    if (result.outcome == WriteOutcome::Written)
        return true;
    rt::tell(*this, rt::failureText(result, writeFailureText(result.outcome, room)));
    return false;
}

void WheelWindow::onReplace() {
    if (system().empty() || searching())
        return;
    if (listColumns(forms().files()) > 0 &&
        !rt::ask(*this, QStringLiteral("Mevcut kombinasyon listesini yenisi ile "
                                       "değiştirmek istiyormusunuz?")))
        return;
    if (!reportWrite(replaceList(forms().files(), system()), kMaxListColumns))
        return;
    forms().beep();
    forms().msgBox(this,
                   QStringLiteral("%1 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.")
                       .arg(rt::integerText(system().size())),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

void WheelWindow::onAppend() {
    if (system().empty() || searching())
        return;
    const std::int64_t room =
        std::max<std::int64_t>(0, kMaxListColumns - listColumns(forms().files()));
    if (!reportWrite(appendToList(forms().files(), system()), room))
        return;
    forms().beep();
    forms().msgBox(this,
                   QStringLiteral("%1 kolon 'VELOKRAN.LST' dosyasına eklendi.")
                       .arg(rt::integerText(system().size())),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

void WheelWindow::onCsv() {
    if (system().empty() || searching())
        return;
    const QString path =
        forms().saveFileName(this, QStringLiteral("Sistemi CSV olarak kaydet"),
                             QStringLiteral("sistem.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    rt::DiskFileSystem folder(info.absolutePath().toStdString());
    if (!reportWrite(exportCsv(folder, info.fileName().toStdString(), system()), 0))
        return;
    forms().msgBox(this,
                   QStringLiteral("%1 kolon '%2' dosyasına yazıldı.")
                       .arg(rt::integerText(system().size()), info.fileName()),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

} // namespace wheels
