#include "draws/ui/DrawsWindow.h"

#include "core/TextFile.h"
#include "draws/Import.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/UiCommon.h"
#include "runtime/Forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace draws {

namespace {

constexpr std::size_t kNamedLines = 20;

QString damagedText(const Archive& a) {
    QString text = QStringLiteral("Çekiliş arşivinde (%1) okunamayan %2 satır var. Bu satırlar "
                                  "hiçbir sayıma girmez, dosyada olduğu gibi kalır (arşiv "
                                  "kaydedilince çekilişlerin ardına yazılır):")
                       .arg(q(std::string(kArchiveFile)))
                       .arg(a.damagedCount());
    for (std::size_t i = 0; i < a.damaged().size() && i < kNamedLines; ++i)
        text += QStringLiteral("\rSatır %1: %2")
                    .arg(a.damaged()[i].line)
                    .arg(q(refusalText(a.damaged()[i].reason, a.game())));
    if (a.damagedCount() > static_cast<std::int64_t>(kNamedLines))
        text += QStringLiteral("\r... ve %1 satır daha")
                    .arg(a.damagedCount() - static_cast<std::int64_t>(kNamedLines));
    return text;
}

QString clashText(const Draw& d) {
    return QStringLiteral("Arşivde %1 numaralı ya da %2 tarihli başka bir çekiliş var.")
        .arg(d.number)
        .arg(dateQText(d.date));
}

} // namespace

DrawsWindow::DrawsWindow(rt::Forms& forms) : ToolWindow(forms) {
    setWindowTitle(QStringLiteral("Çekiliş Sonuçları"));
    auto* layout = new QVBoxLayout(client());

    model_ = new DrawTableModel(this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(kSortRole);
    tblDraws = new QTableView(client());
    tblDraws->setModel(proxy_);
    setUpTable(tblDraws);
    tblDraws->sortByColumn(0, Qt::DescendingOrder);
    layout->addWidget(tblDraws, 1);

    lblCount = new QLabel(client());
    layout->addWidget(lblCount);

    auto* box = new QGroupBox(QStringLiteral("Çekiliş"), client());
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("&No:"), box), 0, 0);
    spnNumber = new QSpinBox(box);
    spnNumber->setRange(1, 999999);
    grid->addWidget(spnNumber, 1, 0);
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(spnNumber);
    auto* dateLabel = new QLabel(QStringLiteral("&Tarih:"), box);
    grid->addWidget(dateLabel, 0, 1);
    dteDate = new QDateEdit(box);
    dteDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dteDate->setCalendarPopup(true);
    dateLabel->setBuddy(dteDate);
    grid->addWidget(dteDate, 1, 1);
    for (std::size_t i = 0; i < spnBall.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("%1. Top").arg(i + 1), box);
        spnBall[i] = new QSpinBox(box);
        spnBall[i]->setRange(1, space::kSayisalLoto.balls);
        label->setBuddy(spnBall[i]);
        grid->addWidget(label, 0, static_cast<int>(i) + 2);
        grid->addWidget(spnBall[i], 1, static_cast<int>(i) + 2);
    }
    layout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("&Ekle"), client());
    cmdEdit = new QPushButton(QStringLiteral("&Düzelt"), client());
    cmdDelete = new QPushButton(QStringLiteral("&Sil"), client());
    cmdImport = new QPushButton(QStringLiteral("İçe &Aktar..."), client());
    cmdExport = new QPushButton(QStringLiteral("Dışa A&ktar..."), client());
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdImport, cmdExport})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, &DrawsWindow::onAdd);
    connect(cmdEdit, &QPushButton::clicked, this, &DrawsWindow::onEdit);
    connect(cmdDelete, &QPushButton::clicked, this, &DrawsWindow::onDelete);
    connect(cmdImport, &QPushButton::clicked, this, &DrawsWindow::onImport);
    connect(cmdExport, &QPushButton::clicked, this, &DrawsWindow::onExport);
    connect(tblDraws->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    fillBoxes(model_->drawAt(proxy_->mapToSource(current).row()));
            });

    ArchiveLoad load = loadArchive(forms.files());
    archive_ = std::move(load.archive);
    loadError_ = std::move(load.error);
    refresh();
    clearBoxes();
    resize(760, 560);
}

