/*
 * Shows the archive as a sorted table and edits it through a row of boxes that hold one draw.
 * Adding, editing, deleting and importing work on a copy of archive_ and pass it to commit, which
 * saves the copy and only then puts it in place of archive_. boxesDraw turns the boxes into a
 * checked draw; fillBoxes, clearBoxes and takeResultsLine go the other way. After a draw is added,
 * the saved columns can be checked against it in the background through work_, and the lines end
 * up in txtCheck.
 */
#include "draws/ui/DrawsWindow.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "draws/Import.h"
#include "draws/NewDraw.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/UiCommon.h"
#include "games/ListFile.h"
#include "runtime/Forms.h"
#include "runtime/TurkishNumbers.h"
#include "runtime/Work.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace draws {

namespace {

// Limits how many damaged lines the message names, so that a badly damaged file still gives a
// readable box.
constexpr std::size_t kNamedLines = 20;

QString damagedText(const Archive& a) {
    QString text = QStringLiteral("Çekiliş arşivinde (%1) okunamayan %2 satır var. Bu satırlar "
                                  "hiçbir sayıma girmez, dosyada olduğu gibi kalır (arşiv "
                                  "kaydedilince çekilişlerin ardına yazılır):")
                       .arg(q(a.fileName()))
                       .arg(rt::integerText(a.damagedCount()));
    for (std::size_t i = 0; i < a.damaged().size() && i < kNamedLines; ++i)
        text += QStringLiteral("\rSatır %1: %2")
                    .arg(a.damaged()[i].line)
                    .arg(q(reasonText(a.damaged()[i], a.game())));
    // The rest is reckoned from the full count, not from the list: 57 damaged lines give 20 named
    // ones and "37 more".
    if (a.damagedCount() > static_cast<std::int64_t>(kNamedLines))
        text +=
            QStringLiteral("\r... ve %1 satır daha")
                .arg(rt::integerText(a.damagedCount() - static_cast<std::int64_t>(kNamedLines)));
    return text;
}

QString clashText(const Draw& d) {
    return QStringLiteral("Arşivde %1 numaralı ya da %2 tarihli başka bir çekiliş var.")
        .arg(d.number)
        .arg(dateQText(d.date));
}

// The boxes show no date before this day, and no ball at 0: a box left empty.
const QDate kNoDate(1900, 1, 1);

// A box of one number that also takes a whole results line, typed and ended with Enter or
// pasted at once; `line` reads it and says whether it was taken.
class NumberBox : public QSpinBox {
public:
    // The callback gets the whole text and fills the boxes itself; its answer tells this box
    // whether to restore its own text.
    NumberBox(QWidget* parent, std::function<bool(const QString&)> line)
        : QSpinBox(parent), line_(std::move(line)) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            // A key adds at most one character, so a jump of more than one is a paste: from "4" to
            // "41" is typing, from "4" to a whole line is not. The test needs the text from before
            // this edit, so shown_ is renewed after it.
            const bool pasted = text.size() > shown_.size() + 1;
            shown_ = text;
            // Pasted from the box's menu: read once the box has taken the text in.
            if (pasted && isLine(text))
                QMetaObject::invokeMethod(
                    this, [this, text] { take(text); }, Qt::QueuedConnection);
        });
        // textEdited is not sent when the program sets the text. Without this second connection
        // shown_ would go stale after setValue, and the next key could look like a paste.
        connect(lineEdit(), &QLineEdit::textChanged, this,
                [this](const QString& text) { shown_ = text; });
    }

