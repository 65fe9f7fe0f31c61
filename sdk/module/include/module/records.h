#pragma once
// Records that cross the module's C interface (SDK_FocusArea comes with the AF-area parameter).
#include "params/composite_params.h"

namespace module {
// The focus-position capability record: [0] its size, [1] the constant below, then values.
inline constexpr long kFocusPosCapSize = 64;
inline constexpr long kFocusPosCapTag = 0x10000;
inline constexpr int kFocusPosCapHeader = 2;
}  // namespace module
