// Opening the EXIF block of a JPEG or a HEIF item, and the size queries.
#include "imagecodec/exif/exif_comp_reader.h"

#include <cstring>
#include <new>

#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/jpeg/jpeg_markers.h"

using namespace codec_status;

namespace {

// Finds the EXIF block of a JPEG by walking its segments up to SOS, or of a HEIF item by going
// straight to its offset. Both ways end in readApp1ExifData, which opens the TIFF directories in a
// window on the stream. storage_ is set only when that has worked, and the other methods take it
// as the sign that EXIF data was found. APP2 segments are noted by position and read on demand,
// and the remaining segments go to jif_. The size queries weigh the Exif dimensions against the
// frame's.
constexpr std::uint8_t kExifSignature[5] = {'E', 'x', 'i', 'f', 0};
// The big-endian offset of the TIFF header behind "Exif", 0, 0 in a HEIF EXIF item.
constexpr std::uint8_t kHeifTiffOffset[4] = {0, 0, 0, 6};
// Shortest APP1 that can hold the signature and a TIFF header byte.
constexpr std::uint32_t kShortestExifApp1 = 9;

}  // namespace

Exif_CompReader::Exif_CompReader(IO_Stream& stream)
    : Exif_Reader(stream), jif_(stream), app2Count_(0), app2_{}, sizeMode_(0) {}

Exif_CompReader::~Exif_CompReader() { close(); }

// The order matters: the directories rest on the storage, and the storage on the substream.
void Exif_CompReader::dropTiff() {
  releaseSubfiles();
  storage_.reset();
  substream_.reset();
}

CodecStatus Exif_CompReader::close() {
  dropTiff();
  jif_.release();
  sizeMode_ = 0;
  return kOk;
}

CodecStatus Exif_CompReader::open() {
  sizeMode_ = 0;
  app2Count_ = 0;
  jif_.initialize();
  CodecStatus s = jif_.checkFormat();
  if (s == kOk) s = scanMarkers();
  // A failure at any point closes the reader, so no half-read directories are left behind.
  if (s != kOk) close();
  return s;
}

// Drops the result of open, so kOk here does not mean that EXIF data was found.
CodecStatus Exif_CompReader::openView() {
  open();
  return kOk;
}

CodecStatus Exif_CompReader::scanMarkers() {
  for (;;) {
    std::uint16_t marker = 0;
    if (CodecStatus s = jif_.read2Bytes(&marker); s != kOk) return s;
    if (marker == jpeg_marker::kFill) {
      if (CodecStatus s = jif_.skipFill(); s != kOk) return s;
      continue;
    }
    if (CodecStatus s = readSegment(marker); s != kOk) return s;
    if (marker == jpeg_marker::kSOS) break;
  }
  // Completeness is checked first, so a JPEG with missing parts reports that error and not
  // kNoExif.
  if (CodecStatus s = checkComplete(); s != kOk) return s;
  return storage_ ? kOk : kNoExif;
}

CodecStatus Exif_CompReader::readSegment(std::uint16_t marker) {
  switch (marker) {
    case jpeg_marker::kAPP1:
      return readAPP1();
    case jpeg_marker::kAPP2:
      return readAPP2();
    default:
      return jif_.readSegment(marker);
  }
}

CodecStatus Exif_CompReader::checkComplete() const { return jif_.checkComplete(); }

CodecStatus Exif_CompReader::readAPP1() {
  IO_Stream& in = stream();
  const std::uint32_t p = in.position();
  std::uint16_t length = 0;
  if (CodecStatus s = jif_.read2Bytes(&length); s != kOk) return s;
  if (length < 2) return kBadSegment;
  // A broken block is passed over so that a later APP1 can still supply the EXIF data.
  if (!storage_) readApp1ExifData(length);
  // The length counts from its own first byte, so this lands on the next marker wherever the
  // reading of the block stopped.
  return in.movePosition(p + length);
}

CodecStatus Exif_CompReader::readAPP2() {
  IO_Stream& in = stream();
  const std::uint32_t p = in.position();
  std::uint16_t length = 0;
  if (CodecStatus s = jif_.read2Bytes(&length); s != kOk) return s;
  // A segment beyond the table's capacity is an error that makes open fail; it is not skipped.
  if (app2Count_ >= kMaxApp2Segments || length == 0) return kOutOfRange;
  if (length < 2) return kBadSegment;
  // Notes only the payload: with the length field at 1000 and a length of 102, that is 100 bytes
  // from 1002. The test above keeps the subtraction from going below zero.
  app2_[app2Count_++] = {p + 2, static_cast<std::uint16_t>(length - 2)};
  return in.movePosition(p + length);
}

