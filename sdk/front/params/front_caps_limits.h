#pragma once
// Sizes of the front's capability lists: the front's string descriptions hold up to 700 texts of
// 256 bytes, seven times the library's, because its movie shutter speeds come as texts.
#include <cstddef>
#include <cstdint>

#include "params/caps_convention.h"

namespace front::params {

inline constexpr int32_t kStrCapsCapacity = 700;
inline constexpr size_t kStrCapsBufferSize = kStrCapsCapacity * ::params::kCapsStrEntrySize;  // 179200
// ZSDK_CapMovieShutterSpeed hands one flat buffer of kStrCapsBufferSize bytes as its first element.
inline constexpr int kApiCapMovieShutterSpeed = 0x1340;

}  // namespace front::params
