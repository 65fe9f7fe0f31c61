// The base of the strip writers: the strip tags, the strip tables and the final rewrite.
#include "imagecodec/tiff/tiff_writer.h"

#include <new>

#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;

namespace {

using namespace tiff_type;
using namespace exif_tag;

// Holds what the strip writers share. The strip tags are added before the directory is placed,
// initializeSegments() then sizes two tables from them, appendStrip() notes where each strip goes
// while writing it, and writeSegments() puts the tables and final dimensions and rewrites the
// directory. The tables live from initializeSegments() to releaseSegments().
constexpr std::uint16_t kBits[] = {8, 8, 8};
constexpr std::uint16_t kNoCompression[] = {1};
constexpr std::uint16_t kSamples[] = {3};
constexpr std::uint32_t kResolution[] = {720000, 10000};
constexpr std::uint16_t kInch[] = {2};

}  // namespace

// Rows with a null value depend on the image: writeSegments() puts the dimensions and rows per
// strip, putPhotometric() the colour space. The resolution is 720000/10000 = 72 per inch.
const TIFF_Entry TIFF_Writer::theRequiredTags[] = {
    {kImageWidth, kLong, 1, nullptr},
    {kImageLength, kLong, 1, nullptr},
    {kBitsPerSample, kShort, 3, kBits},
    {kCompression, kShort, 1, kNoCompression},
    {kPhotometricInterpretation, kShort, 1, nullptr},
    {kRowsPerStrip, kLong, 1, nullptr},
    {kSamplesPerPixel, kShort, 1, kSamples},
    {kXResolution, kRational, 1, kResolution},
    {kYResolution, kRational, 1, kResolution},
    {kResolutionUnit, kShort, 1, kInch},
    kTableEnd,
};

const TIFF_Entry TIFF_Writer::thePlanarConfiguration[] = {{kPlanarConfiguration, kShort, 1, nullptr}, kTableEnd};
const TIFF_Entry TIFF_Writer::theGPSInfoIFDPointer[] = {{kGPSInfoIFDPointer, kLong, 1, nullptr}, kTableEnd};

TIFF_Writer::TIFF_Writer(TIFF_Subfile& directory) : directory_(&directory) {}

TIFF_Writer::~TIFF_Writer() = default;

// A strip tag already in the directory fixes the count for both tables. Otherwise a strip takes
// enough whole groups to reach kStripTarget: if that were 8192, groups of 1920 bytes and 2 rows
// would give 5 groups, or 10 rows, a strip, and 480 rows would need 48 strips per plane.
CodecStatus TIFF_Writer::addStripTags(std::uint64_t groupBytes, std::uint32_t rowsPerGroup, std::uint32_t rows,
                                      std::uint32_t planes) {
  TIFF_Subfile& d = *directory_;
  std::uint64_t count = d.countAt(kStripOffsets);
  if (count == 0) count = d.countAt(kStripByteCounts);
  if (count == 0) {
    if (groupBytes == 0 || rowsPerGroup == 0 || rows == 0) return kOutOfRange;
    const std::uint64_t rowsPerStrip = rowsPerGroup * ((groupBytes + kStripTarget - 1) / groupBytes);
    count = planes * ((rows + rowsPerStrip - 1) / rowsPerStrip);
    if (count > UINT32_MAX) return kOutOfRange;
  }
  for (std::uint16_t tag : {kStripOffsets, kStripByteCounts}) {
    if (d.search(tag)) continue;
    if (CodecStatus s = d.add(tag, kLong, static_cast<std::uint32_t>(count)); s != kOk) return s;
  }
  return kOk;
}

CodecStatus TIFF_Writer::putPhotometric(std::uint16_t value) {
  return theRequiredTags->put(kPhotometricInterpretation, &value, *directory_);
}

CodecStatus TIFF_Writer::initializeSegments() {
  releaseSegments();
  const TIFF_DirectoryEntry* offsets = directory_->search(kStripOffsets);
  const TIFF_DirectoryEntry* counts = directory_->search(kStripByteCounts);
  if (!offsets || !counts) return kTagAbsent;
  // atPut() later copies from these 32-bit tables by the type and count of the entries, so both
  // entries must be LONG and equally long.
  if (offsets->type != kLong || counts->type != kLong) return kBadType;
  if (offsets->count != counts->count) return kBadCount;
  const std::uint32_t n = offsets->count;
  stripOffsets_.reset(new (std::nothrow) std::uint32_t[n]());
  stripByteCounts_.reset(new (std::nothrow) std::uint32_t[n]());
  if (!stripOffsets_ || !stripByteCounts_) {
    releaseSegments();
    return kNoRoom;
  }
  stripCount_ = n;
  return kOk;
}

void TIFF_Writer::releaseSegments() {
  stripOffsets_.reset();
  stripByteCounts_.reset();
  stripCount_ = 0;
}

CodecStatus TIFF_Writer::appendStrip(std::uint32_t index, const std::uint8_t* bytes, std::uint32_t count) {
  TIFF_Storage& storage = directory_->storage();
  // The offset is the current position, so nothing may move it between strips. An empty strip
  // still gets an offset, with a count of 0. The index must be below stripCount_.
  stripOffsets_[index] = storage.position();
  stripByteCounts_[index] = count;
  return count == 0 ? kOk : storage.writeByte(count, bytes);
}

CodecStatus TIFF_Writer::writeSegments(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip) {
  TIFF_Subfile& d = *directory_;
  if (!stripOffsets_) return kWrongState;
  if (CodecStatus s = theRequiredTags->put(kImageWidth, &width, d); s != kOk) return s;
  if (CodecStatus s = theRequiredTags->put(kImageLength, &height, d); s != kOk) return s;
  if (CodecStatus s = theRequiredTags->put(kRowsPerStrip, &rowsPerStrip, d); s != kOk) return s;
  // Putting a table can move the stream position to its value area, so this must come after the
  // last appendStrip(). A table of one strip is inline and reaches the stream through write()
  // below.
  if (CodecStatus s = d.atPut(kStripOffsets, stripOffsets_.get()); s != kOk) return s;
  if (CodecStatus s = d.atPut(kStripByteCounts, stripByteCounts_.get()); s != kOk) return s;
  return d.write();
}

// With 100 rows at 32 a strip, strips 0 to 2 get 32 rows, strip 3 gets 4 and strip 4 gets 0. The
// product is 64-bit so that a high k can't wrap.
std::uint32_t TIFF_Writer::stripRows(std::uint32_t k, std::uint32_t rowsPerStrip, std::uint32_t height) {
  const std::uint64_t first = std::uint64_t{k} * rowsPerStrip;
  if (first >= height) return 0;
  return static_cast<std::uint32_t>(height - first < rowsPerStrip ? height - first : rowsPerStrip);
}

CodecStatus TIFF_Writer::layOutGPS(const TIFF_Entry* gpsDescriptions, TIFF_Storage& storage) {
  if (CodecStatus s = storage.setFirstIFDOffset(directory_->offset()); s != kOk) return s;
  TIFF_Subfile gps(storage);
  if (CodecStatus s = gps.addAll(gpsDescriptions); s != kOk) return s;
  // The first write gives the GPS directory its offset and reserves room for large values, and the
  // last one records them. The pointer put into directory_ is inline, so it reaches the stream
  // when that directory is next written.
  if (CodecStatus s = gps.write(); s != kOk) return s;
  if (CodecStatus s = gps.putAll(gpsDescriptions); s != kOk) return s;
  const std::uint32_t at = gps.offset();
  if (CodecStatus s = theGPSInfoIFDPointer->put(&at, *directory_); s != kOk) return s;
  return gps.write();
}
