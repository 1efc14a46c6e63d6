#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

namespace selection {

class frmBanko : public rt::Form {
    Q_OBJECT
public:
    frmBanko(core::Main& main, rt::Forms& forms);

private:
    core::Main& main_;
};

} // namespace selection
