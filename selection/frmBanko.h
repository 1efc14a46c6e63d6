// The banko editor: how many banko balls there are (0..5) and, in up to five boxes, which. Apply
// or save makes them the shared banko balls and takes them out of the bag; every activation
// shows the banko balls afresh, so the window keeps no selection of its own.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <vector>

namespace selection {

class frmBanko : public rt::Form {
    Q_OBJECT
public:
    frmBanko(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;

    // The options "0" to "5".
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    // Keeps box index (0..4) to a ball number 1..49 or nothing.
    void Text1_Change(int index);
    // Enter (13) moves on to the next visible box, after the last one to "Uygula".
    void Text1_KeyPress(int index, int keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void mnuSil_Click();
    void mnuFunctionKeys_Click();
    void mnuBankoNedir_Click();

    QLabel* Label1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLineEdit*, 5> Text1{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

    QMenu* mnuSecim = nullptr;
    QAction* mnuUygula = nullptr;
    QAction* mnuSil = nullptr;
    QAction* mnuKapat = nullptr;
    QMenu* mnuDosya = nullptr;
    QAction* mnuYukle = nullptr;
    QAction* mnuKayitla = nullptr;
    QMenu* mnuYardim = nullptr;
    QAction* mnuFunctionKeys = nullptr;
    QAction* mnuBankoNedir = nullptr;

private:
    void ShowBankoSelection();
    // Selects the option for count (0..5) and runs its handler, as a click on it does.
    void selectCount(int count);
    void showBoxes(int count);
    int chosenCount() const;
    // The banko balls the boxes of the chosen count make.
    std::vector<std::int16_t> boxSelection() const;
    void emptyBoxes();
    void buildMenus();

    core::Main& main_;
    std::array<QRadioButton*, 6> options_{};
};

} // namespace selection
