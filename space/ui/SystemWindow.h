// "Sistem ve Filtreler": the whole space of columns that the bag and the banko balls allow,
// narrowed by the list window's four filters and by the shape of a column, with the count left
// shown as the user types. What is left can be written as the list, drawn from at random without
// repeats, or appended to the list; the list's repeats can be removed. The counting and the
// writes run on worker threads; the window only reads its fields and shows the results.
//
// For 6 of 49 the window works on space::ColumnSpace, the main window's bag and banko, and
// VELOKRAN.LST. For any other game it keeps a grid of the game's numbers (and of its second
// drum's) for the bag and banko, counts on games::Space and writes the game's own list.
#pragma once

#include "games/Game.h"
#include "games/ListFile.h"
#include "games/Space.h"

#include "space/Criteria.h"
#include "space/ListFiles.h"
#include "space/PastDraws.h"

#include "core/Main.h"
#include "runtime/ToolWindow.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSpinBox;

namespace rt {
class Work;
}

namespace space_ui {

class NumberGrid;
class SumHistogram;

// The main balls of a game's past draws, newest first.
using GamePastDrawsSource = std::function<std::vector<games::Mask>()>;

class SystemWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    // draws (for 6 of 49) and gameDraws (for another game) give the past draws for the filter
    // that compares with them; without one that filter is off.
    SystemWindow(core::Main& main, rt::Forms& forms, space::PastDrawsSource draws = {},
                 const games::Game& game = games::defaultGame(),
                 GamePastDrawsSource gameDraws = {});
    ~SystemWindow() override;

    const games::Game& game() const { return game_; }

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;

    void onWriteAll();
    void onRandom();
    void onAppend();
    void onRepeats();
    // Reads the fields again and starts counting what they leave.
    void recount();

    // The count shown; empty while the fields cannot be read.
    std::optional<space::Rank> shownCount() const;
    bool writing() const { return writing_; }

    QLabel* lblSelection = nullptr;
    QLineEdit* txtUnwanted = nullptr;
    QLineEdit* txtWanted = nullptr;
    QLineEdit* txtUnwantedPair = nullptr;
    QLineEdit* txtWantedPairs = nullptr;
    QSpinBox* spnSumMin = nullptr;
    QSpinBox* spnSumMax = nullptr;
    QSpinBox* spnOddMin = nullptr;
    QSpinBox* spnOddMax = nullptr;
    QSpinBox* spnLowMin = nullptr;
    QSpinBox* spnLowMax = nullptr;
    QComboBox* cboRuns = nullptr; // no limit, consecutive pairs, longest run
    QSpinBox* spnRuns = nullptr;
    QSpinBox* spnDecade = nullptr;
    QSpinBox* spnDigit = nullptr;
    QCheckBox* chkDraws = nullptr;
    QSpinBox* spnDrawCount = nullptr;
    QSpinBox* spnShared = nullptr;
    QLabel* lblDraws = nullptr;
    QCheckBox* chkNotInList = nullptr;
    QCheckBox* chkNotInSaved = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblProblem = nullptr;
    QDoubleSpinBox* spnPrice = nullptr;
    QLabel* lblCost = nullptr;
    SumHistogram* histogram = nullptr;
    QPushButton* cmdWriteAll = nullptr;
    QSpinBox* spnRandomCount = nullptr;
    QComboBox* cboRandomMode = nullptr; // a new list, or appended to the list
    QPushButton* cmdRandom = nullptr;
    QPushButton* cmdAppend = nullptr;
    QPushButton* cmdRepeats = nullptr;
    QPushButton* cmdClose = nullptr;
    // Only for a game other than 6 of 49: its numbers, and its second drum's where it has one.
    NumberGrid* mainGrid = nullptr;
    NumberGrid* secondGrid = nullptr;

signals:
    // A count (or the reason there is none) is on screen for the fields as they are.
    void countShown();
    // A write ended, whatever its outcome, and its message was shown.
    void writeFinished();

private:
    void buildLayout();
    void nameForReaders();
    void connectFields();
    void showSelection();
    void refreshDraws();
    std::optional<space::Criteria> readCriteria(QString& problem) const;
    void applyCount(std::shared_ptr<const space::Selection> selection);
    void showProblem(const QString& problem);
    void showCost();
    void exclusionToggled(QCheckBox* box);
    void rebuildExclusions();
    void stopCounting();
    // The current list read for a command that changes it; empty (after telling the user) when
    // it is damaged or cannot be read.
    std::optional<space::ColumnsRead> readList();
    bool roomFor(std::int64_t records, bool adding = false);
    // Asks before a list grows past the 32767 columns the list windows were made for.
    bool confirmLongList(std::int64_t records, std::int64_t listAfter, bool adding);
    bool askToReplace(std::int64_t records);
    using Job = std::function<space::WriteResult(const space::WriteProgress&)>;
    using Done = std::function<void(const space::WriteResult&)>;
    void runWrite(const QString& label, Job job, Done done);
    void reportWrite(const space::WriteResult& result, const QString& written);
    void loadPrice();
    void savePrice();
    std::uint64_t randomSeed();
    // Tells the user (and is false) when k columns cannot or should not be picked.
    bool randomPickFits(std::int64_t k, std::int64_t available, std::int64_t listRecords,
                        bool append);
    // Stops the count running; false, with the problem shown, when the fields do not read.
    bool beginCount(bool fieldsRead, const QString& problem);

