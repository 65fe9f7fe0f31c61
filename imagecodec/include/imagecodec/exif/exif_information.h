#pragma once
// A convenience layer over the two EXIF readers: given a stream holding a JPEG or a TIFF file, it
// opens the reader that fits, classifies the primary image and the thumbnail, records their
// sizes, and offers typed getters of common tags with strict type and count checks. The stream
// is not owned and must outlive the object.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/status.h"
#include "imagecodec/stream/io_stream.h"
#include "imagecodec/tiff/tiff_subfile.h"
#include "imagecodec/tiff/tiff_types.h"

class Exif_Information {
 public:
  // Image kinds.
  static constexpr std::int32_t kJpegImage = 1;
  static constexpr std::int32_t kRGBChunkyImage = 2;
  static constexpr std::int32_t kRGBPlanarImage = 3;
  static constexpr std::int32_t kYCCImage = 4;
  // Thumbnail kinds.
  static constexpr std::int32_t kNoThumbnail = 0;
  static constexpr std::int32_t kRGBChunkyThumbnail = 1;
  static constexpr std::int32_t kRGBPlanarThumbnail = 2;
  static constexpr std::int32_t kYCCThumbnail = 3;
  static constexpr std::int32_t kJpegThumbnail = 4;

  explicit Exif_Information(IO_Stream& stream);
  ~Exif_Information();
  Exif_Information(const Exif_Information&) = delete;
  Exif_Information& operator=(const Exif_Information&) = delete;

  // 0; 1102 for a JPEG and 1103 for a TIFF without EXIF; 1003 for a stream neither reader
  // accepts; 1202 for an image the classification does not support; 1007 for a JPEG thumbnail
  // longer than 65535 bytes (the reader then stays open).
  CodecStatus open();
  // Closes both readers; every getter then gives 1100.
  CodecStatus close();

  // IFD0. Make and Model come with their terminating zero as stored: a count of 0 gives 1206, a
  // capacity below the count 1000, a type other than ASCII 1205.
  CodecStatus imageOrientation(std::int16_t* value) const;
  CodecStatus getImageMakeCount(std::uint32_t* count) const;
  CodecStatus getImageModelCount(std::uint32_t* count) const;
  CodecStatus imageMake(char* buffer, std::uint32_t capacity) const;
  CodecStatus imageModel(char* buffer, std::uint32_t capacity) const;

  // The EXIF directory: 1100 without it, 1203 for an absent tag, 1205 for another type, 1206 for
  // another count. A buffer below the value's size gives 1000 before any lookup.
  CodecStatus imageExifVersion(void* buffer, std::uint32_t capacity) const;
  CodecStatus imageDateTimeOriginal(char* buffer, std::uint32_t capacity) const;
  CodecStatus imageDateTimeDigitized(char* buffer, std::uint32_t capacity) const;
  CodecStatus imageComponentsConfiguration(void* buffer, std::uint32_t capacity) const;
  CodecStatus imageCompressedBitsPerPixel(TIFF_Rational* out) const;
  CodecStatus imageShutterSpeedValue(TIFF_SRational* out) const;
  CodecStatus imageApertureValue(TIFF_Rational* out) const;
  CodecStatus imageBrightnessValue(TIFF_SRational* out) const;
  CodecStatus imageExposureBiasValue(TIFF_SRational* out) const;
  CodecStatus imageMaxApertureValue(TIFF_Rational* out) const;
  CodecStatus imageSubjectDistance(TIFF_Rational* out) const;
  CodecStatus imageMeteringMode(std::int16_t* value) const;
  CodecStatus imageLightSource(std::int16_t* value) const;
  CodecStatus imageFlash(std::int16_t* value) const;
  CodecStatus imageFocalLength(TIFF_Rational* out) const;
  CodecStatus imageExposureTime(TIFF_Rational* out) const;
  CodecStatus imageFNumber(TIFF_Rational* out) const;

  std::int32_t imageKind() const { return imageKind_; }
  std::int32_t imageWidth() const { return imageWidth_; }
  std::int32_t imageHeight() const { return imageHeight_; }
  std::int32_t hSubsampling() const { return subsampling_[0]; }
  std::int32_t vSubsampling() const { return subsampling_[1]; }
  std::int32_t thumbnailKind() const { return thumbnailKind_; }
  std::int32_t thumbnailWidth() const { return thumbnailWidth_; }
  std::int32_t thumbnailHeight() const { return thumbnailHeight_; }
  std::uint32_t jpegThumbnailLength() const { return jpegThumbnailLength_; }

 private:
  // Takes the open reader's directories and sizes.
  template <class Reader>
  void takeReader(const Reader& reader);
  CodecStatus classifyImage();
  CodecStatus classifyThumbnail();
  void forget();
  // The checks every getter makes, then the value.
  static CodecStatus lookUp(const TIFF_Subfile* directory, std::uint16_t tag, std::uint16_t type, std::uint32_t count);
  CodecStatus bytes(std::uint16_t tag, std::uint16_t type, std::uint32_t count, void* buffer, std::uint32_t capacity) const;
  CodecStatus rational(std::uint16_t tag, std::uint16_t type, void* out) const;
  CodecStatus shortValue(const TIFF_Subfile* directory, std::uint16_t tag, std::int16_t* value) const;
  CodecStatus textCount(std::uint16_t tag, std::uint32_t* count) const;
  CodecStatus text(std::uint16_t tag, char* buffer, std::uint32_t capacity) const;

  IO_Stream* stream_;
  std::unique_ptr<Exif_CompReader> compReader_;
  std::unique_ptr<Exif_UncompReader> uncompReader_;
  const TIFF_Subfile* ifd0_ = nullptr;
  const TIFF_Subfile* ifd1_ = nullptr;
  const TIFF_Subfile* exif_ = nullptr;
  std::int32_t imageKind_ = 0;
  std::int32_t imageWidth_ = 0;
  std::int32_t imageHeight_ = 0;
  std::int32_t subsampling_[2] = {0, 0};
  std::int32_t thumbnailKind_ = 0;
  std::int32_t thumbnailWidth_ = 0;
  std::int32_t thumbnailHeight_ = 0;
  std::uint32_t jpegThumbnailLength_ = 0;
};
