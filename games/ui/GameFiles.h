// The files of every game a folder may hold, for the start's clean-up: a killed program may leave
// the work file of any game's list, archive or price, and of VELOKRAN.OYN itself.
#pragma once

#include "core/WorkFiles.h"
#include "games/Game.h"
#include "runtime/Files.h"

#include <vector>

namespace games_ui {

// The games' kept files and work files beyond those of 6 of 49, which core knows already.
core::MoreFiles gameFiles(const std::vector<games::Game>& games);
// The same for the built-in games and the user's games of VELOKRAN.OYN (only the built-in ones
// when it cannot be read), with VELOKRAN.OYN's own files.
core::MoreFiles gameFilesIn(rt::FileSystem& files);

} // namespace games_ui
