#pragma once
// The largest pixel buffer the library allocates for one image. Frame sizes come from files; a
// JPEG frame may claim 65535 x 65535 samples from a few hundred bytes, so buffers are sized in
// 64 bits and refused above this bound (with 1002, as a failed allocation) rather than wrapped.
#include <cstdint>

inline constexpr std::uint64_t kMaxImageBytes = std::uint64_t{1} << 30;
