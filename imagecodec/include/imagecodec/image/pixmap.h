#pragma once
// The two caller records the decoders can fill: a QuickDraw 32-bit direct-colour PixMap (as laid
// out on a 64-bit system, with the 2-byte alignment of its classic form) and the 40-byte header
// of a packed 24-bit Windows DIB.
#include <cstddef>
#include <cstdint>

#include "imagecodec/status.h"

#pragma pack(push, 2)
struct PixMapRect {
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};

struct PixMap {
  void* baseAddr;
  std::uint16_t rowBytes;  // the top two bits are flags
  PixMapRect bounds;
  std::uint16_t pmVersion;
  std::uint16_t packType;
  std::uint32_t packSize;
  std::uint32_t hRes;
  std::uint32_t vRes;
  std::uint16_t pixelType;
  std::uint16_t pixelSize;
  std::uint16_t cmpCount;
  std::uint16_t cmpSize;
  std::uint32_t pixelFormat;
  void* pmTable;
  void* pmExt;
};
#pragma pack(pop)

static_assert(offsetof(PixMap, rowBytes) == 8);
static_assert(offsetof(PixMap, bounds) == 10);
static_assert(offsetof(PixMap, packType) == 20);
static_assert(offsetof(PixMap, packSize) == 22);
static_assert(offsetof(PixMap, pixelType) == 34);
static_assert(offsetof(PixMap, pixelFormat) == 42);
static_assert(sizeof(PixMap) == 62);

namespace pixmap {
inline constexpr std::uint16_t kRGBDirect = 16;
inline constexpr std::uint32_t kDibHeaderBytes = 40;
// Low 14 bits of rowBytes: the stride.
inline constexpr std::uint16_t kRowBytesMask = 0x3FFF;
}  // namespace pixmap

// 1000 unless the record is an unpacked 32-bit RGB direct PixMap with pixels whose bounds and
// stride hold a width x height image.
CodecStatus Image_CheckPixMap(const PixMap* pixMap, std::int32_t width, std::int32_t height);
// 1000 unless size holds the header and height bottom-up rows of 3 x width bytes padded to 4.
CodecStatus Image_CheckDIB(std::uint64_t size, std::int32_t width, std::int32_t height);
struct Image_RGB;
// Copies the rows of an RGB (layout 0) image into a DIB or PixMap image from picture row
// firstRow on, as far as both reach: B, G, R or 0, R, G, B a pixel.
void Image_StoreRGBRows(Image_RGB& bitmap, const Image_RGB& rows, std::int32_t firstRow);
// The BITMAPINFOHEADER of a bottom-up 24-bit DIB, little-endian, at buffer.
void Image_WriteDIBHeader(void* buffer, std::int32_t width, std::int32_t height);
