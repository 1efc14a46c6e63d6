// The bag editor: one button for each ball, marked for the balls a draw may take. Apply or save
// puts the marked balls into the shared bag (never a banko ball); every activation shows the bag
// afresh, so the window keeps no selection of its own.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <vector>

namespace selection {

class frmBalls : public rt::Form {
    Q_OBJECT
public:
    frmBalls(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;

    void cmdBall_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void mnuHepsi_Click();
    void mnuHicbiri_Click();
    void mnuFunctionKeys_Click();
    void mnuNasil_Click();

    // True when the ball's button carries the tag "1".
    bool isMarked(int ball) const;

    // Index 1..49; cmdBall[0] is not used. Each button keeps its mark in the property "Tag".
    std::array<QPushButton*, 50> cmdBall{};
    QFrame* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label2 = nullptr;

    QMenu* mnuSecim = nullptr;
    QAction* mnuUygula = nullptr;
    QAction* mnuHepsi = nullptr;
    QAction* mnuHicbiri = nullptr;
    QAction* mnuKapat = nullptr;
    QMenu* mnuDosya = nullptr;
    QAction* mnuYukle = nullptr;
    QAction* mnuKayitla = nullptr;
    QMenu* mnuYardim = nullptr;
    QAction* mnuFunctionKeys = nullptr;
    QAction* mnuNasil = nullptr;

private:
    void setMark(int ball, bool marked);
    void markAll(bool marked);
    void ShowBag();
    std::vector<std::int16_t> markedBalls() const;
    void buildMenus();

    core::Main& main_;
};

} // namespace selection
