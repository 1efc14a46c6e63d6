/*
 * Lets the user enter a new game or change one from the book, and proposes a file stem and prize
 * classes along the way. The constructor builds the widgets, wires the signals and fills the form
 * through showGame, from the edited game or from a default shape. On saving, readGame turns the
 * widgets back into a Game, which is checked against the other games and then given to the
 * caller's callback or written with the book. The dialog closes only after that succeeds; a
 * failure is told to the user and the input stays. The stem follows the name until stemTyped_ is
 * set.
 */
#include "games/ui/GameDialog.h"

#include "core/Money.h"
#include "runtime/Messages.h"
#include "runtime/TurkishNumbers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace games_ui {

namespace {

using games::Game;

// Bounds both the stems proposeStem builds and what can be typed into txtStem.
constexpr std::size_t kMostStem = 8;
// Monday comes first, and index d stands for day d + 1 in Game::drawDays, so the order must stay.
const char* const kDayNames[7] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                  "Cuma",      "Cumartesi", "Pazar"};

// A letter of a name as a stem keeps it: capital, without its Turkish mark; 0 for none.
char stemLetter(QChar c) {
    // The two strings run in parallel, one plain letter for each marked one: 'ş' is found at index
    // 8 and plain[8] is 'S'. A letter added to one needs its partner at the same place in the
    // other.
    static const QString marked = QStringLiteral("çÇğĞıİöÖşŞüÜ");
    static const char plain[] = "CCGGIIOOSSUU";
    if (const qsizetype at = marked.indexOf(c); at >= 0)
        return plain[at];
    const char16_t u = c.unicode();
    // Plain ASCII arithmetic, so 'i' becomes 'I' whatever the locale.
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 'a' + 'A');
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return static_cast<char>(u);
    // Spaces, punctuation and other letters end here, and proposeStem skips them.
    return 0;
}

bool stemTaken(const std::string& stem, const std::vector<Game>& others) {
    return std::any_of(others.begin(), others.end(), [&](const Game& g) { return g.stem == stem; });
}

// The range starts at 1, so a ball count or pick of zero cannot be entered.
QSpinBox* spinBox(int most) {
    auto* box = new QSpinBox;
    box->setRange(1, most);
    return box;
}

// The buddy makes the caption's '&' letter a shortcut that moves the focus to the field.
QLabel* buddy(const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    return label;
}

QHBoxLayout* fieldRow(std::initializer_list<std::pair<QString, QWidget*>> fields) {
    auto* row = new QHBoxLayout;
    for (const auto& [caption, field] : fields) {
        row->addWidget(buddy(caption, field));
        row->addWidget(field);
    }
    row->addStretch();
    return row;
}

// A cell that was never filled has no item, as in a row fresh from onAddPrize; it reads as empty
// text.
QString cellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Writes kAnyExtra as "-", which readGame accepts in place of a number. The table takes ownership
// of the items and deletes those they replace.
void setRow(QTableWidget& table, int row, const games::PrizeClass& prize) {
    const QString extra =
        prize.extra == games::kAnyExtra ? QStringLiteral("-") : QString::number(prize.extra);
    table.setItem(row, 0, new QTableWidgetItem(QString::number(prize.main)));
    table.setItem(row, 1, new QTableWidgetItem(extra));
    table.setItem(row, 2, new QTableWidgetItem(QString::fromStdString(prize.name)));
}

} // namespace