void DrawsWindow::Form_Load() {
    if (!loadError_.empty()) {
        // Nothing may be saved over a file that could not be read.
        for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdImport})
            b->setEnabled(false);
        forms().msgBox(this,
                       QStringLiteral("Çekiliş arşivi (%1) okunamadı: %2\rDosyaya dokunulmadı; "
                                      "arşiv bu pencerede değiştirilemez.")
                           .arg(q(std::string(kArchiveFile)), q(loadError_)),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
    } else if (!archive_.damaged().empty()) {
        forms().msgBox(this, damagedText(archive_), rt::Buttons::Ok, rt::Icon::Exclamation,
                       kWarningTitle);
    }
}

void DrawsWindow::refresh() {
    const int keep = selectedNumber();
    model_->setDraws(archive_.draws(), archive_.game().picks);
    lblCount->setText(archive_.empty()
                          ? QStringLiteral("Arşivde çekiliş yok.")
                          : QStringLiteral("Arşivde %1 çekiliş var.").arg(archive_.draws().size()));
    if (keep != 0 && archive_.find(keep))
        selectDraw(keep);
}

void DrawsWindow::selectDraw(int number) {
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QModelIndex index = proxy_->index(row, 0);
        if (proxy_->data(index, kSortRole).toInt() == number) {
            tblDraws->setCurrentIndex(index);
            tblDraws->selectRow(row);
            fillBoxes(model_->drawAt(proxy_->mapToSource(index).row()));
            return;
        }
    }
}

