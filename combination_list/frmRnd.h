#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

namespace combination_list {

class frmRnd : public rt::Form {
    Q_OBJECT
public:
    frmRnd(core::Main& main, rt::Forms& forms);

private:
    core::Main& main_;
};

} // namespace combination_list
