// The guarantee windows on games other than 6/49: their own pool, guarantees, second-drum
// choice, list file and draws.
#include "wheels/ui/WheelCheckWindow.h"
#include "wheels/ui/WheelWindow.h"

#include "games/ListFile.h"
#include "runtime/TurkishNumbers.h"
#include "wheels/GameSystems.h"
#include "wheels/ui/WheelTexts.h"

#include "FaultSweep.h"
#include "ScriptedForms.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using wheels::Guarantee;
using wheels::WheelCheckWindow;
using wheels::WheelWindow;

const games::Game& sansTopu() {
    return games::builtInGames()[3];
}

// The control the window gives the focus to when it opens: the first one Tab reaches.
QWidget* firstFocus(QWidget& window) {
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

const games::Game& onNumara() {
    return games::builtInGames()[4];
}

games::Mask ballsFrom(int first, int count) {
    games::Mask m;
    for (int b = first; b < first + count; ++b)
        m |= games::Mask::ball(b);
    return m;
}

QString numbersText(games::Mask m) {
    QStringList parts;
    for (int b : games::ballsOf(m))
        parts << QString::number(b);
    return parts.join(QLatin1Char(' '));
}

// Types the pool, picks the guarantee among the game's own and runs the search to its end.
bool build(WheelWindow& w, const QString& pool, Guarantee g) {
    w.poolText->setText(pool);
    const std::vector<Guarantee> offered = wheels::offeredGuarantees(w.game());
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (offered[i] == g)
            w.guaranteeBox->setCurrentIndex(static_cast<int>(i));
    w.secondsText->setText("0,2");
    QSignalSpy finished(&w, &WheelWindow::searchFinished);
    w.onBuild();
    return finished.count() == 1 && !w.searching();
}

class GameWheelWindowTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;
};

