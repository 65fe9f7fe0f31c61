// 8-bit RGB strips, chunky (R, G, B per pixel) or planar (all red strips, then green, then blue).
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/tiff/tiff_reader.h"

using namespace codec_status;
using namespace exif_tag;

// Has to succeed before any rows can be read. The lambda gives all failures one exit, where reset
// drops what was already set, so the read methods then return kWrongState.
CodecStatus TIFF_RGBReader::analyze(const std::uint16_t* required) {
  reset();
  CodecStatus s = [&]() -> CodecStatus {
    if (CodecStatus st = photometricInterpretation(kPhotometricRGB); st != kOk) return st;
    if (CodecStatus st = checkRequired(required); st != kOk) return st;
    std::uint16_t compression = 0;
    if (CodecStatus st = readBasicParams(&compression, &planar_); st != kOk) return st;
    std::uint16_t bits[3] = {};
    if (CodecStatus st = readBitsPerSample(3, bits); st != kOk) return st;
    if (compression != 1 || bits[0] != 8 || bits[1] != 8 || bits[2] != 8) return kUnsupported;
    if (CodecStatus st = initializeSegments(); st != kOk) return st;
    // Rounded up: 100 rows at 30 per strip make (100 + 29) / 30 = 4 strips, and planar data needs
    // 12.
    const std::uint64_t perPlane = (std::uint64_t{height_} + rowsPerStrip_ - 1) / rowsPerStrip_;
    if (stripCount_ != (planar_ == 2 ? 3 * perPlane : perPlane)) return kBadFieldValue;
    // One buffer size serves both layouts: a chunky strip, or one strip of each colour. Both sides
    // are below 2^31, so the products still fit in 64 bits after the factor 3.
    return allocateStrip(std::uint64_t{rowsPerStrip_} * width_ * 3, std::uint64_t{height_} * width_ * 3);
  }();
  if (s != kOk) reset();
  return s;
}

// The caller owns the image on success. On an error it is freed here and `out` keeps the null that
// the public methods gave it.
CodecStatus TIFF_RGBReader::readRows(Image_RGB*& out, std::uint32_t rows) {
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  if (!image) return kNoRoom;
  if (CodecStatus s = image->create(static_cast<std::int32_t>(width_), static_cast<std::int32_t>(rows), Image_RGB::kRGB);
      s != kOk) {
    return s;
  }
  const CodecStatus s = planar_ == 2 ? readPlanarRGB(*image) : readChunkyRGB(*image);
  if (s != kOk) return s;
  out = image.release();
  return kOk;
}

CodecStatus TIFF_RGBReader::readRGB(Image_RGB*& out) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  // Starts from the top whatever readRGBLines has read before. After a full read no lines are left
  // for readRGBLines.
  nextRow_ = 0;
  return readRows(out, height_);
}

CodecStatus TIFF_RGBReader::readRGBLines(Image_RGB*& out, std::int32_t lines) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  if (lines <= 0) return kOutOfRange;
  const std::uint32_t left = height_ - nextRow_;
  if (left == 0) return kWrongState;
  // The last piece may be shorter than asked for: with 70 of 100 rows read, a request for 50 gives
  // 30.
  return readRows(out, static_cast<std::uint32_t>(lines) < left ? static_cast<std::uint32_t>(lines) : left);
}

CodecStatus TIFF_RGBReader::readChunkyRGB(Image_RGB& image) {
  const std::uint64_t rowBytes = std::uint64_t{width_} * 3;
  if (!image.data || image.width != static_cast<std::int32_t>(width_)) return kOutOfRange;
  for (std::int32_t y = 0; y < image.height && nextRow_ < height_; ++y, ++nextRow_) {
    const std::uint32_t inStrip = nextRow_ % rowsPerStrip_;
    // A strip is loaded when its first row comes up. A call that ends inside a strip leaves it in
    // stripBuffer_, and the next call goes on from there without loading it again.
    if (inStrip == 0) {
      const std::uint32_t strip = nextRow_ / rowsPerStrip_;
      if (strip >= stripCount_ || stripByteCounts_[strip] != rowsInStrip(nextRow_) * rowBytes) return kBadFieldValue;
      if (CodecStatus s = loadStrip(strip, 0); s != kOk) return s;
    }
    std::memcpy(image.data + static_cast<std::size_t>(y) * image.rowBytes, stripBuffer_.get() + inStrip * rowBytes,
                static_cast<std::size_t>(rowBytes));
  }
  return kOk;
}

CodecStatus TIFF_RGBReader::readPlanarRGB(Image_RGB& image) {
  // The distance between colours in the buffer is that of a full strip, even for a shorter last
  // one. With 30 rows of width 10, red starts at 0, green at 300 and blue at 600.
  const std::uint64_t plane = std::uint64_t{rowsPerStrip_} * width_;
  const std::uint32_t perPlane = stripCount_ / 3;
  if (!image.data || image.width != static_cast<std::int32_t>(width_)) return kOutOfRange;
  for (std::int32_t y = 0; y < image.height && nextRow_ < height_; ++y, ++nextRow_) {
    const std::uint32_t inStrip = nextRow_ % rowsPerStrip_;
    if (inStrip == 0) {
      const std::uint32_t k = nextRow_ / rowsPerStrip_;
      for (std::uint32_t c = 0; c < 3; ++c) {
        // Strips are grouped by colour: with 4 per plane, the second green strip is 1 * 4 + 1 = 5.
        // The test on k keeps the index from running into the next colour.
        const std::uint32_t strip = c * perPlane + k;
        if (k >= perPlane || stripByteCounts_[strip] != std::uint64_t{rowsInStrip(nextRow_)} * width_) {
          return kBadFieldValue;
        }
        if (CodecStatus s = loadStrip(strip, c * plane); s != kOk) return s;
      }
    }
    const std::uint8_t* red = stripBuffer_.get() + std::uint64_t{inStrip} * width_;
    std::uint8_t* to = image.data + static_cast<std::size_t>(y) * image.rowBytes;
    for (std::uint32_t x = 0; x < width_; ++x) {
      to[3 * x] = red[x];
      to[3 * x + 1] = red[plane + x];
      to[3 * x + 2] = red[2 * plane + x];
    }
  }
  return kOk;
}
