// The random combination list generator: writes a chosen number of random columns into
// VELOKRAN.LST, as a new list or after the columns the list holds.
#pragma once

#include "combination_list/ColumnGenerator.h"
#include "core/ColumnFile.h"
#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

namespace combination_list {

inline const QString kGeneratorCaption = QStringLiteral("6/49 Rastgele Kolon Üreteci");
using core::kMaxListColumns;

class frmRnd : public rt::Form {
    Q_OBJECT
public:
    frmRnd(core::Main& main, rt::Forms& forms);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Line1 = nullptr;

    // The record count of the list when it was last counted.
    std::int64_t existingCount = 0;
    // The control that has (or last asked for) the focus, which a test can read back.
    QWidget* focusTarget() const { return focusTarget_; }

private:
    void GenerateNewList(std::int64_t requested);
    void AppendToList(std::int64_t requested);
    void refuseCount(const QString& text);
    // Tells the user about a write that did not succeed; true when it did.
    bool reportWrite(WriteStatus status);
    void focusOn(QWidget* widget);

    core::Main& main_;
    QWidget* focusTarget_ = nullptr;
};

} // namespace combination_list
