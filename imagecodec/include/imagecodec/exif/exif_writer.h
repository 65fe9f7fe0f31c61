#pragma once
// The base of every EXIF writer and copyist: the seven directories EXIF defines, laid out in a
// TIFF storage, the pointer tags that link them, and the thumbnail in IFD1 (uncompressed strips
// or a JPEG of its own). Directories take no new entries after their first write, so the steps
// run in a fixed order: initializeSubfiles; GPS (optional); IFD0 (addImageEntries, write,
// putImageEntries); the EXIF directory (writeExifSubfile); a thumbnail; the main image;
// flushSubfiles, which rewrites every placed directory with the values stored since.
#include <cstdint>
#include <memory>

#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

class Exif_Writer {
 public:
  // Thumbnail types.
  static constexpr int kThumbnailRGB = 1;
  static constexpr int kThumbnailYCC422 = 2;
  static constexpr int kThumbnailYCC420 = 3;
  static constexpr int kThumbnailJPEG422 = 4;
  static constexpr int kThumbnailJPEG420 = 5;
  // A JPEG thumbnail is coded in memory first, into a stream of this capacity.
  static constexpr std::uint32_t kThumbnailCapacity = 65536;

  explicit Exif_Writer(IO_Stream& stream);
  ~Exif_Writer();
  Exif_Writer(const Exif_Writer&) = delete;
  Exif_Writer& operator=(const Exif_Writer&) = delete;

  // Replaces any directories by seven new ones on the storage (1002 when one cannot be made) and
  // adds the first record of exifEntries to the EXIF directory.
  CodecStatus initializeSubfiles(TIFF_Storage& storage);
  void releaseSubfiles();

  // The steps of IFD0, the EXIF and the GPS directory; 1001 without the directories.
  CodecStatus addImageEntries();
  CodecStatus putImageEntries(TIFF_Storage& storage);
  CodecStatus writeExifSubfile();
  CodecStatus addGPSEntries();
  CodecStatus putGPSEntries(TIFF_Storage& storage);
  CodecStatus writeGPSSubfile();

  // An uncompressed thumbnail in IFD1 (nothing for no image).
  CodecStatus writeThumbnail(const Image_RGB* image);
  CodecStatus writeThumbnail(const Image_YCC* image);
  CodecStatus writeThumbnailExifSubfile();
  CodecStatus writeThumbnailGPSSubfile();

  CodecStatus flushSubfile(TIFF_Subfile* directory);
  CodecStatus flushSubfiles();

  // The thumbnail operations every EXIF writer offers. The factor scales a JPEG thumbnail's
  // quantization tables in 1/1024 units; f <= 0 sets 1024 and gives 1000.
  CodecStatus setThumbnailScaleFactor(std::int32_t f);
  // A thumbnail of the given type (1 to 5, else 1000).
  CodecStatus writeThumbnail(const Image_RGB* image, int type);
  CodecStatus writeThumbnail(const Image_YCC* image, int type);
  // A caller's 24-bit DIB or 32-bit PixMap (else 1000); a type outside 1 to 5 writes nothing.
  CodecStatus writeThumbnail(const void* bitmap, int type);
  // A JPEG thumbnail of at most 65535 bytes (else 1007).
  CodecStatus writeCompThumbnail(const Image_YCC* image);

  TIFF_Subfile* ifd0() const { return ifd0_.get(); }
  TIFF_Subfile* ifd1() const { return ifd1_.get(); }
  TIFF_Subfile* exifIFD() const { return exif_.get(); }
  TIFF_Subfile* gpsIFD() const { return gps_.get(); }
  TIFF_Subfile* ifd1ExifIFD() const { return ifd1Exif_.get(); }
  TIFF_Subfile* ifd1GpsIFD() const { return ifd1Gps_.get(); }
  TIFF_Subfile* interoperabilityIFD() const { return interop_.get(); }
  // Deletes IFD1 and its sub-directories (a thumbnail that does not fit the file is dropped this
  // way: none of them is rewritten afterwards).
  void releaseIFD1() {
    ifd1_.reset();
    ifd1Exif_.reset();
    ifd1Gps_.reset();
  }
  IO_Stream& stream() const { return *stream_; }

  // Extra IFD0 tags, the EXIF directory's tags and the GPS directory's tags, each a description
  // table with the values to store (not owned; null for none).
  const TIFF_Entry* imageEntries = nullptr;
  const TIFF_Entry* exifEntries;
  const TIFF_Entry* gpsEntries = nullptr;
  std::uint32_t thumbnailScaleFactor = 1024;

  // Pointer and thumbnail descriptions.
  static const TIFF_Entry theRequired[];       // ExifIFDPointer
  static const TIFF_Entry theGPSRequired[];    // GPSInfoIFDPointer
  static const TIFF_Entry theSegRequired[];    // InteroperabilityIFDPointer
  static const TIFF_Entry theExifRequiredTags[];  // PixelXDimension, PixelYDimension
  static const TIFF_Entry theRequiredTags[];   // IFD1 of a JPEG thumbnail
  // The Compression of a JPEG thumbnail; 72 dots per unit as 720000/10000; inches.
  static constexpr std::uint16_t photometricYCC = 6;
  static const std::uint32_t resolution[2];
  static constexpr std::uint16_t short2 = 2;

 protected:
  // A directory "has entries" when it holds at least one.
  static bool HasEntries(const TIFF_Subfile* d) { return d && d->count() > 0; }
  TIFF_Storage* storage() const { return storage_; }

 private:
  CodecStatus writeThumbnailTypes(const Image_YCC& ycc, int type);
  // IFD1 with one strip, laid out and filled by a TIFF image writer.
  template <class Writer, class Image>
  CodecStatus writeStripThumbnail(const Image* image, const TIFF_Entry* descriptions);

  IO_Stream* stream_;
  TIFF_Storage* storage_ = nullptr;
  std::unique_ptr<TIFF_Subfile> ifd0_;
  std::unique_ptr<TIFF_Subfile> ifd1_;
  std::unique_ptr<TIFF_Subfile> exif_;
  std::unique_ptr<TIFF_Subfile> gps_;
  std::unique_ptr<TIFF_Subfile> ifd1Exif_;
  std::unique_ptr<TIFF_Subfile> ifd1Gps_;
  std::unique_ptr<TIFF_Subfile> interop_;
  // The scaled tables of the last JPEG thumbnail: this writer's own, so writers on other
  // threads never share them.
  std::int16_t thumbnailLuma_[64] = {};
  std::int16_t thumbnailChroma_[64] = {};
};

// Each quantizer q scaled by f / 1024, rounded half up and kept within 1 to 255.
void Exif_ScaleQuantizeTable(const std::int16_t* table, std::uint32_t f, std::int16_t* scaled);
