// "Kolon Kontrolü": the saved random columns, the combination list or a text file of columns
// checked against one draw (the count of each class and the winning columns) or against every
// draw of the archive. Reading and checking run in the background; the tables show the result,
// and the window opens with the saved columns checked against the newest draw. For a game other
// than 6 of 49 the columns are the game's list (<stem>.LST), the classes the game's prize classes,
// and each winning column shows its hits in each drum ("5 + 1").
#pragma once

#include "draws/Archive.h"
#include "draws/Checker.h"
#include "runtime/ToolWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace rt {
class Work;
}

namespace draws {

class AllDrawsModel;
class GameWinnerModel;
class WinnerModel;

class CheckWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit CheckWindow(rt::Forms& forms, const games::Game& game = games::defaultGame());
    ~CheckWindow() override;

    void Form_Load() override;
    void Form_Activate() override;

    void onCheck();
    void onCheckAll();
    void onPrint();
    void onExport();

    const games::Game& game() const { return game_; }
    rt::Work* work() const { return work_; }
    // The lines of the result as it prints and exports; empty before a check.
    QStringList reportLines() const;
    std::string reportCsv() const;

    enum Source { RandomColumns, CombinationList, TextFileOfColumns };

    QRadioButton* optArchive = nullptr;
    QComboBox* cboDraw = nullptr;
    QRadioButton* optTyped = nullptr;
    QLineEdit* txtDraw = nullptr;
    QComboBox* cboColumns = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdCheckAll = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExport = nullptr;
    QLabel* lblSource = nullptr;
    QTabWidget* tabResult = nullptr;
    QTableView* tblClasses = nullptr;
    QTableView* tblWinners = nullptr;
    QTableView* tblAll = nullptr;
    QLabel* lblTotal = nullptr;

private:
    struct Result;
    void loadArchiveDraws();
    // The draw chosen or typed; nothing (after telling the user) when there is none.
    std::optional<Draw> chosenDraw();
    void start(bool all, std::vector<Draw> againstAll, const Draw& shown);
    void showResult(std::unique_ptr<Result> result);
    void error(const QString& text);
    bool ofSixOfFortyNine() const;
    void showGameResult();

    games::Game game_;
    Archive archive_;
    std::unique_ptr<Result> result_;
    QStandardItemModel* classes_ = nullptr;
    WinnerModel* winners_ = nullptr;
    GameWinnerModel* gameWinners_ = nullptr;
    AllDrawsModel* all_ = nullptr;
    QSortFilterProxyModel* winnersProxy_ = nullptr;
    QSortFilterProxyModel* allProxy_ = nullptr;
    rt::Work* work_ = nullptr;
    bool quiet_ = false; // the check the window opens with tells its failures in the window
};

} // namespace draws
