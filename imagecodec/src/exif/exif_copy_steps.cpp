// The steps the EXIF copyists share.
#include "exif_copy_steps.h"

#include <cstring>

#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/tiff/tiff_copyist.h"

namespace exif_copy {

using namespace codec_status;

// Carries EXIF directories from a reader to a writer. A linked directory is copied when the source
// has entries, merely placed when the target alone has some, and its new offset is then stored in
// its parent. That fixes the order: pointer tags go into a parent before copyEntries places it,
// and their values follow once the child has an offset. For a thumbnail, AddThumbnailPointers
// therefore comes before IFD1 is copied and CopyThumbnailSubfiles after it.
CodecStatus CopyOrWrite(const TIFF_Subfile* source, TIFF_Subfile& target, const TIFF_Entry* table, bool* written) {
  *written = false;
  if (HasEntries(source)) {
    if (CodecStatus s = target.copyEntries(*source, table); s != kOk) return s;
  } else if (HasEntries(&target)) {
    if (CodecStatus s = target.write(); s != kOk) return s;
  } else {
    return kOk;
  }
  *written = true;
  return kOk;
}

CodecStatus FillRequired(const TIFF_Entry* table, const TIFF_Subfile* source, TIFF_Subfile& target) {
  for (const TIFF_Entry* row = table; !row->isEnd(); ++row) {
    if (!row->value) continue;
    // Every required value here fits 8 bytes.
    std::uint8_t value[8];
    const void* chosen = row->value;
    const TIFF_DirectoryEntry* e = source ? source->search(row->tag) : nullptr;
    // The size test keeps a row that describes more than 8 bytes, such as three rationals at 24
    // bytes, out of the local buffer. A failing valueAt also falls back to the default instead of
    // ending the call.
    if (e && e->type == row->type() && e->count == row->count && row->describedBytes() <= sizeof value &&
        source->valueAt(row->tag, value, sizeof value) == kOk) {
      chosen = value;
    }
    if (CodecStatus s = target.atPut(row->tag, chosen); s != kOk) return s;
  }
  return kOk;
}

bool LongValue(const TIFF_Subfile* d, std::uint16_t tag, std::uint32_t* value) {
  if (!d) return false;
  const TIFF_DirectoryEntry* e = d->search(tag);
  // The form is tested before valueAt, so a SHORT or a longer array is turned down without
  // touching the caller's variable.
  return e && e->type == tiff_type::kLong && e->count == 1 && d->valueAt(tag, value, sizeof *value) == kOk;
}

namespace {

// The directory copied or written as CopyOrWrite does, its offset stored under tag in parent.
CodecStatus CopyLinked(const TIFF_Subfile* source, TIFF_Subfile& target, const TIFF_Entry* table, TIFF_Subfile& parent,
                       std::uint16_t tag) {
  bool written = false;
  // When nothing was written there is no offset to store, so the parent's pointer is left alone
  // with kOk.
  if (CodecStatus s = CopyOrWrite(source, target, table, &written); s != kOk || !written) return s;
  const std::uint32_t at = target.offset();
  return parent.atPut(tag, &at);
}

}  // namespace

// The copy's four directories and the source's IFD0 must exist, since they are dereferenced here
// without a test; the source's other directories may be null.
CodecStatus CopySubfiles(Exif_Writer& copy, const Exif_Reader& source, TIFF_Storage& storage, const TIFF_Entry* ifd0Table) {
  TIFF_Subfile& ifd0 = *copy.ifd0();
  TIFF_Subfile& exif = *copy.exifIFD();
  // Both sides are asked, because the copy may have entries of its own when the source has none.
  // The EXIF directory holds this pointer, IFD0 the GPS one.
  if (HasEntries(copy.interoperabilityIFD()) || HasEntries(source.interoperabilityIFD())) {
    if (CodecStatus s = exif.addAll(Exif_Writer::theSegRequired); s != kOk) return s;
  }
  if (HasEntries(copy.gpsIFD()) || HasEntries(source.gpsIFD())) {
    if (CodecStatus s = ifd0.addAll(Exif_Writer::theGPSRequired); s != kOk) return s;
  }
  if (CodecStatus s = ifd0.copyEntries(*source.ifd0(), ifd0Table); s != kOk) return s;
  // IFD0 has its offset only after copyEntries has placed it.
  if (CodecStatus s = storage.setFirstIFDOffset(ifd0.offset()); s != kOk) return s;
  if (source.exifIFD()) {
    if (CodecStatus s = exif.copyEntries(*source.exifIFD(), Exif_ExifIFDEntries); s != kOk) return s;
    const std::uint32_t at = exif.offset();
    if (CodecStatus s = ifd0.atPut(exif_tag::kExifIFDPointer, &at); s != kOk) return s;
  }
  if (CodecStatus s = CopyLinked(source.interoperabilityIFD(), *copy.interoperabilityIFD(),
                                 Exif_InterOperabilityIFDEntries, exif, exif_tag::kInteroperabilityIFDPointer);
      s != kOk) {
    return s;
  }
  return CopyLinked(source.gpsIFD(), *copy.gpsIFD(), GPS_Entries, ifd0, exif_tag::kGPSInfoIFDPointer);
}

CodecStatus AddThumbnailPointers(Exif_Writer& copy, const Exif_Reader& source) {
  TIFF_Subfile& ifd1 = *copy.ifd1();
  if (HasEntries(copy.ifd1ExifIFD()) || HasEntries(source.ifd1ExifIFD())) {
    if (CodecStatus s = ifd1.addAll(Exif_Writer::theRequired); s != kOk) return s;
  }
  if (HasEntries(copy.ifd1GpsIFD()) || HasEntries(source.ifd1GpsIFD())) {
    return ifd1.addAll(Exif_Writer::theGPSRequired);
  }
  return kOk;
}

CodecStatus CopyStripThumbnail(Exif_Writer& copy, const Exif_Reader& source) {
  TIFF_Subfile& ifd1 = *copy.ifd1();
  if (CodecStatus s = ifd1.copyEntries(*source.ifd1(), Exif_UncompYCCEntries); s != kOk) return s;
  if (CodecStatus s = TIFF_Copyist(*source.ifd1(), ifd1).copy(); s != kOk) return s;
  // Linked last: if the tags or strips fail, IFD0 is not pointed at a partly copied IFD1.
  return copy.ifd0()->setNextIFDOffset(ifd1.offset());
}

CodecStatus CopyThumbnailSubfiles(Exif_Writer& copy, const Exif_Reader& source) {
  TIFF_Subfile& ifd1 = *copy.ifd1();
  if (CodecStatus s = CopyLinked(source.ifd1ExifIFD(), *copy.ifd1ExifIFD(), Exif_ExifIFDEntries, ifd1,
                                 exif_tag::kExifIFDPointer);
      s != kOk) {
    return s;
  }
  return CopyLinked(source.ifd1GpsIFD(), *copy.ifd1GpsIFD(), GPS_Entries, ifd1, exif_tag::kGPSInfoIFDPointer);
}

}  // namespace exif_copy
