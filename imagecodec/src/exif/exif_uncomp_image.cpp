// The uncompressed primary image of a TIFF EXIF file: RGB or YCbCr strips of IFD0, as images,
// bands, a DIB or a PixMap.
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/image/pixmap.h"

using namespace codec_status;
using namespace exif_tag;

Exif_UncompReader::~Exif_UncompReader() = default;

// Drops any band sequence in progress; the next band call starts again at the top of the picture.
void Exif_UncompReader::dropLineReaders() {
  rgbLines_.reset();
  yccLines_.reset();
}

// Every YCC path goes through this one analysis, so images, bands and bitmaps accept the same set
// of tags and the same defaults.
CodecStatus Exif_UncompReader::analyzeYCC(TIFF_YCCReader& reader) const {
  return reader.analyze(TIFF_YCCReader::theYCCRequired, Exif_UncompYCCEntries);
}

CodecStatus Exif_UncompReader::readRGB(Image_RGB*& out) {
  // The output is cleared first, so the caller never sees a stale pointer after an early error.
  out = nullptr;
  if (!ifd0()) return kWrongState;
  // The photometric tag chooses the reader. A YCbCr picture is also served, converted to RGB by
  // its own reader; any other kind is refused with kUnsupported.
  if (hasRGB()) {
    TIFF_RGBReader reader(*ifd0());
    if (CodecStatus s = reader.analyze(); s != kOk) return s;
    return reader.readRGB(out);
  }
  if (!hasYCC()) return kUnsupported;
  TIFF_YCCReader reader(*ifd0());
  if (CodecStatus s = analyzeYCC(reader); s != kOk) return s;
  return reader.readRGB(out);
}

CodecStatus Exif_UncompReader::readYCC(Image_YCC*& out) {
  out = nullptr;
  if (!ifd0()) return kWrongState;
  TIFF_YCCReader reader(*ifd0());
  // There is no photometric test here: the analysis alone decides whether IFD0 can be read as YCC.
  if (CodecStatus s = analyzeYCC(reader); s != kOk) return s;
  return reader.readYCC(out);
}

CodecStatus Exif_UncompReader::readRGBLines(Image_RGB*& out, std::int32_t lines) {
  out = nullptr;
  if (!ifd0()) return kWrongState;
  // The first call of a sequence makes and analyzes the reader, and later calls go on with it, so
  // it carries the position from one band to the next. A reader whose analysis failed is dropped
  // at once, so no later call can use it.
  if (!rgbLines_) {
    rgbLines_.reset(new (std::nothrow) TIFF_RGBReader(*ifd0()));
    if (!rgbLines_) return kNoRoom;
    if (CodecStatus s = rgbLines_->analyze(); s != kOk) {
      rgbLines_.reset();
      return s;
    }
  }
  const CodecStatus s = rgbLines_->readRGBLines(out, lines);
  // After the last band or a failure the reader goes, so a further call begins a new pass from the
  // first row instead of reporting the end. Callers have to count the rows themselves.
  if (s != kOk || rgbLines_->isCompleted()) rgbLines_.reset();
  return s;
}

CodecStatus Exif_UncompReader::readYCCLines(Image_YCC*& out, std::int32_t lines) {
  out = nullptr;
  if (!ifd0()) return kWrongState;
  // The same protocol as readRGBLines(), with a reader of its own, so ending one sequence leaves
  // the other in place.
  if (!yccLines_) {
    yccLines_.reset(new (std::nothrow) TIFF_YCCReader(*ifd0()));
    if (!yccLines_) return kNoRoom;
    if (CodecStatus s = analyzeYCC(*yccLines_); s != kOk) {
      yccLines_.reset();
      return s;
    }
  }
  const CodecStatus s = yccLines_->readYCCLines(out, lines);
  if (s != kOk || yccLines_->isCompleted()) yccLines_.reset();
  return s;
}

CodecStatus Exif_UncompReader::bitmapParams(Image_Rational* coefficients, std::int16_t* positioning) const {
  const TIFF_Subfile& d = *ifd0();
  for (int i = 0; i < 3; ++i) coefficients[i] = kBT601Coefficients[i];
  *positioning = Image_YCC::kCosited;
  if (const TIFF_DirectoryEntry* e = d.search(kYCbCrCoefficients)) {
    if (e->type != tiff_type::kRational || e->count != 3) return kBadFieldValue;
    TIFF_Rational luma[3];
    if (CodecStatus s = d.valueAt(kYCbCrCoefficients, luma, sizeof luma); s != kOk) return s;
    for (int i = 0; i < 3; ++i) coefficients[i] = {luma[i].numerator, luma[i].denominator};
  }
  // A single SHORT fits in the four-byte value field of a directory entry, so it is taken from the
  // entry itself, whereas the three rationals above must be fetched with valueAt().
  if (const TIFF_DirectoryEntry* e = d.search(kYCbCrPositioning)) {
    if (e->type != tiff_type::kShort || e->count != 1) return kBadFieldValue;
    *positioning = static_cast<std::int16_t>(e->value.shorts[0]);
  }
  return kOk;
}

