// RGB strips: chunky (R, G, B per pixel) or planar (the red strips, then green, then blue).
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/image/image_limits.h"
#include "imagecodec/tiff/tiff_writer.h"

using namespace codec_status;

namespace {

constexpr std::uint16_t kPlanar = 2;

// Asks for pixels of the RGB type as well as a size, whereas layOut needs the size alone.
bool Writable(const Image_RGB* image) {
  return image && image->data && image->width > 0 && image->height > 0 && image->pixelType() == Image_RGB::kRGB;
}

// Rounds the quotient up, so 100 rows in 3 strips give 34. The sum is made in 64 bits because it
// could wrap in 32, and b must not be 0.
std::uint32_t Ceil(std::uint32_t a, std::uint32_t b) { return static_cast<std::uint32_t>((std::uint64_t{a} + b - 1) / b); }

// Null stands for a size above the limit as well as for a failed allocation, and the callers
// report kNoRoom for both. The bytes are not initialised.
std::unique_ptr<std::uint8_t[]> NewBuffer(std::uint64_t bytes) {
  if (bytes > kMaxImageBytes) return nullptr;
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
}

}  // namespace

// Fields are added first, then the directory is written, then the values are put. The order
// matters because put and putAll return kTagAbsent for a tag that was not added.
CodecStatus TIFF_RGBWriter::layOut(std::int32_t width, std::int32_t height, bool withGPS) {
  if (width <= 0 || height <= 0) return kOutOfRange;
  TIFF_Subfile& d = *directory_;
  const std::uint32_t w = static_cast<std::uint32_t>(width);
  // A planar strip holds one colour, so a row of 10 pixels takes 10 bytes instead of 30.
  const std::uint64_t rowBytes = planar_ ? w : std::uint64_t{3} * w;
  if (CodecStatus s = addStripTags(rowBytes, 1, static_cast<std::uint32_t>(height), planar_ ? 3 : 1); s != kOk) {
    return s;
  }
  if (withGPS) {
    if (CodecStatus s = theGPSInfoIFDPointer->add(d); s != kOk) return s;
  }
  if (planar_) {
    if (CodecStatus s = thePlanarConfiguration->add(d); s != kOk) return s;
  }
  // Tags already present are passed over, so the fields added above keep their type and count.
  if (CodecStatus s = d.addAll(theRequiredTags); s != kOk) return s;
  if (CodecStatus s = d.write(); s != kOk) return s;
  if (CodecStatus s = d.putAll(theRequiredTags); s != kOk) return s;
  if (CodecStatus s = putPhotometric(photometricRGB); s != kOk) return s;
  return planar_ ? thePlanarConfiguration->put(&kPlanar, d) : kOk;
}

CodecStatus TIFF_RGBWriter::writeInformation(const Image_RGB* image) {
  if (!image) return kOutOfRange;
  return layOut(image->width, image->height, false);
}

CodecStatus TIFF_RGBWriter::writeInformation(std::int32_t width, std::int32_t height) {
  return layOut(width, height, false);
}

CodecStatus TIFF_RGBWriter::writeGPSInfo(const Image_RGB* image, const TIFF_Entry* gpsDescriptions,
                                         TIFF_Storage& storage) {
  if (!gpsDescriptions || !image) return kOutOfRange;
  // The main directory comes first, with the GPS pointer field in it, and layOutGPS runs only if
  // that succeeded.
  if (CodecStatus s = layOut(image->width, image->height, true); s != kOk) return s;
  return layOutGPS(gpsDescriptions, storage);
}

CodecStatus TIFF_RGBWriter::writeRGB(const Image_RGB* image) {
  if (!Writable(image)) return kOutOfRange;
  // Moves to the end of the stream, so that the strips go behind what is already there.
  CodecStatus s = directory_->storage().tail();
  if (s == kOk) s = initializeSegments();
  if (s == kOk) s = planar_ ? writePlanar(*image) : writeChunky(*image);
  // Reached on success and on failure alike, so no strip tables outlive the call.
  releaseSegments();
  return s;
}

CodecStatus TIFF_RGBWriter::writeChunky(const Image_RGB& image) {
  // Checked before Ceil divides by it.
  if (stripCount_ == 0) return kBadCount;
  const std::uint32_t w = static_cast<std::uint32_t>(image.width);
  const std::uint32_t h = static_cast<std::uint32_t>(image.height);
  const std::uint32_t rowsPerStrip = Ceil(h, stripCount_);
  const std::uint64_t rowBytes = std::uint64_t{3} * w;
  std::unique_ptr<std::uint8_t[]> buffer = NewBuffer(rowBytes * rowsPerStrip);
  if (!buffer) return kNoRoom;
  for (std::uint32_t k = 0; k < stripCount_; ++k) {
    const std::uint32_t rows = stripRows(k, rowsPerStrip, h);
    for (std::uint32_t r = 0; r < rows; ++r) {
      // With 34 rows per strip, row 5 of strip 2 is image row 73. Rows are copied one at a time
      // because the image has its own row stride, while the strip is packed.
      const std::size_t from = static_cast<std::size_t>(k) * rowsPerStrip + r;
      std::memcpy(buffer.get() + r * rowBytes, image.data + from * image.rowBytes, static_cast<std::size_t>(rowBytes));
    }
    if (CodecStatus s = appendStrip(k, buffer.get(), static_cast<std::uint32_t>(rows * rowBytes)); s != kOk) return s;
  }
  return writeSegments(w, h, rowsPerStrip);
}

CodecStatus TIFF_RGBWriter::writePlanar(const Image_RGB& image) {
  // The three colours share the strips equally, so the count must be a multiple of 3.
  if (stripCount_ == 0 || stripCount_ % 3 != 0) return kBadCount;
  const std::uint32_t perPlane = stripCount_ / 3;
  const std::uint32_t w = static_cast<std::uint32_t>(image.width);
  const std::uint32_t h = static_cast<std::uint32_t>(image.height);
  const std::uint32_t rowsPerStrip = Ceil(h, perPlane);
  std::unique_ptr<std::uint8_t[]> buffer = NewBuffer(std::uint64_t{w} * rowsPerStrip);
  if (!buffer) return kNoRoom;
  for (std::uint32_t c = 0; c < 3; ++c) {
    for (std::uint32_t k = 0; k < perPlane; ++k) {
      const std::uint32_t rows = stripRows(k, rowsPerStrip, h);
      for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint8_t* from = image.data + (static_cast<std::size_t>(k) * rowsPerStrip + r) * image.rowBytes;
        std::uint8_t* to = buffer.get() + std::size_t{r} * w;
        // Takes one colour out of each pixel: for c = 1 and x = 2 it is byte 7, the green of the
        // third pixel.
        for (std::uint32_t x = 0; x < w; ++x) to[x] = from[3 * x + c];
      }
      // All strips of one colour come before the next, as readPlanarRGB expects: with 4 per plane,
      // the first blue strip is number 8.
      if (CodecStatus s = appendStrip(c * perPlane + k, buffer.get(), rows * w); s != kOk) return s;
    }
  }
  return writeSegments(w, h, rowsPerStrip);
}
