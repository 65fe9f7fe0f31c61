#pragma once
// The leaves of the converter tree: the computed variant (16.16 fixed-point arithmetic with the
// strip's coefficients) and the table variant (lookups for the BT.601 coefficients), for each
// pixel layout. The row operations are shared templates; a leaf only names its layout.
#include <cstdint>

#include "imagecodec/color/decode_arithmetic.h"
#include "imagecodec/color/image_color_converter.h"

// The 16.16 coefficients of a strip for the computed leaves; 1004 for those that would make the
// arithmetic divide by zero (kGreen 0, kRed or kBlue 65536 or more). Nothing to load without a
// strip.
CodecStatus Image_LoadCoefficients(const Image_YCC* ycc, std::int32_t& kRed, std::int32_t& kGreen, std::int32_t& kBlue);

template <class Direction, std::int32_t kLayout, bool kTable>
class Image_YCCDecodeLeaf : public Direction {
 public:
  CodecStatus setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows) override;
  void centeredSingleLine() override;
  void centeredMultiLine() override;
  void centeredSquareLine() override;
  void convertLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) override;
  void cositedSingleLine(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr) override;
  void cositedMultiLine(const std::uint8_t* y, const std::uint8_t* pcb, const std::uint8_t* pcr) override;
  void cositedSquareLine(const std::uint8_t* y, const std::uint8_t* pcb, const std::uint8_t* pcr) override;

  // The 16.16 coefficients of the computed variant.
  std::int32_t kRed = 0;
  std::int32_t kGreen = 0;
  std::int32_t kBlue = 0;

 private:
  __attribute__((always_inline)) void put(std::uint8_t* pixel, std::int32_t y, std::int32_t cb, std::int32_t cr) const;
  // Prepared by setup: the green quotient for kGreen (computed), the table offsets (tables).
  color_pixels::GreenQuotient green_;
  color_pixels::TableOffsets offsets_;
  bool offsetsLoaded_ = false;
  // Coefficients for which no term of the computed formulas can wrap.
  bool plain_ = false;
  // Coefficients that also allow the chunked arithmetic, and its terms.
  bool chunked_ = false;
  color_pixels::PlainTerms terms_{};
  // n pixels of one row at out: luma y[i], chroma at index i >> kShift (0 one chroma sample a
  // pixel, 1 one for two).
  template <int kShift>
  void convertPixels(std::uint8_t* out, const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                     std::int32_t n) const;
  std::uint8_t* pixelRow(std::int32_t r) const;
};

template <class Direction, std::int32_t kLayout, bool kTable>
class Image_YCCEncodeLeaf : public Direction {
 public:
  CodecStatus setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows) override;
  void copyLine() override;
  void centeredSingleLine() override;
  void centeredMultiLine() override;
  void centeredSquareLine() override;
  void cositedYLine() override;
  void cositedSingleLine() override;
  void cositedMultiLine() override;
  void cositedSquareLine() override;

  std::int32_t kRed = 0;
  std::int32_t kGreen = 0;
  std::int32_t kBlue = 0;
  // The unrounded luma sum of the pixel last converted (computed variant).
  std::int32_t lumaSum = 0;

 private:
  struct Sample;
  // Inlined into the row loops: the call would cost as much as the conversion.
  // Pixel i of a row that starts at row (pixelAt(r, 0)).
  [[gnu::always_inline]] inline Sample at(const std::uint8_t* row, std::int32_t i);
  [[gnu::always_inline]] inline const std::uint8_t* pixelAt(std::int32_t r, std::int32_t i) const;
  // The chroma quotients of the computed variant, prepared by setup.
  color_pixels::DifferenceQuotient cbQuotient_;
  color_pixels::DifferenceQuotient crQuotient_;
};

class Image_CalcYCC2RGB final : public Image_YCCDecodeLeaf<Image_YCC2RGBConverter, Image_RGB::kRGB, false> {};
class Image_CalcYCC2DIB final : public Image_YCCDecodeLeaf<Image_YCC2DIBConverter, Image_RGB::kDIB, false> {};
class Image_CalcYCC2Pix final : public Image_YCCDecodeLeaf<Image_YCC2PixConverter, Image_RGB::kPixMap, false> {};
class Image_CalcRGB2YCC final : public Image_YCCEncodeLeaf<Image_RGB2YCCConverter, Image_RGB::kRGB, false> {};
class Image_CalcDIB2YCC final : public Image_YCCEncodeLeaf<Image_DIB2YCCConverter, Image_RGB::kDIB, false> {};
class Image_CalcPix2YCC final : public Image_YCCEncodeLeaf<Image_Pix2YCCConverter, Image_RGB::kPixMap, false> {};

// True when the decoding tables are built and the coefficients equal the BT.601 ones.
bool Image_DecodeTablesFit(const Image_Rational* coefficients);
bool Image_EncodeTablesFit(const Image_Rational* coefficients);

class Image_TableYCC2RGB final : public Image_YCCDecodeLeaf<Image_YCC2RGBConverter, Image_RGB::kRGB, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_DecodeTablesFit(c); }
};
class Image_TableYCC2DIB final : public Image_YCCDecodeLeaf<Image_YCC2DIBConverter, Image_RGB::kDIB, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_DecodeTablesFit(c); }
};
class Image_TableYCC2Pix final : public Image_YCCDecodeLeaf<Image_YCC2PixConverter, Image_RGB::kPixMap, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_DecodeTablesFit(c); }
};
class Image_TableRGB2YCC final : public Image_YCCEncodeLeaf<Image_RGB2YCCConverter, Image_RGB::kRGB, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_EncodeTablesFit(c); }
};
class Image_TableDIB2YCC final : public Image_YCCEncodeLeaf<Image_DIB2YCCConverter, Image_RGB::kDIB, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_EncodeTablesFit(c); }
};
class Image_TablePix2YCC final : public Image_YCCEncodeLeaf<Image_Pix2YCCConverter, Image_RGB::kPixMap, true> {
 public:
  static bool isAvail(const Image_Rational* c) { return Image_EncodeTablesFit(c); }
};
