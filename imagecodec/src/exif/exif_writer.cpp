// The directory set of the EXIF writers and the steps that lay out IFD0, the EXIF, GPS and
// interoperability directories and link them.
#include "imagecodec/exif/exif_writer.h"

#include <new>

#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;
using namespace tiff_type;

// The pointer tables carry no values: addAll() uses them to reserve an entry, and atPut() fills it
// once the directory it points to has an offset.
const TIFF_Entry Exif_Writer::theRequired[] = {{exif_tag::kExifIFDPointer, kLong, 1, nullptr}, kTableEnd};
const TIFF_Entry Exif_Writer::theGPSRequired[] = {{exif_tag::kGPSInfoIFDPointer, kLong, 1, nullptr}, kTableEnd};
const TIFF_Entry Exif_Writer::theSegRequired[] = {{exif_tag::kInteroperabilityIFDPointer, kLong, 1, nullptr},
                                                  kTableEnd};
const TIFF_Entry Exif_Writer::theExifRequiredTags[] = {
    {exif_tag::kPixelXDimension, kLong, 1, nullptr}, {exif_tag::kPixelYDimension, kLong, 1, nullptr}, kTableEnd};
// One rational as numerator and denominator, 720000 / 10000 = 72, used for both directions of the
// thumbnail.
const std::uint32_t Exif_Writer::resolution[2] = {720000, 10000};
namespace {
// A table entry takes its value by address, so the constant needs an array to live in.
constexpr std::uint16_t kShort2[] = {Exif_Writer::short2};
}
// The entries of a JPEG thumbnail in IFD1. writeCompThumbnail() adds them before it lays the
// directory out and fills all six after the stream is stored; a tag added to that list must be
// added here too.
const TIFF_Entry Exif_Writer::theRequiredTags[] = {{0x0103, kShort, 1, nullptr},
                                                   {exif_tag::kXResolution, kRational, 1, nullptr},
                                                   {exif_tag::kYResolution, kRational, 1, nullptr},
                                                   {exif_tag::kResolutionUnit, kShort, 1, kShort2},
                                                   {exif_tag::kJPEGInterchangeFormat, kLong, 1, nullptr},
                                                   {exif_tag::kJPEGInterchangeFormatLength, kLong, 1, nullptr},
                                                   kTableEnd};

Exif_Writer::Exif_Writer(IO_Stream& stream) : exifEntries(Exif_ExifIFDMandatoryEntries), stream_(&stream) {}

Exif_Writer::~Exif_Writer() { releaseSubfiles(); }

// The storage is not owned, only forgotten. With the directories gone, the layout steps answer
// kWrongState until the next initializeSubfiles().
void Exif_Writer::releaseSubfiles() {
  for (auto* d : {&ifd0_, &ifd1_, &exif_, &gps_, &ifd1Exif_, &ifd1Gps_, &interop_}) d->reset();
  storage_ = nullptr;
}

CodecStatus Exif_Writer::initializeSubfiles(TIFF_Storage& storage) {
  releaseSubfiles();
  // All seven directories are made, or none is kept. They exist in memory even if nothing is put
  // into them, so later steps use HasEntries() and not a null test to see whether one is wanted.
  for (auto* d : {&ifd0_, &ifd1_, &exif_, &gps_, &ifd1Exif_, &ifd1Gps_, &interop_}) {
    d->reset(new (std::nothrow) TIFF_Subfile(storage));
    if (!*d) {
      releaseSubfiles();
      return kNoRoom;
    }
  }
  storage_ = &storage;
  // The described entries are in the EXIF directory from the start. If adding them fails, the
  // directories stay allocated, and the caller has to release them, as open() and openOn() do.
  if (!exifEntries || exifEntries->isEnd()) return kOk;
  return exifEntries->add(*exif_);
}

CodecStatus Exif_Writer::addImageEntries() {
  if (!ifd0_) return kWrongState;
  if (CodecStatus s = ifd0_->addAll(theRequired); s != kOk) return s;
  // GPS entries must be in place before this step, because the pointer is reserved only when there
  // are some. writeExifSubfile() repeats the test later and relies on that reserved entry.
  if (HasEntries(gps_.get())) {
    if (CodecStatus s = ifd0_->addAll(theGPSRequired); s != kOk) return s;
  }
  return imageEntries ? ifd0_->addAll(imageEntries) : kOk;
}

// Runs after IFD0 has been laid out: before that it has no offset to give to the file header.
CodecStatus Exif_Writer::putImageEntries(TIFF_Storage& storage) {
  if (!ifd0_) return kWrongState;
  if (imageEntries) {
    if (CodecStatus s = ifd0_->putAll(imageEntries); s != kOk) return s;
  }
  return storage.setFirstIFDOffset(ifd0_->offset());
}

