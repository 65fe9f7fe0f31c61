#pragma once
// Uncompressed EXIF files: a TIFF whose IFD0 holds the primary image as strips (chunky RGB,
// planar RGB or subsampled YCbCr, written by the TIFF image writers), with the EXIF directories
// and an optional thumbnail. The TIFF header is at offset 0 of the output. Calls for one file:
// the constructor; open; optional parameters and writeGPSSubfiles; writeSubfiles; an optional
// thumbnail; the pixels; close. A writer that is not open refuses with 1001.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_writer.h"

// What the three writers share, over their TIFF image writer.
template <class ImageWriter>
class Exif_UncompWriter : public Exif_Writer {
 public:
  // byteOrder 0x4949, 0x4D4D or 0 (the machine's); the descriptions replace the default IFD0
  // and EXIF tags when given.
  Exif_UncompWriter(IO_Stream& stream, std::uint16_t byteOrder, const TIFF_Entry* defaultImageDescriptions,
                    const TIFF_Entry* imageDescriptions, const TIFF_Entry* exifDescriptions);
  ~Exif_UncompWriter();

  CodecStatus open();
  // Rewrites every directory (its status is returned) and releases them.
  CodecStatus close();
  // Before writeSubfiles.
  CodecStatus writeGPSSubfiles();
  CodecStatus writeRGB(const Image_RGB* image);

  bool isOpen() const { return imageWriter != nullptr; }

  std::uint16_t byteOrder;
  TIFF_Storage storage;
  std::unique_ptr<ImageWriter> imageWriter;

 protected:
  // IFD0 with the image tags writeInformation adds, then the EXIF directory.
  template <class Information>
  CodecStatus layOut(Information writeInformation);
};

// The chunky and the planar RGB writer.
template <class ImageWriter>
class Exif_UncompRGBFamily : public Exif_UncompWriter<ImageWriter> {
 public:
  explicit Exif_UncompRGBFamily(IO_Stream& stream, std::uint16_t byteOrder = 0,
                                const TIFF_Entry* imageDescriptions = nullptr,
                                const TIFF_Entry* exifDescriptions = nullptr);

  CodecStatus writeSubfiles(const Image_RGB* image);
  CodecStatus writeSubfiles(const Image_YCC* image);
  CodecStatus writeSubfiles(const void* bitmap);
  // The image converted to RGB.
  CodecStatus writeYCC(const Image_YCC* image);
  // A 24-bit DIB or 32-bit PixMap (else 1000).
  CodecStatus writeImage(const void* bitmap);
  CodecStatus writeAll(const Image_RGB* image, const Image_RGB* thumbnail);
};

using Exif_UncompRGBWriter = Exif_UncompRGBFamily<TIFF_RGBWriter>;
using Exif_UncompPlanarRGBWriter = Exif_UncompRGBFamily<TIFF_PlanarRGBWriter>;

class Exif_UncompYCCWriter final : public Exif_UncompWriter<TIFF_YCCWriter> {
 public:
  explicit Exif_UncompYCCWriter(IO_Stream& stream, std::uint16_t byteOrder = 0,
                                const TIFF_Entry* imageDescriptions = nullptr,
                                const TIFF_Entry* exifDescriptions = nullptr);

  CodecStatus setYCCParams(std::int16_t h, std::int16_t v, std::int16_t positioning, const Image_Rational* coefficients);
  // RGB sizes are rounded up to the factors.
  CodecStatus writeSubfiles(const Image_RGB* image);
  CodecStatus writeSubfiles(const Image_YCC* image);
  CodecStatus writeSubfiles(const void* bitmap);
  CodecStatus writeYCC(const Image_YCC* image);
  CodecStatus writeImage(const void* bitmap);
  CodecStatus writeAll(const Image_RGB* image, const Image_RGB* thumbnail);
  CodecStatus writeAll(const Image_YCC* image, const Image_RGB* thumbnail);

  // IFD0's YCbCr tags.
  static const TIFF_Entry tags[];
};

extern template class Exif_UncompWriter<TIFF_RGBWriter>;
extern template class Exif_UncompWriter<TIFF_PlanarRGBWriter>;
extern template class Exif_UncompWriter<TIFF_YCCWriter>;
extern template class Exif_UncompRGBFamily<TIFF_RGBWriter>;
extern template class Exif_UncompRGBFamily<TIFF_PlanarRGBWriter>;
