// The minimal copy of an EXIF JPEG: a fixed set of tags filled from the source or defaults, its
// JPEG thumbnail, the caller's APP2 payloads in place of the source's, and the image unchanged.
#include "exif_copy_steps.h"
#include "imagecodec/exif/exif_copyists.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/jpeg/jpeg_markers.h"

using namespace codec_status;
using namespace tiff_type;
using exif_copy::FillRequired;
using exif_copy::HasEntries;

namespace {

// Writes a reduced copy of an EXIF JPEG in which the main directories hold fixed sets of tags,
// each value coming from the source or a default. The thumbnail and the APP2 payloads have to be
// supplied before copyImage, which runs closeAPP1, inserts the payloads and then walks the
// source's segments. Pointer entries are added to a directory before it is written and filled in
// afterwards, once the child directory has an offset. The base class's reader_ and output stream
// are shared by all these steps.
constexpr std::uint32_t kResolution[] = {720000, 10000};
constexpr std::uint16_t kInches[] = {2};
constexpr std::uint16_t kCentered[] = {1};
constexpr std::uint16_t kJpegCompression[] = {6};
constexpr std::uint16_t kSRGB[] = {1};
constexpr std::uint8_t kComponents[] = {1, 2, 3, 0};

CodecStatus Put(TIFF_Subfile& d, std::uint16_t tag, std::uint32_t value) { return d.atPut(tag, &value); }

// Writes a placed or unplaced directory and stores its offset under tag in parent.
CodecStatus WriteLinked(TIFF_Subfile& d, TIFF_Subfile& parent, std::uint16_t tag) {
  if (CodecStatus s = d.write(); s != kOk) return s;
  return Put(parent, tag, d.offset());
}

}  // namespace

// A null value marks an entry with no default: the Exif pointer is filled in by closeAPP1. The
// default resolution is 720000/10000, that is 72, in unit 2, inches.
const TIFF_Entry Exif_CompCopyistEx::theRequiredImageTags[] = {{exif_tag::kXResolution, kRational, 1, kResolution},
                                                               {exif_tag::kYResolution, kRational, 1, kResolution},
                                                               {exif_tag::kResolutionUnit, kShort, 1, kInches},
                                                               {exif_tag::kYCbCrPositioning, kShort, 1, kCentered},
                                                               {exif_tag::kExifIFDPointer, kLong, 1, nullptr},
                                                               kTableEnd};
// The two pixel dimensions have no default here because copyImageTags stores them itself.
const TIFF_Entry Exif_CompCopyistEx::theRequiredExifTags[] = {{0x9000, kUndefined, 4, Exif_Version},
                                                              {exif_tag::kComponentsConfiguration, kUndefined, 4, kComponents},
                                                              {0xA000, kUndefined, 4, FlashPixVersion},
                                                              {0xA001, kShort, 1, kSRGB},
                                                              {exif_tag::kPixelXDimension, kLong, 1, nullptr},
                                                              {exif_tag::kPixelYDimension, kLong, 1, nullptr},
                                                              kTableEnd};
// The thumbnail's offset and length have no defaults; copyCompThumbnail stores them once the bytes
// have been copied.
const TIFF_Entry Exif_CompCopyistEx::theRequiredThumbnailTags[] = {
    {0x0103, kShort, 1, kJpegCompression},
    {exif_tag::kXResolution, kRational, 1, kResolution},
    {exif_tag::kYResolution, kRational, 1, kResolution},
    {exif_tag::kResolutionUnit, kShort, 1, kInches},
    {exif_tag::kJPEGInterchangeFormat, kLong, 1, nullptr},
    {exif_tag::kJPEGInterchangeFormatLength, kLong, 1, nullptr},
    kTableEnd};

Exif_CompCopyistEx::~Exif_CompCopyistEx() {
  if (isOpen()) close();
}

// Keeps the pointer and not the bytes, so the payload must stay valid and unchanged until
// copyImage has written it. Payloads are written in the order of these calls.
CodecStatus Exif_CompCopyistEx::setAPP2(const void* payload, std::uint32_t length) {
  if (!payload || length < 1 || length > kMaxApp2Length || app2Count >= kMaxApp2Payloads) return kOutOfRange;
  app2Table[app2Count++] = {payload, length};
  return kOk;
}

