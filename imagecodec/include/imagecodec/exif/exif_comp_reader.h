#pragma once
// EXIF of a JPEG file (the first usable APP1 "Exif" block) or of a HEIF EXIF item. The TIFF
// offsets inside the block count from its TIFF header, which a sub-stream makes position 0.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/image/image_rational.h"
#include "imagecodec/image/image_rgb.h"
#include "imagecodec/image/image_ycc.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_storage.h"

struct PixMap;

class Exif_CompReader : public Exif_Reader {
 public:
  static constexpr int kMaxApp2Segments = 512;
  struct App2Segment {
    std::uint32_t position;  // of the payload in the JPEG stream
    std::uint16_t length;
  };

  explicit Exif_CompReader(IO_Stream& stream);
  ~Exif_CompReader();

  // 0 when the JPEG carries EXIF; 1100 without, 1300 when it is not a baseline JPEG. On any
  // failure the reader is closed.
  CodecStatus open();
  // The HEIF EXIF item at offset: a 4-byte big-endian offset (6) of the TIFF header, "Exif", 0,
  // 0, then the TIFF block. 0, or 1100 without EXIF.
  CodecStatus openForHeif(std::uint64_t offset, std::uint64_t length);
  // As open, always 0; the directories are present only when it succeeded.
  CodecStatus openView();
  // Releases directories, storage, sub-stream and the marker reader's tables. Safe to repeat.
  CodecStatus close();

  CodecStatus readSegment(std::uint16_t marker);
  CodecStatus readAPP1();
  CodecStatus readAPP2();
  CodecStatus readApp1ExifData(std::uint32_t length);
  CodecStatus checkComplete() const;

  // Copies recorded APP2 payload index into destination (capacity bytes).
  CodecStatus readAPP2(std::uint16_t index, void* destination, std::uint32_t capacity);
  // The YCbCr parameters of the primary image: component order (4 bytes), coefficients (three
  // rationals) and chroma positioning.
  CodecStatus readParams(std::uint8_t* componentOrder, TIFF_Rational* coefficients, std::uint16_t* positioning) const;

  // The image size: the EXIF pixel dimensions unless they exceed the frame's or the size mode is
  // 1. 0 while no EXIF directory is open.
  std::uint16_t imageWidth() const;
  std::uint16_t imageHeight() const;
  // The EXIF tag as u32 when SHORT or LONG with count 1, else -1.
  std::int64_t GetPixelXDimension() const;
  std::int64_t GetPixelYDimension() const;
  std::uint16_t GetSOFWidth() const { return jif_.frameWidth(); }
  std::uint16_t GetSOFHeight() const { return jif_.frameHeight(); }
  void SetImageSizeMode(std::int16_t mode) { sizeMode_ = mode; }
  std::int16_t GetImageSizeMode() const { return sizeMode_; }

  // Decoding of the primary image with its EXIF YCbCr parameters; 1001 while not open. readYCC
  // gives the EXIF image size (odd sizes rounded up to the subsampling with the last column and
  // row repeated); readYCCLines gives the marker reader's bands of the whole frame.
  CodecStatus readYCC(Image_YCC*& out);
  CodecStatus readYCCLines(Image_YCC*& out, std::int32_t maximum);
  // A new RGB image of the image size, handed out only on success.
  CodecStatus readRGB(Image_RGB*& out);
  // A packed bottom-up 24-bit DIB in the caller's buffer; 1000 when it is too small.
  CodecStatus readImageDIB(void* buffer, std::uint32_t size);
  // The pixels of a caller's PixMap, checked against the image size first.
  CodecStatus readImagePixMap(PixMap* pixMap);

  JPEG_JIFReader& jifReader() { return jif_; }
  // The TIFF header's position in the JPEG stream; 0 while nothing is open.
  std::uint32_t tiffOrigin() const { return substream_ ? substream_->origin : 0; }
  std::uint16_t app2Count() const { return app2Count_; }
  const App2Segment& app2Segment(int index) const { return app2_[index]; }
  bool isOpen() const { return exifIFD() != nullptr; }

 private:
  CodecStatus scanMarkers();
  std::uint16_t imageSide(std::uint16_t pixelTag, std::uint16_t frameSide) const;
  void dropTiff();
  // readParams, handed to the marker reader and kept for the bands.
  CodecStatus loadImageParams();
  template <class Converter>
  CodecStatus convertImage(Image_RGB& image, Converter* converter);

  JPEG_JIFReader jif_;
  std::unique_ptr<IO_Substream> substream_;
  std::unique_ptr<TIFF_Storage> storage_;
  std::uint16_t app2Count_;
  App2Segment app2_[kMaxApp2Segments];
  std::int16_t sizeMode_;
  Image_Rational coefficients_[3] = {kBT601Coefficients[0], kBT601Coefficients[1], kBT601Coefficients[2]};
  std::int16_t positioning_ = Image_YCC::kCosited;
};
