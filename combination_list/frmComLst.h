#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

namespace combination_list {

class frmComLst : public rt::Form {
    Q_OBJECT
public:
    frmComLst(core::Main& main, rt::Forms& forms);

private:
    core::Main& main_;
};

} // namespace combination_list
