// The main window: it draws one column at a time from the bag (banko balls first) or picks a
// random column of the combination list, reveals a bag draw ball by ball, saves columns to the
// random column file and opens every other window from its menus and function keys.
//
// The window's work is spread over a few sources: frmLoto.cpp dispatches keys and menus and
// opens the other windows, frmLotoLayout.cpp builds the window, frmLotoDraw.cpp draws,
// frmLotoReveal.cpp runs the timers, frmLotoFiles.cpp holds the file commands and the saved
// position, frmLotoTools.cpp fills the "Araçlar" menu with the tools' windows.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"
#include "runtime/Messages.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <cstdint>

namespace main_window {

inline const QString& kMainCaption = rt::kProgramTitle;
// The program's web address: the about box's title, the credit line and frmList's caption.
using rt::kWebAddress;

class GameMenu;

class frmLoto : public rt::Form {
    Q_OBJECT
public:
    frmLoto(core::Main& main, rt::Forms& forms);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Form_KeyPress(int character);
    void Form_DblClick();

    void Command1_Click();
    void Command2_Click();
    void Check1_Click();
    void Label1_MouseMove(int index);
    void Picture0_Click();

    void mnuSaveRndColumn_Click();
    void mnuShowRndList_Click();
    void mnuChangeRndFile_Click();
    void mnuDeleteRndFile_Click();
    void mnuShowBag_Click();
    void mnuLoadBag_Click();
    void mnuShowBanko_Click();
    void mnuLoadBanko_Click();
    void mnuShow8Columns_Click();
    void mnuCreateRndCList_Click();
    void mnuShowClist_Click();
    void mnuFKeys_Click();
    void mnuAbout_Click();

    void Timer0_Timer();
    void Timer1_Timer();
    void Timer2_Timer() { revealStage(2); }
    void Timer3_Timer() { revealStage(3); }
    void Timer4_Timer() { revealStage(4); }
    void Timer5_Timer() { revealStage(5); }
    void Timer6_Timer() { revealStage(6); }

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
    // Label1(2k-2) shows the number of position k, Label1(2k-1) its grey shadow.
    std::array<QLabel*, 12> Label1{};
    // For position k: Image1(5k-4..5k-2) the three frames of the ball fading in, Image1(5k-1)
    // the final ball. Image1(5k-5) is never shown.
    std::array<QLabel*, 30> Image1{};
    QLabel* Label2 = nullptr;   // date
    QLabel* Label3 = nullptr;   // time
    QLabel* Picture0 = nullptr; // the logo with the bulb dark, hidden for a while when clicked
    QLabel* Picture1 = nullptr; // the logo with the bulb lit
    QLabel* Picture2 = nullptr; // the icon, never shown
    QLabel* Picture3 = nullptr; // rainbow strip along the top edge
    QLabel* Picture4 = nullptr; // rainbow strip above the bottom panel
    QFrame* Frame1 = nullptr;
    QFrame* Shape1 = nullptr;

    QTimer* Timer0 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    QTimer* Timer6 = nullptr;

    QMenu* mnuDosya = nullptr;
    QAction* mnuSaveRndColumn = nullptr;
    QAction* mnuShowRndList = nullptr;
    QAction* mnuChangeRndFile = nullptr;
    QAction* mnuDeleteRndFile = nullptr;
    QMenu* mnuBag = nullptr;
    QAction* mnuShowBag = nullptr;
    QAction* mnuLoadBag = nullptr;
    QMenu* mnuBanko = nullptr;
    QAction* mnuShowBanko = nullptr;
    QAction* mnuLoadBanko = nullptr;
    QMenu* mnuListe = nullptr;
    QAction* mnuShow8Columns = nullptr;
    QAction* mnuCreateRndCList = nullptr;
    QAction* mnuShowClist = nullptr;
    // The tools beyond the draw and the lists; Alt+A opens it. Its items have no function keys.
    QMenu* mnuAraclar = nullptr;
    // The game the tools work on, at the top of "Araçlar".
    QMenu* mnuOyun = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFKeys = nullptr;
    QAction* mnuAbout = nullptr;

    // The reveal's counters, shared by the six stages; each stage hands them over at 0.
    std::int16_t TickCount = 0;
    std::int16_t FrameCount = 0;
    std::int16_t WaitCount = 0;
    // The minute of the hour stored when the logo was hidden.
    int BannerMinute = 0;
    bool StripMovesRight = false;
    // The strips' left edge in twips.
    double picture3Left() const { return stripLeft_; }
    GameMenu& gameMenu() const { return *gameMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window by its title bar ends the program, without saving, as Esc does.
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the program may end now: while a tool's long work runs, the user is asked first.
    bool mayEndProgram();

    void buildControls();
    void buildPictures();
    void buildMenus();
    void buildToolsMenu();

    void DrawColumn();
    void DrawColumnFromList();
    void ShowColumn();

    void startReveal();
    void revealStage(int k);
    void frameStep(int k);
    // The three fading frames of position k, drawn before the first of them is shown: a window
    // that never reveals a ball never draws them.
    void drawFrames(int k);
    void placeStrips();

    void reportFileError(const QString& text);
    bool selectionFileOpens();

    core::Main& main_;
    std::array<QTimer*, 7> stage_{};    // [k] is Timer<k>, k = 1..6
    std::array<bool, 7> framesDrawn_{}; // [k] for position k
    double stripLeft_ = 0;
    GameMenu* gameMenu_ = nullptr;
};

} // namespace main_window
