#pragma once
// A planar luma/chroma image: one block holding the luma plane (width x height) followed by the
// Cb and Cr planes (chromaWidth x height / vSubsampling rounded up each). Samples are 8-bit,
// chroma with 128 as zero.
#include <cstdint>

#include "imagecodec/image/image_rational.h"
#include "imagecodec/status.h"

struct Image_RGB;

struct Image_YCC {
  static constexpr std::int16_t kCentered = 1;
  static constexpr std::int16_t kCosited = 2;

  // Factors of 0 are taken as 1; co-sited, BT.601 coefficients, no planes.
  explicit Image_YCC(std::int16_t h = 1, std::int16_t v = 1);
  ~Image_YCC();
  Image_YCC(const Image_YCC&) = delete;
  Image_YCC& operator=(const Image_YCC&) = delete;

  // 1003 for factors other than 1 or 2; 1000 for sizes not above 0 or not multiples of the
  // factors; 1002 when the block cannot be allocated (the image then has no planes).
  CodecStatus create(std::int32_t width, std::int32_t height);
  // 1004 at the first zero denominator, keeping the coefficients already copied.
  CodecStatus setCoefficients(const Image_Rational* values);
  // Rows of a source with the same factors from startRow on, padded with luma 165 and chroma 128.
  CodecStatus copyFromYCC(const Image_YCC* source, std::int32_t startRow);
  // New images in the other of 4:2:2 and 4:2:0, or null (also for a source in another layout).
  Image_YCC* copy422to420() const;
  Image_YCC* copy420to422() const;
  Image_YCC* copy(std::int16_t h, std::int16_t v) const;

  // New RGB images of this picture, or null.
  Image_RGB* asRGB() const;
  Image_RGB* asDIB() const;
  Image_RGB* asPix() const;
  // Converts an RGB image of the matching layout into this image's planes, centred.
  CodecStatus copyFromRGB(const Image_RGB* rgb);
  CodecStatus copyFromDIB(const Image_RGB* rgb);
  CodecStatus copyFromPix(const Image_RGB* rgb);

  std::int32_t chromaHeight() const { return (height + vSubsampling - 1) / vSubsampling; }

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t hSubsampling;
  std::int16_t vSubsampling;
  std::int32_t chromaWidth = 0;
  std::int16_t positioning = kCosited;
  Image_Rational coefficients[3];
  std::uint8_t* yPlane = nullptr;
  std::uint8_t* cbPlane = nullptr;
  std::uint8_t* crPlane = nullptr;
};
