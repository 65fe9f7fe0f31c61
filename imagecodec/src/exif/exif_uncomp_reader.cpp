/*
 * Opens and closes the directory set of an uncompressed EXIF file and tells what kind of primary
 * image IFD0 describes and how large it is. The two ways to open differ only in the flag passed to
 * initializeSubfiles(). The queries look in IFD0 on each call and answer 0 without a usable tag or
 * an open file, so they report no separate error.
 */
#include "imagecodec/exif/exif_uncomp_reader.h"

#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/tiff/tiff_entry.h"

using namespace codec_status;

Exif_UncompReader::Exif_UncompReader(IO_Stream& stream) : Exif_Reader(stream), storage_(stream) {}

// The line readers refer to IFD0: they go whenever the directories do.
CodecStatus Exif_UncompReader::open() {
  dropLineReaders();
  return initializeSubfiles(storage_, false);
}

CodecStatus Exif_UncompReader::openTiff() {
  dropLineReaders();
  return initializeSubfiles(storage_, true);
}

CodecStatus Exif_UncompReader::close() {
  dropLineReaders();
  releaseSubfiles();
  return kOk;
}

std::uint16_t Exif_UncompReader::photometric() const {
  static constexpr TIFF_Entry kPhotometric[] = {
      {exif_tag::kPhotometricInterpretation, tiff_type::kShort, 1, nullptr}, kTableEnd};
  std::uint16_t value = 0;
  // The 0 for a missing tag matches neither RGB nor YCbCr, so both queries below then say no.
  if (!ifd0() || kPhotometric->get(&value, *ifd0()) != kOk) return 0;
  return value;
}

int Exif_UncompReader::hasRGB() const { return photometric() == kPhotometricRGB ? 1 : 0; }
int Exif_UncompReader::hasYCC() const { return photometric() == kPhotometricYCbCr ? 1 : 0; }

std::uint16_t Exif_UncompReader::side(std::uint16_t tag) const {
  const TIFF_Subfile* ifd = ifd0();
  if (!ifd) return 0;
  const TIFF_DirectoryEntry* e = ifd->search(tag);
  if (!e || e->count != 1 || (e->type != tiff_type::kShort && e->type != tiff_type::kLong)) return 0;
  std::uint32_t value = 0;
  if (ifd->intValueAt(tag, &value, sizeof value) != kOk) return 0;
  // A LONG keeps only its low 16 bits: 70000 comes back as 4464. fillImage() compares the result
  // with the size the strips give and refuses such a picture.
  return static_cast<std::uint16_t>(value);
}

std::uint16_t Exif_UncompReader::imageWidth() const { return side(exif_tag::kImageWidth); }
std::uint16_t Exif_UncompReader::imageHeight() const { return side(exif_tag::kImageLength); }

