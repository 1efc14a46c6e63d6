// The random column viewer's commands by name, for its context menu: each sends its key.
#pragma once

#include "lists/ViewerCommands.h"

#include <vector>

namespace random_list {

inline std::vector<rt::ContextCommand> randomListCommands() {
    return lists::viewerCommands(
        {{QStringLiteral("Kombinasyon listesine ekle"), Qt::Key_F1},
         {QStringLiteral("Kombinasyon listesi olarak kayıtla"), Qt::Key_F2},
         {QStringLiteral("Bir kolon sil"), Qt::Key_F3},
         {QStringLiteral("Rastgele kolon listesini sil"), Qt::Key_F4},
         {QStringLiteral("Bas ya da metin dosyasına yaz"), Qt::Key_F9}});
}

} // namespace random_list
