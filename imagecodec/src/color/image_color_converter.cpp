// The converter base: the factories, the region, strip setup and the centred row driver.
#include "imagecodec/color/image_color_converter.h"

#include <algorithm>
#include <new>

#include "imagecodec/color/image_color_leaves.h"

using namespace codec_status;

namespace {

template <class Table, class Calc, class Result>
Result* Make(const Image_Rational* coefficients) {
  if (Table::isAvail(coefficients)) return new (std::nothrow) Table;
  return new (std::nothrow) Calc;
}

}  // namespace

Image_YCC2RGBConverter* Image_ColorConverter::ycc2rgb(const Image_Rational* c) {
  return Make<Image_TableYCC2RGB, Image_CalcYCC2RGB, Image_YCC2RGBConverter>(c);
}
Image_YCC2DIBConverter* Image_ColorConverter::ycc2dib(const Image_Rational* c) {
  return Make<Image_TableYCC2DIB, Image_CalcYCC2DIB, Image_YCC2DIBConverter>(c);
}
Image_YCC2PixConverter* Image_ColorConverter::ycc2pix(const Image_Rational* c) {
  return Make<Image_TableYCC2Pix, Image_CalcYCC2Pix, Image_YCC2PixConverter>(c);
}
Image_RGB2YCCConverter* Image_ColorConverter::rgb2ycc(const Image_Rational* c) {
  return Make<Image_TableRGB2YCC, Image_CalcRGB2YCC, Image_RGB2YCCConverter>(c);
}
Image_DIB2YCCConverter* Image_ColorConverter::dib2ycc(const Image_Rational* c) {
  return Make<Image_TableDIB2YCC, Image_CalcDIB2YCC, Image_DIB2YCCConverter>(c);
}
Image_Pix2YCCConverter* Image_ColorConverter::pix2ycc(const Image_Rational* c) {
  return Make<Image_TablePix2YCC, Image_CalcPix2YCC, Image_Pix2YCCConverter>(c);
}

CodecStatus Image_LoadCoefficients(const Image_YCC* ycc, std::int32_t& kRed, std::int32_t& kGreen, std::int32_t& kBlue) {
  if (!ycc) return kOk;
  kRed = ycc->coefficients[0].fixed();
  kGreen = ycc->coefficients[1].fixed();
  kBlue = ycc->coefficients[2].fixed();
  return kGreen != 0 && kRed < 65536 && kBlue < 65536 ? kOk : kZeroDenominator;
}

CodecStatus Image_ColorConverter::initialize(Image_RGB* rgb, std::int32_t l, std::int32_t top, std::int32_t cols,
                                             std::int32_t rows) {
  if (rows <= 0 || cols <= 0 || !rgb || !rgb->data || l < 0 || top < 0) return kOutOfRange;
  if (std::int64_t{l} + cols > rgb->width || std::int64_t{top} + rows > rgb->height) return kOutOfRange;
  rgbImage = rgb;
  left = l;
  row = top;
  columns = cols;
  rowsLeft = rows;
  return kOk;
}

CodecStatus Image_ColorConverter::setup(const Image_YCC* ycc, std::int32_t x, std::int32_t y, std::int32_t& rows) {
  if (!rgbImage) return kWrongState;
  if (!ycc || !ycc->yPlane || x < 0 || y < 0) return kOutOfRange;
  const std::int16_t h = ycc->hSubsampling;
  const std::int16_t v = ycc->vSubsampling;
  if ((h != 1 && h != 2) || (v != 1 && v != 2)) return kUnsupported;
  hShift = static_cast<std::int16_t>(h - 1);
  vShift = static_cast<std::int16_t>(v - 1);
  rows = std::min(ycc->height - y, rowsLeft);
  if (x % h != 0 || y % v != 0 || std::int64_t{x} + columns > ycc->width || rows < 0) return kOutOfRange;
  yccStrip = ycc;
  yPtr = ycc->yPlane + static_cast<std::size_t>(y) * ycc->width + x;
  const std::size_t chroma = static_cast<std::size_t>(y >> vShift) * ycc->chromaWidth + (x >> hShift);
  cbPtr = ycc->cbPlane + chroma;
  crPtr = ycc->crPlane + chroma;
  rowsLeft -= rows;
  return kOk;
}

CodecStatus Image_ColorConverter::copy(const Image_YCC* ycc, std::int32_t x, std::int32_t y) {
  std::int32_t rows = 0;
  CodecStatus s = setup(ycc, x, y, rows);
  if (s != kOk) return s;
  if (ycc->positioning == Image_YCC::kCentered) {
    centered(rows);
  } else {
    cosited(rows);
  }
  return kOk;
}

void Image_ColorConverter::advanceRows(std::int32_t lumaRows, std::int32_t chromaRows) {
  yPtr += static_cast<std::ptrdiff_t>(lumaRows) * yccStrip->width;
  cbPtr += static_cast<std::ptrdiff_t>(chromaRows) * yccStrip->chromaWidth;
  crPtr += static_cast<std::ptrdiff_t>(chromaRows) * yccStrip->chromaWidth;
}

void Image_ColorConverter::centered(std::int32_t n) {
  if (vShift == 1) {
    for (std::int32_t i = 0; i < n / 2; ++i) {
      if (hShift == 1) {
        centeredSquareLine();
      } else {
        centeredMultiLine();
      }
      advanceRows(2, 1);
    }
    if (n % 2 == 1) {
      if (hShift == 1) {
        centeredSingleLine();
        squareLinePad();
      } else {
        copyLine();
      }
    }
    return;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    if (hShift == 1) {
      centeredSingleLine();
    } else {
      copyLine();
    }
    advanceRows(1, 1);
  }
}
