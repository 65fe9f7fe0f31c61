// Creation, attachment and padding of interleaved images.
#include "imagecodec/image/image_rgb.h"

#include <cstring>
#include <new>

#include "imagecodec/image/image_limits.h"

using namespace codec_status;

namespace {

// Keeps one interleaved pixel buffer that is either owned, from create(), or borrowed, from
// attach(); the attached flag tells the destructor whether to free it. Both routes go through
// setGeometry(), which derives the row stride and checks the total size before it changes a field.
// When a later step fails, clear() returns the object to its empty state.
bool KnownType(std::int32_t type) { return type == Image_RGB::kRGB || type == Image_RGB::kDIB || type == Image_RGB::kPixMap; }

std::uint64_t RowBytesFor(std::int32_t width, std::int32_t type) {
  const std::uint64_t w = static_cast<std::uint64_t>(width);
  switch (type) {
    case Image_RGB::kDIB:
      // Rounded up to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, masked to 16.
      return (3 * w + 3) & ~std::uint64_t{3};
    case Image_RGB::kPixMap:
      // Rounded up to a multiple of 8 bytes: width 5 gives 20 + 7 = 27, masked to 24.
      return (4 * w + 7) & ~std::uint64_t{7};
    default:
      return 3 * w;
  }
}

}  // namespace

Image_RGB::~Image_RGB() {
  if (!attached) delete[] data;
}

// Forgets the buffer without freeing it, so an owned one must be deleted first, as create() does.
void Image_RGB::clear() {
  width = 0;
  height = 0;
  data = nullptr;
  rowBytes = 0;
  pixType = kRGB;
  attached = 0;
}

void Image_RGB::detach() { clear(); }

CodecStatus Image_RGB::setGeometry(std::int32_t w, std::int32_t h, std::int32_t type) {
  const std::uint64_t row = RowBytesFor(w, type);
  if (row > kMaxImageBytes || row * static_cast<std::uint64_t>(h) > kMaxImageBytes) return kNoRoom;
  width = w;
  height = h;
  rowBytes = static_cast<std::int32_t>(row);
  pixType = type;
  return kOk;
}

CodecStatus Image_RGB::create(std::int32_t w, std::int32_t h, std::int32_t type) {
  if (w <= 0 || h <= 0) return kOutOfRange;
  if (attached) return kWrongState;
  delete[] data;
  clear();
  if (!KnownType(type)) return kWrongState;
  if (CodecStatus s = setGeometry(w, h, type); s != kOk) {
    clear();
    return s;
  }
  data = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(h)];
  if (!data) {
    clear();
    return kNoRoom;
  }
  return kOk;
}

CodecStatus Image_RGB::attach(void* buffer, std::int32_t w, std::int32_t h, std::int32_t type) {
  if (w <= 0 || h <= 0) return kOutOfRange;
  // Refusing while data is set keeps an owned buffer from being lost under the borrowed one.
  if (data || !KnownType(type)) return kWrongState;
  if (CodecStatus s = setGeometry(w, h, type); s != kOk) {
    clear();
    return s;
  }
  data = static_cast<std::uint8_t*>(buffer);
  attached = 1;
  return kOk;
}

CodecStatus Image_RGB::padding() {
  if (!data || pixType == kRGB) return kWrongState;
  const std::int32_t used = (pixType == kDIB ? 3 : 4) * width;
  if (rowBytes <= used) return kOk;
  for (std::int32_t y = 0; y < height; ++y) {
    std::memset(data + static_cast<std::size_t>(y) * rowBytes + used, 0, static_cast<std::size_t>(rowBytes - used));
  }
  return kOk;
}

void Image_RGB::setPixMapRowBytes(std::int32_t n) {
  if (pixType == kPixMap) rowBytes = n & 0x3FFF;
}
