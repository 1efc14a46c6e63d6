#include "combination_list/frmComLst.h"

namespace combination_list {

frmComLst::frmComLst(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral(" KOMBİNASYON LİSTESİ  [ F10= YARDIM ]"));
    setClientSizeTwips(4000, 3000);
}

} // namespace combination_list