protected:
    // The spin box alone would refuse the separators of a line. Calling such text Intermediate
    // lets it stay in the box until Enter, without making it a value.
    QValidator::State validate(QString& input, int& pos) const override {
        return mayBeLine(input) ? QValidator::Intermediate : QSpinBox::validate(input, pos);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // A whole line is taken straight from the clipboard and does not pass through the box. Any
        // other paste goes on to the spin box below.
        if (event->matches(QKeySequence::Paste)) {
            const QString pasted = QGuiApplication::clipboard()->text();
            if (isLine(pasted)) {
                take(pasted);
                event->accept();
                return;
            }
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // take runs only for text that is a results line. If the line is refused, Enter stops
        // here; in the other cases the spin box gets the key as usual.
        if (enter && isLine(lineEdit()->text()) && !take(lineEdit()->text())) {
            event->accept();
            return;
        }
        QSpinBox::keyPressEvent(event);
    }

private:
    static bool isLine(const QString& text) { return looksLikeResultsLine(text.toStdString()); }
    // A separator after a number: the start of a line being typed.
    static bool mayBeLine(const QString& text) {
        // "12 5" counts because of the space inside it, and "12 " because something follows the
        // trimmed number. " 12" does not, nor does a lone space, which is how an empty ball box
        // looks.
        const QString t = text.trimmed();
        return std::any_of(t.begin(), t.end(),
                           [](QChar c) { return QStringLiteral(" \t,;-./:").contains(c); }) ||
               (text.size() > t.size() && t.size() > 0 && !text.endsWith(t));
    }
    // On refusal the text is rebuilt from value(). A ball box at its minimum goes back to the
    // blank special text, while the number box has no such text and shows its number again.
    bool take(const QString& text) {
        if (line_(text))
            return true;
        // A refused line leaves the box as it was.
        lineEdit()->setText(value() == minimum() && !specialValueText().isEmpty()
                                ? specialValueText()
                                : textFromValue(value()));
        return false;
    }

    std::function<bool(const QString&)> line_;
    // The text as last seen, against which the next edit is measured to tell a paste from typing.
    QString shown_;
};

// A draw without a date goes to kNoDate, which the date box shows as blank; boxesDraw turns it
// back into an empty date.
QDate shownDate(const Date& d) {
    return d.empty() ? kNoDate : QDate(d.year, d.month, d.day);
}

// The boxes of a draw of many balls stand in rows of this many.
constexpr int kBoxesInARow = 11;

// "altı" for the six balls of most games, the figure for the others.
QString ballsWord(int n) {
    return n == 6 ? QStringLiteral("altı") : QString::number(n);
}

} // namespace