// Builds "VK" plus the usable letters of the name, up to kMostStem characters: "Şans Topu" gives
// VKSANSTO.
std::string proposeStem(std::string_view name, const std::vector<Game>& others) {
    std::string stem = "VK";
    for (QChar c : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
        if (const char letter = stemLetter(c); letter != 0 && stem.size() < kMostStem)
            stem += letter;
    // Length 2 means that the name gave no letter, as with the empty name of a new game; the stem
    // is then VKOYUN.
    if (stem.size() == 2)
        stem += "OYUN";
    // Another game's stem: the last characters give way to a number.
    const std::string base = stem;
    // Each try cuts the base afresh, so numbers do not pile up and the length stays within the
    // limit: VKSANSTO becomes VKSANST2, and with 10 it becomes VKSANS10.
    for (int n = 2; stemTaken(stem, others) && n < 100; ++n) {
        const std::string number = std::to_string(n);
        stem = base.substr(0, std::min(base.size(), kMostStem - number.size())) + number;
    }
    return stem;
}

// Works on its own copy of the book and returns it, so the caller's book is unchanged. An edited
// game is replaced in place and keeps its position; with an empty or unknown edited name the game
// is appended.
games::GameBook withGame(games::GameBook book, const Game& game, const std::string& edited) {
    const auto own = std::find_if(book.own.begin(), book.own.end(),
                                  [&](const Game& g) { return g.name == edited; });
    if (edited.empty() || own == book.own.end()) {
        book.own.push_back(game);
        return book;
    }
    *own = game;
    // The choice is held by name, so it has to follow when the chosen game is renamed.
    if (book.chosen == edited)
        book.chosen = game.name;
    return book;
}

// Proposes one class per number of hits, from the most possible down to half the picks, rounded
// up. With 6 picks, 6 drawn and 49 balls, least is 0 and most is 6, which gives the classes 6, 5,
// 4 and 3.
std::vector<games::PrizeClass> proposePrizes(const Game& game) {
    // When picks and drawn together exceed the balls, some hits are certain: 10 picks and 15 drawn
    // of 20 share at least 5, so fewer hits cannot occur.
    const int least = std::max(0, game.main.picks + game.main.drawn - game.main.balls);
    const int most = std::min(game.main.picks, game.main.drawn);
    std::vector<games::PrizeClass> out;
    for (int h = most; h >= std::max(least, (game.main.picks + 1) / 2); --h)
        out.push_back({h, games::kAnyExtra, std::to_string(h) + " Bilen"});
    // Reached when fewer balls are drawn than half the picks: with 10 picks and 4 drawn the loop
    // would start at 4 and stop at 5, so the single class of 4 is given.
    if (out.empty())
        out.push_back({most, games::kAnyExtra, std::to_string(most) + " Bilen"});
    return out;
}

// An empty edited name means a new game. When save is empty, onSave writes the book itself.
GameDialog::GameDialog(rt::Forms& forms, games::GameBook book, const std::string& edited, Save save)
    : rt::ToolWindow(forms), book_(std::move(book)), edited_(edited), save_(std::move(save)) {
    if (edited_.empty())
        setWindowTitle(QStringLiteral("Yeni Oyun"));
    else
        setToolTitle(QStringLiteral("Oyunu Düzenle"), QString::fromStdString(edited_));

    txtName = new QLineEdit;
    spnBalls = spinBox(games::kMaxBalls);
    spnPicks = spinBox(games::kMaxBalls);
    spnDrawn = spinBox(games::kMaxBalls);
    cboExtra = new QComboBox;
    // The order must match the values of games::Extra, because the index is cast to and from that
    // enum.
    cboExtra->addItems(
        {QStringLiteral("Yok"), QStringLiteral("İkinci torba"), QStringLiteral("Joker")});
    // The second drum's balls are bits of a 64-bit mask in games::Filters, hence the limit of 64.
    spnSecondBalls = spinBox(64);
    spnSecondPicks = spinBox(64);
    tblPrizes = new QTableWidget(0, 3);
    tblPrizes->setHorizontalHeaderLabels(
        {QStringLiteral("Ana bilen"), QStringLiteral("Ek bilen"), QStringLiteral("Adı")});
    tblPrizes->horizontalHeader()->setStretchLastSection(true);
    tblPrizes->verticalHeader()->setVisible(false);
    tblPrizes->setAccessibleName(QStringLiteral("İkramiye sınıfları"));
    cmdAddPrize = new QPushButton(QStringLiteral("&Sınıf Ekle"));
    cmdRemovePrize = new QPushButton(QStringLiteral("Sınıfı S&il"));
    cmdProposePrizes = new QPushButton(QStringLiteral("Öne&r"));
    cmdProposePrizes->setToolTip(
        QStringLiteral("Sınıfları torbanın biçimine göre yeniden doldurur"));
    for (std::size_t d = 0; d < chkDay.size(); ++d)
        chkDay[d] = new QCheckBox(QString::fromUtf8(kDayNames[d]));
    txtPrice = new QLineEdit;
    txtStem = new QLineEdit;
    txtStem->setMaxLength(static_cast<int>(kMostStem));
    cmdSave = new QPushButton(QStringLiteral("Ka&ydet"));
    cmdCancel = new QPushButton(QStringLiteral("&Vazgeç"));
    cmdSave->setDefault(true);

    auto* mainDrum = new QGroupBox(QStringLiteral("Ana torba"));
    mainDrum->setLayout(fieldRow({{QStringLiteral("&Top:"), spnBalls},
                                  {QStringLiteral("Ko&londa:"), spnPicks},
                                  {QStringLiteral("Çe&kilen:"), spnDrawn}}));
    auto* extra = new QGroupBox(QStringLiteral("Ek çekiliş"));
    extra->setLayout(fieldRow({{QStringLiteral("&Ek:"), cboExtra},
                               {QStringLiteral("İkinci torba, to&p:"), spnSecondBalls},
                               {QStringLiteral("kolo&nda:"), spnSecondPicks}}));
    auto* prizes = new QGroupBox(QStringLiteral("İkramiye sınıfları (en iyisi önce)"));
    auto* prizeButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdAddPrize, cmdRemovePrize, cmdProposePrizes})
        prizeButtons->addWidget(b);
    prizeButtons->addStretch();
    auto* prizeRow = new QHBoxLayout(prizes);
    prizeRow->addWidget(tblPrizes, 1);
    prizeRow->addLayout(prizeButtons);
    auto* days = new QGroupBox(QStringLiteral("Çekiliş günleri"));
    auto* dayRow = new QHBoxLayout(days);
    for (QCheckBox* day : chkDay)
        dayRow->addWidget(day);

    auto* form = new QFormLayout;
    form->addRow(buddy(QStringLiteral("Oyunun &adı:"), txtName), txtName);
    auto* lower = new QFormLayout;
    lower->addRow(buddy(QStringLiteral("Kolon &fiyatı (TL):"), txtPrice), txtPrice);
    lower->addRow(buddy(QStringLiteral("&Dosya adı kökü:"), txtStem), txtStem);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(client());
    layout->addLayout(form);
    layout->addWidget(mainDrum);
    layout->addWidget(extra);
    layout->addWidget(prizes, 1);
    layout->addWidget(days);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    connect(cboExtra, &QComboBox::currentIndexChanged, this, &GameDialog::extraChanged);
    // textEdited fires for typing but not for setText. Filling the form therefore does not trigger
    // a new stem, and a proposed stem does not count as typed.
    connect(txtName, &QLineEdit::textEdited, this, &GameDialog::nameEdited);
    connect(txtStem, &QLineEdit::textEdited, this, [this] { stemTyped_ = true; });
    connect(cmdAddPrize, &QPushButton::clicked, this, &GameDialog::onAddPrize);
    connect(cmdRemovePrize, &QPushButton::clicked, this, &GameDialog::onRemovePrize);
    connect(cmdProposePrizes, &QPushButton::clicked, this, &GameDialog::onProposePrizes);
    connect(cmdSave, &QPushButton::clicked, this, &GameDialog::onSave);
    connect(cmdCancel, &QPushButton::clicked, this, &GameDialog::Unload);

    const auto own = std::find_if(book_.own.begin(), book_.own.end(),
                                  [&](const Game& g) { return g.name == edited_; });
    // An edited name that is not in the book falls through to the form for a new game.
    if (own != book_.own.end()) {
        showGame(*own);
        // The game's files are found by their stem: it stays.
        txtStem->setReadOnly(true);
        // Keeps nameEdited from proposing another stem when the game is renamed.
        stemTyped_ = true;
    } else {
        // A new game borrows the default game's shape, prizes, days and price; only the name is
        // cleared and the stem proposed anew.
        Game start = games::defaultGame();
        start.name.clear();
        start.stem = proposeStem("", others());
        showGame(start);
    }
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

