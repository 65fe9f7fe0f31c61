// Decoding an analysed baseline JPEG into a YCC image, bands of it, an RGB image, or a caller's
// DIB or PixMap.
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/image/pixmap.h"
#include "imagecodec/jpeg/jpeg_decompressor.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"

using namespace codec_status;

// Decodes the scan of an analysed baseline JPEG, whole or in bands of MCU rows, and converts the
// bands for RGB, DIB and PixMap output. initialDecompressor goes back to the scan header and
// builds decompressor_, which carries the decoding position from one nextBand call to the next and
// is dropped after the last band or an error. readYCC decodes the frame in one piece, while the
// converted outputs go through convertBands, which passes the same band back to nextBand for
// reuse. The read methods return kWrongState while width_ is 0.
void JPEG_JIFReader::releaseDecompressor() { decompressor_.reset(); }

// Without three components the chroma is only neutral filler, so it gets the coarsest sampling
// that newBand accepts, 2 x 2.
std::int16_t JPEG_JIFReader::yccHFactor() const { return scanComponents_ == 3 ? static_cast<std::int16_t>(maxH_) : 2; }
std::int16_t JPEG_JIFReader::yccVFactor() const { return scanComponents_ == 3 ? static_cast<std::int16_t>(maxV_) : 2; }

// The MCU of a one-component scan is a single block whatever its sampling factors, hence 8 lines.
std::int32_t JPEG_JIFReader::mcuHeight() const { return 8 * (scanComponents_ == 3 ? maxV_ : 1); }

bool JPEG_JIFReader::scanDataHoldsFrame() const {
  // A baseline block takes at least two bits, a DC code and an EOB of one bit each: a frame of
  // more blocks than the rest of the stream can hold is refused before it sizes anything.
  const bool colour = scanComponents_ == 3;
  const std::uint64_t h = colour ? maxH_ : 1, v = colour ? maxV_ : 1;
  const std::uint64_t mcus = (width_ + 8 * h - 1) / (8 * h) * ((height_ + 8 * v - 1) / (8 * v));
  // A colour MCU holds h * v luma blocks and one block for each chroma plane. A 16 x 16 frame at 2
  // x 2 has 6 blocks, so at least 12 bits, thus 2 bytes, must remain.
  const std::uint64_t blocks = mcus * (colour ? h * v + 2 : 1);
  const std::uint32_t size = stream_->size(), at = stream_->position();
  // The comparison keeps the unsigned subtraction from wrapping when the position is past the end.
  const std::uint64_t bytes = at < size ? size - at : 0;
  return 2 * blocks <= 8 * bytes;
}

CodecStatus JPEG_JIFReader::initialDecompressor() {
  releaseDecompressor();
  CodecStatus s = stream_->movePosition(sosPosition_);
  if (s == kOk) s = startOfScan();
  if (s != kOk) return s;
  if (!scanDataHoldsFrame()) return kCorruptData;
  // Built in a local pointer and moved to decompressor_ only at the end, so each early return
  // leaves decompressor_ empty.
  std::unique_ptr<JPEG_YCCInterleavedDecompressor> d(new (std::nothrow)
                                                         JPEG_YCCInterleavedDecompressor(*stream_, restartInterval_));
  if (!d || !d->bitStream.buffer) return kNoRoom;
  if ((s = d->initialize(scanComponents_)) != kOk) return s;
  std::uint8_t planes[kMaxComponents] = {};
  for (int i = 0; i < scanComponents_; ++i) {
    const ScanComponent& sc = scan_[i];
    const FrameComponent& fc = frame_[sc.frameIndex];
    JPEG_Decoder& decoder = d->decoder(static_cast<std::uint16_t>(i));
    decoder.setQuantizationTable(quantizeTable(fc.quantTable));
    if (!decoder.quantizationTable) return kBadSegment;
    // AC tables are looked up 16 above the DC table of the same number: AC table 1 is 0x11.
    if ((s = decoder.setHuffmanTable(huffmanTable(sc.dcTable), huffmanTable(static_cast<std::uint8_t>(0x10 | sc.acTable)))) != kOk) {
      return s;
    }
    // Only the component on the luma plane may be subsampled.
    if (scanComponents_ == 3 && sc.outputPlane != 0 && (fc.h != 1 || fc.v != 1)) return kUnsupported;
    planes[i] = sc.outputPlane;
  }
  // This also refuses a scan that puts two components on one plane.
  if ((s = d->setAssign(planes)) != kOk) return s;
  const std::int32_t mcu = mcuHeight();
  d->setTotal(static_cast<std::uint32_t>((height_ + mcu - 1) / mcu));
  decompressor_ = std::move(d);
  return kOk;
}

