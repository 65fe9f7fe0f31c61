// Recognising a caller's DIB or PixMap record by its header fields.
#include "imagecodec/exif/exif_bitmap.h"

#include <cstring>
#include <new>

#include "imagecodec/image/pixmap.h"

using namespace codec_status;

namespace {

// Works out from a caller's untyped record whether it is a PixMap or a 24-bit DIB, then points an
// Image_RGB at its pixels or converts such an image to plain RGB. Exif_AttachBitmap tries the
// PixMap test first and the DIB test second; a record that passes neither is refused. Fields are
// copied out by byte offset, so the record needs no particular alignment.
template <typename T>
T FieldAt(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const std::uint8_t*>(record) + offset, sizeof v);
  return v;
}

// The fields are read in an order that stops inside the 40 bytes of a DIB header: a genuine DIB
// fails at pixelType (the high half of biClrUsed) before anything past its header is touched.
bool IsPixMap(const void* record) {
  if (FieldAt<std::uint16_t>(record, offsetof(PixMap, packType)) != 0) return false;
  if (FieldAt<std::uint16_t>(record, offsetof(PixMap, pixelType)) != pixmap::kRGBDirect) return false;
  if (FieldAt<std::uint16_t>(record, offsetof(PixMap, pixelSize)) != 32) return false;
  if (FieldAt<std::uint16_t>(record, offsetof(PixMap, cmpCount)) != 3) return false;
  return FieldAt<std::uint16_t>(record, offsetof(PixMap, cmpSize)) == 8 &&
         FieldAt<std::uint32_t>(record, offsetof(PixMap, pixelFormat)) == 0;
}

// Only a positive height is accepted, which in a DIB means rows stored bottom-up; Exif_BitmapAsRGB
// relies on that when it flips the rows. The remaining tests demand one plane, 24 bits and no
// compression.
bool IsDIB(const void* record) {
  return FieldAt<std::uint32_t>(record, 0) == pixmap::kDibHeaderBytes && FieldAt<std::int32_t>(record, 4) > 0 &&
         FieldAt<std::int32_t>(record, 8) > 0 && FieldAt<std::uint16_t>(record, 12) == 1 &&
         FieldAt<std::uint16_t>(record, 14) == 24 && FieldAt<std::uint32_t>(record, 16) == 0;
}

}  // namespace

CodecStatus Exif_AttachBitmap(const void* bitmap, Image_RGB& image) {
  if (!bitmap) return kOutOfRange;
  if (IsPixMap(bitmap)) {
    PixMap p;
    // The whole record is copied only after IsPixMap has accepted it, because a DIB need not have
    // that many header bytes.
    std::memcpy(&p, bitmap, sizeof p);
    const std::int32_t w = std::int32_t{p.bounds.right} - p.bounds.left;
    const std::int32_t h = std::int32_t{p.bounds.bottom} - p.bounds.top;
    if (w <= 0 || h <= 0 || Image_CheckPixMap(&p, w, h) != kOk) return kOutOfRange;
    if (CodecStatus s = image.attach(p.baseAddr, w, h, Image_RGB::kPixMap); s != kOk) return s;
    image.setPixMapRowBytes(p.rowBytes);
    return kOk;
  }
  if (!IsDIB(bitmap)) return kOutOfRange;
  // The pixels start directly behind the header, with no colour table between.
  auto* pixels = const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(bitmap)) + pixmap::kDibHeaderBytes;
  return image.attach(pixels, FieldAt<std::int32_t>(bitmap, 4), FieldAt<std::int32_t>(bitmap, 8), Image_RGB::kDIB);
}

// Returns null when either the object or its pixel buffer cannot be had. Any layout other than
// kDIB is read as four bytes a pixel.
std::unique_ptr<Image_RGB> Exif_BitmapAsRGB(const Image_RGB& bitmap) {
  std::unique_ptr<Image_RGB> rgb(new (std::nothrow) Image_RGB);
  if (!rgb || rgb->create(bitmap.width, bitmap.height, Image_RGB::kRGB) != kOk) return nullptr;
  const bool dib = bitmap.pixelType() == Image_RGB::kDIB;
  for (std::int32_t y = 0; y < bitmap.height; ++y) {
    // In a DIB of height 4, output row 0 comes from stored row 3.
    const std::int32_t sourceRow = dib ? bitmap.height - 1 - y : y;
    const std::uint8_t* in = bitmap.data + static_cast<std::size_t>(sourceRow) * bitmap.rowBytes;
    std::uint8_t* out = rgb->data + static_cast<std::size_t>(y) * rgb->rowBytes;
    for (std::int32_t x = 0; x < bitmap.width; ++x, out += 3) {
      if (dib) {
        // DIB pixels are stored blue, green, red, so the outer bytes change places.
        out[0] = in[3 * x + 2];
        out[1] = in[3 * x + 1];
        out[2] = in[3 * x];
      } else {
        // Byte 0 of each PixMap pixel is skipped: pixel 2 starts at byte 8 and its red is byte 9.
        out[0] = in[4 * x + 1];
        out[1] = in[4 * x + 2];
        out[2] = in[4 * x + 3];
      }
    }
  }
  return rgb;
}

