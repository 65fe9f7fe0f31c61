#pragma once
// The one place that fixes the layout and the scrambling constants of "ZSDK.DAT", the file that
// tells the front which model-family module serves a reported model name. The front reads it and
// tools/zsdkdat writes it; both take every constant from here.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zsdkdat {

constexpr const char* kFileName = "ZSDK.DAT";

// Header: signature, per-file value, time value; all little-endian 64-bit words.
constexpr uint64_t kSignature = 0xFEDCBA9876543210ULL;
constexpr std::size_t kSignatureOffset = 0;
constexpr std::size_t kPerFileValueOffset = 8;
constexpr std::size_t kTimeValueOffset = 16;
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kWordSize = 8;

// Fixed mask mixed into every body word together with the per-file value.
constexpr uint64_t kMask = 0x6B1D9E43A5C2870FULL;

// Byte permutations of the four phases: decoded byte i is byte kPermutation[phase][i] of the
// unmasked word. The phase advances with every full word: 0, 1, 2, 3, 0, ...
constexpr int kPhases = 4;
constexpr std::array<std::array<uint8_t, 8>, kPhases> kPermutation = {{
    {3, 6, 0, 5, 7, 1, 4, 2},
    {7, 2, 4, 1, 6, 0, 3, 5},
    {1, 5, 7, 3, 0, 4, 2, 6},
    {6, 0, 2, 7, 5, 3, 1, 4},
}};

// Bounds for reading a file that may have been tampered with.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kMaxNameLength = 255;  // names travel in 256-byte buffers
constexpr std::size_t kMaxPairs = 4096;

}  // namespace zsdkdat
