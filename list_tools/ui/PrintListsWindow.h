// Printing either list, or a range of it, through the print dialog with its preview: the user
// picks a printer or a PDF file there. The pages look as the output dialogs print them.
#pragma once

#include "core/Listing.h"
#include "runtime/Forms.h"
#include "runtime/ToolWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>
#include <string>
#include <string_view>

namespace list_tools {

// The listing of records first..last of a list file, headed as that list's output dialog heads it.
core::Listing printedListing(std::string_view file, std::int64_t first, std::int64_t last,
                             const std::string& date);

class PrintListsWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit PrintListsWindow(rt::Forms& forms);

    void Form_Activate() override;
    void onPrint();

    QRadioButton* optCombination = nullptr; // VELOKRAN.LST
    QRadioButton* optRandom = nullptr;      // VELOKRAN.RND
    QRadioButton* optAll = nullptr;
    QRadioButton* optRange = nullptr;
    QSpinBox* spnFirst = nullptr;
    QSpinBox* spnLast = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;

private:
    std::string_view chosenFile() const;
    // Reads the chosen list's count again and bounds the range by it.
    void refresh();
    void tell(const QString& text);

    std::int64_t count_ = 0;
};

} // namespace list_tools
