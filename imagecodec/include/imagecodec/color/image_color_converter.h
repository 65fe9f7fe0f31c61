#pragma once
// Colour converters between an interleaved Image_RGB and planar Image_YCC strips. A converter is
// bound once to a region of one RGB image (initialize) and then handed the strips from top to
// bottom (copy); each strip is converted in rows of one or two by its subsampling and chroma
// siting. The decoding frame (YCC to RGB, DIB, PixMap) keeps the last row of a co-sited 4:2:0 or
// 4:4:0 strip until the next strip's first chroma row arrives; the encoding frame (RGB, DIB,
// PixMap to YCC) filters chroma around co-sited samples and pads strips for the coder.
#include <cstdint>

#include "imagecodec/image/image_rational.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/status.h"

class Image_YCC2RGBConverter;
class Image_YCC2DIBConverter;
class Image_YCC2PixConverter;
class Image_RGB2YCCConverter;
class Image_DIB2YCCConverter;
class Image_Pix2YCCConverter;

class Image_ColorConverter {
 public:
  // The table leaf when the lookup tables are built and the coefficients are BT.601, else the
  // computed leaf; null when no converter can be allocated.
  static Image_YCC2RGBConverter* ycc2rgb(const Image_Rational* coefficients);
  static Image_YCC2DIBConverter* ycc2dib(const Image_Rational* coefficients);
  static Image_YCC2PixConverter* ycc2pix(const Image_Rational* coefficients);
  static Image_RGB2YCCConverter* rgb2ycc(const Image_Rational* coefficients);
  static Image_DIB2YCCConverter* dib2ycc(const Image_Rational* coefficients);
  static Image_Pix2YCCConverter* pix2ycc(const Image_Rational* coefficients);

  Image_ColorConverter() = default;
  Image_ColorConverter(const Image_ColorConverter&) = delete;
  Image_ColorConverter& operator=(const Image_ColorConverter&) = delete;

  // Row driver of centred strips.
  virtual void centered(std::int32_t rows);
  virtual void squareLinePad() = 0;
  virtual void cosited(std::int32_t rows) = 0;
  // Binds a strip; rows becomes the number of its rows this copy converts.
  virtual CodecStatus setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows);
  virtual void copyLine() = 0;
  virtual void centeredSingleLine() = 0;
  virtual void centeredMultiLine() = 0;
  virtual void centeredSquareLine() = 0;
  virtual ~Image_ColorConverter() = default;
  // 1000 unless the region lies inside the image.
  virtual CodecStatus initialize(Image_RGB* rgb, std::int32_t left, std::int32_t top, std::int32_t columns,
                                 std::int32_t rows);

  // Converts the strip from its position (x, y) on; setup's status.
  CodecStatus copy(const Image_YCC* ycc, std::int32_t x, std::int32_t y);

  Image_RGB* rgbImage = nullptr;
  std::int32_t left = 0;
  std::int32_t row = 0;
  std::int32_t columns = 0;
  std::int32_t rowsLeft = 0;
  std::int16_t hShift = 0;
  std::int16_t vShift = 0;
  const Image_YCC* yccStrip = nullptr;
  std::uint8_t* yPtr = nullptr;
  std::uint8_t* cbPtr = nullptr;
  std::uint8_t* crPtr = nullptr;

 protected:
  void advanceRows(std::int32_t lumaRows, std::int32_t chromaRows);
};

// The frame shared by the three decoding directions.
class Image_YCCDecodeFrame : public Image_ColorConverter {
 public:
  ~Image_YCCDecodeFrame() override;
  void squareLinePad() override {}
  void cosited(std::int32_t rows) override;
  CodecStatus setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows) override;
  void copyLine() override { convertLine(yPtr, cbPtr, crPtr); }

  virtual void convertLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) = 0;
  virtual void cositedSingleLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) = 0;
  virtual void cositedMultiLine(const std::uint8_t* y, const std::uint8_t* pcb, const std::uint8_t* pcr) = 0;
  virtual void cositedSquareLine(const std::uint8_t* y, const std::uint8_t* pcb, const std::uint8_t* pcr) = 0;

  std::uint8_t* cacheBlock = nullptr;
  std::uint8_t* cacheCb = nullptr;
  std::uint8_t* cacheCr = nullptr;

 private:
  // Keeps the strip's last (odd) row and its chroma row for the next strip.
  void cache();
  // Whether the cache holds a row not yet converted: a row is converted exactly once, whatever
  // the heights of the strips that follow.
  bool cachePending_ = false;
};

// The frame shared by the three encoding directions.
class Image_YCCEncodeFrame : public Image_ColorConverter {
 public:
  void squareLinePad() override;
  void cosited(std::int32_t rows) override;
  CodecStatus initialize(Image_RGB* rgb, std::int32_t left, std::int32_t top, std::int32_t columns,
                         std::int32_t rows) override;
  // Completes a strip just filled from the whole image: luma 165 and chroma 128 right of and
  // below the picture. 0.
  CodecStatus padImage(Image_YCC* strip);

  virtual void cositedYLine() = 0;
  virtual void cositedSingleLine() = 0;
  virtual void cositedMultiLine() = 0;
  virtual void cositedSquareLine() = 0;

  std::uint32_t firstStrip = 1;
};

class Image_YCC2RGBConverter : public Image_YCCDecodeFrame {};
class Image_YCC2DIBConverter : public Image_YCCDecodeFrame {};
class Image_YCC2PixConverter : public Image_YCCDecodeFrame {};
class Image_RGB2YCCConverter : public Image_YCCEncodeFrame {};
class Image_DIB2YCCConverter : public Image_YCCEncodeFrame {};
class Image_Pix2YCCConverter : public Image_YCCEncodeFrame {};
