// Decoding the primary image of an EXIF JPEG with its YCbCr parameters and pixel dimensions.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/image/pixmap.h"

using namespace codec_status;

// Decodes the primary image into YCbCr planes, an RGB image or the caller's DIB or PixMap buffer.
// Before decoding, each path loads the component order, coefficients and siting, which later steps
// share through members. The whole-image paths release the decoder when they end, while the line
// reader keeps it between calls to continue where it stopped. Both IFD0 and the EXIF directory
// must be present. Where a new image is returned, the output pointer stays null unless the call
// succeeds.
CodecStatus Exif_CompReader::loadImageParams() {
  std::uint8_t order[4];
  TIFF_Rational luma[3];
  std::uint16_t siting = 0;
  if (CodecStatus s = readParams(order, luma, &siting); s != kOk) return s;
  jif_.setComponentAssign(order);
  for (int i = 0; i < 3; ++i) coefficients_[i] = {luma[i].numerator, luma[i].denominator};
  positioning_ = static_cast<std::int16_t>(siting);
  return kOk;
}

CodecStatus Exif_CompReader::readYCC(Image_YCC*& out) {
  out = nullptr;
  if (!ifd0() || !exifIFD()) return kWrongState;
  if (CodecStatus s = loadImageParams(); s != kOk) return s;
  // The scan is checked against the frame before the frame sizes the result.
  if (CodecStatus s = jif_.startDecoding(); s != kOk) return s;
  const std::int32_t w = imageWidth();
  const std::int32_t h = imageHeight();
  const std::int16_t hf = jif_.yccHFactor();
  const std::int16_t vf = jif_.yccVFactor();
  std::unique_ptr<Image_YCC> result(new (std::nothrow) Image_YCC(hf, vf));
  // The factors are judged first, so an unsupported layout is reported as such even if the
  // allocation failed.
  CodecStatus s = ((hf != 1 && hf != 2) || (vf != 1 && vf != 2)) ? kUnsupported : result ? kOk : kNoRoom;
  if (s == kOk) {
    result->positioning = positioning_;
    s = result->setCoefficients(coefficients_);
  }
  // Width is rounded up to even, height only for vf 2: with vf 2, 101 by 75 becomes 102 by 76.
  if (s == kOk) s = result->create((w + 1) & ~1, vf == 2 ? (h + 1) & ~1 : h);
  if (s != kOk) {
    jif_.releaseDecompressor();
    return s;
  }
  const std::int32_t frameHeight = jif_.frameHeight();
  for (std::int32_t l = 0; 16 * l < h; ++l) {
    // The band size follows the frame height, not the picture's: a frame of 40 rows gives 16, 16
    // and 8.
    const std::int32_t wanted = frameHeight - 16 * l < 16 ? (frameHeight & 15) : 16;
    Image_YCC* raw = nullptr;
    if ((s = jif_.readYCCLines(raw, wanted)) != kOk) {
      jif_.releaseDecompressor();
      return s;
    }
    std::unique_ptr<Image_YCC> band(raw);
    const std::int32_t bandChroma = band->chromaWidth;
    for (std::int32_t i = 0; i < band->height && 16 * l + i < result->height; ++i) {
      const std::int32_t r = 16 * l + i;
      std::uint8_t* luma = result->yPlane + static_cast<std::size_t>(r) * result->width;
      // Row h exists only when an odd height was rounded up; it repeats the row above.
      if (r == h) {
        std::memcpy(luma, luma - result->width, static_cast<std::size_t>(result->width));
      } else {
        std::memcpy(luma, band->yPlane + static_cast<std::size_t>(i) * band->width, static_cast<std::size_t>(w));
        if (result->width > w) luma[w] = luma[w - 1];
      }
      // One chroma row serves vf luma rows: with vf 2, row 6 of the second band is r 22 and fills
      // chroma row 11 from the band's row 3.
      if (i % vf != 0) continue;
      const std::size_t from = static_cast<std::size_t>(i / vf) * bandChroma;
      const std::size_t to = static_cast<std::size_t>(r / vf) * result->chromaWidth;
      for (std::int32_t j = 0; j < result->chromaWidth; ++j) {
        // Past the band's last chroma column its value is repeated: with 50 columns in the band
        // and 51 in the result, column 50 takes column 49.
        const std::int32_t k = std::min(j, bandChroma - 1);
        result->cbPlane[to + j] = band->cbPlane[from + k];
        result->crPlane[to + j] = band->crPlane[from + k];
      }
    }
  }
  // Frame rows below the picture (camera padding) are not decoded.
  jif_.releaseDecompressor();
  out = result.release();
  return kOk;
}

