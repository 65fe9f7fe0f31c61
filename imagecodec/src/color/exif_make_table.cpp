// The BT.601 lookup tables, built once.
#include "imagecodec/color/exif_make_table.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "imagecodec/color/image_color_leaves.h"

// Precomputes the BT.601 conversions between RGB and YCbCr so that pixel loops can look values up
// instead of calculating them. makeTables fills static arrays once and publishes them through
// these pointers, which stay null until then. The two Fit functions report whether given
// coefficients match the tables and the build has finished; they never start it.
const std::uint8_t* TR_RGB_TABLE = nullptr;
const std::uint8_t* TG_RGB_TABLE = nullptr;
const std::uint8_t* TB_RGB_TABLE = nullptr;
const std::uint16_t* TRB_RGB_TABLE = nullptr;
const std::uint8_t* TRGB_YCC_TABLE = nullptr;

namespace {

std::once_flag theBuild;
// Set after every table is filled and published; readers test it before the pointers.
std::atomic<bool> theTablesBuilt{false};

// Truncated toward zero, then limited to 0..n.
int Limited(double v, int n) {
  // Callers add 0.5 beforehand, so this truncation rounds to nearest.
  const int i = static_cast<int>(v);
  return i >= n ? n : (i <= 0 ? 0 : i);
}

void Build() {
  static std::uint8_t TR[65536];
  static std::uint8_t TG[make_table::kGreenRows * 256];
  static std::uint8_t TB[65536];
  static std::uint16_t TRB[65536];
  alignas(2) static std::uint8_t YCC[make_table::kEncodeBytes];
  for (int y = 0; y < 256; ++y) {
    for (int c = 0; c < 256; ++c) {
      TR[y * 256 + c] = static_cast<std::uint8_t>(Limited(y + 1.402 * (c - 128) + 0.5, 255));
      TB[y * 256 + c] = static_cast<std::uint8_t>(Limited(y + 1.772 * (c - 128) + 0.5, 255));
    }
  }
  for (int t = 0; t < make_table::kGreenRows; ++t) {
    for (int y = 0; y < 256; ++y) {
      // Row 135 is neutral: TRB gives 135 for cb = cr = 128, which leaves green equal to y.
      const int g = y + 135 - t;
      TG[t * 256 + y] = static_cast<std::uint8_t>(g >= 255 ? 255 : (g <= 0 ? 0 : g));
    }
  }
  for (int cr = 0; cr < 256; ++cr) {
    for (int cb = 0; cb < 256; ++cb) {
      TRB[cr * 256 + cb] = static_cast<std::uint16_t>(
          Limited(0.7141362862010221 * (cr - 128) + 0.3441362862010222 * (cb - 128) + 135.5, 269));
    }
  }
  std::uint16_t luma[3][256];
  const double weights[3] = {0.299, 0.587, 0.114};
  for (int k = 0; k < 3; ++k) {
    // Luma shares scaled by 256; for white they are 19519 + 38319 + 7442 = 65280, exactly 255 *
    // 256.
    for (int i = 0; i < 256; ++i) luma[k][i] = static_cast<std::uint16_t>(i * weights[k] * 256 + 0.5);
  }
  std::memcpy(YCC + make_table::kRedLumaOffset, luma[0], 512);
  std::memcpy(YCC + make_table::kGreenLumaOffset, luma[1], 512);
  std::memcpy(YCC + make_table::kBlueLumaOffset, luma[2], 512);
  for (int i = 0; i < 511; ++i) {
    // Indexed by colour difference plus 255, so i = 255 (no difference) gives 128.
    YCC[make_table::kCbOffset + i] = static_cast<std::uint8_t>(Limited((i - 255) / 1.772 + 128.5, 255));
    YCC[make_table::kCrOffset + i] = static_cast<std::uint8_t>(Limited((i - 255) / 1.402 + 128.5, 255));
  }
  TR_RGB_TABLE = TR;
  TG_RGB_TABLE = TG;
  TB_RGB_TABLE = TB;
  TRB_RGB_TABLE = TRB;
  TRGB_YCC_TABLE = YCC;
  // Must stay last: the release store makes the filled tables and plain pointers visible to
  // threads that load true with acquire.
  theTablesBuilt.store(true, std::memory_order_release);
}

bool IsBT601(const Image_Rational* c) {
  return c && c[0] == kBT601Coefficients[0] && c[1] == kBT601Coefficients[1] && c[2] == kBT601Coefficients[2];
}

}  // namespace

void Exif_MakeTable::makeTables() { std::call_once(theBuild, Build); }

bool Image_DecodeTablesFit(const Image_Rational* coefficients) {
  // The flag is tested before the non-atomic pointers, as reading them during a build would be a
  // data race.
  return IsBT601(coefficients) && theTablesBuilt.load(std::memory_order_acquire) && TR_RGB_TABLE && TG_RGB_TABLE &&
         TB_RGB_TABLE && TRB_RGB_TABLE;
}

bool Image_EncodeTablesFit(const Image_Rational* coefficients) {
  return IsBT601(coefficients) && theTablesBuilt.load(std::memory_order_acquire) && TRGB_YCC_TABLE;
}