// Copies the JPEG thumbnail and fills IFD1 with its fixed tags. A source without IFD1 is an error
// here, but one whose IFD1 has no JPEG thumbnail succeeds and adds nothing.
CodecStatus Exif_CompCopyistEx::copyCompThumbnail() {
  if (!isOpen()) return kWrongState;
  const TIFF_Subfile* source = reader_->ifd1();
  if (!source) return kWrongState;
  const TIFF_DirectoryEntry* format = source->search(exif_tag::kJPEGInterchangeFormat);
  const TIFF_DirectoryEntry* length = source->search(exif_tag::kJPEGInterchangeFormatLength);
  if (!format || !length) return kOk;
  // Both entries must be a single LONG; a SHORT is refused with kBadType.
  if (format->type != kLong || length->type != kLong) return kBadType;
  if (format->count != 1 || length->count != 1) return kBadCount;
  std::uint32_t offset = 0, bytes = 0;
  if (!exif_copy::LongValue(source, exif_tag::kJPEGInterchangeFormat, &offset) ||
      !exif_copy::LongValue(source, exif_tag::kJPEGInterchangeFormatLength, &bytes)) {
    return kBadFieldValue;
  }
  if (offset == 0) return kUnsupported;
  // A thumbnail above 65535 bytes could never fit in an APP1 segment, so it is refused before
  // space is allocated.
  if (bytes > 0xFFFF) return kThumbnailTooLong;
  std::uint32_t at = 0;
  if (CodecStatus s = storage().allocate(bytes, &at); s != kOk) return s;
  if (CodecStatus s = storage().movePosition(at); s != kOk) return s;
  // The bytes are copied before any tag is added, so a failed copy does not leave IFD1 describing
  // a thumbnail that is not there.
  if (CodecStatus s = copySourceBytes(reader_->tiffOrigin() + offset, bytes); s != kOk) return s;
  if (CodecStatus s = copyThumbnailTags(); s != kOk) return s;
  TIFF_Subfile& ifd1 = *this->ifd1();
  // These two come after copyThumbnailTags because it fills the same tags from the source, whose
  // offset does not apply to this file.
  if (CodecStatus s = Put(ifd1, exif_tag::kJPEGInterchangeFormat, at); s != kOk) return s;
  if (CodecStatus s = Put(ifd1, exif_tag::kJPEGInterchangeFormatLength, bytes); s != kOk) return s;
  if (HasEntries(ifd1ExifIFD())) {
    if (CodecStatus s = ifd1.addAll(theRequired); s != kOk) return s;
    if (CodecStatus s = writeThumbnailExifSubfile(); s != kOk) return s;
  }
  if (HasEntries(ifd1GpsIFD())) {
    if (CodecStatus s = ifd1.addAll(theGPSRequired); s != kOk) return s;
    if (CodecStatus s = writeThumbnailGPSSubfile(); s != kOk) return s;
  }
  return kOk;
}

// Adds the whole table first, then gives the entries their values from the source's IFD1 or the
// defaults.
CodecStatus Exif_CompCopyistEx::copyThumbnailTags() {
  if (!isOpen() || !ifd1()) return kWrongState;
  if (CodecStatus s = ifd1()->addAll(theRequiredThumbnailTags); s != kOk) return s;
  return FillRequired(theRequiredThumbnailTags, reader_->ifd1(), *ifd1());
}

// Fills IFD0 and the Exif directory in memory. closeAPP1 calls it before writing either, so the
// entries are in place when the directories are written.
CodecStatus Exif_CompCopyistEx::copyImageTags() {
  if (!isOpen()) return kWrongState;
  Exif_CompReader& r = *reader_;
  TIFF_Subfile& ifd0 = *this->ifd0();
  TIFF_Subfile& exif = *exifIFD();
  if (CodecStatus s = ifd0.addAll(theRequiredImageTags); s != kOk) return s;
  if (CodecStatus s = FillRequired(theRequiredImageTags, r.ifd0(), ifd0); s != kOk) return s;
  if (HasEntries(interoperabilityIFD())) {
    // Makes room for the interoperability pointer, which closeAPP1 stores after that directory is
    // written.
    if (CodecStatus s = exif.addAll(theSegRequired); s != kOk) return s;
  }
  if (CodecStatus s = exif.addAll(theRequiredExifTags); s != kOk) return s;
  if (CodecStatus s = FillRequired(theRequiredExifTags, r.exifIFD(), exif); s != kOk) return s;
  // The pixel dimensions of the source, or the reader's image size.
  std::uint32_t width = r.imageWidth(), height = r.imageHeight();
  // The results are ignored on purpose: a missing or unreadable dimension is no error, as width
  // and height already hold the reader's sizes.
  exif_copy::LongValue(r.exifIFD(), exif_tag::kPixelXDimension, &width);
  exif_copy::LongValue(r.exifIFD(), exif_tag::kPixelYDimension, &height);
  if (CodecStatus s = Put(exif, exif_tag::kPixelXDimension, width); s != kOk) return s;
  return Put(exif, exif_tag::kPixelYDimension, height);
}

