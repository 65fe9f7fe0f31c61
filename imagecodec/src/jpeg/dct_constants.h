#pragma once
// The 13-bit fixed-point constants shared by the accurate integer forward and inverse DCTs, and
// the attribute that builds each transform twice.
#include <cstdint>

namespace dct_constants {
inline constexpr std::int32_t k0_298631336 = 2446;
inline constexpr std::int32_t k0_390180644 = 3196;
inline constexpr std::int32_t k0_541196100 = 4433;
inline constexpr std::int32_t k0_765366865 = 6270;
inline constexpr std::int32_t k0_899976223 = 7373;
inline constexpr std::int32_t k1_175875602 = 9633;
inline constexpr std::int32_t k1_501321110 = 12299;
inline constexpr std::int32_t k1_847759065 = 15137;
inline constexpr std::int32_t k1_961570560 = 16069;
inline constexpr std::int32_t k2_053119869 = 16819;
inline constexpr std::int32_t k2_562915447 = 20995;
inline constexpr std::int32_t k3_072711026 = 25172;
}  // namespace dct_constants

// Built twice, for the baseline instruction set and for AVX2 (whose 32-bit vector multiply the
// butterflies lean on), the better one picked by an ifunc resolver when the program loads; the
// thread sanitizer's runtime is not ready that early, so its build keeps the one default copy; clang
// names its clones apart from a plain declaration, so its (fuzzing) build keeps one copy too.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && !defined(__clang__)
#define CAPDECK_DCT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CAPDECK_DCT_CLONES
#endif
