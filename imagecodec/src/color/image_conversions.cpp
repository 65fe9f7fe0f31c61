// One-call conversions between whole RGB and YCC images.
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"

using namespace codec_status;

namespace {

template <class Converter>
Image_RGB* ToRGB(const Image_YCC& ycc, std::int32_t type, Converter* (*factory)(const Image_Rational*)) {
  if (!ycc.yPlane) return nullptr;
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  if (!image || image->create(ycc.width, ycc.height, type) != kOk) return nullptr;
  std::unique_ptr<Converter> converter(factory(ycc.coefficients));
  if (!converter || converter->initialize(image.get(), 0, 0, ycc.width, ycc.height) != kOk ||
      converter->copy(&ycc, 0, 0) != kOk) {
    return nullptr;
  }
  if (type != Image_RGB::kRGB) image->padding();
  return image.release();
}

// The picture centred in the YCC image: the middle rows and columns of a larger picture, or the
// whole of a smaller one placed at an offset aligned to the subsampling.
template <class Converter>
CodecStatus FromRGB(Image_YCC& ycc, const Image_RGB* rgb, Converter* (*factory)(const Image_Rational*)) {
  if (!rgb || !rgb->data || !ycc.yPlane) return kOutOfRange;
  const std::int32_t top = rgb->height > ycc.height ? (rgb->height - ycc.height) / 2 : 0;
  const std::int32_t rows = rgb->height > ycc.height ? ycc.height : rgb->height;
  const std::int32_t left = rgb->width > ycc.width ? (rgb->width - ycc.width) / 2 : 0;
  const std::int32_t columns = rgb->width > ycc.width ? ycc.width : rgb->width;
  std::unique_ptr<Converter> converter(factory(ycc.coefficients));
  if (!converter) return kNoRoom;
  const std::int32_t h = ycc.hSubsampling;
  const std::int32_t v = ycc.vSubsampling;
  CodecStatus s = converter->initialize(const_cast<Image_RGB*>(rgb), left, top, columns, rows);
  if (s != kOk) return s;
  const std::int32_t x = (ycc.width - columns + h - 1) / 2 / h * h;
  const std::int32_t y = (ycc.height - rows + v - 1) / 2 / v * v;
  return converter->copy(&ycc, x, y);
}

template <class Convert>
Image_YCC* ToYCC(const Image_RGB& rgb, std::int16_t h, std::int16_t v, bool roundHeight, Convert convert) {
  if (!rgb.data) return nullptr;
  std::unique_ptr<Image_YCC> ycc(new (std::nothrow) Image_YCC(h, v));
  if (!ycc) return nullptr;
  if (h == 2 && v == 2) ycc->positioning = Image_YCC::kCentered;
  const std::int32_t factor = ycc->vSubsampling;
  const std::int32_t height = roundHeight && factor > 0 ? (rgb.height + factor - 1) / factor * factor : rgb.height;
  if (ycc->create((rgb.width + 1) & ~1, height) != kOk) return nullptr;
  if (convert(*ycc) != kOk) return nullptr;
  return ycc.release();
}

}  // namespace

Image_RGB* Image_YCC::asRGB() const { return ToRGB(*this, Image_RGB::kRGB, &Image_ColorConverter::ycc2rgb); }
Image_RGB* Image_YCC::asDIB() const { return ToRGB(*this, Image_RGB::kDIB, &Image_ColorConverter::ycc2dib); }
Image_RGB* Image_YCC::asPix() const { return ToRGB(*this, Image_RGB::kPixMap, &Image_ColorConverter::ycc2pix); }

CodecStatus Image_YCC::copyFromRGB(const Image_RGB* rgb) { return FromRGB(*this, rgb, &Image_ColorConverter::rgb2ycc); }
CodecStatus Image_YCC::copyFromDIB(const Image_RGB* rgb) { return FromRGB(*this, rgb, &Image_ColorConverter::dib2ycc); }
CodecStatus Image_YCC::copyFromPix(const Image_RGB* rgb) { return FromRGB(*this, rgb, &Image_ColorConverter::pix2ycc); }

Image_YCC* Image_RGB::asYCC(std::int16_t h, std::int16_t v) const {
  return ToYCC(*this, h, v, true, [this](Image_YCC& ycc) { return ycc.copyFromRGB(this); });
}
Image_YCC* Image_RGB::asYCCPix(std::int16_t h, std::int16_t v) const {
  return ToYCC(*this, h, v, true, [this](Image_YCC& ycc) { return ycc.copyFromPix(this); });
}
Image_YCC* Image_RGB::asYCCDIB(std::int16_t h, std::int16_t v) const {
  return ToYCC(*this, h, v, false, [this](Image_YCC& ycc) { return ycc.copyFromDIB(this); });
}
