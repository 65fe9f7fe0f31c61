#pragma once
// Strips of pseudo-random samples for the colour converters' row tests.
#include <cstdint>
#include <memory>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"

// A centred strip of the factors (h, v) covering width pixels of the given rows, every luma and
// chroma sample drawn from seed.
inline std::unique_ptr<Image_YCC> NoiseStrip(int h, int v, int width, int rows, std::uint32_t seed) {
  auto strip = std::make_unique<Image_YCC>(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
  if (strip->create((width + h - 1) / h * h, rows) != 0) return nullptr;
  strip->positioning = Image_YCC::kCentered;
  const std::size_t samples = static_cast<std::size_t>(strip->width) * rows +
                              2 * static_cast<std::size_t>(strip->chromaWidth) * strip->chromaHeight();
  for (std::size_t i = 0; i < samples; ++i) {
    seed = seed * 1103515245u + 12345u;
    strip->yPlane[i] = static_cast<std::uint8_t>(seed >> 16);
  }
  return strip;
}

// The strip converted whole into a new image of the given pixel type by a converter of the
// matching direction (ycc2rgb for type 0, ycc2dib for 1, ycc2pix for 2); null on any failure.
inline std::unique_ptr<Image_RGB> ConvertStrip(const Image_YCC& strip, int width, std::int32_t pixelType) {
  auto rgb = std::make_unique<Image_RGB>();
  if (rgb->create(width, strip.height, pixelType) != 0) return nullptr;
  std::unique_ptr<Image_YCCDecodeFrame> converter;
  if (pixelType == Image_RGB::kDIB) {
    converter.reset(Image_ColorConverter::ycc2dib(strip.coefficients));
  } else if (pixelType == Image_RGB::kPixMap) {
    converter.reset(Image_ColorConverter::ycc2pix(strip.coefficients));
  } else {
    converter.reset(Image_ColorConverter::ycc2rgb(strip.coefficients));
  }
  if (!converter || converter->initialize(rgb.get(), 0, 0, width, strip.height) != 0) return nullptr;
  return converter->copy(&strip, 0, 0) == 0 ? std::move(rgb) : nullptr;
}
