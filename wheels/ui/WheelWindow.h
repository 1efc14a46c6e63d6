// "Garanti Sistemi": the pool (the bag or typed numbers), the banko balls, the guarantee and a
// time limit; the bound and the full system's size at once; "Oluştur" searches off the GUI
// thread with a progress bar and a cancel that keeps the best system; the system is written as
// the combination list, appended to it or exported as CSV. For a game other than 6/49 the pool is
// typed, the columns have the game's size, "t if m" counts over the game's draw, and the system
// goes to the game's own list, each column with each second-drum number ticked.
#pragma once

#include "core/Main.h"
#include "games/Game.h"
#include "games/ListFile.h"
#include "runtime/Forms.h"
#include "runtime/ToolWindow.h"
#include "wheels/GameSearch.h"
#include "wheels/Search.h"
#include "wheels/SystemFiles.h"
#include "wheels/ui/ColumnsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <memory>
#include <optional>
#include <thread>

namespace rt {
class Work;
}

namespace wheels {

inline const QString kWheelCaption = QStringLiteral("Garanti Sistemi");

class WheelWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    WheelWindow(core::Main& main, rt::Forms& forms, const games::Game& game = games::defaultGame());
    ~WheelWindow() override;

    void Form_Activate() override;

    void onBuild();
    void onCancel();
    void onReplace();
    void onAppend();
    void onCsv();

    bool searching() const;
    const std::vector<Mask>& system() const { return model_.columns(); }
    // The problem the controls describe, or why there is none (into why, when given).
    std::optional<Problem> problem(QString* why) const;

    QRadioButton* bagPool = nullptr;
    QRadioButton* typedPool = nullptr;
    QLineEdit* poolText = nullptr;
    QCheckBox* useBanko = nullptr;
    QComboBox* guaranteeBox = nullptr;
    QLineEdit* secondsText = nullptr;
    QLabel* poolLabel = nullptr;
    QLabel* boundLabel = nullptr;
    QPushButton* buildButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* bestLabel = nullptr;
    QTableView* table = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* appendButton = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Seeds of the runs; tests fix them.
    std::uint64_t seed = 0;

    const games::Game& game() const { return game_; }

    // Another game's pool and guarantee, or why there are none.
    struct GameRequest {
        games::Mask pool;
        Guarantee guarantee;
    };
    std::optional<GameRequest> gameRequest(QString* why) const;
    // Another game's system: its main columns, and each with each second-drum play as written.
    const std::vector<games::Column>& gameSystem() const { return model_.gameColumns(); }
    std::vector<games::Column> playedSystem() const;
    // The ticked second-drum numbers, bit b - 1 for ball b.
    std::uint64_t tickedSecond() const;

    // Only for a game with a second drum: one box a ball.
    std::vector<QCheckBox*> secondBalls;
    // Only for a game other than 6/49.
    QLabel* costLabel = nullptr;

signals:
    void searchFinished();

private:
    void updateBounds();
    void updateCost();
    std::optional<SearchOptions> searchOptions();
    void buildGame(const SearchOptions& options);
    void showFound(std::size_t columns, bool reachedBound, bool cancelled,
                   std::optional<Guarantee> g);
    void writeGame(games::ListWrite how);
    void setSearching(bool on);
    void applyProgress(const SearchProgress& at, std::chrono::milliseconds limit);
    void applyResult(const SearchResult& result);
    void refuse(const QString& text);
    bool reportWrite(const WriteResult& result, std::int64_t room);

    core::Main& main_;
    const games::Game game_;
    const bool classic_; // 6/49: the bag, the banko balls and VELOKRAN.LST
    const std::vector<Guarantee> guarantees_;
    ColumnsModel model_;
    std::unique_ptr<rt::Work> search_; // stopped and joined first when the window goes
};

} // namespace wheels