// Returns kOk for a block that is too short or has another signature, so callers must look at
// storage_ to learn whether anything was opened.
CodecStatus Exif_CompReader::readApp1ExifData(std::uint32_t length) {
  if (length < kShortestExifApp1) return kOk;
  IO_Stream& in = stream();
  std::uint8_t signature[6];
  // Six bytes are read to reach the TIFF header, but only five are compared; the sixth may have
  // any value.
  if (in.readByte(6, signature) != kOk || std::memcmp(signature, kExifSignature, 5) != 0) return kOk;
  std::unique_ptr<IO_Substream> window(new (std::nothrow) IO_Substream(in, in.position()));
  if (!window) return kNoRoom;
  std::unique_ptr<TIFF_Storage> storage(new (std::nothrow) TIFF_Storage(*window));
  if (!storage) return kNoRoom;
  if (CodecStatus s = initializeSubfiles(*storage, false); s != kOk) return s;
  // Moving the pointers leaves the objects where they are, so the storage's link to the window and
  // the directories' links to the storage stay valid.
  substream_ = std::move(window);
  storage_ = std::move(storage);
  return kOk;
}

CodecStatus Exif_CompReader::openForHeif(std::uint64_t offset, std::uint64_t length) {
  sizeMode_ = 0;
  jif_.initialize();
  // Stream positions are 32-bit, so a larger offset would be cut to a wrong place by the cast
  // below.
  if (offset > UINT32_MAX) return kOutOfRange;
  IO_Stream& in = stream();
  std::uint8_t head[4];
  if (CodecStatus s = in.movePosition(static_cast<std::uint32_t>(offset)); s != kOk) return s;
  if (CodecStatus s = in.readByte(4, head); s != kOk) return s;
  // Only a TIFF header directly behind the six signature bytes is accepted; another offset ends as
  // kNoExif.
  if (std::memcmp(head, kHeifTiffOffset, 4) == 0) {
    // An item shorter than its own header holds nothing, rather than a length that wraps.
    const std::uint64_t rest = length >= 4 ? length - 4 : 0;
    if (CodecStatus s = readApp1ExifData(static_cast<std::uint32_t>(rest > UINT32_MAX ? UINT32_MAX : rest)); s != kOk) {
      close();
      return s;
    }
  }
  if (storage_) return kOk;
  close();
  return kNoExif;
}

// Copies a whole APP2 payload or nothing: a destination that is too small is refused. The stream's
// position is put back even when the read fails.
CodecStatus Exif_CompReader::readAPP2(std::uint16_t index, void* destination, std::uint32_t capacity) {
  if (index >= app2Count_) return kOutOfRange;
  const App2Segment& segment = app2_[index];
  if (capacity < segment.length) return kOutOfRange;
  IO_Stream& in = stream();
  const std::uint32_t saved = in.position();
  CodecStatus s = in.movePosition(segment.position);
  if (s == kOk) s = in.readByte(segment.length, destination);
  in.movePosition(saved);
  return s;
}

// Prefers the Exif dimension but never exceeds the frame: with a frame side of 4000, a tag of 3990
// gives 3990 and one of 5000 gives 4000. Without an Exif directory the answer is 0, and a
// sizeMode_ of 1 gives the frame side.
std::uint16_t Exif_CompReader::imageSide(std::uint16_t pixelTag, std::uint16_t frameSide) const {
  const TIFF_Subfile* exif = exifIFD();
  if (!exif) return 0;
  std::uint32_t side = frameSide;
  const TIFF_DirectoryEntry* e = exif->search(pixelTag);
  if (e && e->count == 1 && (e->type == tiff_type::kShort || e->type == tiff_type::kLong)) {
    exif->intValueAt(pixelTag, &side, sizeof side);
  }
  // Frame sizes are unsigned: a baseline frame may be up to 65535 samples wide.
  if (side > frameSide || sizeMode_ == 1) return frameSide;
  return static_cast<std::uint16_t>(side);
}

std::uint16_t Exif_CompReader::imageWidth() const {
  return imageSide(exif_tag::kPixelXDimension, jif_.frameWidth());
}

std::uint16_t Exif_CompReader::imageHeight() const {
  return imageSide(exif_tag::kPixelYDimension, jif_.frameHeight());
}

namespace {

// Returns the tag as stored, without comparing it with the frame, or -1 if it is missing,
// unreadable or not a single SHORT or LONG. The 64-bit result keeps a stored 4294967295 distinct
// from -1.
std::int64_t PixelDimension(const TIFF_Subfile* exif, std::uint16_t tag) {
  if (!exif) return -1;
  const TIFF_DirectoryEntry* e = exif->search(tag);
  if (!e || e->count != 1 || (e->type != tiff_type::kShort && e->type != tiff_type::kLong)) return -1;
  std::uint32_t v = 0;
  return exif->intValueAt(tag, &v, sizeof v) == kOk ? std::int64_t{v} : -1;
}

}  // namespace

std::int64_t Exif_CompReader::GetPixelXDimension() const { return PixelDimension(exifIFD(), exif_tag::kPixelXDimension); }
std::int64_t Exif_CompReader::GetPixelYDimension() const { return PixelDimension(exifIFD(), exif_tag::kPixelYDimension); }
