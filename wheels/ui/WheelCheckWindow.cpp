/*
 * Builds the form that checks a list of columns against a pool and shows the result as text and a
 * table. The check button leads to onCheck(), which handles 6/49 itself and hands another game to
 * checkGame(). Both settle the pool first, then read the list, and return at the first thing that
 * stops them. A finished check is stored in report_ or gameCheck_ and then drawn by showReport()
 * or showGameCheck(), so a check that stops early leaves the previous result both stored and on
 * screen.
 */
#include "wheels/ui/WheelCheckWindow.h"

#include "core/ColumnFile.h"
#include "runtime/Messages.h"
#include "runtime/TurkishNumbers.h"
#include "wheels/PoolText.h"
#include "wheels/SystemFiles.h"
#include "wheels/ui/WheelTexts.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace wheels {

namespace {

// Joins the first `shown` numbers and marks a cut with dots: 12 numbers with shown = 10 give ten
// figures and "...", exactly 10 give no dots.
QString listOf(const std::vector<std::int64_t>& numbers, std::size_t shown) {
    QStringList parts;
    for (std::size_t i = 0; i < numbers.size() && i < shown; ++i)
        parts << rt::integerText(numbers[i]);
    if (numbers.size() > shown)
        parts << QStringLiteral("...");
    return parts.join(QStringLiteral(", "));
}

} // namespace

// game_ is the window's own copy, so the caller's object need not outlive it. The widgets are made
// without a parent and get one through the layouts, after which Qt deletes them with that parent;
// drawModel is a member, and the table does not own it.
WheelCheckWindow::WheelCheckWindow(rt::Forms& forms, const games::Game& game)
    : rt::ToolWindow(forms), game_(game) {
    setToolTitle(kCheckCaption, QString::fromStdString(game.name));
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);

    auto* sourceBox = new QGroupBox(QStringLiteral("Liste"));
    auto* sourceLayout = new QHBoxLayout(sourceBox);
    listSource = new QRadioButton(QStringLiteral("VELOKRAN.&LST"));
    randomSource = new QRadioButton(QStringLiteral("VELOKRAN.&RND"));
    csvSource = new QRadioButton(QStringLiteral("&CSV dosyası..."));
    listSource->setChecked(true);
    sourceLayout->addWidget(listSource);
    sourceLayout->addWidget(randomSource);
    sourceLayout->addWidget(csvSource);
    layout->addWidget(sourceBox);
    // Another game is checked from its own list file, so the other two sources are hidden.
    // listSource stays checked, and checkGame() does not ask which source is selected.
    if (!games::isSixOfFortyNine(game_)) {
        listSource->setText(QString::fromStdString(game_.stem) + QStringLiteral(".&LST"));
        randomSource->hide();
        csvSource->hide();
    }

    auto* poolBox = new QGroupBox(QStringLiteral("Havuz"));
    auto* poolLayout = new QHBoxLayout(poolBox);
    // Radio buttons exclude each other within one parent, so the two group boxes keep the source
    // and the pool as independent choices.
    usedPool = new QRadioButton(QStringLiteral("Listenin &sayıları"));
    typedPool = new QRadioButton(QStringLiteral("&Yazılan sayılar:"));
    poolText = new QLineEdit;
    usedPool->setChecked(true);
    poolLayout->addWidget(usedPool);
    poolLayout->addWidget(typedPool);
    poolLayout->addWidget(poolText, 1);
    layout->addWidget(poolBox);

    reportText = new QPlainTextEdit;
    reportText->setReadOnly(true);
    reportText->setMinimumHeight(200);
    layout->addWidget(reportText, 1);

    drawModel.setHorizontalHeaderLabels(
        {QStringLiteral("En iyi kolon"), QStringLiteral("Çekiliş"), QStringLiteral("Olasılık")});
    drawTable = new QTableView;
    drawTable->setModel(&drawModel);
    drawTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    drawTable->verticalHeader()->hide();
    drawTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drawTable->setMinimumHeight(230);
    layout->addWidget(drawTable);

    auto* buttons = new QHBoxLayout;
    checkButton = new QPushButton(QStringLiteral("&Doğrula"));
    closeButton = new QPushButton(QStringLiteral("&Kapat"));
    buttons->addWidget(checkButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    setClient(client);
    setDefaultButton(checkButton);
    resize(600, 640);
    poolText->setAccessibleName(QStringLiteral("Havuzun sayıları"));
    reportText->setAccessibleName(QStringLiteral("Doğrulama raporu"));
    drawTable->setAccessibleName(QStringLiteral("Bütün çekilişlerde en iyi kolonun isabetleri"));

    connect(checkButton, &QPushButton::clicked, this, &WheelCheckWindow::onCheck);
    connect(closeButton, &QPushButton::clicked, this, &WheelCheckWindow::Unload);
    // Typing a pool also selects it, so the text is not ignored for want of a click. Emptying the
    // box switches nothing back: typedPool stays checked, and the check then asks for the numbers.
    connect(poolText, &QLineEdit::textChanged, this, [this] {
        if (!poolText->text().isEmpty())
            typedPool->setChecked(true);
    });
}

