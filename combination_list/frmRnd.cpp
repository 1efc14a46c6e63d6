#include "combination_list/frmRnd.h"

namespace combination_list {

frmRnd::frmRnd(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("6/49 Rastgele Kolon Üreteci"));
    setClientSizeTwips(4000, 3000);
}

} // namespace combination_list
