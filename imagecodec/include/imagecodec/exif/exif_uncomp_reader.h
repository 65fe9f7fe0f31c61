#pragma once
// EXIF of a bare TIFF stream: any TIFF (openTiff, used for maker-note blocks) or one that must
// carry an EXIF directory (open). The storage is opened once for the reader's life, so a second
// open on the same reader fails with 1001: create a new reader per stream.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/tiff/tiff_reader.h"
#include "imagecodec/tiff/tiff_storage.h"

struct PixMap;

class Exif_UncompReader : public Exif_Reader {
 public:
  explicit Exif_UncompReader(IO_Stream& stream);
  ~Exif_UncompReader();

  CodecStatus open();
  CodecStatus openTiff();
  CodecStatus close();

  // 1 when IFD0's PhotometricInterpretation is 2 (RGB) or 6 (YCbCr), else 0.
  int hasRGB() const;
  int hasYCC() const;
  // ImageWidth and ImageLength when SHORT or LONG with count 1, else 0 (also while not open).
  std::uint16_t imageWidth() const;
  std::uint16_t imageHeight() const;

  // --- The primary image in IFD0's strips; 1001 without IFD0.
  // RGB strips as they are, YCbCr strips converted; 1003 for another photometric interpretation.
  CodecStatus readRGB(Image_RGB*& out);
  CodecStatus readYCC(Image_YCC*& out);
  // The next band of the image: one reader of the matching kind is kept from the first call to
  // the last band or a failure.
  CodecStatus readRGBLines(Image_RGB*& out, std::int32_t lines);
  CodecStatus readYCCLines(Image_YCC*& out, std::int32_t lines);
  // A packed bottom-up 24-bit DIB of imageWidth x imageHeight (1000 when size is below it) or a
  // caller's PixMap (its record checked first, 1000); 1001 also without the EXIF directory, 1003
  // for a picture neither RGB nor YCbCr. A DIB's header is written once its rows are attached.
  CodecStatus readImageDIB(void* buffer, std::uint32_t size);
  CodecStatus readImagePixMap(PixMap* pixMap);

  TIFF_Storage& storage() { return storage_; }

  // Bands of the bitmap outputs.
  static constexpr std::int32_t kBandLines = 16;

 private:
  std::uint16_t photometric() const;
  std::uint16_t side(std::uint16_t tag) const;
  CodecStatus analyzeYCC(TIFF_YCCReader& reader) const;
  // The YCbCr coefficients (BT.601 without the tag) and positioning (co-sited without the tag)
  // of IFD0, for the bitmap outputs.
  CodecStatus bitmapParams(Image_Rational* coefficients, std::int16_t* positioning) const;
  template <class Converter>
  CodecStatus fillImage(Image_RGB& bitmap, Converter* (*factory)(const Image_Rational*));
  void dropLineReaders();

  TIFF_Storage storage_;
  std::unique_ptr<TIFF_RGBReader> rgbLines_;
  std::unique_ptr<TIFF_YCCReader> yccLines_;
};
