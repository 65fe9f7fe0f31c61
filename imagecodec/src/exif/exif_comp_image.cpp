// The primary image of an EXIF JPEG: coded strip by strip from an RGB, DIB or PixMap source or a
// YCC image, with the padding type's coded and frame widths, or from precomputed coefficients.
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_bitmap.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/jpeg/jpeg_compressor.h"

using namespace codec_status;

namespace {

// Codes the primary image behind the EXIF directories. The RGB, bitmap and YCC entry points work
// out padded sizes, store the true dimensions in the Exif directory and check that whole MCUs
// result; writeHeaders then closes APP1 and writes everything up to the scan header. The samples
// usually go through writeStrips, one row of MCUs at a time. Dimensions and thumbnail must be
// stored before writeHeaders, since APP1 is finished there. writeYCCWithDCT takes a shorter path
// for coefficients that are already computed.
std::int32_t RoundUp(std::int32_t value, std::int32_t multiple) {
  return static_cast<std::int32_t>((std::int64_t{value} + multiple - 1) / multiple * multiple);
}

// The encoding converter of an RGB image's layout.
Image_YCCEncodeFrame* ConverterFor(const Image_RGB& image, const Image_Rational* coefficients) {
  switch (image.pixelType()) {
    case Image_RGB::kDIB:
      return Image_ColorConverter::dib2ycc(coefficients);
    case Image_RGB::kPixMap:
      return Image_ColorConverter::pix2ycc(coefficients);
    default:
      return Image_ColorConverter::rgb2ycc(coefficients);
  }
}

}  // namespace

// Gives the width that is compressed and the width stated in the frame header. With hSubsampling 2
// an MCU is 16 samples wide, so under type 1 a width of 100 is coded as 112 and stated as 100. Any
// type but 1 and 2 adds no padding, and a width that is not whole MCUs is then refused by
// codesWholeMcus. It must run before writeHeaders, as type 2 sets the restart interval written
// there.
void Exif_CompWriter::codedWidths(std::int32_t width, std::int32_t* coded, std::int32_t* frame) {
  const std::int32_t mcuWidth = 8 * hSubsampling;
  switch (paddingType) {
    case 2: {
      // Restarts every 64 samples: the coded width is a whole number of intervals.
      writer.setRestartInterval(static_cast<std::uint16_t>(64 / mcuWidth));
      *coded = RoundUp(width, 64);
      // A decoder counts MCUs from the frame width, so a whole extra MCU has to show in it. With
      // 16-sample MCUs, width 100 is coded as 128: 8 MCUs where a frame of 100 implies 7, so the
      // frame becomes 128. Width 120 is also coded as 128, but 120 already implies 8 and stays.
      const std::int32_t extra = *coded - width;
      *frame = extra >= mcuWidth ? width + extra : width;
      break;
    }
    case 1:
      *coded = RoundUp(width, mcuWidth);
      *frame = width;
      break;
    default:
      *coded = width;
      *frame = width;
  }
}

bool Exif_CompWriter::codesWholeMcus(std::int32_t codedWidth, std::int32_t codedHeight) const {
  // The compressor codes whole MCUs only: a frame wider than them would end its scan early.
  return codedWidth > 0 && codedHeight > 0 && codedWidth % (8 * hSubsampling) == 0 &&
         codedHeight % (8 * vSubsampling) == 0;
}

// Records the size of the picture itself, without the padding that codedWidths adds.
CodecStatus Exif_CompWriter::storeDimensions(std::int32_t width, std::int32_t height) {
  TIFF_Subfile* exif = exifIFD();
  if (!exif) return kWrongState;
  const std::uint32_t x = static_cast<std::uint32_t>(width), y = static_cast<std::uint32_t>(height);
  if (CodecStatus s = exif->atPut(exif_tag::kPixelXDimension, &x); s != kOk) return s;
  return exif->atPut(exif_tag::kPixelYDimension, &y);
}

CodecStatus Exif_CompWriter::writeHeaders(std::int32_t frameWidth, std::int32_t height) {
  // Frame sizes are 16-bit fields; the test comes before anything is written, so an oversized
  // image leaves no half-made headers.
  if (frameWidth > 0xFFFF || height > 0xFFFF) return kOutOfRange;
  if (CodecStatus s = closeAPP1(); s != kOk) return s;
  if (CodecStatus s = writeAPP2(); s != kOk) return s;
  if (CodecStatus s = prepareTables(); s != kOk) return s;
  // The tables, the restart interval and the frame must all stand before the scan header that uses
  // them.
  if (CodecStatus s = writer.writeInterval(); s != kOk) return s;
  if (CodecStatus s = writer.writeFrame(static_cast<std::uint16_t>(frameWidth), static_cast<std::uint16_t>(height),
                                        hSubsampling, vSubsampling);
      s != kOk) {
    return s;
  }
  return writer.writeScan();
}

