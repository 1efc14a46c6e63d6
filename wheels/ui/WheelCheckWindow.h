// "Sistemi Doğrula": for the combination list, the saved columns or a CSV file of columns and a
// pool (the numbers the list uses, or typed), the guarantees it meets, the holes of those it
// misses, and in how many of all draws its best column has 6, 5, 4, ... hits. For a game other
// than 6/49 the list is the game's own, and the draws are the game's.
#pragma once

#include "games/Game.h"
#include "games/ListFile.h"
#include "runtime/Forms.h"
#include "runtime/ToolWindow.h"
#include "wheels/CheckReport.h"
#include "wheels/GameSystems.h"
#include "wheels/SystemFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

#include <optional>

namespace wheels {

inline const QString kCheckCaption = QStringLiteral("Sistemi Doğrula");

class WheelCheckWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit WheelCheckWindow(rt::Forms& forms, const games::Game& game = games::defaultGame());

    const games::Game& game() const { return game_; }

    void onCheck();

    QRadioButton* listSource = nullptr;
    QRadioButton* randomSource = nullptr;
    QRadioButton* csvSource = nullptr;
    QRadioButton* usedPool = nullptr;
    QRadioButton* typedPool = nullptr;
    QLineEdit* poolText = nullptr;
    QPushButton* checkButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPlainTextEdit* reportText = nullptr;
    QTableView* drawTable = nullptr;
    QStandardItemModel drawModel;

    const std::optional<CheckReport>& lastReport() const { return report_; }
    const std::optional<GameCheck>& lastGameCheck() const { return gameCheck_; }

private:
    void checkGame();
    void showGameCheck(const GameCheck& check, const games::ListRead& read, games::Mask pool);
    void showReport(const CheckReport& report, const QString& source, const ReadColumns& read);
    std::optional<CheckReport> report_;
    const games::Game game_;
    std::optional<GameCheck> gameCheck_;
};

} // namespace wheels
