// New RGB images made from a picture by nearest-sample scaling, decimation and rotation. The
// source is read as rows of 3 x width bytes, whatever its layout.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/image/image_rgb.h"

using namespace codec_status;

namespace {

// Builds new RGB images by copying whole 3-byte pixels, so no output pixel is blended from several
// samples. Each method checks its arguments, gets a target from NewImage() and maps coordinates
// through SourcePixel() and TargetPixel(). The scalers walk the target and look up the source,
// while the rotation walks the source and works out where each pixel lands. The caller owns the
// returned image; a refused argument or a failed allocation gives null.
std::unique_ptr<Image_RGB> NewImage(std::int32_t w, std::int32_t h) {
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  if (!image || image->create(w, h, Image_RGB::kRGB) != kOk) return nullptr;
  return image;
}

const std::uint8_t* SourcePixel(const Image_RGB& source, std::int32_t x, std::int32_t y) {
  return source.data + (static_cast<std::size_t>(y) * source.width + x) * 3;
}

std::uint8_t* TargetPixel(Image_RGB& target, std::int32_t x, std::int32_t y) {
  return target.data + static_cast<std::size_t>(y) * target.rowBytes + static_cast<std::size_t>(x) * 3;
}

}  // namespace

Image_RGB* Image_RGB::decimatedWith(std::int32_t w, std::int32_t h) const {
  if (!data || w <= 0 || h <= 0) return nullptr;
  std::unique_ptr<Image_RGB> target = NewImage(w, h);
  if (!target) return nullptr;
  const double sw = width;
  const double sh = height;
  double scale = 0;
  std::int32_t dw = 0, dh = 0, left = 0, top = 0;
  // The tighter axis fills the target and the other is centred between black bars. A 400 x 200
  // source into 100 x 100 takes scale 4, so dw is 100, dh is 50 and top is 25.
  if (sw / sh > static_cast<double>(w) / h) {
    scale = sw / w;
    dw = w;
    dh = static_cast<std::int32_t>(sh / scale);
    top = (h - dh) / 2;
  } else {
    scale = sh / h;
    dh = h;
    dw = static_cast<std::int32_t>(sw / scale);
    left = (w - dw) / 2;
  }
  for (std::int32_t r = 0; r < h; ++r) {
    std::uint8_t* out = TargetPixel(*target, 0, r);
    if (r < top || r >= top + dh) {
      std::memset(out, 0, static_cast<std::size_t>(w) * 3);
      continue;
    }
    // Truncation takes the sample at or before the exact position; the limit keeps the row valid
    // should floating-point rounding reach the source height.
    const std::int32_t sy = std::min(height - 1, static_cast<std::int32_t>((r - top) * scale));
    for (std::int32_t c = 0; c < w; ++c, out += 3) {
      if (c < left || c >= left + dw) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      const std::int32_t sx = std::min(width - 1, static_cast<std::int32_t>((c - left) * scale));
      std::memcpy(out, SourcePixel(*this, sx, sy), 3);
    }
  }
  return target.release();
}

Image_RGB* Image_RGB::decimatedBy(std::int32_t n) const {
  if (!data || n <= 0 || n > width || n > height) return nullptr;
  // Sizes round up so that a partial last step still gives a pixel: width 10 with n = 4 gives 3
  // columns, read from source columns 0, 4 and 8.
  std::unique_ptr<Image_RGB> target = NewImage((width + n - 1) / n, (height + n - 1) / n);
  if (!target) return nullptr;
  for (std::int32_t y = 0; y < target->height; ++y) {
    for (std::int32_t x = 0; x < target->width; ++x) std::memcpy(TargetPixel(*target, x, y), SourcePixel(*this, x * n, y * n), 3);
  }
  return target.release();
}

Image_RGB* Image_RGB::rotatedBy(std::uint16_t code) const {
  if (!data || code > 3) return nullptr;
  const bool turned = code == 1 || code == 3;
  std::unique_ptr<Image_RGB> target = NewImage(turned ? height : width, turned ? width : height);
  if (!target) return nullptr;
  const std::int32_t w = width;
  const std::int32_t h = height;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      std::int32_t tx = x, ty = y;
      // Code 1 is a quarter turn clockwise, with source (0, 0) landing at (h - 1, 0); 2 is a half
      // turn; 3 is a quarter turn counterclockwise; 0 is a plain copy.
      switch (code) {
        case 1:
          tx = h - 1 - y;
          ty = x;
          break;
        case 2:
          tx = w - 1 - x;
          ty = h - 1 - y;
          break;
        case 3:
          tx = y;
          ty = w - 1 - x;
          break;
        default:
          break;
      }
      std::memcpy(TargetPixel(*target, tx, ty), SourcePixel(*this, x, y), 3);
    }
  }
  return target.release();
}
