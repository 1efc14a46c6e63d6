// The archive's draws as the column space's filter takes them: newest first, or the reason
// there are none. The space library knows no file format; this is where it gets its draws.
#pragma once

#include "games/Game.h"
#include "runtime/Files.h"
#include "space/PastDraws.h"

#include <string>
#include <vector>

namespace draws {

// The main balls of a game's draws, newest first, or why they cannot be used.
struct GamePastDraws {
    std::vector<games::Mask> newestFirst;
    std::string unavailable; // Turkish, naming the archive's file; empty when they can be used
};

// A damaged line makes the whole archive unusable for the filter, named with its line number:
// excluding columns by a draw that was mistyped would exclude the wrong ones.
GamePastDraws readGamePastDraws(rt::FileSystem& files, const games::Game& game);

// The main balls of the game's archive, newest first; none when the archive cannot be used.
std::vector<games::Mask> gamePastDraws(rt::FileSystem& files, const games::Game& game);

// The draws of 6 of 49 (VELOKRAN.CKL), for the column space of 6 of 49 (the only shape it takes).
space::PastDraws pastDraws(rt::FileSystem& files,
                           const space::GameShape& game = space::kSayisalLoto);

} // namespace draws