int DrawsWindow::selectedNumber() const {
    const QModelIndex current = tblDraws->currentIndex();
    if (!current.isValid() || !tblDraws->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    return model_->drawAt(proxy_->mapToSource(current).row()).number;
}

void DrawsWindow::fillBoxes(const Draw& d) {
    spnNumber->setValue(d.number);
    const Date shown = d.date.empty() ? today(forms().clock()) : d.date;
    dteDate->setDate(QDate(shown.year, shown.month, shown.day));
    const auto balls = ballList(d.balls);
    for (std::size_t i = 0; i < spnBall.size() && i < balls.size(); ++i)
        spnBall[i]->setValue(balls[i]);
}

void DrawsWindow::clearBoxes() {
    spnNumber->setValue(archive_.nextNumber());
    const Date now = today(forms().clock());
    dteDate->setDate(QDate(now.year, now.month, now.day));
    for (std::size_t i = 0; i < spnBall.size(); ++i)
        spnBall[i]->setValue(static_cast<int>(i) + 1);
}

void DrawsWindow::error(const QString& text) {
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
}

std::optional<Draw> DrawsWindow::boxesDraw() {
    Draw d;
    d.number = spnNumber->value();
    const QDate date = dteDate->date();
    d.date = {date.year(), date.month(), date.day()};
    for (QSpinBox* s : spnBall) {
        if (d.balls & space::ballBit(s->value())) {
            error(QStringLiteral("%1 iki kez yazılmış: bir çekilişin altı topu farklı olmalı.")
                      .arg(s->value()));
            return std::nullopt;
        }
        d.balls |= space::ballBit(s->value());
    }
    return d;
}

bool DrawsWindow::commit(Archive next) {
    // An archive that could not be read is never saved over, whichever way a command came.
    if (!loadError_.empty()) {
        error(QStringLiteral("Çekiliş arşivi (%1) okunamadığı için değiştirilemez.")
                  .arg(q(std::string(kArchiveFile))));
        return false;
    }
    const std::string failure = saveArchive(forms().files(), next);
    if (!failure.empty()) {
        error(QStringLiteral("Çekiliş arşivi kaydedilemedi: %1\rArşiv önceki hâliyle kaldı.")
                  .arg(q(failure)));
        return false;
    }
    archive_ = std::move(next);
    refresh();
    return true;
}

void DrawsWindow::onAdd() {
    const auto d = boxesDraw();
    if (!d)
        return;
    switch (archive_.presence(*d)) {
    case Archive::Presence::Present:
        error(QStringLiteral("Bu çekiliş arşivde zaten var."));
        return;
    case Archive::Presence::Conflict:
        error(clashText(*d));
        return;
    case Archive::Presence::New:
        break;
    }
    Archive next = archive_;
    next.insert(*d);
    // The boxes then propose the next draw, so draws can be entered one after the other.
    if (commit(std::move(next))) {
        tblDraws->clearSelection();
        clearBoxes();
        tellAfterDrawsAdded({*d});
    }
}

void DrawsWindow::onEdit() {
    const int number = selectedNumber();
    if (number == 0) {
        error(QStringLiteral("Önce tablodan düzeltilecek çekilişi seçin."));
        return;
    }
    const auto d = boxesDraw();
    if (!d)
        return;
    Archive next = archive_;
    if (!next.replace(number, *d)) {
        error(clashText(*d));
        return;
    }
    if (commit(std::move(next)))
        selectDraw(d->number);
}

void DrawsWindow::onDelete() {
    const int number = selectedNumber();
    if (number == 0) {
        error(QStringLiteral("Önce tablodan silinecek çekilişi seçin."));
        return;
    }
    if (forms().msgBox(this,
                       QStringLiteral("%1 numaralı çekiliş arşivden silinsin mi?").arg(number),
                       rt::Buttons::YesNo, rt::Icon::Question, kWarningTitle) != rt::Answer::Yes)
        return;
    Archive next = archive_;
    next.remove(number);
    if (commit(std::move(next))) {
        tblDraws->clearSelection();
        clearBoxes();
    }
}

void DrawsWindow::onImport() {
    const QString path = forms().openFileName(
        this, QStringLiteral("Çekilişleri İçe Aktar"),
        QStringLiteral("Metin ve CSV dosyaları (*.csv *.txt);;Tüm dosyalar (*)"));
    if (path.isEmpty())
        return;
    const core::TextRead read = core::readTextAt(localPath(path));
    if (!read.ok()) {
        error(
            QStringLiteral("%1 okunamadı: %2\rHiçbir çekiliş alınmadı.").arg(path, q(read.error)));
        return;
    }
    Archive next = archive_;
    const ImportReport report = importDraws(read.text, next, today(forms().clock()));
    std::vector<Draw> added;
    for (const Draw& d : next.draws())
        if (archive_.find(d.number) == nullptr)
            added.push_back(d);
    if (report.imported > 0 && !commit(std::move(next)))
        return;
    forms().msgBox(this, q(importSummary(report)).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                   rt::Buttons::Ok, report.refused.empty() ? rt::Icon::None : rt::Icon::Exclamation,
                   QStringLiteral("Çekilişleri İçe Aktar"));
    if (report.imported > 0)
        tellAfterDrawsAdded(added);
}

void DrawsWindow::tellAfterDrawsAdded(const std::vector<Draw>& added) {
    if (!afterDrawsAdded_ || added.empty())
        return;
    const QString text = afterDrawsAdded_(added);
    if (!text.isEmpty())
        forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::None, QStringLiteral("Kuponlarım"));
}

void DrawsWindow::onExport() {
    const QString path =
        forms().saveFileName(this, QStringLiteral("Çekilişleri Dışa Aktar"),
                             QStringLiteral("cekilisler.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const std::string failure = core::writeTextAt(localPath(path), archive_.toCsv(false));
    if (!failure.empty())
        error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
}

} // namespace draws
