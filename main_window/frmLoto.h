// The main window: it draws one column at a time from the bag (banko balls first) or picks a
// random column of the combination list, and shows the six numbers with their shadows.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace main_window {

inline const QString kMainCaption = QStringLiteral(" VELOKRAN 2005 Kelvorenta");

class frmLoto : public rt::Form {
    Q_OBJECT
public:
    frmLoto(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;

    void Command1_Click();
    void Check1_Click();

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
    // Label1(2k-2) shows the number of position k, Label1(2k-1) its grey shadow.
    std::array<QLabel*, 12> Label1{};

    // The minute of the hour stored when the logo was hidden.
    int BannerMinute = 0;

private:
    void DrawColumn();
    void DrawColumnFromList();
    void ShowColumn();

    core::Main& main_;
};

} // namespace main_window
