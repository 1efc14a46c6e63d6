#pragma once

#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"

namespace random_list {

class frmRndLst : public rt::Form {
    Q_OBJECT
public:
    frmRndLst(core::Main& main, rt::Forms& forms);

private:
    core::Main& main_;
};

} // namespace random_list
