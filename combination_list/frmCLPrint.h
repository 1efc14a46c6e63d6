// The combination list output: a range of VELOKRAN.LST on paper or in the text listing file.
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

namespace combination_list {

class frmCLPrint : public rt::Form {
    Q_OBJECT
public:
    frmCLPrint(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Text1_KeyPress(int KeyAscii);
    void Text2_KeyPress(int KeyAscii);
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The control that has (or last asked for) the focus, which a test can read back.
    QWidget* focusTarget() const { return focusTarget_; }

private:
    void PrintList(std::int64_t start, std::int64_t end);
    void WriteTextFile(std::int64_t start, std::int64_t end);
    void focusOn(QWidget* widget);
    void failure(const QString& text);

    core::Main& main_;
    QWidget* focusTarget_ = nullptr;
};

} // namespace combination_list
