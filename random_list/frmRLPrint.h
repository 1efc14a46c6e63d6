// The output of the random column list: the whole of VELOKRAN.RND on the printer or into the
// text listing file VELOKRAN.TXT.
#pragma once

#include "core/ColumnFile.h"
#include "core/Listing.h"
#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

namespace random_list {

inline const QString kOutputCaption = QStringLiteral(" Rastgele Kolonlar");

// The listing of all count records of the random column file, dated dateText.
core::Listing randomListing(std::int64_t count, const std::string& dateText);

class frmRLPrint : public rt::Form {
    Q_OBJECT
public:
    frmRLPrint(core::Main& main, rt::Forms& forms);

    bool Form_KeyDown(QKeyEvent* event) override;
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();
    void PrintList(core::ColumnFile& source, std::int64_t count);
    void WriteTextFile(core::ColumnFile& source, std::int64_t count);

    QLabel* Label3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    std::string today() const;

    core::Main& main_;
};

} // namespace random_list
