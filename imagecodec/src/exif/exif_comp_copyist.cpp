// Copying an EXIF JPEG: the bytes before the TIFF header as they are, the directories rebuilt,
// the thumbnail re-placed and everything after the APP1 segment copied unchanged.
#include <new>

#include "exif_copy_steps.h"
#include "imagecodec/exif/exif_copyists.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;
using exif_copy::LongValue;

namespace {

// The APP1 length field lies 8 bytes before the TIFF header (after it: "Exif" 0 0).
constexpr std::uint32_t kLengthToTiff = 8;

}  // namespace

Exif_JpegCopyBase::Exif_JpegCopyBase(IO_Stream& output) : Exif_Writer(output) {}

// Copies the source up to its TIFF header and sets up empty directories behind it. reader_ is set
// last, so a failed open leaves the object closed and it can be tried again.
CodecStatus Exif_JpegCopyBase::openOn(Exif_CompReader& reader) {
  if (reader_) return kWrongState;
  const std::uint32_t origin = reader.tiffOrigin();
  // The header must lie at least 10 bytes in: 8 back to the APP1 length field and 2 more for the
  // marker before it.
  if (!reader.ifd0() || origin < kLengthToTiff + 2) return kWrongState;
  IO_Stream& in = reader.stream();
  IO_Stream& out = stream();
  CodecStatus s = out.movePosition(0);
  if (s == kOk) s = in.movePosition(0);
  // This also copies the source's APP1 length, which stays wrong for the new file until finishAPP1
  // overwrites it.
  if (s == kOk) s = in.copyTo(out, origin);
  if (s != kOk) return s;
  // The substream starts at the TIFF header, so offsets in the new directories count from there
  // and not from the start of the file.
  tiffStream_.reset(new (std::nothrow) IO_Substream(out, origin));
  // If the substream could not be allocated, storage_ stays empty and the next line reports
  // kNoRoom for both cases.
  if (tiffStream_) storage_.reset(new (std::nothrow) TIFF_Storage(*tiffStream_));
  s = storage_ ? initializeSubfiles(*storage_) : kNoRoom;
  if (s == kOk) s = storage_->createAs(reader.ifd0()->storage().fileByteOrder());
  if (s != kOk) {
    release();
    return s;
  }
  reader_ = &reader;
  return kOk;
}

// Takes things down in the reverse order of openOn: the directories use the storage, and the
// storage uses the substream.
void Exif_JpegCopyBase::release() {
  releaseSubfiles();
  storage_.reset();
  tiffStream_.reset();
  reader_ = nullptr;
}

// Copies a range of the source to the output's current position and puts the source back where it
// was, even after a failed copy. The copy's error is reported before one from moving back.
CodecStatus Exif_JpegCopyBase::copySourceBytes(std::uint32_t at, std::uint32_t count) {
  IO_Stream& in = source();
  // Added in 64 bits, since a start of 0xFFFFFFF0 and a count of 0x20 would wrap to a small number
  // in 32.
  if (std::uint64_t{at} + count > in.size()) return kOutOfRange;
  const std::uint32_t resume = in.position();
  CodecStatus s = in.movePosition(at);
  if (s == kOk) s = in.copyTo(stream(), count);
  const CodecStatus back = in.movePosition(resume);
  return s != kOk ? s : back;
}

CodecStatus Exif_JpegCopyBase::skipSourceAPP1() {
  IO_Stream& in = source();
  const std::uint32_t at = reader_->tiffOrigin() - kLengthToTiff;
  std::uint8_t length[2];
  if (CodecStatus s = in.movePosition(at); s != kOk) return s;
  if (CodecStatus s = in.readByte(2, length); s != kOk) return s;
  // The length counts its own two bytes, so it is added to the position of the length field. With
  // the TIFF header at 12 the field is at 4, and a length of 256 ends the segment at 260.
  const std::uint32_t end = at + (std::uint32_t{length[0]} << 8 | length[1]);
  if (end > in.size()) return kBadSegment;
  return in.movePosition(end);
}

