// The dialog that deletes one column of VELOKRAN.RND by its record number, the number the viewer
// shows after "Kolon -".
#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>

namespace random_list {

// The column number typed into the box: the number the text begins with, rounded half to even;
// empty when it does not fit a 32-bit number.
std::optional<std::int32_t> columnNumber(const QString& text);

class frmRndDel : public rt::Form {
    Q_OBJECT
public:
    frmRndDel(core::Main& main, rt::Forms& forms);

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Text1_KeyPress(int keyAscii);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    core::Main& main_;
    std::int64_t recordCount_ = 0;
};

} // namespace random_list
