// YCbCr strips: each group of v rows is written as data units, one per h columns, holding the
// unit's luma samples (upper row first) followed by Cb and Cr.
#include <algorithm>
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/image/image_limits.h"
#include "imagecodec/tiff/tiff_writer.h"

using namespace codec_status;

namespace {

using namespace tiff_type;
using namespace exif_tag;

// Writes YCbCr strips from a YCbCr image or from RGB converted strip by strip. A
// writeInformation() or writeGPSInfo() call comes first: it places the directory with its strip
// tags, which writeYCC() and writeRGB() need to size their tables. Those two then append the
// strips at the tail of the stream and finish by rewriting the directory with the real dimensions,
// offsets and byte counts. The sampling factors, positioning and coefficients are fields shared by
// both steps.
constexpr std::uint32_t kReference[] = {0, 1, 255, 1, 128, 1, 255, 1, 128, 1, 255, 1};

bool Factor(std::int16_t f) { return f == 1 || f == 2; }

// The result is exact when width is a multiple of h. For width 6, 2x2 gives 6 * 3 = 18 bytes,
// three units of 6, and 2x1 gives 6 * 2 = 12, three units of 4.
std::uint64_t GroupBytes(std::uint32_t width, std::int16_t h, std::int16_t v) {
  return std::uint64_t{width} * static_cast<std::uint32_t>(v + 2 / h);
}

// Rows per strip for rows rows in count strips. Strips end on a group boundary, or a strip
// would hold half a group.
std::uint32_t GroupedRowsPerStrip(std::uint32_t rows, std::uint32_t count, std::uint32_t v) {
  // Both divisions round up. 10 rows in 4 strips at v = 2 give 3, then 4, so the strips hold 4, 4,
  // 2 and 0 rows: trailing strips may be empty. The count must not be 0, which the callers check
  // beforehand.
  const std::uint64_t even = (std::uint64_t{rows} + count - 1) / count;
  return static_cast<std::uint32_t>((even + v - 1) / v * v);
}

}  // namespace

// The rows with a null value are filled by layOut() from the writer's current parameters.
const TIFF_Entry TIFF_YCCWriter::theDefaultDescriptions[] = {
    {kYCbCrCoefficients, kRational, 3, nullptr},
    {kYCbCrSubSampling, kShort, 2, nullptr},
    {kYCbCrPositioning, kShort, 1, nullptr},
    {kReferenceBlackWhite, kRational, 6, kReference},
    kTableEnd,
};

CodecStatus TIFF_YCCWriter::setYCCParams(std::int16_t h, std::int16_t v, std::int16_t positioning,
                                         const Image_Rational* coefficients) {
  // As in the reader, the accepted layouts are 1x1, 2x1 and 2x2.
  if (!Factor(h) || !Factor(v) || h < v) return kOutOfRange;
  h_ = h;
  v_ = v;
  if (positioning != Image_YCC::kCentered && positioning != Image_YCC::kCosited) return kOutOfRange;
  positioning_ = positioning;
  // Null coefficients select the BT.601 set.
  const Image_Rational* from = coefficients ? coefficients : kBT601Coefficients;
  for (int i = 2; i >= 0; --i) {
    if (from[i].denominator == 0) return kOutOfRange;
    coefficients_[i] = from[i];
  }
  return kOk;
}

// A null pointer skips that value. coefficients needs room for three.
CodecStatus TIFF_YCCWriter::getYCCParams(std::int16_t* h, std::int16_t* v, std::int16_t* positioning,
                                         Image_Rational* coefficients) const {
  if (h) *h = h_;
  if (v) *v = v_;
  if (positioning) *positioning = positioning_;
  if (coefficients) {
    for (int i = 0; i < 3; ++i) coefficients[i] = coefficients_[i];
  }
  return kOk;
}

