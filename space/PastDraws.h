// The draws a filter compares columns with, newest first. The archive of draws (draws/) reads
// them from its file; the engine only takes their masks.
#pragma once

#include "space/ColumnMask.h"

#include <functional>
#include <string>
#include <vector>

namespace space {

struct PastDraws {
    std::vector<Mask> newestFirst;
    // Why there are none to compare with, UTF-8; empty when the draws can be used.
    std::string unavailable;
};

// Where the window takes the draws from.
using PastDrawsSource = std::function<PastDraws()>;

} // namespace space
