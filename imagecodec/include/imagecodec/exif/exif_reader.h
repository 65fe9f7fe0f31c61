#pragma once
// The base of both EXIF readers: the fixed set of directories EXIF defines, read from a storage.
// Maker notes are not parsed here; a caller opens the maker-note bytes as a TIFF of its own.
#include <memory>

#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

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

 private:
  CodecStatus readSubfiles(TIFF_Storage& storage, bool tiffOnly);

  IO_Stream* stream_;
  std::unique_ptr<TIFF_Subfile> ifd0_;
  std::unique_ptr<TIFF_Subfile> ifd1_;
  std::unique_ptr<TIFF_Subfile> exif_;
  std::unique_ptr<TIFF_Subfile> gps_;
  std::unique_ptr<TIFF_Subfile> ifd1Exif_;
  std::unique_ptr<TIFF_Subfile> ifd1Gps_;
  std::unique_ptr<TIFF_Subfile> interop_;
};
