#pragma once
// Lookup tables of the table-driven converters for the BT.601 coefficients, built once by
// makeTables into static storage. Until then every pointer is null and the computed converters
// are used.
#include <cstdint>

class Exif_MakeTable {
 public:
  // Builds all tables once; safe to call from several threads at once (later calls return after
  // the first has finished).
  static void makeTables();
};

// Decoding: R = TR_RGB_TABLE[Y * 256 + Cr], G = TG_RGB_TABLE[TRB_RGB_TABLE[Cr * 256 + Cb] * 256
// + Y], B = TB_RGB_TABLE[Y * 256 + Cb].
extern const std::uint8_t* TR_RGB_TABLE;
extern const std::uint8_t* TG_RGB_TABLE;
extern const std::uint8_t* TB_RGB_TABLE;
extern const std::uint16_t* TRB_RGB_TABLE;
// Encoding: u16 luma products of R, G and B at byte offsets 0, 512 and 1024, then the Cb table
// (511 bytes at 1536) and the Cr table (511 bytes at 2047), indexed by B - Y + 255 and R - Y + 255.
extern const std::uint8_t* TRGB_YCC_TABLE;

namespace make_table {
inline constexpr int kRedLumaOffset = 0;
inline constexpr int kGreenLumaOffset = 512;
inline constexpr int kBlueLumaOffset = 1024;
inline constexpr int kCbOffset = 1536;
inline constexpr int kCrOffset = 2047;
inline constexpr int kEncodeBytes = 2558;
inline constexpr int kGreenRows = 270;
}  // namespace make_table