CodecStatus Exif_Writer::writeExifSubfile() {
  if (!ifd0_ || !exif_) return kWrongState;
  // Tested once and used twice, so the pointer is filled below exactly when it was reserved here.
  const bool interoperability = HasEntries(interop_.get());
  if (interoperability) {
    // Entries can be added only up to write(), which fixes the place of the directory; from then
    // on values go into entries that already exist.
    if (CodecStatus s = exif_->addAll(theSegRequired); s != kOk) return s;
  }
  if (exifEntries) {
    if (CodecStatus s = exif_->addAll(exifEntries); s != kOk) return s;
  }
  if (CodecStatus s = exif_->write(); s != kOk) return s;
  if (exifEntries) {
    if (CodecStatus s = exif_->putAll(exifEntries); s != kOk) return s;
  }
  if (interoperability) {
    if (CodecStatus s = interop_->write(); s != kOk) return s;
    const std::uint32_t at = interop_->offset();
    if (CodecStatus s = exif_->atPut(exif_tag::kInteroperabilityIFDPointer, &at); s != kOk) return s;
  }
  // The version is this library's whatever the description supplied.
  if (exif_->search(0x9000)) {
    if (CodecStatus s = exif_->atPut(0x9000, Exif_Version); s != kOk) return s;
  }
  // IFD0 was laid out earlier with an empty pointer entry; this puts the real offset into it.
  const std::uint32_t at = exif_->offset();
  if (CodecStatus s = ifd0_->atPut(exif_tag::kExifIFDPointer, &at); s != kOk) return s;
  return HasEntries(gps_.get()) ? writeGPSSubfile() : kOk;
}

CodecStatus Exif_Writer::writeGPSSubfile() {
  if (!ifd0_ || !gps_) return kWrongState;
  // The same pattern as for the EXIF directory: add, lay out, fill, then link. The pointer entry
  // in IFD0 must have been reserved by addImageEntries() or addGPSEntries().
  if (gpsEntries) {
    if (CodecStatus s = gps_->addAll(gpsEntries); s != kOk) return s;
  }
  if (CodecStatus s = gps_->write(); s != kOk) return s;
  if (gpsEntries) {
    if (CodecStatus s = gps_->putAll(gpsEntries); s != kOk) return s;
  }
  const std::uint32_t at = gps_->offset();
  return ifd0_->atPut(exif_tag::kGPSInfoIFDPointer, &at);
}

CodecStatus Exif_Writer::addGPSEntries() {
  if (!ifd0_) return kWrongState;
  return ifd0_->addAll(theGPSRequired);
}

CodecStatus Exif_Writer::putGPSEntries(TIFF_Storage& storage) {
  if (!ifd0_) return kWrongState;
  // Despite its place beside addGPSEntries(), it stores no GPS value; it only makes the file
  // header point to IFD0.
  return storage.setFirstIFDOffset(ifd0_->offset());
}

CodecStatus Exif_Writer::writeThumbnailExifSubfile() {
  if (!ifd0_ || !ifd1_) return kWrongState;
  // A directory that does not exist is no error. For an existing one, IFD1 must already hold the
  // pointer entry, which writeCompThumbnail() reserves when the directory has entries.
  if (!ifd1Exif_) return kOk;
  if (CodecStatus s = ifd1Exif_->write(); s != kOk) return s;
  const std::uint32_t at = ifd1Exif_->offset();
  return ifd1_->atPut(exif_tag::kExifIFDPointer, &at);
}

CodecStatus Exif_Writer::writeThumbnailGPSSubfile() {
  if (!ifd0_ || !ifd1_) return kWrongState;
  if (!ifd1Gps_) return kOk;
  if (CodecStatus s = ifd1Gps_->write(); s != kOk) return s;
  const std::uint32_t at = ifd1Gps_->offset();
  return ifd1_->atPut(exif_tag::kGPSInfoIFDPointer, &at);
}

// An offset of 0 marks a directory that was never laid out, and flushing must not add it to the
// file. The others are written again to take in entries set since their first write(), such as the
// EXIF pointer in IFD0.
CodecStatus Exif_Writer::flushSubfile(TIFF_Subfile* directory) {
  return directory && directory->offset() != 0 ? directory->write() : kOk;
}

CodecStatus Exif_Writer::flushSubfiles() {
  // Stops at the first failure, so the directories after it in this list stay as they were last
  // written.
  for (TIFF_Subfile* d : {ifd0_.get(), exif_.get(), ifd1_.get(), gps_.get(), ifd1Exif_.get(), ifd1Gps_.get(), interop_.get()}) {
    if (CodecStatus s = flushSubfile(d); s != kOk) return s;
  }
  return kOk;
}

// Multiplies each of the 64 entries by f / 1024 in fixed point, rounded to nearest: 16 with f =
// 512 gives 8192, and (8192 + 512) >> 10 is 8.
void Exif_ScaleQuantizeTable(const std::int16_t* table, std::uint32_t f, std::int16_t* scaled) {
  for (int k = 0; k < 64; ++k) {
    // A negative entry counts as 0. The product is formed in 64 bits because a 32-bit factor times
    // a table entry can exceed 32 bits.
    const std::uint64_t s = static_cast<std::uint64_t>(table[k] > 0 ? table[k] : 0) * f;
    // The result stays within 1 to 255, as a quantizer may not be 0 and must fit in 8 bits.
    // Products below 512 would round to 0 and give 1; 261632 is 255 * 1024 + 512, the first
    // product that would round to 256. An entry of 99 with f = 4096 gives 405504 and so 255.
    scaled[k] = static_cast<std::int16_t>(s < 512 ? 1 : s >= 261632 ? 255 : (s + 512) >> 10);
  }
}
