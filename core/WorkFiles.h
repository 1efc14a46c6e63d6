// The names under which the program builds a file before it takes the place of the one the user
// keeps: a killed program leaves them behind (VELOKRAN.TMP can hold a whole space of columns), and
// the next start, holding the folder's lock, removes them. Every work name any command uses is in
// this one list. VELOKRAN.GRA and VELOKRAN.GRJ are not: they may hold a list, and the start
// settles them first (core/ListSwap.h).
#pragma once

#include "runtime/Files.h"

#include <string>
#include <vector>

namespace core {

// Files beyond the program's own list, named by those who know them (the games' files): core
// knows only that a kept file is copied through its partial names and that a work file is one.
struct MoreFiles {
    std::vector<std::string> kept;
    std::vector<std::string> work;
};

std::vector<std::string> workFileNames(const MoreFiles& more = {});

// Removes the work files present, plain files only (a link of such a name is left alone), and
// returns how many went. A name that cannot be removed (a read-only folder) is passed over.
int removeStaleWorkFiles(rt::FileSystem& files, const MoreFiles& more = {});

} // namespace core