// The archive is loaded only after the widgets exist, since refresh and clearBoxes write into the
// model, the label and the boxes. A load failure is kept in loadError_ and told in Form_Load.
DrawsWindow::DrawsWindow(rt::Forms& forms, const games::Game& game)
    : ToolWindow(forms), game_(game), archive_(game) {
    setToolTitle(QStringLiteral("Çekiliş Sonuçları"), q(game_.name));
    auto* layout = new QVBoxLayout(client());

    model_ = new DrawTableModel(this);
    // The proxy sorts, so a row of the view is not a row of the model. Every lookup of a draw from
    // a view row has to go through mapToSource.
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(kSortRole);
    // The classes of a check stand beside the archive, where the table leaves room.
    auto* top = new QSplitter(client());
    top->setChildrenCollapsible(false);
    tblDraws = new QTableView(top);
    tblDraws->setModel(proxy_);
    setUpTable(tblDraws);
    tblDraws->setAccessibleName(QStringLiteral("Çekilişler"));
    tblDraws->sortByColumn(0, Qt::DescendingOrder);
    txtCheck = new QPlainTextEdit(top);
    txtCheck->setReadOnly(true);
    txtCheck->setAccessibleName(QStringLiteral("Kontrol sonucu"));
    txtCheck->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wide enough for 34 digits. showCheckLines uses this minimum as the least width it gives the
    // pane.
    txtCheck->setMinimumWidth(txtCheck->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 34);
    // Stays hidden until the first check; showCheckLines takes the hidden state as the sign that
    // the widths are still to be set.
    txtCheck->hide();
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    layout->addWidget(top, 1);

    lblCount = new QLabel(client());
    layout->addWidget(lblCount);

    auto* box = new QGroupBox(QStringLiteral("Çekiliş"), client());
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("&No:"), box), 0, 0);
    // The number box and all ball boxes share this callback, so a results line may be entered in
    // whichever of them has the focus and still fills the others.
    const auto line = [this](const QString& text) { return takeResultsLine(text); };
    spnNumber = new NumberBox(box, line);
    spnNumber->setRange(1, 999999);
    spnNumber->setAccessibleName(QStringLiteral("Çekiliş numarası"));
    grid->addWidget(spnNumber, 1, 0);
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(spnNumber);
    auto* dateLabel = new QLabel(QStringLiteral("&Tarih:"), box);
    grid->addWidget(dateLabel, 0, 1);
    dteDate = new QDateEdit(box);
    dteDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dteDate->setCalendarPopup(true);
    dteDate->setMinimumDate(kNoDate);
    // Qt shows the special text only at the minimum date, so the minimum must be kNoDate. The text
    // is a space because an empty one would switch this off and show 01.01.1900.
    dteDate->setSpecialValueText(QStringLiteral(" "));
    dteDate->setAccessibleName(QStringLiteral("Çekiliş tarihi"));
    dateLabel->setBuddy(dteDate);
    grid->addWidget(dteDate, 1, 1);
    // The main draw's boxes, then the Joker's or the second drum's, eleven to a row.
    int placed = 0;
    const auto addBox = [&](const QString& caption, const QString& name, int top) {
        auto* label = new QLabel(caption, box);
        auto* spin = new NumberBox(box, line);
        spin->setRange(0, top);
        spin->setSpecialValueText(QStringLiteral(" "));
        spin->setAccessibleName(name);
        label->setBuddy(spin);
        // Each row of boxes takes two grid rows, captions above boxes, and columns 0 and 1 belong
        // to the number and the date. The twelfth box has placed = 11 and lands at row 11 / 11 * 2
        // = 2, column 0 + 2 = 2.
        const int row = placed / kBoxesInARow * 2;
        const int column = placed % kBoxesInARow + 2;
        grid->addWidget(label, row, column);
        grid->addWidget(spin, row + 1, column);
        ++placed;
        return spin;
    };
    for (int i = 1; i <= game_.main.drawn; ++i)
        spnBall.push_back(addBox(QStringLiteral("%1. Top").arg(i), QStringLiteral("%1. top").arg(i),
                                 game_.main.balls));
    // The Joker has the range of the main drum; boxesDraw then refuses one that equals a main
    // ball. In a game without a Joker the pointer stays null, which the other methods test.
    if (game_.hasJoker())
        spnJoker = addBox(QStringLiteral("&Joker"), QStringLiteral("Joker"), game_.main.balls);
    if (game_.hasSecondDrum())
        for (int i = 1; i <= game_.second.drawn; ++i)
            spnSecond.push_back(addBox(secondBallCaption(i),
                                       QStringLiteral("%1. ek top (ikinci çekiliş)").arg(i),
                                       game_.second.balls));
    layout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("&Yeni Çekiliş"), client());
    cmdAdd = new QPushButton(QStringLiteral("&Ekle"), client());
    cmdEdit = new QPushButton(QStringLiteral("&Düzelt"), client());
    cmdDelete = new QPushButton(QStringLiteral("&Sil"), client());
    cmdImport = new QPushButton(QStringLiteral("İçe &Aktar..."), client());
    cmdExport = new QPushButton(QStringLiteral("Dışa A&ktar..."), client());
    for (QPushButton* b : {cmdNew, cmdAdd, cmdEdit, cmdDelete, cmdImport, cmdExport})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    setDefaultButton(cmdAdd);

    connect(cmdNew, &QPushButton::clicked, this, &DrawsWindow::onNew);
    connect(cmdAdd, &QPushButton::clicked, this, &DrawsWindow::onAdd);
    connect(cmdEdit, &QPushButton::clicked, this, &DrawsWindow::onEdit);
    connect(cmdDelete, &QPushButton::clicked, this, &DrawsWindow::onDelete);
    connect(cmdImport, &QPushButton::clicked, this, &DrawsWindow::onImport);
    connect(cmdExport, &QPushButton::clicked, this, &DrawsWindow::onExport);
    // Connected after setModel, because setting a model gives the view a new selection model. An
    // invalid current row, as after a model reset, leaves the boxes as they are.
    connect(tblDraws->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    fillBoxes(model_->drawAt(proxy_->mapToSource(current).row()));
            });

    work_ = new rt::Work(forms, this);
    ArchiveLoad load = loadArchive(forms.files(), game_);
    archive_ = std::move(load.archive);
    loadError_ = std::move(load.error);
    refresh();
    clearBoxes();
    // The week's draw is typed first: the table would otherwise take the focus, make its first
    // row current and put that draw into the boxes over the proposal.
    spnBall[0]->setFocus();
    resize(760, 560);
}

