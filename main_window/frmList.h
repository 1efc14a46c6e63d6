// A page (a coupon) of eight random columns drawn with the current bag and banko balls, printed
// number by number with a beep each, as a small show. Nothing drawn here is saved by it, but the
// columns go through the shared DrawnColumn like every draw.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"
#include "runtime/SurfaceWidget.h"

#include <QLabel>
#include <QTimer>

#include <cstdint>

namespace main_window {

class frmList : public rt::Form {
    Q_OBJECT
public:
    frmList(core::Main& main, rt::Forms& forms);

    void Form_Load() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Form_DblClick();
    void Timer1_Timer();

    rt::SurfaceWidget* surface = nullptr; // the window's own drawing area
    QTimer* Timer1 = nullptr;
    QLabel* Label1 = nullptr;

    // 0 before a page's first column, then the column being printed, 1..8.
    std::int16_t columnCounter = 0;
    // How many numbers of the current column are printed; 6 also means no column in progress.
    std::int16_t numberCounter = 6;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void NewPage();
    void ShowHelp();
    // The main window's refusal when the selection cannot give six distinct balls.
    bool refuseShortSelection();

    core::Main& main_;
};

} // namespace main_window
