// Putting a listing on paper, shared by both output dialogs: the lines in the printer's font at
// 11 points, the first 500 twips below the top, each 1000 twips from the left, new pages as
// they fill. A job that fails part way is cancelled, so no half list comes out.
#pragma once

#include "runtime/Forms.h"

#include <string>
#include <vector>

namespace random_list {

inline constexpr double kPaperTop = 500;
inline constexpr double kPaperLeft = 1000;
inline constexpr double kPaperFontPoints = 11;

// False when there is no printer or the job failed; the caller then tells the user
// "Printer hazır değil !".
bool printListing(rt::Forms& forms, const std::vector<std::string>& lines);

} // namespace random_list
