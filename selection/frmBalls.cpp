#include "selection/frmBalls.h"

namespace selection {

frmBalls::frmBalls(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("6/49 Top Seçme Tablosu"));
    setClientSizeTwips(4000, 3000);
}

} // namespace selection