// Compresses the image in strips of one MCU row, reusing a single strip buffer. The samples come
// from the converter if there is one, otherwise from source, so one of the two must be given.
CodecStatus Exif_CompWriter::writeStrips(Image_YCCEncodeFrame* converter, const Image_YCC* source,
                                         std::int32_t codedWidth, std::int32_t codedHeight) {
  const std::int32_t stripRows = 8 * vSubsampling;
  Image_YCC strip(hSubsampling, vSubsampling);
  strip.positioning = static_cast<std::int16_t>(positioning);
  if (CodecStatus s = strip.setCoefficients(coefficients); s != kOk) return s;
  if (CodecStatus s = strip.create(codedWidth, stripRows); s != kOk) return s;
  JPEG_YCCInterleavedCompressor compressor(stream());
  compressor.setTotal(static_cast<std::uint32_t>(codedHeight));
  // The compressor must place restarts at the same interval the headers announced.
  compressor.setRestartInterval(writer.restartInterval());
  if (CodecStatus s = writer.initializeCompressor(compressor); s != kOk) return s;
  // codedHeight is a multiple of stripRows, so no rows are left over: height 100 with vSubsampling
  // 2 is coded as 112, in 7 strips of 16.
  for (std::int32_t k = 0; k < codedHeight / stripRows; ++k) {
    if (converter) {
      // Unlike copyFromYCC below, the converter is not told which strip is wanted; the arguments
      // are the same on every pass.
      if (CodecStatus s = converter->copy(&strip, 0, 0); s != kOk) return s;
      converter->padImage(&strip);
    } else if (CodecStatus s = strip.copyFromYCC(source, stripRows * k); s != kOk) {
      return s;
    }
    if (CodecStatus s = compressor.compress(&strip); s != kOk) return s;
  }
  return compressor.flush();
}

CodecStatus Exif_CompWriter::writeConverted(Image_RGB& image) {
  const std::int32_t w = image.width, h = image.height;
  std::int32_t coded = 0, frame = 0;
  codedWidths(w, &coded, &frame);
  const std::int32_t codedHeight = RoundUp(h, 8 * vSubsampling);
  if (CodecStatus s = storeDimensions(w, h); s != kOk) return s;
  // Checked before the headers, because a size the compressor cannot code must not leave a file
  // with headers and no scan.
  if (!codesWholeMcus(coded, codedHeight)) return kOutOfRange;
  // ConverterFor hands over ownership, and the pointer here deletes the converter on every return.
  std::unique_ptr<Image_YCCEncodeFrame> converter(ConverterFor(image, coefficients));
  if (!converter) return kNoRoom;
  if (CodecStatus s = converter->initialize(&image, 0, 0, w, h); s != kOk) return s;
  if (CodecStatus s = writeHeaders(frame, h); s != kOk) return s;
  return writeStrips(converter.get(), nullptr, coded, codedHeight);
}

CodecStatus Exif_CompWriter::writeRGB(const Image_RGB* image) {
  if (!image || !image->data) return kOutOfRange;
  // The converter reads the image without changing it.
  return writeConverted(*const_cast<Image_RGB*>(image));
}

CodecStatus Exif_CompWriter::writeImage(const void* bitmap) {
  Image_RGB image;
  if (CodecStatus s = Exif_AttachBitmap(bitmap, image); s != kOk) return s;
  const CodecStatus s = writeConverted(image);
  // The pixels belong to the caller, so the image lets go of them before it is destroyed, whether
  // or not the writing succeeded.
  image.detach();
  return s;
}

CodecStatus Exif_CompWriter::writeYCC(const Image_YCC* image) {
  if (!image || !image->yPlane) return kOutOfRange;
  // The planes are used as they are, without resampling, so their subsampling must equal the
  // writer's.
  if (image->hSubsampling != hSubsampling || image->vSubsampling != vSubsampling) return kOutOfRange;
  const std::int32_t w = image->width, h = image->height;
  std::int32_t coded = 0, frame = 0;
  codedWidths(w, &coded, &frame);
  const std::int32_t codedHeight = RoundUp(h, 8 * vSubsampling);
  if (CodecStatus s = storeDimensions(w, h); s != kOk) return s;
  if (!codesWholeMcus(coded, codedHeight)) return kOutOfRange;
  if (CodecStatus s = writeHeaders(frame, h); s != kOk) return s;
  // With no padding needed the writer can code the image directly; otherwise the strips supply the
  // extra columns and rows.
  if (coded == w && codedHeight == h) return writer.writeYCCImage(image);
  return writeStrips(nullptr, image, coded, codedHeight);
}

CodecStatus Exif_CompWriter::writeAll(const Image_RGB* image, const Image_RGB* thumbnail) {
  if (CodecStatus s = writeSubfiles(); s != kOk) return s;
  // The thumbnail belongs inside APP1, so it goes in before writeRGB, which closes that segment.
  if (CodecStatus s = Exif_Writer::writeThumbnail(thumbnail); s != kOk) return s;
  return writeRGB(image);
}

CodecStatus Exif_CompWriter::writeAll(const Image_YCC* image, const Image_RGB* thumbnail) {
  if (CodecStatus s = writeSubfiles(image); s != kOk) return s;
  if (CodecStatus s = Exif_Writer::writeThumbnail(thumbnail); s != kOk) return s;
  return writeYCC(image);
}

// Adds no padding, so the image must already be whole MCUs, and it does not store the pixel
// dimensions as writeYCC does. When results is given it must have room for four values: the bytes
// of each of three components, then a position in the output.
CodecStatus Exif_CompWriter::writeYCCWithDCT(const Image_YCC* image, const std::int16_t* coefficientArray,
                                             std::uint32_t* results) {
  if (!image || !coefficientArray) return kOutOfRange;
  if (!JPEG_JIFWriter::holdsWholeMcus(*image)) return kOutOfRange;
  if (CodecStatus s = closeAPP1(); s != kOk) return s;
  // Taken right after closeAPP1, before the tables move the stream on.
  if (results) results[3] = stream().position() - 2;
  if (CodecStatus s = prepareTables(); s != kOk) return s;
  if (CodecStatus s = writer.writeFrame(image); s != kOk) return s;
  if (CodecStatus s = writer.writeScan(); s != kOk) return s;
  if (CodecStatus s = writer.writeYCCImageWithDCT(image, coefficientArray); s != kOk) return s;
  if (results) {
    for (int i = 0; i < 3; ++i) results[i] = writer.componentBytes[i];
  }
  return kOk;
}
