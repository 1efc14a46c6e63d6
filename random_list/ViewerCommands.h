// The random column list viewer's commands by name, for its context menu: each sends its key.
#pragma once

#include "runtime/ContextCommands.h"

#include <vector>

namespace random_list {

inline std::vector<rt::ContextCommand> randomListCommands() {
    return {{QStringLiteral("Sonraki sayfa"), Qt::Key_PageDown},
            {QStringLiteral("Önceki sayfa"), Qt::Key_PageUp},
            {QStringLiteral("İlk sayfa"), Qt::Key_Home},
            {QStringLiteral("Son sayfa"), Qt::Key_End},
            {QStringLiteral("Kombinasyon listesine ekle"), Qt::Key_F1},
            {QStringLiteral("Kombinasyon listesi olarak kayıtla"), Qt::Key_F2},
            {QStringLiteral("Bir kolon sil"), Qt::Key_F3},
            {QStringLiteral("Rastgele kolon listesini sil"), Qt::Key_F4},
            {QStringLiteral("Bas ya da metin dosyasına yaz"), Qt::Key_F9},
            {QStringLiteral("Yardım"), Qt::Key_F10},
            {QStringLiteral("Kapat"), Qt::Key_Escape}};
}

} // namespace random_list