CodecStatus JPEG_JIFReader::newBand(std::int32_t lines, std::unique_ptr<Image_YCC>& out) {
  std::unique_ptr<Image_YCC> image(new (std::nothrow) Image_YCC(yccHFactor(), yccVFactor()));
  if (!image) return kNoRoom;
  const std::int32_t h = image->hSubsampling;
  const std::int32_t v = image->vSubsampling;
  if ((h != 1 && h != 2) || (v != 1 && v != 2)) return kUnsupported;
  // Rounded up so that each chroma sample covers a full group of luma samples: 17 x 9 at 2 x 2
  // becomes 18 x 10.
  if (CodecStatus s = image->create((width_ + h - 1) / h * h, (lines + v - 1) / v * v); s != kOk) return s;
  out = std::move(image);
  return kOk;
}

CodecStatus JPEG_JIFReader::startDecoding() {
  CodecStatus s = initialDecompressor();
  if (s != kOk) releaseDecompressor();
  return s;
}

CodecStatus JPEG_JIFReader::readYCC(Image_YCC*& out) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  CodecStatus s = initialDecompressor();
  std::unique_ptr<Image_YCC> image;
  if (s == kOk) s = newBand(height_, image);
  if (s == kOk) s = decompressor_->decompress(*image);
  releaseDecompressor();
  if (s != kOk) return s;
  // Added columns and rows repeat the picture's last ones.
  if (image->width > width_) {
    // One added column is enough, because newBand rounds to a multiple of at most 2. Columns are
    // filled before the last row is copied, so the added row gets its corner sample too.
    for (std::int32_t y = 0; y < image->height; ++y) {
      std::uint8_t* row = image->yPlane + static_cast<std::size_t>(y) * image->width;
      row[width_] = row[width_ - 1];
    }
  }
  if (image->height > height_) {
    std::uint8_t* last = image->yPlane + static_cast<std::size_t>(height_ - 1) * image->width;
    std::copy(last, last + image->width, last + image->width);
  }
  out = image.release();
  return kOk;
}

CodecStatus JPEG_JIFReader::readYCCLines(Image_YCC*& out, std::int32_t maximum) {
  out = nullptr;
  std::unique_ptr<Image_YCC> band;
  CodecStatus s = nextBand(band, maximum);
  if (s == kOk) out = band.release();
  return s;
}

CodecStatus JPEG_JIFReader::nextBand(std::unique_ptr<Image_YCC>& band, std::int32_t maximum) {
  if (width_ == 0) return kWrongState;
  if (!decompressor_) {
    if (CodecStatus s = startDecoding(); s != kOk) return s;
  }
  const std::int32_t mcu = mcuHeight();
  const std::int64_t remaining = std::int64_t{height_} - std::int64_t{decompressor_->mcuRowsDone} * mcu;
  std::int32_t lines = 0;
  // Only the last band may end inside an MCU row. With 16-line MCUs and 100 lines left, a maximum
  // of 50 gives 48 and one of 120 gives 100. A maximum below 16 gives 0, which ends the decoding
  // with kOutOfRange.
  if (remaining > 0) lines = maximum < remaining ? maximum / mcu * mcu : static_cast<std::int32_t>(remaining);
  if (lines <= 0) {
    releaseDecompressor();
    return kOutOfRange;
  }
  // A band of the same height is decoded into again rather than allocated anew.
  CodecStatus s = kOk;
  const std::int32_t v = yccVFactor();
  // Only the height is compared, so a band passed in must have been made for this same frame.
  if (!band || band->height != (lines + v - 1) / v * v) s = newBand(lines, band);
  if (s == kOk) s = decompressor_->decompress(*band);
  // Once the decompressor is gone, a further call starts the scan again from its first row, so
  // callers must keep count of the lines themselves.
  if (s != kOk || std::int64_t{decompressor_->mcuRowsDone} * mcu >= height_) releaseDecompressor();
  if (s != kOk) band.reset();
  return s;
}

