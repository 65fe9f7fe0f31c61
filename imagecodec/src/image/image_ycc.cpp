// Creation and coefficients of planar luma/chroma images.
#include "imagecodec/image/image_ycc.h"

#include <algorithm>
#include <new>

#include "imagecodec/image/image_limits.h"

using namespace codec_status;

// Keeps three 8-bit planes in a single allocation that starts at yPlane, so deleting yPlane
// releases the chroma planes as well. The constructor settles the subsampling factors, taking 0 as
// 1, and loads default coefficients; create() then checks the factors and lays out the planes.
Image_YCC::Image_YCC(std::int16_t h, std::int16_t v)
    : hSubsampling(h == 0 ? 1 : h),
      vSubsampling(v == 0 ? 1 : v),
      coefficients{kBT601Coefficients[0], kBT601Coefficients[1], kBT601Coefficients[2]} {}

Image_YCC::~Image_YCC() { delete[] yPlane; }

CodecStatus Image_YCC::create(std::int32_t w, std::int32_t h) {
  const auto factor = [](std::int16_t f) { return f == 1 || f == 2; };
  if (!factor(hSubsampling) || !factor(vSubsampling)) return kUnsupported;
  // Sizes must divide evenly by the factors, so a caller with an odd size rounds it up first.
  if (w <= 0 || h <= 0 || w % hSubsampling != 0 || h % vSubsampling != 0) return kOutOfRange;
  delete[] yPlane;
  yPlane = cbPlane = crPlane = nullptr;
  width = height = chromaWidth = 0;
  const std::uint64_t luma = std::uint64_t(w) * std::uint64_t(h);
  const std::uint64_t cw = std::uint64_t(w) / hSubsampling;
  const std::uint64_t chroma = cw * (std::uint64_t(h) / vSubsampling);
  const std::uint64_t total = luma + 2 * chroma;
  if (total > kMaxImageBytes) return kNoRoom;
  std::uint8_t* block = new (std::nothrow) std::uint8_t[total];
  if (!block) return kNoRoom;
  width = w;
  height = h;
  chromaWidth = static_cast<std::int32_t>(cw);
  yPlane = block;
  // For 16 x 8 with both factors 2, luma takes 128 bytes and each chroma plane 32: Cb starts at
  // 128 and Cr at 160.
  cbPlane = block + luma;
  crPlane = cbPlane + chroma;
  return kOk;
}

CodecStatus Image_YCC::setCoefficients(const Image_Rational* values) {
  if (!values) return kOutOfRange;
  for (int i = 0; i < 3; ++i) {
    if (values[i].denominator == 0) return kZeroDenominator;
    coefficients[i] = values[i];
  }
  return kOk;
}