void GameDialog::showGame(const Game& game) {
    txtName->setText(QString::fromStdString(game.name));
    spnBalls->setValue(game.main.balls);
    spnPicks->setValue(game.main.picks);
    spnDrawn->setValue(game.main.drawn);
    cboExtra->setCurrentIndex(static_cast<int>(game.extra));
    // Without a second drum the two boxes keep the values they have.
    if (game.hasSecondDrum()) {
        spnSecondBalls->setValue(game.second.balls);
        spnSecondPicks->setValue(game.second.picks);
    }
    // Called directly because currentIndexChanged does not fire when the index was already the
    // right one.
    extraChanged();
    tblPrizes->setRowCount(static_cast<int>(game.prizes.size()));
    for (std::size_t i = 0; i < game.prizes.size(); ++i)
        setRow(*tblPrizes, static_cast<int>(i), game.prizes[i]);
    for (std::size_t d = 0; d < chkDay.size(); ++d)
        chkDay[d]->setChecked(std::find(game.drawDays.begin(), game.drawDays.end(),
                                        static_cast<int>(d) + 1) != game.drawDays.end());
    // The price is held in whole hundredths: 1250 becomes 12.5 here.
    txtPrice->setText(rt::decimalText(static_cast<double>(game.priceKurus) / 100.0, 2));
    txtStem->setText(QString::fromStdString(game.stem));
}

