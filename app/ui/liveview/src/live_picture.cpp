#include "liveview/live_picture.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

namespace liveview {

namespace {

// One decompressor per call: frames are decoded on the live-view queue and captured images on other
// threads, and a handle is not shared between threads.
struct Decompressor {
  tjhandle handle = tjInitDecompress();
  ~Decompressor() {
    if (handle != nullptr) tjDestroy(handle);
  }
  Decompressor() = default;
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

}  // namespace

std::optional<LivePicture> DecodeJpeg(const std::uint8_t* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0 || length > kMaxJpegBytes) return std::nullopt;
  Decompressor d;
  if (d.handle == nullptr) return std::nullopt;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(d.handle, bytes, static_cast<unsigned long>(length), &width, &height, &subsampling,
                          &colourspace) != 0)
    return std::nullopt;
  if (width <= 0 || height <= 0 || static_cast<unsigned long>(width) > kMaxPictureSide ||
      static_cast<unsigned long>(height) > kMaxPictureSide)
    return std::nullopt;
  LivePicture picture;
  picture.width = static_cast<unsigned long>(width);
  picture.height = static_cast<unsigned long>(height);
  picture.bytesPerRow = picture.width * 4;
  picture.layout = kLayoutRGBA;
  picture.pixels.resize(picture.bytesPerRow * picture.height);
  // A truncated stream decodes with a warning and grey rows; only a hard error is a failure, so a
  // frame cut short mid-scan still counts as broken (TJFLAG_STOPONWARNING).
  if (tjDecompress2(d.handle, bytes, static_cast<unsigned long>(length), picture.pixels.data(), width,
                    static_cast<int>(picture.bytesPerRow), height, TJPF_RGBA, TJFLAG_STOPONWARNING) != 0)
    return std::nullopt;
  return picture;
}

std::optional<LivePicture> CropPicture(const LivePicture& picture, PixelRect rect) {
  const long w = static_cast<long>(picture.width), h = static_cast<long>(picture.height);
  const long x0 = std::clamp(rect.x, 0L, w), y0 = std::clamp(rect.y, 0L, h);
  const long x1 = std::clamp(rect.x + std::max(rect.width, 0L), 0L, w);
  const long y1 = std::clamp(rect.y + std::max(rect.height, 0L), 0L, h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  LivePicture out;
  out.width = static_cast<unsigned long>(x1 - x0);
  out.height = static_cast<unsigned long>(y1 - y0);
  out.bytesPerRow = out.width * 4;
  out.layout = picture.layout;
  out.pixels.resize(out.bytesPerRow * out.height);
  for (long row = 0; row < static_cast<long>(out.height); ++row)
    std::memcpy(out.pixels.data() + row * out.bytesPerRow,
                picture.pixels.data() + (y0 + row) * picture.bytesPerRow + x0 * 4, out.bytesPerRow);
  return out;
}

}  // namespace liveview
