// The archive's draws as the column space's filter takes them: newest first, or the reason
// there are none. The space library knows no file format; this is where it gets its draws.
#pragma once

#include "runtime/Files.h"
#include "space/PastDraws.h"

namespace draws {

// A damaged line makes the whole archive unusable for the filter, named with its line number:
// excluding columns by a draw that was mistyped would exclude the wrong ones.
space::PastDraws pastDraws(rt::FileSystem& files,
                           const space::GameShape& game = space::kSayisalLoto);

} // namespace draws
