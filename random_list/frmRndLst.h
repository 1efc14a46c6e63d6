// The random column list viewer: pages through VELOKRAN.RND 25 columns at a time, drawn as text
// on the window, and carries the function-key commands on the whole file (append it to the
// combination list or make it the list, delete one column or the file, print or write it).
#pragma once

#include "core/Main.h"
#include "lists/ListViewer.h"
#include "runtime/Forms.h"

namespace random_list {

class frmRndLst : public lists::ListViewer {
    Q_OBJECT
public:
    frmRndLst(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    void Form_Resize();
    void ShowPage() override;
    void OpenDeleteDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AppendToList();
    void SaveAsList();
    void DeleteRandomFile();
    void OpenOutput();
    void ShowHelp();

    bool damageTold_ = false;
};

} // namespace random_list
