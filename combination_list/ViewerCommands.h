// The combination list viewer's commands by name, for its context menu: each sends its key.
#pragma once

#include "lists/ViewerCommands.h"

#include <vector>

namespace combination_list {

// Pairs each menu text with its key and lets lists::viewerCommands build the finished menu from
// the pairs. F5 to F8 cover the four core::FilterKind cases: unwanted and wanted numbers, then
// unwanted and wanted pairs. Text and key must change together, since the key is what selects the
// action.
inline std::vector<rt::ContextCommand> combinationListCommands() {
    return lists::viewerCommands({{QStringLiteral("Bas ya da metin dosyasına yaz"), Qt::Key_F1},
                                  {QStringLiteral("'VELOKRAN.RND' dosyasına kayıtla"), Qt::Key_F2},
                                  {QStringLiteral("Bir kolon sil"), Qt::Key_F3},
                                  {QStringLiteral("Kombinasyon listesini sil"), Qt::Key_F4},
                                  {QStringLiteral("İstenmeyen sayılara göre ele"), Qt::Key_F5},
                                  {QStringLiteral("İstenen sayılara göre ele"), Qt::Key_F6},
                                  {QStringLiteral("İstenmeyen ikililere göre ele"), Qt::Key_F7},
                                  {QStringLiteral("İstenen ikililere göre ele"), Qt::Key_F8}});
}

} // namespace combination_list
