// Checks of the caller records the decoders fill, and the DIB header.
#include "imagecodec/image/pixmap.h"

#include <algorithm>
#include <cstring>

#include "imagecodec/image/image_rgb.h"

using namespace codec_status;

// Checks caller-supplied picture buffers against an image size, writes the DIB header and stores
// RGB rows in the buffer's own pixel layout. The checks look only at the stated layout or byte
// count, not at pixel memory. Rows arrive in bands placed by their first row, so successive calls
// can fill one bitmap.
CodecStatus Image_CheckPixMap(const PixMap* p, std::int32_t width, std::int32_t height) {
  if (!p || !p->baseAddr || p->packType != 0 || p->packSize != 0 || p->pixelType != pixmap::kRGBDirect ||
      p->pixelSize != 32 || p->cmpCount != 3 || p->cmpSize != 8 || p->pixelFormat != 0) {
    return kOutOfRange;
  }
  // The record's bounds and stride are the caller's statement of its buffer: the image must fit.
  const std::int32_t boundsWidth = std::int32_t{p->bounds.right} - p->bounds.left;
  const std::int32_t boundsHeight = std::int32_t{p->bounds.bottom} - p->bounds.top;
  if (boundsWidth < width || boundsHeight < height) return kOutOfRange;
  // Flag bits outside the mask do not count towards the stride; a width of 100 needs at least 400
  // bytes.
  if ((p->rowBytes & pixmap::kRowBytesMask) < std::int64_t{4} * width) return kOutOfRange;
  return kOk;
}

CodecStatus Image_CheckDIB(std::uint64_t size, std::int32_t width, std::int32_t height) {
  // The same 4-byte rounding as the image's own DIB rows: width 5 takes 16 bytes, so 10 rows need
  // 160 plus the header.
  const std::uint64_t stride = (std::uint64_t{3} * static_cast<std::uint32_t>(width) + 3) & ~std::uint64_t{3};
  return size < stride * static_cast<std::uint32_t>(height) + pixmap::kDibHeaderBytes ? kOutOfRange : kOk;
}

void Image_WriteDIBHeader(void* buffer, std::int32_t width, std::int32_t height) {
  std::uint8_t h[pixmap::kDibHeaderBytes] = {};
  // Shifting byte by byte gives little-endian fields on a host of either byte order.
  const auto put32 = [&h](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, pixmap::kDibHeaderBytes);
  put32(4, static_cast<std::uint32_t>(width));
  put32(8, static_cast<std::uint32_t>(height));
  h[12] = 1;   // planes
  h[14] = 24;  // bits per pixel
  std::memcpy(buffer, h, sizeof h);
}

void Image_StoreRGBRows(Image_RGB& bitmap, const Image_RGB& rows, std::int32_t firstRow) {
  const bool dib = bitmap.pixelType() == Image_RGB::kDIB;
  const std::int32_t columns = std::min(bitmap.width, rows.width);
  for (std::int32_t r = 0; r < rows.height; ++r) {
    const std::int32_t y = firstRow + r;
    if (y < 0 || y >= bitmap.height) break;
    // A DIB keeps its bottom row first: with height 10, picture row 0 goes to memory row 9.
    const std::int32_t memoryRow = dib ? bitmap.height - 1 - y : y;
    std::uint8_t* to = bitmap.data + static_cast<std::size_t>(memoryRow) * bitmap.rowBytes;
    const std::uint8_t* from = rows.data + static_cast<std::size_t>(r) * rows.rowBytes;
    for (std::int32_t x = 0; x < columns; ++x, from += 3) {
      // DIB pixels are stored blue, green, red; the other branch writes a zero byte before red,
      // green, blue.
      if (dib) {
        *to++ = from[2];
        *to++ = from[1];
        *to++ = from[0];
      } else {
        *to++ = 0;
        *to++ = from[0];
        *to++ = from[1];
        *to++ = from[2];
      }
    }
  }
}
