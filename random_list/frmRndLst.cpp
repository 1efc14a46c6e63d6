#include "random_list/frmRndLst.h"

namespace random_list {

frmRndLst::frmRndLst(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral(" RASTGELE KOLON LİSTESİ   [ F10= YARDIM ]"));
    setClientSizeTwips(4000, 3000);
}

} // namespace random_list
