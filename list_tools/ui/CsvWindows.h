// The lists as CSV files for other programs: "Dışa Aktar" writes the combination list or the saved
// columns to a file the user names, "İçe Aktar" reads columns from a text file into a new
// combination list or after its columns. The work itself is lists_csv's; these windows choose the
// list and the file and tell what happened.
#pragma once

#include "runtime/Forms.h"
#include "runtime/ToolWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>

namespace list_tools {

// What both windows have: a line that tells the chosen list's count or the last result and a close
// button.
class CsvWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    void Form_Activate() override { refresh(); }

    QPushButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    CsvWindow(rt::Forms& forms, const QString& title);
    // The count of the list the window works on, in lblStatus.
    void showCount(std::string_view list);
    virtual void refresh() = 0;
};

class CsvExportWindow : public CsvWindow {
    Q_OBJECT
public:
    explicit CsvExportWindow(rt::Forms& forms);
    void onExport();

    QRadioButton* optCombination = nullptr; // VELOKRAN.LST
    QRadioButton* optRandom = nullptr;      // VELOKRAN.RND
    QPushButton* cmdExport = nullptr;

private:
    std::string_view chosenList() const;
    void refresh() override { showCount(chosenList()); }
};

class CsvImportWindow : public CsvWindow {
    Q_OBJECT
public:
    explicit CsvImportWindow(rt::Forms& forms);
    void onImport();

    QRadioButton* optNew = nullptr;    // the columns become the list
    QRadioButton* optAppend = nullptr; // the columns follow the list's own
    QPushButton* cmdImport = nullptr;
    QPlainTextEdit* txtReport = nullptr; // every refused line of the last import

private:
    void refresh() override;
};

} // namespace list_tools
