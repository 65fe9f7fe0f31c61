#pragma once
// An interleaved 8-bit image in one of three layouts: RGB (top-down, rows of 3 x width bytes),
// DIB (bottom-up B, G, R rows padded to 4 bytes) or PixMap (0, R, G, B pixels, rows padded to 8
// bytes or a stride set by the caller). The image owns its buffer unless it was attached.
#include <cstdint>

#include "imagecodec/status.h"

struct Image_YCC;

struct Image_RGB {
  static constexpr std::int32_t kRGB = 0;
  static constexpr std::int32_t kDIB = 1;
  static constexpr std::int32_t kPixMap = 2;

  Image_RGB() = default;
  ~Image_RGB();
  Image_RGB(const Image_RGB&) = delete;
  Image_RGB& operator=(const Image_RGB&) = delete;

  // Allocates an owned buffer of rowBytes x height bytes (contents undefined).
  CodecStatus create(std::int32_t width, std::int32_t height, std::int32_t type);
  // Uses the caller's buffer, which must hold rowBytes x height bytes.
  CodecStatus attach(void* buffer, std::int32_t width, std::int32_t height, std::int32_t type);
  // Forgets everything without freeing (the caller keeps an attached buffer).
  void detach();
  // Zeroes the row tails past the pixels of a DIB or PixMap.
  CodecStatus padding();
  std::int32_t pixelType() const { return pixType; }
  // A PixMap's stride from a QuickDraw rowBytes field: its top two bits are flags.
  void setPixMapRowBytes(std::int32_t rowBytes);

  // New RGB images, or null: the picture fitted into w x h keeping its aspect ratio; every n-th
  // pixel; turned by code x 90 degrees clockwise. The source is read as rows of 3 x width bytes.
  Image_RGB* decimatedWith(std::int32_t w, std::int32_t h) const;
  Image_RGB* decimatedBy(std::int32_t n) const;
  Image_RGB* rotatedBy(std::uint16_t code) const;

  // New YCC images with factors (h, v), or null.
  Image_YCC* asYCC(std::int16_t h, std::int16_t v) const;
  Image_YCC* asYCCDIB(std::int16_t h, std::int16_t v) const;
  Image_YCC* asYCCPix(std::int16_t h, std::int16_t v) const;

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint8_t* data = nullptr;
  std::int32_t rowBytes = 0;
  // The layout (kRGB, kDIB, kPixMap); read through pixelType().
  std::int32_t pixType = kRGB;
  std::int32_t attached = 0;

 private:
  void clear();
  // Sets the sizes and rowBytes; 1002 when a row or the buffer would pass kMaxImageBytes.
  CodecStatus setGeometry(std::int32_t width, std::int32_t height, std::int32_t type);
};
