// The combination list viewer: pages through VELOKRAN.LST 25 columns at a time and carries the
// commands on the list as function keys: the output dialog, the copy over the random column
// file, deleting a column or the list, and the four filters.
#pragma once

#include "combination_list/FilterRules.h"
#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"
#include "runtime/SurfaceWidget.h"

#include <cstdint>

namespace combination_list {

inline const QString kListCaption = QStringLiteral(" KOMBİNASYON LİSTESİ  [ F10= YARDIM ]");

class frmComLst : public rt::Form {
    Q_OBJECT
public:
    frmComLst(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent* event) override;
    void Form_Click();

    void ShowPage();
    void DeleteListColumn();
    void FilterUnwantedNumbers() { runFilter(FilterKind::UnwantedNumbers); }
    void FilterWantedNumbers() { runFilter(FilterKind::WantedNumbers); }
    void FilterUnwantedPair() { runFilter(FilterKind::UnwantedPair); }
    void FilterWantedPairs() { runFilter(FilterKind::WantedPairs); }

    rt::SurfaceWidget* surface = nullptr;

    std::int64_t recordCount = 0;
    std::int64_t topOffset = 0;
    std::int64_t lines = 0;
    std::int64_t page = 0;

private:
    // False when F2 was answered No, so the page is not drawn again.
    bool CopyToRandomFile();
    void DeleteList();
    void ShowHelp();
    void runFilter(FilterKind kind);
    void failure(const QString& text);

    core::Main& main_;
};

} // namespace combination_list
