/*
 * Opens TIFF-structured storage and loads its linked directories into objects the reader owns, so
 * that later calls can search them without walking the file again. initializeSubfiles drives the
 * work: readSubfiles starts at IFD0, follows the pointer tags found there and in the EXIF
 * directory, then goes on to IFD1 and its own pointers. The set is kept whole or not at all, since
 * a failure at any step releases what was loaded so far. A null directory after success means that
 * the storage has none or that it was not asked for.
 */
#include "imagecodec/exif/exif_reader.h"

#include <new>

#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;

namespace {

// A directory read at offset into a new object; null with the status on failure.
CodecStatus ReadDirectory(TIFF_Storage& storage, std::uint32_t offset, std::unique_ptr<TIFF_Subfile>& out) {
  std::unique_ptr<TIFF_Subfile> d(new (std::nothrow) TIFF_Subfile(storage));
  if (!d) return kNoRoom;
  if (CodecStatus s = d->read(offset); s != kOk) return s;
  // Ownership moves to out only after a successful read, so a failed call leaves out as it was.
  out = std::move(d);
  return kOk;
}

// The offset of a pointer tag, when it is LONG with count 1 and readable.
bool PointerAt(const TIFF_Subfile& directory, std::uint16_t tag, std::uint32_t* offset) {
  const TIFF_DirectoryEntry* e = directory.search(tag);
  if (!e || e->type != tiff_type::kLong || e->count != 1) return false;
  return directory.valueAt(tag, offset, sizeof *offset) == kOk;
}

// An optional directory that cannot be read fails the whole set: with 1002 when memory ran
// out, else as missing EXIF.
CodecStatus OptionalDirectory(TIFF_Storage& storage, const TIFF_Subfile& from, std::uint16_t pointerTag,
                              std::unique_ptr<TIFF_Subfile>& out) {
  std::uint32_t offset = 0;
  if (!PointerAt(from, pointerTag, &offset)) return kOk;
  const CodecStatus s = ReadDirectory(storage, offset, out);
  return s == kOk ? kOk : s == kNoRoom ? kNoRoom : kNoExif;
}

}  // namespace

Exif_Reader::Exif_Reader(IO_Stream& stream) : stream_(&stream) {}

Exif_Reader::~Exif_Reader() { releaseSubfiles(); }

void Exif_Reader::releaseSubfiles() {
  ifd0_.reset();
  ifd1_.reset();
  exif_.reset();
  gps_.reset();
  ifd1Exif_.reset();
  ifd1Gps_.reset();
  interop_.reset();
}

// Directories of an earlier call are dropped first, so nothing from a previous storage survives a
// failure.
CodecStatus Exif_Reader::initializeSubfiles(TIFF_Storage& storage, bool tiffOnly) {
  releaseSubfiles();
  const CodecStatus s = readSubfiles(storage, tiffOnly);
  if (s != kOk) releaseSubfiles();
  return s;
}

CodecStatus Exif_Reader::readSubfiles(TIFF_Storage& storage, bool tiffOnly) {
  if (CodecStatus s = storage.open(); s != kOk) return s;
  if (CodecStatus s = ReadDirectory(storage, storage.firstIFDOffset(), ifd0_); s != kOk) return s;
  std::uint32_t exifOffset = 0;
  const CodecStatus pointer = Exif_CompEntries[0].get(exif_tag::kExifIFDPointer, &exifOffset, *ifd0_);
  // With tiffOnly set, a missing EXIF pointer is no error, and exif_ and interop_ stay null even
  // when the pointer is there.
  if (pointer != kOk && !tiffOnly) return kNoExif;
  if (!tiffOnly) {
    if (CodecStatus s = ReadDirectory(storage, exifOffset, exif_); s != kOk) return s == kNoRoom ? kNoRoom : kNoExif;
    if (CodecStatus s = OptionalDirectory(storage, *exif_, exif_tag::kInteroperabilityIFDPointer, interop_); s != kOk) {
      return s;
    }
  }
  // A next offset of 0 ends the directory chain, which leaves ifd1_ null.
  if (ifd0_->nextIFDOffset() != 0) {
    if (CodecStatus s = ReadDirectory(storage, ifd0_->nextIFDOffset(), ifd1_); s != kOk) return s;
  }
  if (CodecStatus s = OptionalDirectory(storage, *ifd0_, exif_tag::kGPSInfoIFDPointer, gps_); s != kOk) return s;
  if (ifd1_) {
    if (CodecStatus s = OptionalDirectory(storage, *ifd1_, exif_tag::kExifIFDPointer, ifd1Exif_); s != kOk) return s;
    if (CodecStatus s = OptionalDirectory(storage, *ifd1_, exif_tag::kGPSInfoIFDPointer, ifd1Gps_); s != kOk) return s;
  }
  return kOk;
}

std::uint16_t Exif_Reader::imageOrientation() const {
  const TIFF_DirectoryEntry* e = ifd0_ ? ifd0_->search(exif_tag::kOrientation) : nullptr;
  if (!e || e->type != tiff_type::kShort || e->count != 1) return 1;
  // One SHORT fits in the entry's own value field, so no storage read is needed.
  return e->value.shorts[0];
}