CodecStatus JPEG_JIFReader::convertBands(Image_ColorConverter& converter, const Image_Rational* coefficients,
                                         std::int16_t positioning) {
  CodecStatus s = kOk;
  std::unique_ptr<Image_YCC> band;
  while (s == kOk && converter.rowsLeft > 0) {
    if ((s = nextBand(band, kBandLines)) != kOk) break;
    // Set on each pass because nextBand may have replaced the band, as it does when the last one
    // is shorter.
    band->positioning = positioning;
    if (coefficients) s = band->setCoefficients(coefficients);
    if (s == kOk) s = converter.copy(band.get(), 0, 0);
  }
  // The rest of a frame taller than the region, or what a failure left, is not decoded.
  releaseDecompressor();
  return s;
}

namespace {

template <class Converter>
CodecStatus Convert(JPEG_JIFReader& reader, Image_RGB& image, Converter* converter) {
  // Takes ownership at once, so the converter is freed on every return.
  std::unique_ptr<Converter> owned(converter);
  if (!owned) return kNoRoom;
  CodecStatus s = owned->initialize(&image, 0, 0, image.width, image.height);
  if (s == kOk) s = reader.convertBands(*owned, nullptr, Image_YCC::kCentered);
  return s;
}

}  // namespace

CodecStatus JPEG_JIFReader::readRGB(Image_RGB*& out) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  // The scan is checked against the frame before the frame sizes the image.
  if (CodecStatus s = startDecoding(); s != kOk) return s;
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  CodecStatus s = image ? image->create(width_, height_, Image_RGB::kRGB) : kNoRoom;
  if (s != kOk) {
    // startDecoding left a decompressor behind that no band will use now.
    releaseDecompressor();
    return s;
  }
  if ((s = Convert(*this, *image, Image_ColorConverter::ycc2rgb(kBT601Coefficients))) != kOk) return s;
  out = image.release();
  return kOk;
}

CodecStatus JPEG_JIFReader::readDIB(void* buffer, std::uint32_t size) {
  if (width_ == 0) return kWrongState;
  if (!buffer || Image_CheckDIB(size, width_, height_) != kOk) return kOutOfRange;
  Image_RGB image;
  CodecStatus s = image.attach(static_cast<std::uint8_t*>(buffer) + pixmap::kDibHeaderBytes, width_, height_, Image_RGB::kDIB);
  if (s == kOk) s = Convert(*this, image, Image_ColorConverter::ycc2dib(kBT601Coefficients));
  // The pixels are the caller's, so the image is detached before its destructor runs, after a
  // failure as well.
  image.detach();
  // Called even when decoding failed, so only the returned status tells whether the pixels are
  // complete.
  Image_WriteDIBHeader(buffer, width_, height_);
  return s;
}

CodecStatus JPEG_JIFReader::readPixMap(PixMap* pixMap) {
  if (width_ == 0) return kWrongState;
  if (CodecStatus s = Image_CheckPixMap(pixMap, width_, height_); s != kOk) return s;
  Image_RGB image;
  CodecStatus s = image.attach(pixMap->baseAddr, width_, height_, Image_RGB::kPixMap);
  if (s == kOk) {
    // attach is given no row length, so the PixMap's own must be set before the conversion writes
    // rows.
    image.setPixMapRowBytes(pixMap->rowBytes);
    s = Convert(*this, image, Image_ColorConverter::ycc2pix(kBT601Coefficients));
  }
  image.detach();
  return s;
}
