// "Çekiliş Sonuçları": the archive of draws of one game as a table, newest first, with a row of
// boxes to add or correct a draw by hand (a box for each ball the game draws, in rows of eleven,
// then its Joker or its second drum's), and the import from and export to text files. The boxes
// propose the next draw; a results line pasted into any of them fills them all; once a draw is
// added the window offers to check the columns kept for the game against it (for 6 of 49 the
// saved columns and the list, for another game its list) and shows the classes beside the table.
#pragma once

#include "draws/Archive.h"
#include "draws/CheckReport.h"
#include "draws/Import.h"
#include "runtime/ToolWindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>

#include <functional>
#include <vector>

namespace rt {
class Work;
}

namespace draws {

class DrawTableModel;

class DrawsWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit DrawsWindow(rt::Forms& forms, const games::Game& game = games::defaultGame());

    const games::Game& game() const { return game_; }

    void Form_Load() override;

    void onAdd();
    void onEdit();
    void onDelete();
    void onImport();
    void onExport();
    // Empties the boxes and proposes the next draw's number and date.
    void onNew();
    // A results line typed or pasted into a box: fills every box with it, or tells which part of
    // it is wrong and fills nothing. False when it was refused.
    bool takeResultsLine(const QString& line);

    rt::Work* work() const { return work_; }

    const Archive& archive() const { return archive_; }
    // Selects the draw of this number in the table and fills the boxes with it.
    void selectDraw(int number);

    QTableView* tblDraws = nullptr;
    QSpinBox* spnNumber = nullptr;
    QDateEdit* dteDate = nullptr;
    std::vector<QSpinBox*> spnBall;   // the main draw's balls
    QSpinBox* spnJoker = nullptr;     // a game with a Joker
    std::vector<QSpinBox*> spnSecond; // a game with a second drum
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdNew = nullptr;
    QLabel* lblCount = nullptr;
    // The classes of the saved columns and of the list against the draw just added.
    QPlainTextEdit* txtCheck = nullptr;

    // Runs after draws of 6 of 49 came into the archive by hand or by import (the tickets the
    // ledger keeps are of 6 of 49), given the new draws and the prizes an import read with them
    // (also of draws the archive held already); the text it returns (how many tickets won) is
    // shown to the user.
    using AfterDrawsAdded =
        std::function<QString(const std::vector<Draw>&, const std::vector<DrawPrizes>&)>;
    void setAfterDrawsAdded(AfterDrawsAdded after) { afterDrawsAdded_ = std::move(after); }

private:
    void refresh();
    void fillBoxes(const Draw& d);
    void clearBoxes();
    // The draw in the boxes; nothing (after telling the user) when its balls repeat.
    std::optional<Draw> boxesDraw();
    int selectedNumber() const;
    // Saves next as the archive; on failure tells why and keeps the archive as it was.
    bool commit(Archive next);
    void error(const QString& text);
    // Offers to check the columns the program keeps against a draw just added.
    void offerCheck(const Draw& d);
    void showCheck(const std::vector<CheckResult>& checks);
    void offerGameCheck(const Draw& d);
    void showCheckLines(const QStringList& lines);

    games::Game game_;
    Archive archive_;
    std::string loadError_;
    DrawTableModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    rt::Work* work_ = nullptr;
    AfterDrawsAdded afterDrawsAdded_;
    void tellAfterDrawsAdded(const std::vector<Draw>& added,
                             const std::vector<DrawPrizes>& prizes = {});
};

} // namespace draws