// An unreadable archive locks the four buttons that change it, while New and Export stay usable.
// Damaged lines bring only a warning, and editing goes on.
void DrawsWindow::Form_Load() {
    if (!loadError_.empty()) {
        // Nothing may be saved over a file that could not be read.
        for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdImport})
            b->setEnabled(false);
        forms().msgBox(this,
                       QStringLiteral("Çekiliş arşivi (%1) okunamadı: %2\rDosyaya dokunulmadı; "
                                      "arşiv bu pencerede değiştirilemez.")
                           .arg(q(archive_.fileName()), q(loadError_)),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
    } else if (!archive_.damaged().empty()) {
        forms().msgBox(this, damagedText(archive_), rt::Buttons::Ok, rt::Icon::Exclamation,
                       kWarningTitle);
    }
}

void DrawsWindow::refresh() {
    // Taken before setDraws, because the model reset drops the current row and the selection. The
    // number is kept and not the row, since rows may move.
    const int keep = selectedNumber();
    model_->setDraws(archive_.draws(), game_);
    lblCount->setText(
        archive_.empty()
            ? QStringLiteral("Arşivde çekiliş yok.")
            : QStringLiteral("Arşivde %1 çekiliş var.")
                  .arg(rt::integerText(static_cast<std::int64_t>(archive_.draws().size()))));
    // A number that was deleted or changed is no longer found, and then nothing is selected again.
    if (keep != 0 && archive_.find(keep))
        selectDraw(keep);
}

// Searches the rows of the proxy, so the row found is the one the view shows. A number that is not
// there changes nothing.
void DrawsWindow::selectDraw(int number) {
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QModelIndex index = proxy_->index(row, 0);
        if (proxy_->data(index, kSortRole).toInt() == number) {
            tblDraws->setCurrentIndex(index);
            tblDraws->selectRow(row);
            // Called directly as well, because currentRowChanged does not fire when the row is
            // already the current one.
            fillBoxes(model_->drawAt(proxy_->mapToSource(index).row()));
            return;
        }
    }
}