CodecStatus TIFF_YCCWriter::layOut(std::int32_t width, std::int32_t height, const TIFF_Entry* descriptions,
                                   bool withGPS) {
  if (width <= 0 || height <= 0) return kOutOfRange;
  // Partial units are cut off: 641 by 481 at 2x2 is laid out as 640 by 480. An image smaller than
  // one unit is refused.
  const std::uint32_t w = static_cast<std::uint32_t>(width) / h_ * h_;
  const std::uint32_t rows = static_cast<std::uint32_t>(height) / v_ * v_;
  if (w == 0 || rows == 0) return kOutOfRange;
  TIFF_Subfile& d = *directory_;
  // All tags must be added before d.write(), since add() refuses a directory that has been placed.
  // The plane count is 1 because luma and chroma share each strip.
  if (CodecStatus s = addStripTags(GroupBytes(w, h_, v_), static_cast<std::uint32_t>(v_), rows, 1); s != kOk) return s;
  if (withGPS) {
    // The pointer's entry is made now, while the directory can still grow, and layOutGPS() fills
    // it in later.
    if (CodecStatus s = theGPSInfoIFDPointer->add(d); s != kOk) return s;
  }
  if (CodecStatus s = d.addAll(theRequiredTags); s != kOk) return s;
  if (descriptions) {
    if (CodecStatus s = d.addAll(descriptions); s != kOk) return s;
  }
  if (CodecStatus s = d.write(); s != kOk) return s;
  if (descriptions) {
    if (CodecStatus s = d.putAll(descriptions); s != kOk) return s;
  }
  // Values are put after the write above so that large ones go to the room it reserved. Inline
  // ones stay in memory until writeSegments() rewrites the directory.
  if (CodecStatus s = d.putAll(theRequiredTags); s != kOk) return s;
  const std::uint16_t factors[2] = {static_cast<std::uint16_t>(h_), static_cast<std::uint16_t>(v_)};
  const std::uint16_t siting = static_cast<std::uint16_t>(positioning_);
  const TIFF_Entry parameters[] = {
      {kYCbCrCoefficients, kRational, 3, coefficients_},
      {kYCbCrSubSampling, kShort, 2, factors},
      {kYCbCrPositioning, kShort, 1, &siting},
  };
  // The writer's parameters are put after the descriptions, so they win over a value given there.
  // Tags that the caller's table didn't add are left out.
  for (const TIFF_Entry& p : parameters) {
    if (!d.search(p.tag)) continue;
    if (CodecStatus s = p.put(p.value, d); s != kOk) return s;
  }
  return putPhotometric(photometricYCC);
}

CodecStatus TIFF_YCCWriter::writeInformation(std::int32_t width, std::int32_t height, const TIFF_Entry* descriptions) {
  return layOut(width, height, descriptions, false);
}

// The image's parameters replace those from setYCCParams() and stay in force, so a later
// writeRGB() converts with them.
CodecStatus TIFF_YCCWriter::takeParams(const Image_YCC& ycc) {
  h_ = ycc.hSubsampling;
  v_ = ycc.vSubsampling;
  positioning_ = ycc.positioning;
  for (int i = 0; i < 3; ++i) coefficients_[i] = ycc.coefficients[i];
  return Factor(h_) && Factor(v_) ? kOk : kOutOfRange;
}

CodecStatus TIFF_YCCWriter::writeInformation(const Image_YCC* ycc, const TIFF_Entry* descriptions) {
  if (!ycc) return kOutOfRange;
  if (CodecStatus s = takeParams(*ycc); s != kOk) return s;
  return layOut(ycc->width, ycc->height, descriptions, false);
}

CodecStatus TIFF_YCCWriter::writeInformation(const Image_YCC* ycc) {
  return writeInformation(ycc, theDefaultDescriptions);
}

