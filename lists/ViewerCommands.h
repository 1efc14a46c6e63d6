// The list viewers' commands by name, for their context menus: each sends its key. Both viewers
// offer the same paging, help and close around commands of their own.
#pragma once

#include "runtime/ContextCommands.h"

#include <functional>
#include <vector>

namespace lists {

// A viewer's own commands between the paging both viewers share and their help and close.
inline std::vector<rt::ContextCommand> viewerCommands(const std::vector<rt::ContextCommand>& own) {
    std::vector<rt::ContextCommand> all{{QStringLiteral("Sonraki sayfa"), Qt::Key_PageDown},
                                        {QStringLiteral("Önceki sayfa"), Qt::Key_PageUp},
                                        {QStringLiteral("İlk sayfa"), Qt::Key_Home},
                                        {QStringLiteral("Son sayfa"), Qt::Key_End}};
    all.insert(all.end(), own.begin(), own.end());
    all.push_back({QStringLiteral("Yardım"), Qt::Key_F10});
    all.push_back({QStringLiteral("Kapat"), Qt::Key_Escape});
    return all;
}

// Adds "Kolon Bul..." before the help and close: a command of the menu alone, with no key, that
// runs find.
inline std::vector<rt::ContextCommand> withFindColumn(std::vector<rt::ContextCommand> commands,
                                                      std::function<void()> find) {
    const auto at = commands.size() >= 2 ? commands.end() - 2 : commands.end();
    commands.insert(at, {QStringLiteral("Kolon Bul..."), 0, std::move(find)});
    return commands;
}

} // namespace lists
