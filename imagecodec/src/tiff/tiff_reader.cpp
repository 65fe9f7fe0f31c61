// The base of the strip readers: the basic parameters and the strip tables, checked against the
// stream before anything is allocated.
#include "imagecodec/tiff/tiff_reader.h"

#include <cstring>
#include <limits>
#include <new>

#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/image/image_limits.h"

using namespace codec_status;

namespace {

using namespace tiff_type;
using namespace exif_tag;

constexpr std::uint16_t kOne[] = {1};
constexpr std::uint16_t kInch[] = {2};
// Stands in for an absent field. initializeSegments cuts it down to the image height, which gives
// one strip of all rows.
constexpr std::uint32_t kWholeImage[] = {4294967295u};

}  // namespace

// A null value means there is no default, so get returns kTagAbsent when the directory lacks the
// tag. The strip tables are listed with count 1 but are read through the capacity form of get,
// which does not compare the field with that count.
const TIFF_Entry TIFF_Reader::theRequired[] = {
    {kImageWidth, kInteger, 1, nullptr},
    {kImageLength, kInteger, 1, nullptr},
    {kSamplesPerPixel, kShort, 1, kOne},
    {kCompression, kShort, 1, kOne},
    {kPhotometricInterpretation, kShort, 1, nullptr},
    {kStripOffsets, kInteger, 1, nullptr},
    {kRowsPerStrip, kInteger, 1, kWholeImage},
    {kStripByteCounts, kInteger, 1, nullptr},
    {kXResolution, kRational, 1, nullptr},
    {kYResolution, kRational, 1, nullptr},
    {kPlanarConfiguration, kShort, 1, kOne},
    {kResolutionUnit, kShort, 1, kInch},
    kTableEnd,
};

// These tags must really be in the directory, although some of them have a default in the table
// above. The 0 ends the list for checkRequired.
const std::uint16_t TIFF_Reader::theDefaultRequired[] = {kBitsPerSample, kCompression, kSamplesPerPixel,
                                                         kRowsPerStrip, kResolutionUnit, 0};

TIFF_Reader::TIFF_Reader(const TIFF_Subfile& directory) : directory_(&directory) {}

TIFF_Reader::~TIFF_Reader() = default;

// Goes back to the state before an analysis. The RGB reader takes a width of 0 to mean that
// nothing is ready to be read.
void TIFF_Reader::reset() {
  width_ = height_ = rowWidth_ = 0;
  releaseSegments();
  stripBuffer_.reset();
  stripBufferBytes_ = 0;
}

CodecStatus TIFF_Reader::photometricInterpretation(std::uint16_t expected) const {
  std::uint16_t value = 0;
  if (CodecStatus s = theRequired->get(kPhotometricInterpretation, &value, *directory_); s != kOk) return s;
  return value == expected ? kOk : kOtherPhotometric;
}

CodecStatus TIFF_Reader::checkRequired(const std::uint16_t* required) const {
  for (const std::uint16_t* tag = required; *tag != 0; ++tag) {
    if (!directory_->search(*tag)) return kTagAbsent;
  }
  return kOk;
}

// The sizes are stored only after the last check, so a failure leaves width_, height_ and
// rowWidth_ as they were. The two output parameters may already have been written by then.
CodecStatus TIFF_Reader::readBasicParams(std::uint16_t* compression, std::uint16_t* planar) {
  const TIFF_Subfile& d = *directory_;
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  std::uint16_t unit = 0;
  if (CodecStatus s = theRequired->get(kImageWidth, &w, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kImageLength, &h, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kCompression, compression, d); s != kOk) return s;
  // The resolutions must be present as single rationals, but their values are not needed here,
  // hence the null destination.
  if (CodecStatus s = theRequired->get(kXResolution, nullptr, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kYResolution, nullptr, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kPlanarConfiguration, planar, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kResolutionUnit, &unit, d); s != kOk) return s;
  // Image sides are signed 32-bit in the image buffers.
  constexpr std::uint32_t kLargestSide = std::numeric_limits<std::int32_t>::max();
  if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return kBadFieldValue;
  if (*planar != 1 && *planar != 2) return kBadFieldValue;
  if (unit < 1 || unit > 3) return kBadFieldValue;
  width_ = w;
  height_ = h;
  rowWidth_ = w;
  return kOk;
}