// Returns 0 for no selection, which cannot be mistaken for a number from the box, whose range
// starts at 1.
int DrawsWindow::selectedNumber() const {
    const QModelIndex current = tblDraws->currentIndex();
    // A current row is not enough: clearSelection leaves the current index in place, and without
    // the second test Edit and Delete would still act on that draw.
    if (!current.isValid() || !tblDraws->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    return model_->drawAt(proxy_->mapToSource(current).row()).number;
}

void DrawsWindow::fillBoxes(const Draw& d) {
    spnNumber->setValue(d.number);
    dteDate->setDate(shownDate(d.date));
    const auto balls = ballList(d.balls);
    // Stops at the shorter of the two lists, so neither a box nor a ball is read past its end.
    for (std::size_t i = 0; i < spnBall.size() && i < balls.size(); ++i)
        spnBall[i]->setValue(balls[i]);
    if (spnJoker)
        spnJoker->setValue(d.joker);
    const auto second = secondBalls(d.second);
    for (std::size_t i = 0; i < spnSecond.size() && i < second.size(); ++i)
        spnSecond[i]->setValue(second[i]);
}

// Puts in the number and date proposed from the archive and sets the balls to 0, which the boxes
// show as blank. It must run after archive_ has changed, or it would propose from the old draws.
void DrawsWindow::clearBoxes() {
    const NextDraw next = proposeNextDraw(archive_.draws());
    spnNumber->setValue(next.number);
    dteDate->setDate(shownDate(next.date));
    for (QSpinBox* s : spnBall)
        s->setValue(0);
    if (spnJoker)
        spnJoker->setValue(0);
    for (QSpinBox* s : spnSecond)
        s->setValue(0);
}

void DrawsWindow::onNew() {
    // With no row selected, Edit and Delete ask for a choice and do not touch the draw chosen
    // before.
    tblDraws->clearSelection();
    clearBoxes();
    spnBall[0]->setFocus();
    spnBall[0]->selectAll();
}

// The line is parsed in full before a box is touched, so a refused line changes none of them.
// False tells the NumberBox to restore its own text.
bool DrawsWindow::takeResultsLine(const QString& line) {
    const PastedDraw read = parsePastedDraw(line.toStdString(), game_);
    if (!read.ok()) {
        error(QStringLiteral("Sonuç satırı okunamadı: %1\rHiçbir kutu doldurulmadı.")
                  .arg(q(read.problem)));
        return false;
    }
    // A line may lack the number or the date. The boxes then keep what they hold, such as the
    // proposal from clearBoxes.
    if (read.draw.number != 0)
        spnNumber->setValue(read.draw.number);
    if (!read.draw.date.empty())
        dteDate->setDate(shownDate(read.draw.date));
    const auto balls = ballList(read.draw.balls);
    for (std::size_t i = 0; i < spnBall.size() && i < balls.size(); ++i)
        spnBall[i]->setValue(balls[i]);
    if (spnJoker)
        spnJoker->setValue(read.draw.joker);
    const auto second = secondBalls(read.draw.second);
    for (std::size_t i = 0; i < spnSecond.size() && i < second.size(); ++i)
        spnSecond[i]->setValue(second[i]);
    return true;
}

void DrawsWindow::error(const QString& text) {
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
}

// Checks the boxes in order and stops at the first problem. An empty result means the user has
// already been told, so callers just return.
std::optional<Draw> DrawsWindow::boxesDraw() {
    Draw d;
    d.number = spnNumber->value();
    const QDate date = dteDate->date();
    if (date != kNoDate)
        d.date = {date.year(), date.month(), date.day()};
    const QString drawn = ballsWord(game_.main.drawn);
    for (std::size_t i = 0; i < spnBall.size(); ++i) {
        QSpinBox* s = spnBall[i];
        if (s->value() == 0) {
            error(QStringLiteral("%1. top boş: bir çekilişin %2 topunu da yazın.")
                      .arg(i + 1)
                      .arg(drawn));
            return std::nullopt;
        }
        // Tested before the ball joins the mask, because a mask holds a ball only once: a 7 typed
        // twice would silently leave one ball too few.
        if (d.balls.has(s->value())) {
            error(QStringLiteral("%1 iki kez yazılmış: bir çekilişin %2 topu farklı olmalı.")
                      .arg(s->value())
                      .arg(drawn));
            return std::nullopt;
        }
        d.balls |= games::Mask::ball(s->value());
    }
    if (spnJoker) {
        d.joker = spnJoker->value();
        if (d.joker == 0) {
            error(QStringLiteral("Joker boş: çekilişin Joker topunu da yazın."));
            return std::nullopt;
        }
        if (d.balls.has(d.joker)) {
            error(QStringLiteral("Joker (%1) çekilen toplardan biri olamaz.").arg(d.joker));
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < spnSecond.size(); ++i) {
        const int b = spnSecond[i]->value();
        if (b == 0) {
            error(QStringLiteral("%1. ek top boş: ikinci çekilişin topunu da yazın.").arg(i + 1));
            return std::nullopt;
        }
        // Ball b is bit b - 1, so ball 1 gives 1 and ball 5 gives 16. The test for 0 above keeps
        // the shift from going negative, and the 64-bit one is needed for balls above 32.
        const std::uint64_t bit = std::uint64_t{1} << (b - 1);
        if (d.second & bit) {
            error(QStringLiteral("%1 ikinci çekilişte iki kez yazılmış.").arg(b));
            return std::nullopt;
        }
        d.second |= bit;
    }
    // The game's own rule has the last word.
    if (const std::string problem = games::drawProblem(game_, gameDraw(d)); !problem.empty()) {
        error(q(problem));
        return std::nullopt;
    }
    return d;
}

// Takes a changed copy of the archive. On false the user has been told and archive_ is as it was,
// so callers change the table and the boxes only after true.
bool DrawsWindow::commit(Archive next) {
    // An archive that could not be read is never saved over, whichever way a command came.
    if (!loadError_.empty()) {
        error(QStringLiteral("Çekiliş arşivi (%1) okunamadığı için değiştirilemez.")
                  .arg(q(archive_.fileName())));
        return false;
    }
    // Saved before archive_ is replaced: if the write fails, the window goes on with the old
    // draws, as the message says.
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
    // Present is the very same draw; Conflict is another draw that already has this number or
    // date. Only New goes on to the insert.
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
    if (!commit(std::move(next)))
        return;
    // The boxes then propose the next draw, so draws can be entered one after the other.
    tblDraws->clearSelection();
    clearBoxes();
    // Both calls use the copy in d, since the boxes already hold the proposal for the next draw.
    tellAfterDrawsAdded({*d});
    offerCheck(*d);
}

// Asks only when a column file exists and no other work is running; otherwise it returns without a
// word, as the draw itself is already saved.
void DrawsWindow::offerCheck(const Draw& d) {
    if (!isSixOfFortyNine(game_)) {
        offerGameCheck(d);
        return;
    }
    std::vector<std::string_view> names;
    for (std::string_view name : {core::kRandomFile, core::kListFile})
        if (forms().files().exists(name))
            names.push_back(name);
    if (names.empty() || work_->busy())
        return;
    const QString what = names.size() == 2
                             ? QStringLiteral("Kayıtlı kolonlar (%1) ve liste (%2)")
                                   .arg(q(std::string(names[0])), q(std::string(names[1])))
                         : names[0] == core::kRandomFile
                             ? QStringLiteral("Kayıtlı kolonlar (%1)").arg(q(std::string(names[0])))
                             : QStringLiteral("Liste (%1)").arg(q(std::string(names[0])));
    if (forms().msgBox(this,
                       QStringLiteral("%1 numaralı çekiliş eklendi. %2 bu çekilişle kontrol "
                                      "edilsin mi?")
                           .arg(d.number)
                           .arg(what),
                       rt::Buttons::YesNo, rt::Icon::Question,
                       QStringLiteral("Kolon Kontrolü")) != rt::Answer::Yes)
        return;
    // The worker gets a reference to the file system and copies of the rest, so it does not read
    // the window's members while the user goes on editing.
    rt::FileSystem& files = forms().files();
    const space::GameShape game = shapeOf(archive_.game());
    using R = std::vector<CheckResult>;
    work_->start<R>(
        {.label = QStringLiteral("Kolonlar kontrol ediliyor...")},
        [&files, names, game, d](std::stop_token stop, const rt::Work::Progress<double>& report) {
            R checks;
            for (std::size_t i = 0; i < names.size(); ++i) {
                ColumnSet set = readColumnFile(files, names[i], game, stop, [&](double share) {
                    // Each file has an equal part of the bar. With two files, half of the second
                    // gives (1 + 0.5) / 2 = 0.75.
                    report((static_cast<double>(i) + share) / static_cast<double>(names.size()));
                });
                // A read error is not tested here, so one unreadable file does not stop the other.
                // showCheck looks at columns.error for each.
                checks.push_back(checkDraw(std::move(set), std::string(names[i]), d));
            }
            return checks;
        },
        [this](rt::WorkResult<R> result) {
            // A null pointer means there is no result to show; the callback passed in is there for
            // telling the user why.
            if (R* checks = arrived(result, QStringLiteral("Kontrol tamamlanamadı."),
                                    [this](const QString& text) { error(text); }))
                showCheck(*checks);
        });
    nameProgressBars(this, QStringLiteral("Kolonlar kontrol ediliyor"));
}

// Writes one block for each file with an empty line between them. A file that could not be read
// gets a single line, and the loop goes on to the next.
void DrawsWindow::showCheck(const std::vector<CheckResult>& checks) {
    QStringList lines;
    for (const CheckResult& c : checks) {
        if (!lines.isEmpty())
            lines << QString();
        if (!c.columns.error.empty()) {
            lines << QStringLiteral("%1 okunamadı: %2").arg(q(c.source), q(c.columns.error));
            continue;
        }
        QString heading =
            QStringLiteral("%1, %2. çekilişle: %3 kolon")
                .arg(q(c.source))
                .arg(c.draw.number)
                .arg(rt::integerText(static_cast<std::int64_t>(c.columns.masks.size())));
        // The column count in the heading covers only the masks that were read, so the damaged
        // records are named beside it.
        if (c.columns.damagedCount > 0)
            heading += QStringLiteral(" (kontrol edilmeyen bozuk kayıt: %1)")
                           .arg(rt::integerText(c.columns.damagedCount));
        lines << heading;
        for (const std::string& line : checkReportLines(c, archive_.game().main.picks))
            lines << q(line);
    }
    showCheckLines(lines);
}

// The offer for games other than 6 of 49. There is one list file to ask about, and the job reports
// no progress while it runs.
void DrawsWindow::offerGameCheck(const Draw& d) {
    const std::string name = games::listFileName(game_);
    if (!forms().files().exists(name) || work_->busy())
        return;
    if (forms().msgBox(this,
                       QStringLiteral("%1 numaralı çekiliş eklendi. Liste (%2) bu çekilişle "
                                      "kontrol edilsin mi?")
                           .arg(d.number)
                           .arg(q(name)),
                       rt::Buttons::YesNo, rt::Icon::Question,
                       QStringLiteral("Kolon Kontrolü")) != rt::Answer::Yes)
        return;
    rt::FileSystem& files = forms().files();
    const games::Game game = game_;
    work_->start<GameCheck>(
        {.label = QStringLiteral("Kolonlar kontrol ediliyor...")},
        [&files, game, name, d](std::stop_token, const rt::Work::Progress<double>&) {
            games::ListRead read = games::readList(files, game);
            // A failed read travels as a GameCheck with only the source and the error set. The
            // receiving callback must therefore look at error before it uses the draw or the
            // columns.
            if (!read.ok()) {
                GameCheck failed;
                failed.source = name;
                failed.error = read.error;
                return failed;
            }
            GameCheck c = checkGameDraw(game, std::move(read.columns), name, d);
            // Carried over by hand because checkGameDraw gets only the columns and does not see
            // how the list ended.
            c.torn = read.torn;
            return c;
        },
        [this](rt::WorkResult<GameCheck> result) {
            GameCheck* c = arrived(result, QStringLiteral("Kontrol tamamlanamadı."),
                                   [this](const QString& text) { error(text); });
            if (!c)
                return;
            QStringList lines;
            if (!c->error.empty()) {
                lines << q(c->error);
            } else {
                QString heading =
                    QStringLiteral("%1, %2. çekilişle: %3 kolon")
                        .arg(q(c->source))
                        .arg(c->draw.number)
                        .arg(rt::integerText(static_cast<std::int64_t>(c->columns.size())));
                if (c->torn)
                    heading += QStringLiteral(" (yarım kalan son kayıt kontrol edilmedi)");
                lines << heading;
                for (const std::string& line : gameCheckLines(game_, *c))
                    lines << q(line);
            }
            showCheckLines(lines);
        });
    nameProgressBars(this, QStringLiteral("Kolonlar kontrol ediliyor"));
}

void DrawsWindow::showCheckLines(const QStringList& lines) {
    txtCheck->setPlainText(lines.join(QLatin1Char('\n')));
    // The widths are set only when the pane first appears, so a later check replaces the text but
    // keeps a division the user has dragged.
    if (txtCheck->isHidden()) {
        // The archive keeps the width of its columns; the classes take the rest.
        int table = 2 * tblDraws->frameWidth() + tblDraws->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < tblDraws->model()->columnCount(); ++c)
            table += tblDraws->columnWidth(c);
        auto* split = static_cast<QSplitter*>(txtCheck->parentWidget());
        txtCheck->show();
        // The pane is shown first, since a splitter gives a hidden child no room. With a width of
        // 740 and a table of 520 the pane gets 220, or its minimum if that is more; the splitter
        // then fits the two sizes to its real width.
        split->setSizes({table, std::max(split->width() - table, txtCheck->minimumWidth())});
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
    // The draw is looked up by the number of the selected row, not by the one in the box, so the
    // number itself can be edited. On a clash the copy is dropped and archive_ stays as it is.
    if (!next.replace(number, *d)) {
        error(clashText(*d));
        return;
    }
    // refresh inside commit looks for the old number, so a draw whose number changed has to be
    // selected again by its new one.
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
    // After the save the boxes still hold the deleted draw; clearBoxes replaces it with a new
    // proposal. If the save fails, the selection and the boxes stay for another try.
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
    // Draws whose number archive_ does not have yet. They must be collected before commit, which
    // moves next away and replaces archive_.
    std::vector<Draw> added;
    for (const Draw& d : next.draws())
        if (archive_.find(d.number) == nullptr)
            added.push_back(d);
    // With nothing imported there is nothing to save, but the summary below still tells what was
    // refused. A failed save ends here, so no summary claims an import.
    if (report.imported > 0 && !commit(std::move(next)))
        return;
    forms().msgBox(this, q(importSummary(report)).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                   rt::Buttons::Ok, report.refused.empty() ? rt::Icon::None : rt::Icon::Exclamation,
                   QStringLiteral("Çekilişleri İçe Aktar"));
    // Prizes count on their own: a file may bring no new draw and still carry prizes to pass on.
    if (report.imported > 0 || !report.prizes.empty())
        tellAfterDrawsAdded(added, report.prizes);
}

void DrawsWindow::tellAfterDrawsAdded(const std::vector<Draw>& added,
                                      const std::vector<DrawPrizes>& prizes) {
    // The ledger's tickets are of 6 of 49: another game's draw numbers are none of theirs.
    if (!afterDrawsAdded_ || !isSixOfFortyNine(game_) || (added.empty() && prizes.empty()))
        return;
    // The callback gives the text to show, and an empty text means there is nothing to tell.
    const QString text = afterDrawsAdded_(added, prizes);
    if (!text.isEmpty())
        forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::None, QStringLiteral("Kuponlarım"));
}

void DrawsWindow::onExport() {
    const QString path =
        forms().saveFileName(this, QStringLiteral("Çekilişleri Dışa Aktar"),
                             QStringLiteral("cekilisler.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // Writes archive_, that is the draws as last loaded or saved; numbers typed into the boxes but
    // not added are not in the file.
    const std::string failure = core::writeTextAt(localPath(path), archive_.toCsv(false));
    if (!failure.empty())
        error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
}

} // namespace draws
