// Copying an uncompressed EXIF (TIFF) file: directories rebuilt through the description tables,
// the thumbnail's and the image's strips re-placed at the end.
#include "exif_copy_steps.h"
#include "imagecodec/exif/exif_copyists.h"
#include "imagecodec/exif/exif_tables.h"

using namespace codec_status;

// The base class gets the stream, while the directories are laid out through this object's own
// TIFF storage over the same stream.
Exif_UncompCopyist::Exif_UncompCopyist(IO_Stream& output) : Exif_Writer(output), storage_(output) {}

// The status of this last flush is lost; a caller who needs it calls close() first. After that,
// close() returns at once with kWrongState.
Exif_UncompCopyist::~Exif_UncompCopyist() { close(); }

CodecStatus Exif_UncompCopyist::openOn(Exif_UncompReader& reader) {
  // The reader must be open already and is only referred to, so it has to outlive the copying.
  // reader_ stays set after close(), so a copyist serves one successful openOn(); a failed one can
  // be repeated.
  if (reader_ || !reader.ifd0()) return kWrongState;
  CodecStatus s = initializeSubfiles(storage_);
  // The copy takes the byte order of its source.
  if (s == kOk) s = storage_.createAs(reader.ifd0()->storage().fileByteOrder());
  if (s != kOk) {
    releaseSubfiles();
    return s;
  }
  reader_ = &reader;
  open_ = true;
  return kOk;
}

CodecStatus Exif_UncompCopyist::copySubfiles() {
  if (!open_) return kWrongState;
  return exif_copy::CopySubfiles(*this, *reader_, storage_, Exif_UncompYCCEntries);
}

CodecStatus Exif_UncompCopyist::copyThumbnail() {
  if (!open_) return kWrongState;
  if (!reader_->ifd1()) return kOk;
  if (CodecStatus s = exif_copy::AddThumbnailPointers(*this, *reader_); s != kOk) return s;
  if (CodecStatus s = exif_copy::CopyStripThumbnail(*this, *reader_); s != kOk) return s;
  return exif_copy::CopyThumbnailSubfiles(*this, *reader_);
}

CodecStatus Exif_UncompCopyist::copyImage() {
  if (!open_) return kWrongState;
  return TIFF_Copyist(*reader_->ifd0(), *ifd0()).copy();
}

CodecStatus Exif_UncompCopyist::close() {
  if (!open_) return kWrongState;
  // The flush comes before the release, which destroys the directories, and its status is kept for
  // the caller.
  const CodecStatus s = flushSubfiles();
  releaseSubfiles();
  open_ = false;
  return s;
}