CodecStatus TIFF_Reader::readBitsPerSample(std::uint16_t samples, std::uint16_t* bits) const {
  std::uint16_t perPixel = 0;
  if (CodecStatus s = theRequired->get(kSamplesPerPixel, &perPixel, *directory_); s != kOk) return s;
  if (perPixel != samples) return kUnsupported;
  const TIFF_DirectoryEntry* e = directory_->search(kBitsPerSample);
  // Without the field one bit per sample is assumed, and that is accepted for a single sample
  // only. Three samples need an explicit field with a count of 3.
  if (!e) {
    if (samples != 1) return kBadCount;
    bits[0] = 1;
    return kOk;
  }
  if (e->type != kShort) return kBadType;
  if (e->count != samples) return kBadCount;
  return directory_->valueAt(kBitsPerSample, bits, std::uint64_t{2} * samples);
}

CodecStatus TIFF_Reader::initializeSegments() {
  releaseSegments();
  const TIFF_Subfile& d = *directory_;
  const TIFF_DirectoryEntry* offsets = d.search(kStripOffsets);
  const TIFF_DirectoryEntry* counts = d.search(kStripByteCounts);
  if (!offsets || !counts) return kTagAbsent;
  // The two tables run in parallel, entry i of each describing strip i, so their counts must
  // agree.
  if (offsets->count != counts->count || offsets->count == 0) return kBadCount;
  // Tables longer than the stream cannot be read: refused before they are allocated.
  const std::uint64_t streamBytes = d.storage().size();
  for (const TIFF_DirectoryEntry* e : {offsets, counts}) {
    if (!e->isInline() && e->valueBytes() > streamBytes) return kBadFieldValue;
  }
  const std::uint32_t n = offsets->count;
  // The tables are filled in locals and moved into the members at the end. An error on the way
  // leaves the segments released, not half set.
  std::unique_ptr<std::uint32_t[]> o(new (std::nothrow) std::uint32_t[n]);
  std::unique_ptr<std::uint32_t[]> c(new (std::nothrow) std::uint32_t[n]);
  if (!o || !c) return kNoRoom;
  // n is passed as the capacity. The kInteger type lets a table stored as shorts arrive as 32-bit
  // values.
  if (CodecStatus s = theRequired->get(kStripOffsets, o.get(), n, d); s != kOk) return s;
  if (CodecStatus s = theRequired->get(kStripByteCounts, c.get(), n, d); s != kOk) return s;
  std::uint32_t rows = 0;
  if (CodecStatus s = theRequired->get(kRowsPerStrip, &rows, d); s != kOk) return s;
  if (rows == 0) return kBadFieldValue;
  // With a height of 100, a field of 4294967295 becomes 100 and a field of 30 stays 30.
  // readBasicParams must have set height_ before, or the result would be 0, and the row arithmetic
  // of the readers divides by it.
  rowsPerStrip_ = rows < height_ ? rows : height_;
  stripCount_ = n;
  stripOffsets_ = std::move(o);
  stripByteCounts_ = std::move(c);
  nextRow_ = 0;
  return kOk;
}

void TIFF_Reader::releaseSegments() {
  stripOffsets_.reset();
  stripByteCounts_.reset();
  stripCount_ = 0;
  rowsPerStrip_ = 0;
  nextRow_ = 0;
}

CodecStatus TIFF_Reader::allocateStrip(std::uint64_t bytes, std::uint64_t imageBytes) {
  // Uncompressed strips are all in the stream, and the first one is always whole: sizes the
  // stream cannot hold are refused before the strip buffer or an output image is allocated.
  const std::uint64_t streamBytes = directory_->storage().size();
  if (bytes > streamBytes || imageBytes > streamBytes) return kBadFieldValue;
  if (bytes > kMaxImageBytes) return kNoRoom;
  stripBuffer_.reset(new (std::nothrow) std::uint8_t[bytes]());
  if (!stripBuffer_) return kNoRoom;
  stripBufferBytes_ = bytes;
  return kOk;
}

// Puts one strip into the buffer from byte `at` on. The planar reader uses this to lay three
// colours behind one another.
CodecStatus TIFF_Reader::loadStrip(std::uint32_t index, std::uint64_t at) {
  if (index >= stripCount_) return kBadFieldValue;
  const std::uint32_t bytes = stripByteCounts_[index];
  // The byte count comes from the file, so it is held against the allocated size before the read.
  // The sum is made in 64 bits and does not wrap for an offset inside the buffer.
  if (at + bytes > stripBufferBytes_) return kBadFieldValue;
  TIFF_Storage& storage = directory_->storage();
  if (CodecStatus s = storage.movePosition(stripOffsets_[index]); s != kOk) return s;
  return storage.readByte(bytes, stripBuffer_.get() + at);
}

// The row must not exceed height_, as the subtraction is unsigned. With a height of 100 and 30
// rows per strip, the strip that starts at row 90 has 10 rows.
std::uint32_t TIFF_Reader::rowsInStrip(std::uint32_t row) const {
  const std::uint32_t left = height_ - row;
  return left < rowsPerStrip_ ? left : rowsPerStrip_;
}