CodecStatus TIFF_YCCWriter::writeGPSInfo(const Image_YCC* ycc, const TIFF_Entry* gpsDescriptions,
                                         TIFF_Storage& storage) {
  if (!gpsDescriptions || !ycc) return kOutOfRange;
  // As writeInformation(ycc): the directory must describe the image writeYCC will write.
  if (CodecStatus s = takeParams(*ycc); s != kOk) return s;
  // The main directory has to be placed before layOutGPS(), which stores its offset as the first
  // directory of the stream.
  if (CodecStatus s = layOut(ycc->width, ycc->height, theDefaultDescriptions, true); s != kOk) return s;
  return layOutGPS(gpsDescriptions, storage);
}

// Packs whole groups into buffer in the order readChunkyYCC() unpacks them, then writes them as
// strip index. firstRow and rows must be multiples of v, and buffer must hold rows / v groups.
// With rows 0 nothing is packed and an empty strip is recorded. The factors come from the image,
// not from the writer's fields.
CodecStatus TIFF_YCCWriter::appendGroups(std::uint32_t index, const Image_YCC& ycc, std::uint32_t firstRow,
                                         std::uint32_t rows, std::uint8_t* buffer) {
  const std::uint32_t h = static_cast<std::uint32_t>(ycc.hSubsampling);
  const std::uint32_t v = static_cast<std::uint32_t>(ycc.vSubsampling);
  const std::uint32_t width = static_cast<std::uint32_t>(ycc.width);
  std::uint8_t* p = buffer;
  for (std::uint32_t r = firstRow; r < firstRow + rows; r += v) {
    const std::uint8_t* upper = ycc.yPlane + static_cast<std::size_t>(r) * width;
    const std::uint8_t* lower = upper + width;
    const std::size_t chroma = static_cast<std::size_t>(r / v) * static_cast<std::size_t>(ycc.chromaWidth);
    for (std::uint32_t u = 0; u < width / h; ++u) {
      for (std::uint32_t i = 0; i < h; ++i) *p++ = upper[u * h + i];
      if (v == 2) {
        for (std::uint32_t i = 0; i < h; ++i) *p++ = lower[u * h + i];
      }
      *p++ = ycc.cbPlane[chroma + u];
      *p++ = ycc.crPlane[chroma + u];
    }
  }
  return appendStrip(index, buffer, static_cast<std::uint32_t>(p - buffer));
}

CodecStatus TIFF_YCCWriter::writeYCC(const Image_YCC* ycc) {
  if (!ycc || !ycc->yPlane || ycc->width <= 0 || ycc->height <= 0) return kOutOfRange;
  if (!Factor(ycc->hSubsampling) || !Factor(ycc->vSubsampling)) return kOutOfRange;
  if (ycc->width % ycc->hSubsampling != 0 || ycc->height % ycc->vSubsampling != 0) return kOutOfRange;
  CodecStatus s = [&]() -> CodecStatus {
    // appendStrip() records the current position as the strip's offset, so the stream has to stand
    // at its end before the first strip.
    if (CodecStatus st = directory_->storage().tail(); st != kOk) return st;
    if (CodecStatus st = initializeSegments(); st != kOk) return st;
    if (stripCount_ == 0) return kBadCount;
    const std::uint32_t height = static_cast<std::uint32_t>(ycc->height);
    const std::uint32_t v = static_cast<std::uint32_t>(ycc->vSubsampling);
    const std::uint32_t rowsPerStrip = GroupedRowsPerStrip(height, stripCount_, v);
    const std::uint64_t group = GroupBytes(static_cast<std::uint32_t>(ycc->width), ycc->hSubsampling, ycc->vSubsampling);
    // This is the size of a full strip. One buffer serves them all, as stripRows() never returns
    // more than rowsPerStrip.
    const std::uint64_t bytes = group * (rowsPerStrip / v);
    if (bytes > kMaxImageBytes) return kNoRoom;
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bytes]);
    if (!buffer) return kNoRoom;
    for (std::uint32_t k = 0; k < stripCount_; ++k) {
      const std::uint32_t rows = stripRows(k, rowsPerStrip, height);
      // An empty strip passes row 0, because k * rowsPerStrip may lie past the image or not fit in
      // 32 bits.
      if (CodecStatus st = appendGroups(k, *ycc, rows == 0 ? 0 : k * rowsPerStrip, rows, buffer.get());
          st != kOk) {
        return st;
      }
    }
    return writeSegments(static_cast<std::uint32_t>(ycc->width), height, rowsPerStrip);
  }();
  // The lambda makes every outcome pass here, so the strip tables don't outlive the call.
  releaseSegments();
  return s;
}