CodecStatus Exif_CompReader::readYCCLines(Image_YCC*& out, std::int32_t maximum) {
  out = nullptr;
  if (!ifd0() || !exifIFD()) return kWrongState;
  // A live decompressor marks a continued read, which reuses the parameters loaded for the first
  // band.
  if (!jif_.hasDecompressor()) {
    if (CodecStatus s = loadImageParams(); s != kOk) return s;
  }
  Image_YCC* raw = nullptr;
  if (CodecStatus s = jif_.readYCCLines(raw, maximum); s != kOk) return s;
  std::unique_ptr<Image_YCC> band(raw);
  band->positioning = positioning_;
  if (CodecStatus s = band->setCoefficients(coefficients_); s != kOk) {
    jif_.releaseDecompressor();
    return s;
  }
  out = band.release();
  return kOk;
}

template <class Converter>
CodecStatus Exif_CompReader::convertImage(Image_RGB& image, Converter* converter) {
  // Ownership is taken at once, so the converter is freed on each path, including a failed
  // initialize.
  std::unique_ptr<Converter> owned(converter);
  if (!owned) return kNoRoom;
  CodecStatus s = owned->initialize(&image, 0, 0, image.width, image.height);
  if (s == kOk) s = jif_.convertBands(*owned, coefficients_, positioning_);
  return s;
}

CodecStatus Exif_CompReader::readRGB(Image_RGB*& out) {
  out = nullptr;
  if (!ifd0() || !exifIFD()) return kWrongState;
  if (CodecStatus s = loadImageParams(); s != kOk) return s;
  if (CodecStatus s = jif_.startDecoding(); s != kOk) return s;
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  CodecStatus s = image ? image->create(imageWidth(), imageHeight(), Image_RGB::kRGB) : kNoRoom;
  if (s == kOk) s = convertImage(*image, Image_ColorConverter::ycc2rgb(coefficients_));
  // Released before the status is looked at, so success and failure both leave no decoder behind.
  jif_.releaseDecompressor();
  if (s != kOk) return s;
  out = image.release();
  return kOk;
}

CodecStatus Exif_CompReader::readImageDIB(void* buffer, std::uint32_t size) {
  if (!ifd0() || !exifIFD()) return kWrongState;
  const std::int32_t w = imageWidth();
  const std::int32_t h = imageHeight();
  if (!buffer || Image_CheckDIB(size, w, h) != kOk) return kOutOfRange;
  if (CodecStatus s = loadImageParams(); s != kOk) return s;
  Image_RGB image;
  CodecStatus s = image.attach(static_cast<std::uint8_t*>(buffer) + pixmap::kDibHeaderBytes, w, h, Image_RGB::kDIB);
  if (s == kOk) {
    s = convertImage(image, Image_ColorConverter::ycc2dib(coefficients_));
    Image_WriteDIBHeader(buffer, w, h);
  }
  // The pixels belong to the caller; detaching ends the image's hold on them before it is
  // destroyed.
  image.detach();
  jif_.releaseDecompressor();
  return s;
}

CodecStatus Exif_CompReader::readImagePixMap(PixMap* pixMap) {
  if (!ifd0() || !exifIFD()) return kWrongState;
  const std::int32_t w = imageWidth();
  const std::int32_t h = imageHeight();
  if (CodecStatus s = Image_CheckPixMap(pixMap, w, h); s != kOk) return s;
  if (CodecStatus s = loadImageParams(); s != kOk) return s;
  Image_RGB image;
  CodecStatus s = image.attach(pixMap->baseAddr, w, h, Image_RGB::kPixMap);
  if (s == kOk) {
    // The caller's row stride must be set before convertImage initializes the converter from this
    // image.
    image.setPixMapRowBytes(pixMap->rowBytes);
    s = convertImage(image, Image_ColorConverter::ycc2pix(coefficients_));
  }
  image.detach();
  jif_.releaseDecompressor();
  return s;
}
