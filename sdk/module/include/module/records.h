#pragma once
// The head of the focus-position capability record: [0] its size, [1] the constant below, then values.

namespace module {
inline constexpr long kFocusPosCapSize = 64;
inline constexpr long kFocusPosCapTag = 0x10000;
inline constexpr int kFocusPosCapHeader = 2;
}  // namespace module
