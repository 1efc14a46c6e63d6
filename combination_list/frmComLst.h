// The combination list viewer: pages through VELOKRAN.LST 25 columns at a time and carries the
// commands on the list as function keys: the output dialog, the copy over the random column
// file, deleting a column or the list, and the four filters.
#pragma once

#include "core/ListFilters.h"
#include "core/Main.h"
#include "lists/ListViewer.h"
#include "runtime/Forms.h"

namespace combination_list {

inline const QString kListCaption = QStringLiteral(" KOMBİNASYON LİSTESİ  [ F10= YARDIM ]");

class frmComLst : public lists::ListViewer {
    Q_OBJECT
public:
    frmComLst(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    void ShowPage() override;
    void DeleteListColumn();
    void FilterUnwantedNumbers() { runFilter(core::FilterKind::UnwantedNumbers); }
    void FilterWantedNumbers() { runFilter(core::FilterKind::WantedNumbers); }
    void FilterUnwantedPair() { runFilter(core::FilterKind::UnwantedPair); }
    void FilterWantedPairs() { runFilter(core::FilterKind::WantedPairs); }

private:
    void OpenOutput();
    // Keeps the page as it is when F2 is answered No.
    void CopyToRandomFile();
    void DeleteList();
    void ShowHelp();
    void runFilter(core::FilterKind kind);
    void failure(const QString& text);
};

} // namespace combination_list
