// "Çekiliş Sonuçları": the archive of draws as a table, newest first, with a row of boxes to
// add or correct a draw by hand, and the import from and export to text files.
#pragma once

#include "draws/Archive.h"
#include "runtime/ToolWindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>

#include <array>
#include <functional>
#include <vector>

namespace draws {

class DrawTableModel;

class DrawsWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit DrawsWindow(rt::Forms& forms);

    void Form_Load() override;

    void onAdd();
    void onEdit();
    void onDelete();
    void onImport();
    void onExport();

    const Archive& archive() const { return archive_; }
    // Selects the draw of this number in the table and fills the boxes with it.
    void selectDraw(int number);

    QTableView* tblDraws = nullptr;
    QSpinBox* spnNumber = nullptr;
    QDateEdit* dteDate = nullptr;
    std::array<QSpinBox*, 6> spnBall{};
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QLabel* lblCount = nullptr;

    // Runs after draws came into the archive by hand or by import, given the new draws; the text it
    // returns (how many tickets won) is shown to the user.
    using AfterDrawsAdded = std::function<QString(const std::vector<Draw>&)>;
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

    Archive archive_;
    std::string loadError_;
    DrawTableModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    AfterDrawsAdded afterDrawsAdded_;
    void tellAfterDrawsAdded(const std::vector<Draw>& added);
};

} // namespace draws
