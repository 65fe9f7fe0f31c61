#pragma once
// The base of both EXIF readers: the fixed set of directories EXIF defines, read from a storage.
// Maker notes are not parsed here; a caller opens the maker-note bytes as a TIFF of its own.
#include <cstdint>
#include <memory>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

struct Image_RGB;
struct Image_YCC;
struct Image_Rational;
struct PixMap;

class Exif_Reader {
 public:
  explicit Exif_Reader(IO_Stream& stream);
  ~Exif_Reader();
  Exif_Reader(const Exif_Reader&) = delete;
  Exif_Reader& operator=(const Exif_Reader&) = delete;

  // Opens the storage and reads IFD0, IFD1 and their EXIF, GPS and interoperability directories.
  // With tiffOnly set no EXIF directory is required (nor read). On failure no directory remains.
  CodecStatus initializeSubfiles(TIFF_Storage& storage, bool tiffOnly);
  void releaseSubfiles();

  // The directories read, each null when absent.
  TIFF_Subfile* ifd0() const { return ifd0_.get(); }
  TIFF_Subfile* ifd1() const { return ifd1_.get(); }
  TIFF_Subfile* exifIFD() const { return exif_.get(); }
  TIFF_Subfile* gpsIFD() const { return gps_.get(); }
  TIFF_Subfile* ifd1ExifIFD() const { return ifd1Exif_.get(); }
  TIFF_Subfile* ifd1GpsIFD() const { return ifd1Gps_.get(); }
  TIFF_Subfile* interoperabilityIFD() const { return interop_.get(); }

  // IFD0's Orientation when it is SHORT with count 1, else 1 (also while nothing is open).
  std::uint16_t imageOrientation() const;

  IO_Stream& stream() const { return *stream_; }

  // --- The thumbnail in IFD1: uncompressed strips (PhotometricInterpretation 2 or 6) or a JPEG
  // stream (JPEGInterchangeFormat without PhotometricInterpretation). Without IFD1 the sizes are
  // 0, the orientation 1, and every readThumbnail form gives 0 with no output. Outputs are
  // handed out only on success; a DIB or PixMap may be partly written when decoding fails.
  // IFD1's ImageWidth (ImageLength), else the JPEG thumbnail's frame size; 0 on any failure.
  std::uint16_t thumbnailWidth() const;
  std::uint16_t thumbnailHeight() const;
  // IFD1's Orientation when it is SHORT with count 1, else 1.
  std::uint16_t thumbnailOrientation() const;
  // The JPEG thumbnail's bytes: 1001 without IFD1, 1203 without a length, 1202 for a length or
  // offset that is not one LONG, 1007 above 65535 bytes, 1000 for a smaller buffer; 0 with
  // nothing copied for a length or offset of 0 or no offset.
  CodecStatus getCompThumbnail(void* buffer, std::uint32_t capacity) const;
  // The JPEG thumbnail decoded; 1003 without one.
  CodecStatus readCompThumbnail(Image_YCC*& out) const;
  // The uncompressed thumbnail as RGB.
  CodecStatus readUncompThumbnail(Image_RGB*& out) const;
  // Any thumbnail as RGB; 1003 for another photometric interpretation, 1202 for no thumbnail.
  CodecStatus readThumbnail(Image_RGB*& out) const;
  // Any thumbnail in 4:2:2 (layout 1) or 4:2:0 (layout 2); 1000 for another layout.
  CodecStatus readThumbnail(Image_YCC*& out, std::int16_t layout) const;
  // Any thumbnail as a packed bottom-up 24-bit DIB; 1000 when size is below its header and rows.
  CodecStatus readThumbnail(void* dib, std::uint32_t size) const;
  // Any thumbnail into a caller's 32-bit direct PixMap, whose record is checked first (1000).
  CodecStatus readThumbnail(PixMap* pixMap) const;

  // Tags a YCbCr thumbnail must have.
  static const std::uint16_t theYCCRequiredThumb[];

 private:
  CodecStatus readSubfiles(TIFF_Storage& storage, bool tiffOnly);
  std::uint16_t thumbnailSide(std::uint16_t tag, bool width) const;
  template <class Converter>
  CodecStatus fillThumbnail(Image_RGB& bitmap, Converter* (*factory)(const Image_Rational*)) const;

  IO_Stream* stream_;
  std::unique_ptr<TIFF_Subfile> ifd0_;
  std::unique_ptr<TIFF_Subfile> ifd1_;
  std::unique_ptr<TIFF_Subfile> exif_;
  std::unique_ptr<TIFF_Subfile> gps_;
  std::unique_ptr<TIFF_Subfile> ifd1Exif_;
  std::unique_ptr<TIFF_Subfile> ifd1Gps_;
  std::unique_ptr<TIFF_Subfile> interop_;
};
