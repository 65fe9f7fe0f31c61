#pragma once
// A decoded live-view frame or captured image: four bytes a pixel, rows from the top, in one of the
// two layouts the histogram code reads. Toolkit-free; the display wraps the bytes without copying.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace liveview {

// The histogram code's layout numbers.
enum PixelLayout : int {
  kLayoutRGBA = 3,  // red, green, blue, alpha
  kLayoutBGRA = 5,  // blue, green, red, alpha
};

struct LivePicture {
  unsigned long width = 0;
  unsigned long height = 0;
  unsigned long bytesPerRow = 0;
  PixelLayout layout = kLayoutRGBA;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width == 0 || height == 0; }
};

// A rectangle of whole pixels, x and y from the picture's top-left corner.
struct PixelRect {
  long x = 0, y = 0, width = 0, height = 0;
};

// The largest JPEG accepted: the live-view controller's frame buffer.
inline constexpr std::size_t kMaxJpegBytes = 1048576;
// The largest side decoded; a header claiming more is refused before any allocation.
inline constexpr unsigned long kMaxPictureSide = 16384;

// Decodes a baseline or progressive JPEG to RGBA; any orientation tag is ignored. None for an
// empty, oversized or broken stream.
std::optional<LivePicture> DecodeJpeg(const std::uint8_t* bytes, std::size_t length);

// The part of a picture inside rect (clipped to it); none when nothing of it lies inside.
std::optional<LivePicture> CropPicture(const LivePicture& picture, PixelRect rect);

}  // namespace liveview
