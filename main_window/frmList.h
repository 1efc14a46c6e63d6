#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

namespace main_window {

class frmList : public rt::Form {
    Q_OBJECT
public:
    frmList(core::Main& main, rt::Forms& forms);

private:
    core::Main& main_;
};

} // namespace main_window