// Fills the whole bitmap from IFD0. RGB strips are read in bands and stored row by row; YCbCr
// strips go through a converter, whose type follows from the factory passed in, so the DIB and
// PixMap readers share this code. The caller has already found the picture to be one of the two
// kinds.
template <class Converter>
CodecStatus Exif_UncompReader::fillImage(Image_RGB& bitmap, Converter* (*factory)(const Image_Rational*)) {
  const std::uint32_t w = static_cast<std::uint32_t>(bitmap.width);
  const std::uint32_t h = static_cast<std::uint32_t>(bitmap.height);
  if (hasRGB()) {
    TIFF_RGBReader reader(*ifd0());
    if (CodecStatus s = reader.analyze(); s != kOk) return s;
    // The bitmap was sized from the 16-bit sides: the strips must describe the same picture.
    if (reader.imageWidth() != w || reader.imageHeight() != h) return kBadFieldValue;
    // The row advances by the height of the band received and not by kBandLines, because the last
    // band may be shorter. Each band is freed before the next is read.
    for (std::int32_t row = 0; row < bitmap.height;) {
      Image_RGB* raw = nullptr;
      if (CodecStatus s = reader.readRGBLines(raw, kBandLines); s != kOk) return s;
      std::unique_ptr<Image_RGB> band(raw);
      Image_StoreRGBRows(bitmap, *band, row);
      row += band->height;
    }
    return kOk;
  }
  Image_Rational coefficients[3];
  std::int16_t positioning = 0;
  // The coefficients come first because the factory builds the converter from them.
  if (CodecStatus s = bitmapParams(coefficients, &positioning); s != kOk) return s;
  std::unique_ptr<Converter> converter(factory(coefficients));
  if (!converter) return kNoRoom;
  TIFF_YCCReader reader(*ifd0());
  if (CodecStatus s = analyzeYCC(reader); s != kOk) return s;
  if (reader.imageWidth() != w || reader.imageHeight() != h) return kBadFieldValue;
  if (CodecStatus s = converter->initialize(&bitmap, 0, 0, bitmap.width, bitmap.height); s != kOk) return s;
  return reader.convertBands(*converter, coefficients, positioning);
}

CodecStatus Exif_UncompReader::readImageDIB(void* buffer, std::uint32_t size) {
  if (!ifd0() || !exifIFD()) return kWrongState;
  const std::int32_t w = imageWidth();
  const std::int32_t h = imageHeight();
  // The buffer must hold the header and all rows; the check runs before anything is written to it.
  if (!buffer || Image_CheckDIB(size, w, h) != kOk) return kOutOfRange;
  if (!hasRGB() && !hasYCC()) return kUnsupported;
  Image_RGB image;
  // The pixels start right behind the header area, and the image refers to the caller's buffer, so
  // it is detached again whatever fillImage() returns.
  if (CodecStatus s = image.attach(static_cast<std::uint8_t*>(buffer) + pixmap::kDibHeaderBytes, w, h, Image_RGB::kDIB);
      s != kOk) {
    return s;
  }
  const CodecStatus s = fillImage(image, &Image_ColorConverter::ycc2dib);
  image.detach();
  // The header is written even when filling failed, so only the returned status tells whether the
  // pixels are complete.
  Image_WriteDIBHeader(buffer, w, h);
  return s;
}

CodecStatus Exif_UncompReader::readImagePixMap(PixMap* pixMap) {
  if (!ifd0() || !exifIFD()) return kWrongState;
  const std::int32_t w = imageWidth();
  const std::int32_t h = imageHeight();
  if (CodecStatus s = Image_CheckPixMap(pixMap, w, h); s != kOk) return s;
  if (!hasRGB() && !hasYCC()) return kUnsupported;
  Image_RGB image;
  if (CodecStatus s = image.attach(pixMap->baseAddr, w, h, Image_RGB::kPixMap); s != kOk) return s;
  // The rows follow the caller's own stride, which may be wider than the pixels need, so it has to
  // be set before filling starts.
  image.setPixMapRowBytes(pixMap->rowBytes);
  const CodecStatus s = fillImage(image, &Image_ColorConverter::ycc2pix);
  image.detach();
  return s;
}
