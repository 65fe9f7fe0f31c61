#pragma once
// An EXIF JPEG: SOI, an APP1 "Exif" segment holding the TIFF structure and its thumbnail,
// optional APP2 segments, and the baseline JPEG of the primary image (from an Image_RGB, an
// Image_YCC, a caller's DIB or PixMap, or precomputed coefficients) with the caller's quality
// scale, chroma subsampling and padding. Calls for one file: the constructor; open; optional
// setYCCParams, setPaddingType, scale factors, setAPP2 and writeGPSSubfiles; writeSubfiles; an
// optional thumbnail; one main-image write, which closes the APP1 segment; close.
#include <cstdint>

#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/image/image_rational.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_jif_writer.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"

class Image_YCCEncodeFrame;

class Exif_CompWriter : public Exif_Writer {
 public:
  static constexpr int kMaxApp2Payloads = 512;
  static constexpr std::uint32_t kMaxApp2Length = 65533;
  // The TIFF header's place in the output: after SOI, the APP1 marker and length, "Exif" 0 0.
  static constexpr std::uint32_t kTiffOrigin = 12;
  struct App2Payload {
    const void* payload;  // the caller's, not copied
    std::uint32_t length;
  };

  // byteOrder 0x4949, 0x4D4D or 0 (the machine's); imageDescriptions replaces the default IFD0
  // tags (XResolution, YResolution, ResolutionUnit) and exifDescriptions the EXIF ones when given.
  Exif_CompWriter(IO_Stream& stream, std::uint16_t byteOrder, const TIFF_Entry* imageDescriptions = nullptr,
                  const TIFF_Entry* exifDescriptions = nullptr);
  ~Exif_CompWriter();

  CodecStatus open();
  CodecStatus openAPP1();
  // Ends the file with EOI and rewrites the directories; they are released in every case.
  CodecStatus close();
  // Patches the APP1 length: 1100 when the segment would pass 65535 bytes, 1007 when that is
  // because of the thumbnail (which is then unlinked).
  CodecStatus closeAPP1();

  // H, V 1 or 2 with H >= V; positioning 1 or 2; coefficients (BT.601 for null) copied from the
  // third to the first.
  CodecStatus setYCCParams(std::int16_t h, std::int16_t v, std::int16_t positioning, const Image_Rational* coefficients);
  // 0 none, 1 width rounded up to whole MCUs, 2 width rounded up to 64 with a restart interval
  // of 64 samples.
  CodecStatus setPaddingType(std::uint16_t type) {
    paddingType = type;
    return codec_status::kOk;
  }
  CodecStatus setImageScaleFactor(std::int32_t f);
  // Records a payload of 1 to 65533 bytes (at most 512); the bytes must stay valid until the main
  // image is written.
  CodecStatus setAPP2(const void* payload, std::uint32_t length);
  CodecStatus writeAPP2();

  // IFD0 and the EXIF directory of the primary image.
  CodecStatus writeSubfiles();
  CodecStatus writeSubfiles(const Image_RGB* image);
  CodecStatus writeSubfiles(const void* bitmap);
  // With the image's factors, positioning and coefficients.
  CodecStatus writeSubfiles(const Image_YCC* image);
  // Before writeSubfiles.
  CodecStatus writeGPSSubfiles();

  // The primary image.
  CodecStatus writeRGB(const Image_RGB* image);
  CodecStatus writeYCC(const Image_YCC* image);
  CodecStatus writeImage(const void* bitmap);
  CodecStatus writeAll(const Image_RGB* image, const Image_RGB* thumbnail);
  CodecStatus writeAll(const Image_YCC* image, const Image_RGB* thumbnail);
  // From JPEG_Encoder::forwardDCT's coefficients; results (when given) receives the bytes coded
  // for Y, Cb and Cr and the bytes from the APP1 marker to the end of its segment.
  CodecStatus writeYCCWithDCT(const Image_YCC* image, const std::int16_t* coefficients, std::uint32_t* results);

  // The primary image's tables: defaults where the caller set none, scaled by imageScaleFactor,
  // written as DQT and DHT.
  CodecStatus prepareTables();

  JPEG_JIFWriter writer;
  IO_Substream tiffStream;
  TIFF_Storage storage;
  std::uint16_t byteOrder;
  std::int16_t hSubsampling = 2;
  std::int16_t vSubsampling = 1;
  std::uint16_t positioning = Image_YCC::kCosited;
  Image_Rational coefficients[3] = {kBT601Coefficients[0], kBT601Coefficients[1], kBT601Coefficients[2]};
  std::uint16_t app2Count = 0;
  App2Payload app2Table[kMaxApp2Payloads] = {};
  std::int32_t imageScaleFactor = 1024;
  std::uint16_t paddingType = 1;
  // The scaled tables of the primary image: this writer's own, so writers on other threads never
  // share them.
  std::int16_t optionQuantizeTableFor0th[64] = {};
  std::int16_t optionQuantizeTableFor1st[64] = {};
  std::int16_t optionQuantizeTableFor2nd[64] = {};

  // ComponentsConfiguration: Y, Cb, Cr.
  static const std::uint8_t config[4];

 private:
  // The coded and frame widths by the padding type, and the restart interval it asks for.
  void codedWidths(std::int32_t width, std::int32_t* coded, std::int32_t* frame);
  // Whether the coded size is a whole number of MCUs of the writer's factors.
  bool codesWholeMcus(std::int32_t codedWidth, std::int32_t codedHeight) const;
  // Steps 3 and 6 of a main-image write: pixel dimensions, then the segments up to SOS.
  CodecStatus storeDimensions(std::int32_t width, std::int32_t height);
  CodecStatus writeHeaders(std::int32_t frameWidth, std::int32_t height);
  // The strips of a converted source, or of a YCC image copied strip by strip.
  CodecStatus writeStrips(Image_YCCEncodeFrame* converter, const Image_YCC* source, std::int32_t codedWidth,
                          std::int32_t codedHeight);
  CodecStatus writeConverted(Image_RGB& image);
};
