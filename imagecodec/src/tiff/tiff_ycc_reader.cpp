// 8-bit chunky YCbCr strips: each group of v rows is a row of data units, one per h columns,
// holding the unit's luma samples (upper row first) followed by Cb and Cr.
#include <memory>
#include <new>

#include "imagecodec/color/image_color_converter.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/tiff/tiff_reader.h"

using namespace codec_status;

namespace {

using namespace tiff_type;
using namespace exif_tag;

// Reads YCbCr strips into planar images or, through a converter, into RGB. analyze() must succeed
// first: it checks the directory, keeps the sampling parameters and sizes the strip buffer.
// Reading then goes forward group by group, with nextRow_ and the loaded strip carried from one
// call to the next, so a band may end in the middle of a strip. The whole-image reads rewind
// nextRow_ to 0 and so also move the place of readYCCLines().
constexpr std::uint32_t kCoefficients[] = {299, 1000, 587, 1000, 114, 1000};
constexpr std::uint16_t kSubSampling[] = {2, 2};
constexpr std::uint16_t kCentered[] = {1};

bool AnyZeroDenominator(const TIFF_Rational* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (values[i].denominator == 0) return true;
  }
  return false;
}

}  // namespace

// The 0 ends the list.
const std::uint16_t TIFF_YCCReader::theYCCRequired[] = {kBitsPerSample,  kCompression,       kSamplesPerPixel,
                                                        kRowsPerStrip,   kResolutionUnit,    kYCbCrSubSampling,
                                                        kYCbCrPositioning, 0};

const TIFF_Entry TIFF_YCCReader::theDefaultDescriptions[] = {
    {kYCbCrCoefficients, kRational, 3, kCoefficients},
    {kYCbCrSubSampling, kShort, 2, kSubSampling},
    {kYCbCrPositioning, kShort, 1, kCentered},
    {kReferenceBlackWhite, kRational, 6, nullptr},
    kTableEnd,
};

// Values are collected in locals and copied to the fields once they have all passed, so a refused
// directory leaves the fields as they were. width_ and height_ must already be set, since they are
// checked against the factors.
CodecStatus TIFF_YCCReader::readYCCParams(const TIFF_Entry* descriptions) {
  const TIFF_Subfile& d = *directory_;
  TIFF_Rational luma[3];
  std::uint16_t factors[2] = {};
  std::uint16_t siting = 0;
  TIFF_Rational reference[6];
  if (CodecStatus s = descriptions->get(kYCbCrCoefficients, luma, d); s != kOk) return s;
  if (CodecStatus s = descriptions->get(kYCbCrSubSampling, factors, d); s != kOk) return s;
  if (CodecStatus s = descriptions->get(kYCbCrPositioning, &siting, d); s != kOk) return s;
  if (CodecStatus s = descriptions->get(kReferenceBlackWhite, reference, d); s != kOk) return s;
  if (AnyZeroDenominator(luma, 3)) return kBadFieldValue;
  const std::uint16_t h = factors[0];
  const std::uint16_t v = factors[1];
  const auto factor = [](std::uint16_t f) { return f == 1 || f == 2 || f == 4; };
  // Together with the refusal of 4 below, this leaves three layouts: 1x1, 2x1 and 2x2. The
  // unpacking and the 2 / h_ in the size formulas rely on that.
  if (!factor(h) || !factor(v) || h < v) return kBadFieldValue;
  // A factor of 4 is a valid TIFF value, but the data units unpacked here have at most two
  // samples a side.
  if (h == 4 || v == 4) return kBadFieldValue;
  // Each data unit needs its full set of luma samples, so partial units at the right or bottom
  // edge are refused.
  if (width_ % h != 0 || height_ % v != 0) return kBadFieldValue;
  if (siting != 1 && siting != 2) return kBadFieldValue;
  if (AnyZeroDenominator(reference, 6)) return kBadFieldValue;
  for (int i = 0; i < 3; ++i) coefficients_[i] = luma[i];
  h_ = h;
  v_ = v;
  positioning_ = siting;
  return kOk;
}