// Builds a fresh Game from the widgets, or returns nothing and puts the reason in problem at the
// first unreadable entry. It checks only that the text can be read; the rules between the values
// are left to validateAmong in onSave.
std::optional<Game> GameDialog::readGame(QString& problem) const {
    Game g;
    g.name = txtName->text().trimmed().toStdString();
    g.stem = txtStem->text().trimmed().toUpper().toStdString();
    g.main = {spnBalls->value(), spnPicks->value(), spnDrawn->value()};
    g.extra = static_cast<games::Extra>(cboExtra->currentIndex());
    // The form has no field for the balls drawn from the second drum, so the picks are used for
    // both.
    if (g.hasSecondDrum())
        g.second = {spnSecondBalls->value(), spnSecondPicks->value(), spnSecondPicks->value()};
    for (int row = 0; row < tblPrizes->rowCount(); ++row) {
        const QString main = cellText(*tblPrizes, row, 0);
        const QString extra = cellText(*tblPrizes, row, 1);
        const QString name = cellText(*tblPrizes, row, 2);
        if (main.isEmpty() && (extra.isEmpty() || extra == QStringLiteral("-")) && name.isEmpty())
            continue; // a row added and left empty
        const QString where = QStringLiteral("İkramiye tablosunun %1. satırında ").arg(row + 1);
        bool ok = false;
        games::PrizeClass prize;
        // toInt also fails on empty text, so a row with just a name is refused rather than read as
        // 0 hits.
        prize.main = main.toInt(&ok);
        if (!ok || prize.main < 0) {
            problem = where + QStringLiteral("ana bilen sayısı bir sayı olmalı.");
            return std::nullopt;
        }
        // With an empty cell or "-" the extra keeps PrizeClass's default.
        if (!extra.isEmpty() && extra != QStringLiteral("-")) {
            prize.extra = extra.toInt(&ok);
            if (!ok || prize.extra < 0) {
                problem = where + QStringLiteral("ek bilen bir sayı ya da '-' olmalı.");
                return std::nullopt;
            }
        }
        prize.name = name.toStdString();
        g.prizes.push_back(prize);
    }
    for (std::size_t d = 0; d < chkDay.size(); ++d)
        if (chkDay[d]->isChecked())
            g.drawDays.push_back(static_cast<int>(d) + 1);
    const auto price = core::parseMoney(txtPrice->text().trimmed().toStdString());
    if (!price) {
        problem = QStringLiteral("Kolon fiyatı '%1' okunamadı: tutarı 12,50 gibi yazın.")
                      .arg(txtPrice->text().trimmed());
        return std::nullopt;
    }
    g.priceKurus = *price;
    return g;
}

// Leaves out the edited game under its old name, so that its own name and stem do not count as
// taken.
std::vector<Game> GameDialog::others() const {
    std::vector<Game> out = games::builtInGames();
    for (const Game& g : book_.own)
        if (g.name != edited_)
            out.push_back(g);
    return out;
}

void GameDialog::onSave() {
    QString problem;
    const std::optional<Game> game = readGame(problem);
    if (!game) {
        rt::tell(*this, problem);
        return;
    }
    // An empty string means accepted, here and in the result of saving below.
    if (const std::string refusal = games::validateAmong(*game, others()); !refusal.empty()) {
        rt::tell(*this, QString::fromStdString(refusal));
        return;
    }
    // The callback, when given, replaces writing the file. book_ is passed by value and stays as
    // it was, so a failed save can be tried again from the same state.
    const std::string failed =
        save_ ? save_(*game) : games::saveGames(forms().files(), withGame(book_, *game, edited_));
    if (!failed.empty()) {
        rt::tell(*this, QString::fromStdString(failed));
        return;
    }
    Unload();
}

void GameDialog::onAddPrize() {
    const int row = tblPrizes->rowCount();
    tblPrizes->insertRow(row);
    tblPrizes->setCurrentCell(row, 0);
}

void GameDialog::onRemovePrize() {
    // currentRow is -1 when no cell is current.
    if (const int row = tblPrizes->currentRow(); row >= 0)
        tblPrizes->removeRow(row);
}

// Replaces every row, including those typed by hand. Only the main drum's shape counts, so the
// proposed classes accept any extra.
void GameDialog::onProposePrizes() {
    Game shape;
    shape.main = {spnBalls->value(), spnPicks->value(), spnDrawn->value()};
    const auto prizes = proposePrizes(shape);
    tblPrizes->setRowCount(static_cast<int>(prizes.size()));
    for (std::size_t i = 0; i < prizes.size(); ++i)
        setRow(*tblPrizes, static_cast<int>(i), prizes[i]);
}

// The boxes are disabled but not cleared, so their values return when the second drum is chosen
// again.
void GameDialog::extraChanged() {
    const bool second = cboExtra->currentIndex() == static_cast<int>(games::Extra::SecondDrum);
    spnSecondBalls->setEnabled(second);
    spnSecondPicks->setEnabled(second);
}

void GameDialog::nameEdited() {
    if (!stemTyped_)
        txtStem->setText(
            QString::fromStdString(proposeStem(txtName->text().trimmed().toStdString(), others())));
}

} // namespace games_ui