// Fills, writes and links the directories, then ends the segment. A parent is written before its
// children and receives their offsets afterwards, so the order of these steps matters.
CodecStatus Exif_CompCopyistEx::closeAPP1() {
  if (!isOpen() || !ifd1()) return kWrongState;
  if (CodecStatus s = copyImageTags(); s != kOk) return s;
  TIFF_Subfile& ifd0 = *this->ifd0();
  TIFF_Subfile& exif = *exifIFD();
  // Replaces a version that FillRequired may have taken from the source: the copy states the
  // version in Exif_Version.
  if (CodecStatus s = exif.atPut(0x9000, Exif_Version); s != kOk) return s;
  if (HasEntries(gpsIFD())) {
    // The GPS pointer needs its entry before IFD0 is written; its value follows below, when the
    // GPS directory has been placed.
    if (CodecStatus s = ifd0.addAll(theGPSRequired); s != kOk) return s;
  }
  if (CodecStatus s = ifd0.write(); s != kOk) return s;
  if (CodecStatus s = WriteLinked(exif, ifd0, exif_tag::kExifIFDPointer); s != kOk) return s;
  if (HasEntries(interoperabilityIFD())) {
    if (CodecStatus s = WriteLinked(*interoperabilityIFD(), exif, exif_tag::kInteroperabilityIFDPointer); s != kOk) return s;
  }
  if (HasEntries(gpsIFD())) {
    if (CodecStatus s = WriteLinked(*gpsIFD(), ifd0, exif_tag::kGPSInfoIFDPointer); s != kOk) return s;
  }
  // The storage can point at IFD0 only now that write has given it an offset.
  if (CodecStatus s = storage().setFirstIFDOffset(ifd0.offset()); s != kOk) return s;
  TIFF_Subfile& ifd1 = *this->ifd1();
  // An IFD1 without entries is not written and IFD0 gets no link to it.
  if (HasEntries(&ifd1)) {
    if (HasEntries(ifd1ExifIFD())) {
      if (CodecStatus s = ifd1.addAll(theRequired); s != kOk) return s;
    }
    if (HasEntries(ifd1GpsIFD())) {
      if (CodecStatus s = ifd1.addAll(theGPSRequired); s != kOk) return s;
    }
    if (CodecStatus s = ifd1.write(); s != kOk) return s;
    if (CodecStatus s = ifd0.setNextIFDOffset(ifd1.offset()); s != kOk) return s;
  }
  if (HasEntries(ifd1ExifIFD())) {
    if (CodecStatus s = WriteLinked(*ifd1ExifIFD(), ifd1, exif_tag::kExifIFDPointer); s != kOk) return s;
  }
  if (HasEntries(ifd1GpsIFD())) {
    if (CodecStatus s = WriteLinked(*ifd1GpsIFD(), ifd1, exif_tag::kGPSInfoIFDPointer); s != kOk) return s;
  }
  // Unlike the full copy, this one fails with kThumbnailTooLong when the thumbnail makes APP1 too
  // long.
  return finishAPP1(true);
}

// Writes APP1, then the caller's APP2 payloads, then the source's other segments and its scan.
// skipSourceAPP1 leaves the source just behind its own APP1, where the loop starts reading.
CodecStatus Exif_CompCopyistEx::copyImage() {
  if (!isOpen()) return kWrongState;
  if (CodecStatus s = closeAPP1(); s != kOk) return s;
  if (CodecStatus s = skipSourceAPP1(); s != kOk) return s;
  IO_Stream& out = stream();
  for (std::uint16_t i = 0; i < app2Count; ++i) {
    // The segment length includes its own two bytes: a payload of 100 bytes gives 102 and the
    // header FF E2 00 66.
    const std::uint32_t length = app2Table[i].length + 2;
    const std::uint8_t header[4] = {0xFF, 0xE2, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    if (CodecStatus s = out.writeByte(sizeof header, header); s != kOk) return s;
    if (CodecStatus s = out.writeByte(app2Table[i].length, app2Table[i].payload); s != kOk) return s;
  }
  // The source's segments up to SOS, without its APP2 segments; then the rest as it is.
  IO_Stream& in = source();
  // Each pass begins at a marker and reads it together with the length behind it. The loop is left
  // only at SOS or on an error, so a source that ends before SOS makes the copy fail.
  for (;;) {
    const std::uint32_t e = in.position();
    std::uint8_t head[4];
    if (CodecStatus s = in.readByte(sizeof head, head); s != kOk) return s;
    const std::uint16_t marker = static_cast<std::uint16_t>(head[0] << 8 | head[1]);
    if (marker == jpeg_marker::kSOS) {
      // Moves back to the marker so that SOS itself is copied along with the coded data.
      if (CodecStatus s = in.movePosition(e); s != kOk) return s;
      return in.copyTo(out);
    }
    const std::uint32_t length = std::uint32_t{head[2]} << 8 | head[3];
    // A length below 2 could not even cover itself. The end is worked out in 64 bits and must lie
    // within the source: a marker at 100 with length 16 ends at 118.
    if (head[0] != 0xFF || length < 2 || std::uint64_t{e} + 2 + length > in.size()) return kBadSegment;
    if (marker == jpeg_marker::kAPP2) {
      // The source's APP2 segments are dropped even when setAPP2 was never called.
      if (CodecStatus s = in.movePosition(e + 2 + length); s != kOk) return s;
      continue;
    }
    if (CodecStatus s = in.movePosition(e); s != kOk) return s;
    if (CodecStatus s = in.copyTo(out, 2 + length); s != kOk) return s;
  }
}

// The directories are released whether or not the flush succeeds, and the flush's status is
// returned.
CodecStatus Exif_CompCopyistEx::close() {
  if (!isOpen()) return kWrongState;
  const CodecStatus s = flushSubfiles();
  release();
  return s;
}
