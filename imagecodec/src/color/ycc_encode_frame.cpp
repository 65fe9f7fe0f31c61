// The encoding frame: co-sited row pairs with the first-strip rule, and the padding of a strip
// around the picture for the coder.
#include <algorithm>
#include <cstring>

#include "imagecodec/color/image_color_converter.h"

using namespace codec_status;

namespace {

constexpr std::uint8_t kLumaPad = 165;
constexpr std::uint8_t kChromaPad = 128;

}  // namespace

CodecStatus Image_YCCEncodeFrame::initialize(Image_RGB* rgb, std::int32_t l, std::int32_t top, std::int32_t cols,
                                             std::int32_t rows) {
  firstStrip = 1;
  return Image_ColorConverter::initialize(rgb, l, top, cols, rows);
}

void Image_YCCEncodeFrame::squareLinePad() {
  std::memcpy(yPtr + yccStrip->width, yPtr, static_cast<std::size_t>(yccStrip->width));
}

void Image_YCCEncodeFrame::cosited(std::int32_t n) {
  if (n <= 0) return;
  const bool half = hShift == 1;
  if (vShift == 0) {
    for (std::int32_t i = 0; i < n; ++i) {
      if (half) {
        cositedSingleLine();
      } else {
        copyLine();
      }
      advanceRows(1, 1);
    }
    firstStrip = 0;
    return;
  }
  std::int32_t pairs = n / 2;
  if (firstStrip && n >= 2) {
    // The region's first row has no row above: its chroma comes from it alone.
    if (half) {
      cositedSingleLine();
    } else {
      copyLine();
    }
    advanceRows(1, 1);
    cositedYLine();
    advanceRows(1, 0);
    --pairs;
  }
  for (std::int32_t i = 0; i < pairs; ++i) {
    if (half) {
      cositedSquareLine();
    } else {
      cositedMultiLine();
    }
    advanceRows(2, 1);
  }
  if (n % 2 == 1) {
    if (half) {
      cositedSingleLine();
      squareLinePad();
    } else {
      copyLine();
    }
  }
  firstStrip = 0;
}

CodecStatus Image_YCCEncodeFrame::padImage(Image_YCC* strip) {
  if (!strip || !strip->yPlane || !rgbImage) return kOk;
  const std::int32_t w = strip->width;
  const std::int32_t h = strip->height;
  const std::int32_t hf = strip->hSubsampling;
  const std::int32_t vf = strip->vSubsampling;
  // Rows of the strip below the picture, when it holds the picture's last rows.
  const std::int32_t f = h * (rgbImage->height / h + 1) - row;
  const std::int32_t pictureRows = std::clamp(f >= h ? h : h - f / vf * vf, 0, h);
  const std::int32_t p = std::min(w, (rgbImage->width + hf - 1) / hf * hf);
  const std::int32_t cw = strip->chromaWidth;
  const std::int32_t pictureChromaRows = (pictureRows + vf - 1) / vf;
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint8_t* luma = strip->yPlane + static_cast<std::size_t>(y) * w;
    const std::int32_t from = y < pictureRows ? p : 0;
    std::memset(luma + from, kLumaPad, static_cast<std::size_t>(w - from));
  }
  for (std::int32_t k = 0; k < strip->chromaHeight(); ++k) {
    const std::int32_t from = k < pictureChromaRows ? std::min(cw, p / hf) : 0;
    for (std::uint8_t* plane : {strip->cbPlane, strip->crPlane}) {
      std::memset(plane + static_cast<std::size_t>(k) * cw + from, kChromaPad, static_cast<std::size_t>(cw - from));
    }
  }
  return kOk;
}
