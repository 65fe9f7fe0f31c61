#pragma once
// EXIF of a bare TIFF stream: any TIFF (openTiff, used for maker-note blocks) or one that must
// carry an EXIF directory (open). The storage is opened once for the reader's life, so a second
// open on the same reader fails with 1001: create a new reader per stream.
#include <cstdint>

#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/tiff/tiff_storage.h"

class Exif_UncompReader : public Exif_Reader {
 public:
  explicit Exif_UncompReader(IO_Stream& stream);

  CodecStatus open();
  CodecStatus openTiff();
  CodecStatus close();

  // 1 when IFD0's PhotometricInterpretation is 2 (RGB) or 6 (YCbCr), else 0.
  int hasRGB() const;
  int hasYCC() const;
  // ImageWidth and ImageLength when SHORT or LONG with count 1, else 0 (also while not open).
  std::uint16_t imageWidth() const;
  std::uint16_t imageHeight() const;

  TIFF_Storage& storage() { return storage_; }

 private:
  std::uint16_t photometric() const;
  std::uint16_t side(std::uint16_t tag) const;

  TIFF_Storage storage_;
};
