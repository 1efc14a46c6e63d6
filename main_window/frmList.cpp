#include "main_window/frmList.h"

namespace main_window {

frmList::frmList(core::Main& main, rt::Forms& forms) : rt::Form(forms), main_(main) {
    setWindowTitle(QStringLiteral("www.velokran.example"));
    setClientSizeTwips(4000, 3000);
}

} // namespace main_window
