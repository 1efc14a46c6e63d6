// The random column list viewer: pages through VELOKRAN.RND 25 columns at a time, drawn as text
// on the window, and carries the function-key commands on the whole file (append it to the
// combination list or make it the list, delete one column or the file, print or write it).
#pragma once

#include "core/ListPage.h"
#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"
#include "runtime/SurfaceWidget.h"

namespace random_list {

class frmRndLst : public rt::Form {
    Q_OBJECT
public:
    frmRndLst(core::Main& main, rt::Forms& forms);

    void Form_Activate() override;
    void Form_Resize();
    void Form_Click();
    bool Form_KeyDown(QKeyEvent* event) override;
    void ShowPage();
    void OpenDeleteDialog();

    rt::SurfaceWidget* surface = nullptr;

    // The page shown by the last redraw, with the file's record count then.
    const core::PageView& view() const { return view_; }
    std::int64_t recordCount() const { return recordCount_; }
    std::int64_t topOffset() const { return top_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AppendToList();
    void SaveAsList();
    void DeleteRandomFile();
    void OpenOutput();
    void ShowHelp();

    core::Main& main_;
    std::int64_t recordCount_ = 0;
    std::int64_t top_ = 0;
    core::PageView view_;
    bool damageTold_ = false;
};

} // namespace random_list