// Per pixel column a group has v_ luma samples and 2 / h_ chroma samples. At 640 wide, 2x2 gives
// 640 * (2 + 1) = 1920 bytes: 1280 of luma and 320 each of Cb and Cr.
std::uint64_t TIFF_YCCReader::groupBytes() const { return std::uint64_t{width_} * (v_ + 2u / h_); }

CodecStatus TIFF_YCCReader::analyze(const std::uint16_t* required, const TIFF_Entry* descriptions) {
  reset();
  // The lambda brings each early return to one place, where a failure resets the reader. The read
  // methods take a width_ of 0 to mean that there is nothing to read.
  CodecStatus s = [&]() -> CodecStatus {
    if (CodecStatus st = photometricInterpretation(kPhotometricYCbCr); st != kOk) return st;
    if (CodecStatus st = checkRequired(required); st != kOk) return st;
    std::uint16_t compression = 0;
    std::uint16_t planar = 0;
    if (CodecStatus st = readBasicParams(&compression, &planar); st != kOk) return st;
    std::uint16_t bits[3] = {};
    if (CodecStatus st = readBitsPerSample(3, bits); st != kOk) return st;
    if (CodecStatus st = readYCCParams(descriptions); st != kOk) return st;
    if (compression != 1 || planar != 1 || bits[0] != 8 || bits[1] != 8 || bits[2] != 8) return kUnsupported;
    if (CodecStatus st = initializeSegments(); st != kOk) return st;
    // Strips hold whole groups: a group split between two strips has no place in either.
    if (rowsPerStrip_ % v_ != 0) return kBadFieldValue;
    const std::uint64_t rows = rowsPerStrip_;
    // The first size is one full strip, the second the whole image. For 640 columns, 16 rows a
    // strip and 2x2 sampling, a strip is (16 + 1 * 8) * 640 = 15360 bytes, or 8 groups of 1920.
    return allocateStrip((rows + (2u / h_) * (rows / v_)) * width_, groupBytes() * (height_ / v_));
  }();
  if (s != kOk) reset();
  return s;
}

// Reads rows rows from nextRow_ on. The image is owned here until it is complete, so out is set on
// success alone and the caller then owns it.
CodecStatus TIFF_YCCReader::readBand(Image_YCC*& out, std::uint32_t rows) {
  std::unique_ptr<Image_YCC> image(new (std::nothrow) Image_YCC(static_cast<std::int16_t>(h_), static_cast<std::int16_t>(v_)));
  if (!image) return kNoRoom;
  image->positioning = static_cast<std::int16_t>(positioning_);
  const Image_Rational luma[3] = {imageCoefficient(0), imageCoefficient(1), imageCoefficient(2)};
  if (CodecStatus s = image->setCoefficients(luma); s != kOk) return s;
  if (CodecStatus s = image->create(static_cast<std::int32_t>(width_), static_cast<std::int32_t>(rows)); s != kOk) return s;
  if (CodecStatus s = readChunkyYCC(*image); s != kOk) return s;
  out = image.release();
  return kOk;
}

CodecStatus TIFF_YCCReader::readYCC(Image_YCC*& out) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  nextRow_ = 0;
  return readBand(out, height_);
}

CodecStatus TIFF_YCCReader::readYCCLines(Image_YCC*& out, std::int32_t lines) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  // This also turns away zero and negative counts before the cast to unsigned below.
  if (lines < v_) return kOutOfRange;
  // Rounded down to whole groups: 7 lines at v_ = 2 give 6. The last band may be shorter, and once
  // no rows are left the call returns kWrongState.
  const std::uint32_t wanted = static_cast<std::uint32_t>(lines) / v_ * v_;
  const std::uint32_t left = height_ - nextRow_;
  const std::uint32_t band = wanted < left ? wanted : left;
  if (band == 0) return kWrongState;
  return readBand(out, band);
}

