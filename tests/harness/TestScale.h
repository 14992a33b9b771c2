#pragma once

#include <algorithm>
#include <cstdlib>

namespace testing_support {

// The long runs' length for this machine: SALON_TEST_SCALE percent of `full` (set by
// scripts/test from the cores there are; unset, the full length), never below `least`.
inline int Scaled(int full, int least = 1) {
    const char* scale = std::getenv("SALON_TEST_SCALE");
    int percent = scale ? std::atoi(scale) : 100;
    if (percent <= 0 || percent > 100) percent = 100;
    return std::max(least, full * percent / 100);
}

}  // namespace testing_support