TEST_F(GameWheelWindowTest, ShansTopuPlaysEachColumnWithEachTickedNumberInItsOwnList) {
    WheelWindow w(main, forms, sansTopu());
    forms.windows().present(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Garanti Sistemi – Şans Topu 5/34 + 1/14"));
    EXPECT_TRUE(w.bagPool->isHidden());
    ASSERT_EQ(w.secondBalls.size(), 14u);
    w.seed = 3;
    const games::Mask pool = ballsFrom(20, 10);
    ASSERT_TRUE(build(w, numbersText(pool), {3, 4}));
    const std::vector<games::Column> system = w.gameSystem();
    ASSERT_FALSE(system.empty());
    EXPECT_EQ(wheels::gameHoles(sansTopu(), pool, system, 3, 4).holes, 0u);
    EXPECT_EQ(w.table->model()->columnCount(), 5);

    // Two second-drum numbers play every column twice, at twice the cost.
    const auto cost = [&](std::size_t plays) {
        const std::uint64_t n = system.size() * plays;
        return QStringLiteral("Maliyet: %1 kolon × %2 ikinci çekiliş seçimi = %3 kolon, %4")
            .arg(rt::integerText(system.size()), rt::integerText(plays), rt::integerText(n),
                 rt::moneyText(static_cast<double>(n) * 10.0));
    };
    w.secondBalls[2]->setChecked(true);
    EXPECT_EQ(w.costLabel->text(), cost(1));
    w.secondBalls[6]->setChecked(true);
    EXPECT_EQ(w.costLabel->text(), cost(2));

    forms.answerYes();
    forms.answerOk();
    w.onReplace();
    const games::ListRead written = games::readList(forms.files(), sansTopu());
    ASSERT_TRUE(written.ok()) << written.error;
    const std::uint64_t plays[] = {1u << 2, 1u << 6};
    EXPECT_EQ(written.columns, wheels::playedColumns(system, plays));
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral("%1 kolon 'VKSANS.LST' dosyasına kayıtlandı.").arg(2 * system.size()));
    EXPECT_FALSE(std::filesystem::exists(forms.dir() / "VELOKRAN.LST"));

    // "Sistemi Doğrula" reads it back from the game's list and counts the game's draws.
    WheelCheckWindow check(forms, sansTopu());
    forms.windows().present(&check);
    EXPECT_EQ(check.listSource->text(), QStringLiteral("VKSANS.&LST"));
    check.onCheck();
    ASSERT_TRUE(check.lastGameCheck().has_value());
    EXPECT_EQ(check.lastGameCheck()->rows[3].strongest, 3); // 3 if 4
    const QString report = check.reportText->toPlainText();
    // Two of the second drum's 14 balls are played.
    EXPECT_TRUE(report.contains(QStringLiteral("  1 isabet: 2 çekiliş, %14,3 (1 / 7,0)")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("İkinci çekiliş sayıları: 3 7")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(rt::moneyText(20.0 * static_cast<double>(system.size()))))
        << report.toStdString();
    ASSERT_EQ(check.drawModel.rowCount(), 7); // 5..0 hits and the total
    EXPECT_EQ(check.drawModel.item(6, 1)->text(), QStringLiteral("278.256")); // C(34, 5)
    forms.expectAllAnswered();
}

TEST_F(GameWheelWindowTest, ACancelKeepsTheBestSystemOfTheGame) {
    const games::Game& superLoto = games::builtInGames()[1];
    WheelWindow w(main, forms, superLoto);
    forms.windows().present(&w);
    const games::Mask pool = ballsFrom(43, 18);
    w.poolText->setText(numbersText(pool));
    const std::vector<Guarantee> offered = wheels::offeredGuarantees(superLoto);
    w.guaranteeBox->setCurrentIndex(static_cast<int>(
        std::find(offered.begin(), offered.end(), Guarantee{3, 6}) - offered.begin()));
    w.secondsText->setText("600");
    QSignalSpy finished(&w, &WheelWindow::searchFinished);
    forms.stopWorkAfterReports = 3;
    w.onBuild();
    ASSERT_EQ(finished.count(), 1);
    ASSERT_FALSE(w.gameSystem().empty());
    EXPECT_EQ(wheels::gameHoles(superLoto, pool, w.gameSystem(), 3, 6).holes, 0u);
    EXPECT_TRUE(w.bestLabel->text().contains("iptal")) << w.bestLabel->text().toStdString();
    EXPECT_EQ(w.costLabel->text(),
              QStringLiteral("Maliyet: %1 kolon, %2")
                  .arg(rt::integerText(w.gameSystem().size()),
                       rt::moneyText(15.0 * static_cast<double>(w.gameSystem().size()))));
}

TEST_F(GameWheelWindowTest, RefusesWhatTheGameCannotPlay) {
    struct Case {
        const games::Game& game;
        QString pool;
        QString says;
    };
    const Case cases[] = {
        {onNumara(), numbersText(ballsFrom(1, 65)), "en çok 64"},
        {sansTopu(), "1 2 3 4 35", "'35' bir sayı değil"},
        {games::builtInGames()[1], "1 2 3 4 5", "en az bir kolonluk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        WheelWindow w(main, forms, c.game);
        forms.windows().present(&w);
        // The empty table already has a column for every ball of the game's column, and what
        // the user types first goes into the pool.
        EXPECT_EQ(w.table->model()->columnCount(), c.game.main.picks);
        EXPECT_EQ(firstFocus(w), w.poolText);
        forms.answerOk();
        EXPECT_FALSE(build(w, c.pool, {3, 3}));
        EXPECT_TRUE(forms.lastBox().text.contains(c.says)) << forms.lastBox().text.toStdString();
        EXPECT_TRUE(w.boundLabel->text().contains(c.says));
    }

    // A system of Şans Topu with no second-drum number ticked is not written.
    WheelWindow w(main, forms, sansTopu());
    forms.windows().present(&w);
    ASSERT_TRUE(build(w, "1 2 3 4 5 6 7", {3, 3}));
    forms.answerOk();
    w.onReplace();
    EXPECT_TRUE(forms.lastBox().text.contains("İkinci çekilişten oynanacak en az 1 sayı"));
    EXPECT_FALSE(std::filesystem::exists(forms.dir() / "VKSANS.LST"));
    forms.expectAllAnswered();
}

TEST_F(GameWheelWindowTest, WritesToTheGamesListLoseNothingWhenAFileOperationFails) {
    for (const auto write : {&WheelWindow::onReplace, &WheelWindow::onAppend}) {
        Sweep sweep;
        sweep.guarded = {"VKSANS.LST", "VKSANS.OLD"};
        sweep.setup = [](ScriptedForms& f) {
            const std::vector<games::Column> old = {{ballsFrom(1, 5), 1}, {ballsFrom(6, 5), 2}};
            ASSERT_EQ(games::writeList(f.files(), sansTopu(), old), "");
        };
        sweep.run = [write](ScriptedForms& f) {
            core::Main m;
            WheelWindow w(m, f, sansTopu());
            f.windows().present(&w);
            ASSERT_TRUE(build(w, "1 2 3 4 5 6", {3, 3})); // ends at its bound at once
            w.secondBalls[0]->setChecked(true);
            (w.*write)();
        };
        EXPECT_FALSE(runSweep(sweep).empty());
    }
}

TEST_F(GameWheelWindowTest, OnNumarasDrawsAreCountedPastSixtyFourBits) {
    const std::vector<games::Column> list = {{ballsFrom(1, 10)}, {ballsFrom(71, 10)}};
    ASSERT_EQ(games::writeList(forms.files(), onNumara(), list), "");
    WheelCheckWindow w(forms, onNumara());
    forms.windows().present(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sistemi Doğrula – On Numara 10/80"));
    w.onCheck();
    ASSERT_TRUE(w.lastGameCheck().has_value());
    // m = 1..20, the pool being the columns' numbers: m of them put max(a, m - a) in one column.
    const auto& rows = w.lastGameCheck()->rows;
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[10].strongest, 6);
    EXPECT_EQ(rows[16].strongest, 9); // past the walk's sizes: tried one by one
    EXPECT_EQ(rows[19].strongest, 10);
    ASSERT_EQ(w.drawModel.rowCount(), 12); // 10..0 hits and the total
    EXPECT_EQ(w.drawModel.item(11, 1)->text(), QStringLiteral("27.088.786.024.742.634.400"));
    // Some column in full: 2 C(70, 12) draws, less the C(60, 2) that hold both.
    EXPECT_EQ(w.drawModel.item(0, 0)->text(), QStringLiteral("10 isabet"));
    EXPECT_EQ(w.drawModel.item(0, 1)->text(), QStringLiteral("21.277.788.115.270"));

    // A typed pool outside the game is refused.
    w.typedPool->setChecked(true);
    w.poolText->setText("5 81");
    forms.answerOk();
    w.onCheck();
    EXPECT_TRUE(forms.lastBox().text.contains("'81' bir sayı değil"));
    forms.expectAllAnswered();
}

} // namespace
