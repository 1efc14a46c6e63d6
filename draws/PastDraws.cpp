/*
 * Loads a game's archive and gives its main balls newest first, or a reason why they cannot be
 * used. readGamePastDraws() makes all the checks; the other two functions convert its result, one
 * to a plain list that is empty on failure, the other to the column space's one-word masks.
 */
#include "draws/PastDraws.h"

#include "draws/Archive.h"

#include <string>

namespace draws {

GamePastDraws readGamePastDraws(rt::FileSystem& files, const games::Game& game) {
    GamePastDraws out;
    const ArchiveLoad load = loadArchive(files, game);
    const std::string file = load.archive.fileName();
    if (!load.error.empty()) {
        std::string why = load.error;
        if (why.ends_with('.'))
            why.pop_back();
        out.unavailable = "Çekiliş arşivi okunamadı (" + file + ": " + why + ")";
        return out;
    }
    // A missing file gets a reason of its own, apart from the one for an archive without draws.
    if (!files.exists(file)) {
        out.unavailable = "Çekiliş arşivi yok (" + file + ")";
        return out;
    }
    if (!load.archive.damaged().empty()) {
        out.unavailable = "Çekiliş arşivi bozuk (" + file + ", satır " +
                          std::to_string(load.archive.damaged().front().line) + ")";
        return out;
    }
    const auto& all = load.archive.draws();
    out.newestFirst.reserve(all.size());
    // The archive runs oldest first, so it is walked backwards.
    for (auto d = all.rbegin(); d != all.rend(); ++d)
        out.newestFirst.push_back(d->balls);
    if (out.newestFirst.empty())
        out.unavailable = "Çekiliş arşivi boş (" + file + ")";
    return out;
}

std::vector<games::Mask> gamePastDraws(rt::FileSystem& files, const games::Game& game) {
    GamePastDraws read = readGamePastDraws(files, game);
    return read.unavailable.empty() ? std::move(read.newestFirst) : std::vector<games::Mask>{};
}

space::PastDraws pastDraws(rt::FileSystem& files, const space::GameShape&) {
    const GamePastDraws read = readGamePastDraws(files, games::defaultGame());
    space::PastDraws out;
    // The reason is passed on, so the caller can tell a failure from a mere lack of draws.
    out.unavailable = read.unavailable;
    out.newestFirst.reserve(read.newestFirst.size());
    for (const games::Mask& m : read.newestFirst)
        out.newestFirst.push_back(m.lo); // 6 of 49 fits the low word
    return out;
}

} // namespace draws