    // The sum, odd, low, run, decade and digit fields, which both kinds of count read alike.
    struct ShapeFields {
        space::Range sum, odd, low;
        space::RunLimit runLimit = space::RunLimit::None;
        int runMax = 0;
        int perDecadeMax = 0;
        int perDigitMax = 0;
    };
    ShapeFields readShape(QString& problem) const;

    // A game other than 6 of 49 (SystemWindowGame.cpp).
    bool classic() const { return classic_; }
    QString listName() const;
    QString backupName() const;
    std::int64_t listBytes(std::int64_t records, bool withHeader) const;
    QWidget* buildNumbers();
    void disableUnfit();
    std::optional<games::Filters> readFilters(QString& problem) const;
    void recountGame();
    void refreshGameDraws();
    void gameExclusionToggled();
    std::optional<games::ListRead> readGameList();
    bool refuseLongGameList(std::int64_t records, std::int64_t listAfter, bool adding);
    void gameWriteAll();
    void gameRandom();
    void gameAppend();
    void gameRepeats();
    struct GameCount {
        games::Filters filters;
        std::shared_ptr<games::Space> space;
        games::SpaceCount count;
    };
    void applyGameCount(std::shared_ptr<const GameCount> counted);

    core::Main& main_;
    const space::ColumnSpace space_;
    space::PastDrawsSource drawsSource_;
    space::PastDraws draws_;
    std::shared_ptr<const space::ColumnSet> inList_;
    std::shared_ptr<const space::ColumnSet> inSaved_;
    std::shared_ptr<const space::ColumnSet> excluded_;
    std::shared_ptr<const space::Selection> current_;
    const games::Game game_;
    const bool classic_;
    GamePastDrawsSource gameDrawsSource_;
    std::vector<games::Mask> gameDraws_;
    QString gameDrawsUnavailable_;
    std::shared_ptr<const std::vector<games::Column>> gameListed_;
    std::shared_ptr<const GameCount> gameCurrent_;
    bool writing_ = false;
    // A failed save of the price is told once, until a save succeeds again: the price is saved
    // at every step of its field.
    bool priceFailureTold_ = false;
    // Last, so that they are stopped and joined before anything their work reads goes away.
    std::unique_ptr<rt::Work> count_;
    std::unique_ptr<rt::Work> write_;
};

// What is wrong with a damaged column file: "VELOKRAN.LST bozuk: 2. kayıt bir kolon değil." for a
// record that is no column, the torn-file text for a length that is not whole records.
QString damageText(std::string_view file, const space::ColumnsRead& read);

} // namespace space_ui
