#pragma once
// Writers of an uncompressed 8-bit image as the strips of one directory: chunky RGB, planar RGB
// and chunky YCbCr with subsampled data units. A writer is used once per image, in two calls:
// writeInformation (or writeGPSInfo) adds the image's entries, places the directory and stores
// the fixed values; writeRGB (or writeYCC) appends the strips at the end of the stream, stores
// the sizes and strip tables and rewrites the directory. The directory, its storage and the
// stream are not owned and must outlive the writer.
#include <cstdint>
#include <memory>

#include "imagecodec/image/image_rational.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

class TIFF_Writer {
 public:
  explicit TIFF_Writer(TIFF_Subfile& directory);
  ~TIFF_Writer();
  TIFF_Writer(const TIFF_Writer&) = delete;
  TIFF_Writer& operator=(const TIFF_Writer&) = delete;

  // StripOffsets and StripByteCounts must be in the directory (1203), both LONG (1205), with
  // equal counts (1206); allocates both tables with that count.
  CodecStatus initializeSegments();
  // Stores the sizes and the strip tables and rewrites the directory.
  CodecStatus writeSegments(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip);
  void releaseSegments();

  std::uint32_t stripCount() const { return stripCount_; }
  TIFF_Subfile& directory() { return *directory_; }

  // ImageWidth, ImageLength, BitsPerSample, Compression, PhotometricInterpretation,
  // RowsPerStrip, SamplesPerPixel, XResolution, YResolution and ResolutionUnit, with the defaults
  // of an 8-bit RGB image at 72 pixels per inch.
  static const TIFF_Entry theRequiredTags[];
  static const TIFF_Entry thePlanarConfiguration[];
  static const TIFF_Entry theGPSInfoIFDPointer[];
  static constexpr std::uint16_t photometricRGB = 2;
  static constexpr std::uint16_t photometricYCC = 6;
  // About this many bytes of pixels go into one strip.
  static constexpr std::uint32_t kStripTarget = 8192;

 protected:
  // The strip count already in the directory (StripOffsets, else StripByteCounts), else
  // computed: whole rows of about kStripTarget bytes when each group of rowsPerGroup rows takes
  // groupBytes, over rows rows, repeated planes times. The strip tags are added as LONG.
  CodecStatus addStripTags(std::uint64_t groupBytes, std::uint32_t rowsPerGroup, std::uint32_t rows,
                           std::uint32_t planes);
  // Stores PhotometricInterpretation.
  CodecStatus putPhotometric(std::uint16_t value);
  // Appends bytes at the stream's end as strip index, recording its offset and byte count.
  CodecStatus appendStrip(std::uint32_t index, const std::uint8_t* bytes, std::uint32_t count);
  // The rows of strip k when strips of rowsPerStrip rows cover height rows (0 past the end).
  static std::uint32_t stripRows(std::uint32_t k, std::uint32_t rowsPerStrip, std::uint32_t height);
  // Lays out a GPS directory on storage after IFD0 was placed: its entries, the pointer in IFD0
  // and IFD0's offset in the header.
  CodecStatus layOutGPS(const TIFF_Entry* gpsDescriptions, TIFF_Storage& storage);

  TIFF_Subfile* directory_;
  std::unique_ptr<std::uint32_t[]> stripOffsets_;
  std::unique_ptr<std::uint32_t[]> stripByteCounts_;
  std::uint32_t stripCount_ = 0;
};

// Chunky RGB strips; TIFF_PlanarRGBWriter below is the same writer laying out three planes.
class TIFF_RGBWriter : public TIFF_Writer {
 public:
  explicit TIFF_RGBWriter(TIFF_Subfile& directory) : TIFF_RGBWriter(directory, false) {}

  // 1000 without an image or for a size not above 0.
  CodecStatus writeInformation(const Image_RGB* image);
  CodecStatus writeInformation(std::int32_t width, std::int32_t height);
  // The image's rows (3 bytes a pixel, whatever its stride) in the strips laid out. Planar: the
  // red strips first, then green, then blue; 1206 when the strip count is not a multiple of 3.
  CodecStatus writeRGB(const Image_RGB* image);
  CodecStatus writeGPSInfo(const Image_RGB* image, const TIFF_Entry* gpsDescriptions, TIFF_Storage& storage);

 protected:
  TIFF_RGBWriter(TIFF_Subfile& directory, bool planar) : TIFF_Writer(directory), planar_(planar) {}

 private:
  CodecStatus layOut(std::int32_t width, std::int32_t height, bool withGPS);
  CodecStatus writeChunky(const Image_RGB& image);
  CodecStatus writePlanar(const Image_RGB& image);

  bool planar_;
};

class TIFF_PlanarRGBWriter : public TIFF_RGBWriter {
 public:
  explicit TIFF_PlanarRGBWriter(TIFF_Subfile& directory) : TIFF_RGBWriter(directory, true) {}
};

class TIFF_YCCWriter : public TIFF_Writer {
 public:
  explicit TIFF_YCCWriter(TIFF_Subfile& directory) : TIFF_Writer(directory) {}

  // H below V or a factor other than 1 or 2: 1000 with nothing changed. Then the factors are
  // kept; a positioning other than 1 or 2 gives 1000; the coefficients (BT.601 when null) are
  // copied from the third to the first, a zero denominator stopping the copy with 1000.
  CodecStatus setYCCParams(std::int16_t h, std::int16_t v, std::int16_t positioning, const Image_Rational* coefficients);
  CodecStatus getYCCParams(std::int16_t* h, std::int16_t* v, std::int16_t* positioning, Image_Rational* coefficients) const;

  // With the writer's default descriptions; the parameters are taken from the image (also by
  // writeGPSInfo).
  CodecStatus writeInformation(const Image_YCC* ycc);
  CodecStatus writeInformation(const Image_YCC* ycc, const TIFF_Entry* descriptions);
  // The sizes are rounded down to the factors (1000 when either becomes 0); descriptions may be
  // null.
  CodecStatus writeInformation(std::int32_t width, std::int32_t height, const TIFF_Entry* descriptions);
  // An RGB image converted with the writer's parameters, its width rounded up to H.
  CodecStatus writeRGB(const Image_RGB* image);
  // 1000 unless the image's sides are multiples of its factors.
  CodecStatus writeYCC(const Image_YCC* ycc);
  CodecStatus writeGPSInfo(const Image_YCC* ycc, const TIFF_Entry* gpsDescriptions, TIFF_Storage& storage);

  static const TIFF_Entry theDefaultDescriptions[];

 private:
  CodecStatus layOut(std::int32_t width, std::int32_t height, const TIFF_Entry* descriptions, bool withGPS);
  // The image's factors, positioning and coefficients become the writer's; 1000 for factors
  // other than 1 or 2.
  CodecStatus takeParams(const Image_YCC& ycc);
  // Packs the groups of rows rows of ycc from firstRow on into buffer and appends them as strip
  // index.
  CodecStatus appendGroups(std::uint32_t index, const Image_YCC& ycc, std::uint32_t firstRow, std::uint32_t rows,
                           std::uint8_t* buffer);

  std::int16_t h_ = 2;
  std::int16_t v_ = 1;
  std::int16_t positioning_ = Image_YCC::kCosited;
  Image_Rational coefficients_[3] = {kBT601Coefficients[0], kBT601Coefficients[1], kBT601Coefficients[2]};
};