CodecStatus TIFF_YCCWriter::writeRGB(const Image_RGB* image) {
  if (!image || !image->data || image->width <= 0 || image->height <= 0 || image->pixelType() != Image_RGB::kRGB) {
    return kOutOfRange;
  }
  CodecStatus s = [&]() -> CodecStatus {
    if (CodecStatus st = directory_->storage().tail(); st != kOk) return st;
    if (CodecStatus st = initializeSegments(); st != kOk) return st;
    if (stripCount_ == 0) return kBadCount;
    std::unique_ptr<Image_RGB2YCCConverter> converter(Image_ColorConverter::rgb2ycc(coefficients_));
    if (!converter) return kNoRoom;
    if (CodecStatus st = converter->initialize(const_cast<Image_RGB*>(image), 0, 0, image->width, image->height);
        st != kOk) {
      return st;
    }
    const std::uint32_t h = static_cast<std::uint32_t>(h_);
    const std::uint32_t v = static_cast<std::uint32_t>(v_);
    // Unlike layOut(), which cuts down to whole units, this rounds up: 641 columns become 642 at h
    // = 2. writeSegments() later replaces the dimensions in the directory with these.
    const std::uint32_t width = (static_cast<std::uint32_t>(image->width) + h - 1) / h * h;
    // An odd last row of a 4:2:0 image is written with its repeat below it, so that the
    // file keeps whole groups and every picture row.
    const std::uint32_t height = (static_cast<std::uint32_t>(image->height) + v - 1) / v * v;
    const std::uint32_t rowsPerStrip = GroupedRowsPerStrip(height, stripCount_, v);
    // A single strip-sized image is refilled for each strip, which keeps memory use to one strip
    // instead of the whole converted picture.
    std::unique_ptr<Image_YCC> strip(new (std::nothrow) Image_YCC(h_, v_));
    if (!strip) return kNoRoom;
    strip->positioning = positioning_;
    if (CodecStatus st = strip->setCoefficients(coefficients_); st != kOk) return st;
    if (CodecStatus st = strip->create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(rowsPerStrip)); st != kOk) {
      return st;
    }
    // For 642 by 482 at 2x2 in 8 strips, rowsPerStrip is 61 rounded up to 62, and a full strip
    // takes 1926 * 31 = 59706 bytes. The last strip holds 482 - 434 = 48 rows.
    const std::uint64_t bytes = GroupBytes(width, h_, v_) * (rowsPerStrip / v);
    if (bytes > kMaxImageBytes) return kNoRoom;
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bytes]);
    if (!buffer) return kNoRoom;
    for (std::uint32_t k = 0; k < stripCount_; ++k) {
      const std::uint32_t rows = stripRows(k, rowsPerStrip, height);
      // Past the last row there is nothing to convert, but the strip still needs its table entry,
      // so appendGroups() runs either way.
      if (rows > 0) {
        if (CodecStatus st = converter->copy(strip.get(), 0, 0); st != kOk) return st;
      }
      // The first row is 0 for each k, since strip holds just the rows of the current strip.
      if (CodecStatus st = appendGroups(k, *strip, 0, rows, buffer.get()); st != kOk) return st;
    }
    return writeSegments(width, height, rowsPerStrip);
  }();
  releaseSegments();
  return s;
}
