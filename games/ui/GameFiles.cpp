/*
 * Gathers the names of files to keep and of work files, game by game, into one core::MoreFiles.
 * gameFilesIn() reads the game book to learn which games there are, hands them to gameFiles() and
 * then appends the book's own three names, whether or not the book could be read.
 */
#include "games/ui/GameFiles.h"

#include "games/GameBook.h"
#include "games/ListFile.h"

namespace games_ui {

core::MoreFiles gameFiles(const std::vector<games::Game>& games) {
    core::MoreFiles more;
    for (const games::Game& g : games) {
        if (games::isSixOfFortyNine(g))
            continue;
        more.kept.insert(more.kept.end(), {games::listFileName(g), games::listBackupName(g),
                                           games::archiveFileName(g), games::priceFileName(g)});
        more.work.insert(more.work.end(), {games::listWorkName(g), games::archiveWorkName(g)});
    }
    return more;
}

core::MoreFiles gameFilesIn(rt::FileSystem& files) {
    const games::GameBookRead read = games::loadGames(files);
    core::MoreFiles more = gameFiles(read.ok() ? read.book.all() : games::builtInGames());
    more.kept.insert(more.kept.end(),
                     {std::string(games::kGamesFile), std::string(games::kGamesBackupFile)});
    more.work.emplace_back(games::kGamesWorkFile);
    return more;
}

} // namespace games_ui
