#include "selection/frmBanko.h"

namespace selection {

frmBanko::frmBanko(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("Banko"));
    setClientSizeTwips(4000, 3000);
}

} // namespace selection