CodecStatus TIFF_YCCReader::readChunkyYCC(Image_YCC& image) {
  if (!image.yPlane || image.width != static_cast<std::int32_t>(width_) || image.hSubsampling != h_ ||
      image.vSubsampling != v_ || image.height % v_ != 0) {
    return kOutOfRange;
  }
  const std::uint64_t group = groupBytes();
  const std::uint32_t units = width_ / h_;
  for (std::int32_t y = 0; y < image.height && nextRow_ < height_; y += v_, nextRow_ += v_) {
    const std::uint32_t inStrip = nextRow_ % rowsPerStrip_;
    // A strip is loaded when its first row is reached. A band that starts inside a strip uses the
    // buffer left by the call before, so nextRow_ may be set from outside to the start of a strip,
    // but not to its middle.
    if (inStrip == 0) {
      const std::uint32_t strip = nextRow_ / rowsPerStrip_;
      // A strip must hold its groups and fit in the buffer.
      const std::uint64_t needed = rowsInStrip(nextRow_) / v_ * group;
      // The unpacking below moves p without checking it against the end, so the byte count is
      // tested here. Extra bytes in a strip are accepted as long as they fit in the buffer.
      if (strip >= stripCount_ || stripByteCounts_[strip] > stripBufferBytes_ || stripByteCounts_[strip] < needed) {
        return kBadFieldValue;
      }
      if (CodecStatus s = loadStrip(strip, 0); s != kOk) return s;
    }
    // Row 6 of a strip at v_ = 2 and 1920 bytes a group starts at 3 * 1920 = 5760.
    const std::uint8_t* p = stripBuffer_.get() + inStrip / v_ * group;
    std::uint8_t* upper = image.yPlane + static_cast<std::size_t>(y) * image.width;
    std::uint8_t* lower = upper + image.width;
    const std::size_t chroma = static_cast<std::size_t>(y / v_) * image.chromaWidth;
    // A 2x2 unit is 6 bytes: two upper luma samples, two lower ones, Cb, Cr. Each unit fills one
    // place in both chroma planes.
    for (std::uint32_t u = 0; u < units; ++u) {
      for (std::uint32_t i = 0; i < h_; ++i) upper[u * h_ + i] = *p++;
      if (v_ == 2) {
        for (std::uint32_t i = 0; i < h_; ++i) lower[u * h_ + i] = *p++;
      }
      image.cbPlane[chroma + u] = *p++;
      image.crPlane[chroma + u] = *p++;
    }
  }
  return kOk;
}

// The converter must be initialized, as its rowsLeft ends the loop. The given positioning replaces
// the one from the file, and so do the coefficients unless they are null. If the converter wants
// more rows than the file has, readYCCLines() fails and that status is returned.
CodecStatus TIFF_YCCReader::convertBands(Image_ColorConverter& converter, const Image_Rational* coefficients,
                                         std::int16_t positioning) {
  if (width_ == 0) return kWrongState;
  nextRow_ = 0;
  while (converter.rowsLeft > 0) {
    Image_YCC* raw = nullptr;
    if (CodecStatus s = readYCCLines(raw, kBandLines); s != kOk) return s;
    std::unique_ptr<Image_YCC> band(raw);
    band->positioning = positioning;
    if (coefficients) {
      if (CodecStatus s = band->setCoefficients(coefficients); s != kOk) return s;
    }
    if (CodecStatus s = converter.copy(band.get(), 0, 0); s != kOk) return s;
  }
  return kOk;
}

CodecStatus TIFF_YCCReader::readRGB(Image_RGB*& out) {
  out = nullptr;
  if (width_ == 0) return kWrongState;
  std::unique_ptr<Image_RGB> image(new (std::nothrow) Image_RGB);
  if (!image) return kNoRoom;
  const std::int32_t w = static_cast<std::int32_t>(width_);
  const std::int32_t h = static_cast<std::int32_t>(height_);
  if (CodecStatus s = image->create(w, h, Image_RGB::kRGB); s != kOk) return s;
  const Image_Rational luma[3] = {imageCoefficient(0), imageCoefficient(1), imageCoefficient(2)};
  std::unique_ptr<Image_YCC2RGBConverter> converter(Image_ColorConverter::ycc2rgb(luma));
  if (!converter) return kNoRoom;
  // The converter is tied to the full target image before the bands arrive, so the file is decoded
  // a band at a time and no full YCbCr copy is held.
  if (CodecStatus s = converter->initialize(image.get(), 0, 0, w, h); s != kOk) return s;
  if (CodecStatus s = convertBands(*converter, nullptr, static_cast<std::int16_t>(positioning_)); s != kOk) return s;
  out = image.release();
  return kOk;
}