// Settles where APP1 ends, writes its length and leaves the output there for the next segment.
// thumbnailCutFails chooses whether a thumbnail that does not fit is an error or is quietly
// dropped.
CodecStatus Exif_JpegCopyBase::finishAPP1(bool thumbnailCutFails) {
  IO_Stream& out = stream();
  const std::uint32_t p = outputOrigin() - kLengthToTiff;
  std::uint32_t end = out.size();
  // An offset of 0 means IFD1 was never placed in the file, so there is nothing to keep.
  if (ifd1() && ifd1()->offset() == 0) {
    releaseIFD1();
  } else if (ifd1() && end - p >= 65536) {
    // The thumbnail does not fit: the segment ends where IFD1 began, and what follows is
    // written over IFD1, the thumbnail and its directories.
    end = outputOrigin() + ifd1()->offset();
    releaseIFD1();
    // IFD0 must stop pointing at IFD1, whose bytes are about to be overwritten.
    if (CodecStatus s = ifd0()->setNextIFDOffset(0); s != kOk) return s;
    if (thumbnailCutFails) return kThumbnailTooLong;
  }
  // Still too long for the 16-bit length field even without the thumbnail, so no valid APP1 can be
  // made.
  if (end - p > 0xFFFF) return kNoExif;
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>((end - p) >> 8), static_cast<std::uint8_t>(end - p)};
  if (CodecStatus s = out.movePosition(p); s != kOk) return s;
  if (CodecStatus s = out.writeByte(2, bytes); s != kOk) return s;
  return out.movePosition(end);
}

// --- The full copy.

Exif_CompCopyist::~Exif_CompCopyist() {
  // The status of close is lost here; a caller who needs to know whether the flush worked must
  // call close itself.
  if (isOpen()) close();
}

CodecStatus Exif_CompCopyist::copySubfiles() {
  if (!isOpen()) return kWrongState;
  return exif_copy::CopySubfiles(*this, *reader_, storage(), Exif_CompEntries);
}

// Copies a strip thumbnail or a JPEG one, then the directories that hang off IFD1. A source
// without IFD1 is a success with nothing to do.
CodecStatus Exif_CompCopyist::copyThumbnail() {
  if (!isOpen()) return kWrongState;
  Exif_CompReader& r = *reader_;
  const TIFF_Subfile* source = r.ifd1();
  if (!source) return kOk;
  TIFF_Subfile& ifd1 = *this->ifd1();
  if (CodecStatus s = exif_copy::AddThumbnailPointers(*this, r); s != kOk) return s;
  if (source->search(0x0111) && source->search(0x0117)) {
    if (CodecStatus s = exif_copy::CopyStripThumbnail(*this, r); s != kOk) return s;
  } else if (source->search(exif_tag::kJPEGInterchangeFormat) && source->search(exif_tag::kJPEGInterchangeFormatLength)) {
    if (CodecStatus s = ifd1.copyEntries(*source, Exif_CompThumbnailEntries); s != kOk) return s;
    std::uint32_t offset = 0, length = 0;
    if (!LongValue(source, exif_tag::kJPEGInterchangeFormat, &offset) ||
        !LongValue(source, exif_tag::kJPEGInterchangeFormatLength, &length)) {
      return kBadFieldValue;
    }
    if (offset == 0) return kUnsupported;
    if (length > 0xFFFF) return kThumbnailTooLong;
    std::uint32_t at = 0;
    if (CodecStatus s = storage().allocate(length, &at); s != kOk) return s;
    if (CodecStatus s = storage().movePosition(at); s != kOk) return s;
    // Directory offsets count from the TIFF header: with the header at 12, an offset of 500 is
    // byte 512 of the source.
    if (CodecStatus s = copySourceBytes(r.tiffOrigin() + offset, length); s != kOk) return s;
    if (CodecStatus s = ifd0()->setNextIFDOffset(ifd1.offset()); s != kOk) return s;
    // The thumbnail has a new place in this file, so the source's offset must not remain in the
    // entry.
    if (CodecStatus s = ifd1.atPut(exif_tag::kJPEGInterchangeFormat, &at); s != kOk) return s;
  }
  return exif_copy::CopyThumbnailSubfiles(*this, r);
}

CodecStatus Exif_CompCopyist::closeAPP1() {
  if (!isOpen() || !ifd1()) return kWrongState;
  return finishAPP1(false);
}

// Ends APP1, steps over the source's APP1 and copies the rest as it is. Directories and thumbnail
// must be finished before this call.
CodecStatus Exif_CompCopyist::copyImage() {
  if (!isOpen()) return kWrongState;
  if (CodecStatus s = closeAPP1(); s != kOk) return s;
  if (CodecStatus s = skipSourceAPP1(); s != kOk) return s;
  return source().copyTo(stream());
}

CodecStatus Exif_CompCopyist::close() {
  if (!isOpen()) return kWrongState;
  const CodecStatus s = flushSubfiles();
  // The flush comes first because it needs the directories that release drops; they are dropped
  // even when it fails.
  release();
  return s;
}