void WheelCheckWindow::onCheck() {
    if (!games::isSixOfFortyNine(game_)) {
        checkGame();
        return;
    }
    const GameShape game = space::kSayisalLoto;
    // No value means "the balls the list uses", which cannot be worked out until the columns are
    // read.
    std::optional<Mask> typed;
    if (typedPool->isChecked()) {
        const ParsedBalls parsed = parseBalls(poolText->text().toStdString(), game);
        // A piece that is no valid ball and an empty pool both stop the check, each with its own
        // text. This comes before the source is read, so a typing mistake is reported before any
        // file dialog opens.
        if (!parsed.bad.empty() || parsed.balls == 0) {
            rt::tell(*this,
                     parsed.bad.empty() ? QStringLiteral("Havuzun sayılarını yazın!")
                                        : badBallText(parsed.bad, game),
                     rt::Icon::Exclamation, rt::kWarningTitle);
            return;
        }
        typed = parsed.balls;
    }
    ReadColumns read;
    QString source;
    if (csvSource->isChecked()) {
        const QString path = forms().openFileName(this, QStringLiteral("Doğrulanacak CSV dosyası"),
                                                  QStringLiteral("CSV (*.csv);;Metin (*.txt)"));
        // A cancelled dialog ends the check without a message.
        if (path.isEmpty())
            return;
        const QFileInfo info(path);
        // The file system is rooted at the chosen file's directory, since readCsv() is given a
        // bare file name and not a path.
        rt::DiskFileSystem folder(info.absolutePath().toStdString());
        read = readCsv(folder, info.fileName().toStdString());
        source = info.fileName();
    } else {
        const std::string_view name = listSource->isChecked() ? core::kListFile : core::kRandomFile;
        read = readColumnFile(forms().files(), name);
        // A string_view need not end in a null character, so its length goes along with the
        // pointer.
        source = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    // Tested before the column count, so that a file that could not be opened is not reported as
    // one without columns.
    if (!read.opened) {
        rt::tell(*this, QStringLiteral("'%1' dosyası bulunamadı ya da okunamadı!").arg(source));
        return;
    }
    if (read.columns.empty()) {
        // A file with nothing but damaged records is told apart from one with no records to
        // report, and the first 10 damaged ones are named.
        rt::tell(*this, read.damaged.empty()
                            ? QStringLiteral("'%1' dosyasında kolon yok!").arg(source)
                            : QStringLiteral("'%1' dosyasında sağlam kolon yok: bozuk "
                                             "kayıtlar %2")
                                  .arg(source, listOf(read.damaged, 10)));
        return;
    }
    // The OR of the masks is the set of balls that occur anywhere in the list: columns with 1, 2,
    // 3 and 2, 3, 9 together use 1, 2, 3, 9.
    Mask used = 0;
    for (Mask c : read.columns)
        used |= c;
    // A typed pool replaces the list's balls entirely; it may leave some of them out or hold balls
    // that no column has.
    const Mask pool = typed.value_or(used);
    report_ = checkSystem(read.columns, pool, game);
    showReport(*report_, source, read);
}

void WheelCheckWindow::showReport(const CheckReport& report, const QString& source,
                                  const ReadColumns& read) {
    QStringList lines;
    // The two-argument arg() fills the markers in one pass, so a "%2" inside a file name is not
    // filled in by mistake. The count is used twice because the cost is given in columns.
    lines << QStringLiteral("Liste: %1, %2 kolon (maliyet %2 kolon).")
                 .arg(source, countText(static_cast<std::uint64_t>(report.columns)));
    if (!read.damaged.empty())
        lines << QStringLiteral("Bozuk kayıtlar alınmadı (%1 adet): %2")
                     .arg(countText(static_cast<std::uint64_t>(read.damagedCount)))
                     .arg(listOf(read.damaged, 20));
    lines << QStringLiteral("Havuz (%1 sayı): %2")
                 .arg(space::ballCount(report.pool))
                 .arg(ballsQText(report.pool));
    lines << QString() << QStringLiteral("Garantiler:");
    // Entry 0 is unused, so m starts at 1. strongest[4] = 2 reads: if 4 balls of the pool are
    // drawn, some column has at least 2 hits; a 0 means there is no guarantee for that m.
    for (std::size_t m = 1; m < report.strongest.size(); ++m) {
        const int t = report.strongest[m];
        lines << (t > 0 ? QStringLiteral("  havuzdan %1 sayı çıkarsa en az %2 isabet").arg(m).arg(t)
                        : QStringLiteral("  havuzdan %1 sayı çıkarsa garanti yok").arg(m));
    }
    for (const MissedGuarantee& missed : report.missed) {
        QStringList holes;
        for (Mask hole : missed.first)
            holes << ballsQText(hole);
        lines << QString()
              << QStringLiteral("%1 / %2 sağlanmıyor: %3 delik. İlk delikler: %4")
                     .arg(missed.g.t)
                     .arg(missed.g.m)
                     .arg(countText(missed.holes))
                     .arg(holes.join(QStringLiteral("; ")));
    }
    reportText->setPlainText(lines.join(QLatin1Char('\n')));

    // Dropping the rows this way keeps the header labels set in the constructor; clear() would
    // remove those too.
    drawModel.setRowCount(0);
    const std::uint64_t total = report.draws.total();
    // Best result first. h is signed so that the loop can end at -1; with an unsigned index the
    // test h >= 0 would always hold.
    for (int h = static_cast<int>(report.draws.draws.size()) - 1; h >= 0; --h) {
        const std::uint64_t n = report.draws.draws[static_cast<std::size_t>(h)];
        drawModel.appendRow({new QStandardItem(QStringLiteral("%1 isabet").arg(h)),
                             new QStandardItem(countText(n)),
                             new QStandardItem(chanceText(n, total))});
    }
    drawModel.appendRow({new QStandardItem(QStringLiteral("Toplam")),
                         new QStandardItem(countText(report.draws.total())),
                         new QStandardItem(QStringLiteral("%100"))});
}

// The counterpart of onCheck() for a game other than 6/49, with balls limited by the game's main
// drum and the list read from the game's own file.
void WheelCheckWindow::checkGame() {
    std::optional<games::Mask> typed;
    if (typedPool->isChecked()) {
        const ParsedGameBalls parsed =
            parseGameBalls(poolText->text().toStdString(), game_.main.balls);
        if (!parsed.bad.empty() || parsed.balls.empty()) {
            rt::tell(*this,
                     parsed.bad.empty()
                         ? QStringLiteral("Havuzun sayılarını yazın!")
                         : badBallText(parsed.bad, {game_.main.balls, game_.main.picks}),
                     rt::Icon::Exclamation, rt::kWarningTitle);
            return;
        }
        typed = parsed.balls;
    }
    const games::ListRead read = games::readList(forms().files(), game_);
    const QString source = QString::fromStdString(games::listFileName(game_));
    // A read error brings its own text; a missing file and a file without columns are told apart
    // after it.
    if (!read.ok()) {
        rt::tell(*this, QString::fromStdString(read.error));
        return;
    }
    if (read.missing) {
        rt::tell(*this, QStringLiteral("'%1' dosyası bulunamadı ya da okunamadı!").arg(source));
        return;
    }
    if (read.columns.empty()) {
        rt::tell(*this, QStringLiteral("'%1' dosyasında kolon yok!").arg(source));
        return;
    }
    // The pool is made of main balls alone; the second drum's balls are gathered separately in
    // showGameCheck().
    games::Mask used;
    for (const games::Column& c : read.columns)
        used |= c.main;
    const games::Mask pool = typed.value_or(used);
    GameCheck check = wheels::gameCheck(game_, pool, read.columns);
    // The result stays in a local until its error is tested, so a refused check does not overwrite
    // what lastGameCheck() returns.
    if (!check.error.empty()) {
        rt::tell(*this, QString::fromStdString(check.error));
        return;
    }
    gameCheck_ = std::move(check);
    showGameCheck(*gameCheck_, read, pool);
}

void WheelCheckWindow::showGameCheck(const GameCheck& check, const games::ListRead& read,
                                     games::Mask pool) {
    const auto gameText = [](games::Mask balls) {
        return QString::fromStdString(gameBallsText(balls));
    };
    QStringList lines;
    const std::uint64_t columns = read.columns.size();
    // The price is divided by 100 to turn kuruş into lira: 20 columns at 150 kuruş cost 20 * 150 /
    // 100 = 30.
    lines << QStringLiteral("Liste: %1, %2 kolon, maliyet %3.")
                 .arg(QString::fromStdString(games::listFileName(game_)), countText(columns),
                      rt::moneyText(static_cast<double>(columns) *
                                    static_cast<double>(game_.priceKurus) / 100.0));
    if (read.torn)
        lines << QStringLiteral("Son kayıt yarım: alınmadı.");
    // Ball b sits at bit b - 1 of the second mask, so a union of binary 101 prints 1 and 3. The
    // numbers are those used by at least one column.
    if (game_.hasSecondDrum()) {
        std::uint64_t second = 0;
        for (const games::Column& c : read.columns)
            second |= c.second;
        QStringList numbers;
        for (int b = 1; b <= game_.second.balls; ++b)
            if ((second >> (b - 1) & 1) != 0)
                numbers << QString::number(b);
        lines << QStringLiteral("İkinci çekiliş sayıları: %1").arg(numbers.join(QLatin1Char(' ')));
    }
    lines << QStringLiteral("Havuz (%1 sayı): %2").arg(pool.count()).arg(gameText(pool));
    lines << QString() << QStringLiteral("Garantiler:");
    // strongest has three cases: above 0 it is the guaranteed number of hits, 0 means no
    // guarantee, and below 0 means there were too many cases to try.
    for (const GameGuaranteeRow& row : check.rows)
        lines << (row.strongest > 0 ? QStringLiteral("  havuzdan %1 sayı çıkarsa en az %2 isabet")
                                          .arg(row.m)
                                          .arg(row.strongest)
                  : row.strongest == 0
                      ? QStringLiteral("  havuzdan %1 sayı çıkarsa garanti yok").arg(row.m)
                      : QStringLiteral("  havuzdan %1 sayı çıkarsa: denenemeyecek kadar çok durum")
                            .arg(row.m));
    // The guarantee that fails is the one just above the strongest that holds: with m = 4 and
    // strongest = 2 the line is headed "3 / 4". Rows with no missing subsets are skipped.
    for (const GameGuaranteeRow& row : check.rows) {
        if (row.missing == 0)
            continue;
        QStringList holes;
        for (games::Mask hole : row.firstMissing)
            holes << gameText(hole);
        lines << QString()
              << QStringLiteral("%1 / %2 sağlanmıyor: %3 delik. İlk delikler: %4")
                     .arg(row.strongest + 1)
                     .arg(row.m)
                     .arg(countText(row.missing))
                     .arg(holes.join(QStringLiteral("; ")));
    }
    // An empty distribution leaves the whole section out.
    const std::vector<std::uint64_t> second = secondDrumDistribution(game_, read.columns);
    if (!second.empty()) {
        std::uint64_t total = 0;
        for (std::uint64_t n : second)
            total += n;
        lines << QString()
              << QStringLiteral("İkinci çekilişin bütün %1 çekilişinde en iyi kolon:")
                     .arg(countText(total));
        // The test reads e before lowering it, so the body runs from size - 1 down to 0 and the
        // unsigned index never wraps inside the loop.
        for (std::size_t e = second.size(); e-- > 0;)
            lines << QStringLiteral("  %1 isabet: %2 çekiliş, %3")
                         .arg(e)
                         .arg(countText(second[e]))
                         .arg(chanceText(second[e], total));
    }
    // An error in the draw count does not end the report: it is added as a last line beneath the
    // guarantees, which are still shown.
    if (!check.draws.error.empty())
        lines << QString() << QString::fromStdString(check.draws.error);
    reportText->setPlainText(lines.join(QLatin1Char('\n')));

    drawModel.setRowCount(0);
    // The sum is as wide as the counts it adds, since a 64-bit total could overflow where they do
    // not fit.
    unsigned __int128 total = 0;
    for (const unsigned __int128 n : check.draws.draws)
        total += n;
    // The size becomes an int before 1 is taken off, so an empty distribution starts at -1 and
    // adds no rows.
    for (int h = static_cast<int>(check.draws.draws.size()) - 1; h >= 0; --h) {
        const unsigned __int128 n = check.draws.draws[static_cast<std::size_t>(h)];
        drawModel.appendRow({new QStandardItem(QStringLiteral("%1 isabet").arg(h)),
                             new QStandardItem(wideCountText(n)),
                             new QStandardItem(wideChanceText(n, total))});
    }
    // Without any counts the table stays empty instead of showing a total of 0 as %100.
    if (!check.draws.draws.empty())
        drawModel.appendRow({new QStandardItem(QStringLiteral("Toplam")),
                             new QStandardItem(wideCountText(total)),
                             new QStandardItem(QStringLiteral("%100"))});
}

} // namespace wheels
