// Opening and classifying a JPEG or TIFF EXIF file, and the typed tag getters.
#include "imagecodec/exif/exif_information.h"

#include <new>

#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;
using namespace exif_tag;

namespace {

using namespace tiff_type;

// Opens a stream first as an EXIF JPEG and, failing that, as a TIFF, then sorts the image and its
// thumbnail into kinds and serves single tag values. The directory pointers are borrowed from
// whichever reader is held, so they are cleared together with it. After open, the getters go
// through a few shared lookups that test the entry before its value is read. Make, model and
// orientation come from IFD0, the other tags from the EXIF directory.
constexpr std::uint16_t kMake = 0x010F;
constexpr std::uint16_t kModel = 0x0110;
constexpr std::uint16_t kExposureTime = 0x829A;
constexpr std::uint16_t kFNumber = 0x829D;
constexpr std::uint16_t kExifVersion = 0x9000;
constexpr std::uint16_t kDateTimeDigitized = 0x9004;
constexpr std::uint16_t kCompressedBitsPerPixel = 0x9102;
constexpr std::uint16_t kShutterSpeedValue = 0x9201;
constexpr std::uint16_t kApertureValue = 0x9202;
constexpr std::uint16_t kBrightnessValue = 0x9203;
constexpr std::uint16_t kExposureBiasValue = 0x9204;
constexpr std::uint16_t kMaxApertureValue = 0x9205;
constexpr std::uint16_t kSubjectDistance = 0x9206;
constexpr std::uint16_t kMeteringMode = 0x9207;
constexpr std::uint16_t kLightSource = 0x9208;
constexpr std::uint16_t kFlash = 0x9209;
constexpr std::uint16_t kFocalLength = 0x920A;

// Nineteen characters of date and time plus the terminating zero.
constexpr std::uint32_t kDateTimeBytes = 20;
constexpr std::uint32_t kLongestJpegThumbnail = 65535;

// The value of a SHORT of count 1, or 1202 in any other form; 1203 when absent.
CodecStatus ShortOf(const TIFF_Subfile& d, std::uint16_t tag, std::uint16_t* value) {
  const TIFF_DirectoryEntry* e = d.search(tag);
  if (!e) return kTagAbsent;
  if (e->type != kShort || e->count != 1) return kBadFieldValue;
  *value = e->value.shorts[0];
  return kOk;
}

// Accepts null, so a search result can be passed straight in.
bool IsLongOfOne(const TIFF_DirectoryEntry* e) { return e && e->type == kLong && e->count == 1; }

}  // namespace

Exif_Information::Exif_Information(IO_Stream& stream) : stream_(&stream) {}

Exif_Information::~Exif_Information() = default;

// The directory pointers lead into the readers and must go with them. The kind and size fields
// keep their values until the next open.
void Exif_Information::forget() {
  compReader_.reset();
  uncompReader_.reset();
  ifd0_ = ifd1_ = exif_ = nullptr;
}

// The readers are closed before they are destroyed. With none held this only clears the pointers,
// which lets open call it first.
CodecStatus Exif_Information::close() {
  if (compReader_) compReader_->close();
  if (uncompReader_) uncompReader_->close();
  forget();
  return kOk;
}

template <class Reader>
void Exif_Information::takeReader(const Reader& reader) {
  ifd0_ = reader.ifd0();
  ifd1_ = reader.ifd1();
  exif_ = reader.exifIFD();
  imageWidth_ = reader.imageWidth();
  imageHeight_ = reader.imageHeight();
  // Without IFD1 the thumbnail sizes stay at the zeros that open set.
  if (ifd1_) {
    thumbnailWidth_ = reader.thumbnailWidth();
    thumbnailHeight_ = reader.thumbnailHeight();
  }
}

CodecStatus Exif_Information::open() {
  close();
  imageKind_ = imageWidth_ = imageHeight_ = thumbnailKind_ = thumbnailWidth_ = thumbnailHeight_ = 0;
  subsampling_[0] = subsampling_[1] = 0;
  jpegThumbnailLength_ = 0;

  compReader_.reset(new (std::nothrow) Exif_CompReader(*stream_));
  if (!compReader_) return kNoRoom;
  const CodecStatus comp = compReader_->open();
  // This answer is final: the stream is a JPEG, so the TIFF reader is not tried. Any other failure
  // leads on to it.
  if (comp == kNoExif) {
    forget();
    return kJpegWithoutExif;
  }
  if (comp == kOk) {
    takeReader(*compReader_);
    subsampling_[0] = compReader_->jifReader().maxH();
    subsampling_[1] = compReader_->jifReader().maxV();
    imageKind_ = kJpegImage;
  } else {
    compReader_.reset();
    uncompReader_.reset(new (std::nothrow) Exif_UncompReader(*stream_));
    if (!uncompReader_) return kNoRoom;
    const CodecStatus uncomp = uncompReader_->open();
    // A TIFF without EXIF keeps its reader until close.
    if (uncomp == kNoExif) return kTiffWithoutExif;
    if (uncomp != kOk) {
      forget();
      return kUnsupported;
    }
    // The reader kept for a TIFF without EXIF does not get here, so its directories stay hidden
    // from the getters.
    takeReader(*uncompReader_);
  }
  if (!ifd0_ || !exif_) {
    // The status is chosen before forget clears ifd0_: IFD0 without an EXIF directory gives
    // kNoExif, no IFD0 gives kUnsupported.
    const CodecStatus s = ifd0_ ? kNoExif : kUnsupported;
    forget();
    return s;
  }
  if (imageKind_ != kJpegImage) {
    if (CodecStatus s = classifyImage(); s != kOk) return s;
  }
  return classifyThumbnail();
}

CodecStatus Exif_Information::classifyImage() {
  const TIFF_Subfile& d = *ifd0_;
  std::uint16_t photometric = 0;
  CodecStatus s = ShortOf(d, kPhotometricInterpretation, &photometric);
  if (s == kOk && photometric == kPhotometricYCbCr) {
    const TIFF_DirectoryEntry* e = d.search(kYCbCrSubSampling);
    if (!e) {
      forget();
      return kBadFieldValue;
    }
    // A subsampling or planar configuration of the wrong form leaves the reader open.
    if (e->type != kShort || e->count != 2) return kBadFieldValue;
    imageKind_ = kYCCImage;
    subsampling_[0] = e->value.shorts[0];
    subsampling_[1] = e->value.shorts[1];
    return kOk;
  }
  if (s == kOk && photometric == kPhotometricRGB) {
    // ShortOf leaves this alone when the tag is absent, so a missing planar configuration counts
    // as chunky.
    std::uint16_t planar = 1;
    const CodecStatus p = ShortOf(d, kPlanarConfiguration, &planar);
    if (p == kBadFieldValue) return kBadFieldValue;
    if (planar == 1 || planar == 2) {
      imageKind_ = planar == 1 ? kRGBChunkyImage : kRGBPlanarImage;
      return kOk;
    }
  }
  // Reached when the photometric tag is absent, malformed or neither RGB nor YCbCr, and when
  // planar is neither 1 nor 2.
  forget();
  return kBadFieldValue;
}

CodecStatus Exif_Information::classifyThumbnail() {
  // A file without a thumbnail directory is no error: the kind stays 0.
  if (!ifd1_) return kOk;
  const TIFF_Subfile& d = *ifd1_;
  if (IsLongOfOne(d.search(kJPEGInterchangeFormat))) {
    thumbnailKind_ = kJpegThumbnail;
    // A missing or malformed length still leaves a JPEG thumbnail, with its length at 0.
    if (IsLongOfOne(d.search(kJPEGInterchangeFormatLength))) {
      jpegThumbnailLength_ = d.search(kJPEGInterchangeFormatLength)->value.offset;
      if (jpegThumbnailLength_ > kLongestJpegThumbnail) return kThumbnailTooLong;
    }
    return kOk;
  }
  std::uint16_t photometric = 0;
  const CodecStatus s = ShortOf(d, kPhotometricInterpretation, &photometric);
  // Unlike in classifyImage, an unusable photometric tag is no error here; the kind stays 0.
  if (s == kTagAbsent || s == kBadFieldValue) return kOk;
  if (photometric == kPhotometricYCbCr) {
    thumbnailKind_ = kYCCThumbnail;
    return kOk;
  }
  if (photometric != kPhotometricRGB) return kBadFieldValue;
  std::uint16_t planar = 1;
  if (ShortOf(d, kPlanarConfiguration, &planar) == kBadFieldValue) return kBadFieldValue;
  // An absent tag or a value other than 2 means chunky, so 3 is accepted here but not in
  // classifyImage.
  thumbnailKind_ = planar == 2 ? kRGBPlanarThumbnail : kRGBChunkyThumbnail;
  return kOk;
}

// The tests run from the directory down to the count, so an entry wrong in both type and count
// gives kBadType. Callers read a value only after kOk.
CodecStatus Exif_Information::lookUp(const TIFF_Subfile* d, std::uint16_t tag, std::uint16_t type, std::uint32_t count) {
  if (!d) return kNoExif;
  const TIFF_DirectoryEntry* e = d->search(tag);
  if (!e) return kTagAbsent;
  if (e->type != type) return kBadType;
  if (e->count != count) return kBadCount;
  return kOk;
}

CodecStatus Exif_Information::bytes(std::uint16_t tag, std::uint16_t type, std::uint32_t count, void* buffer,
                                    std::uint32_t capacity) const {
  // The count is compared with a size in bytes, which works because the callers pass only the
  // one-byte types ASCII and UNDEFINED. The buffer is judged before the tag, so null gives
  // kOutOfRange even when the tag is absent.
  if (!buffer || capacity < count) return kOutOfRange;
  if (CodecStatus s = lookUp(exif_, tag, type, count); s != kOk) return s;
  return exif_->valueAt(tag, buffer, capacity);
}

CodecStatus Exif_Information::rational(std::uint16_t tag, std::uint16_t type, void* out) const {
  if (CodecStatus s = lookUp(exif_, tag, type, 1); s != kOk) return s;
  // Tested after the tag, so a call with null still tells a missing tag from a present one.
  if (!out) return kOutOfRange;
  // Signed and unsigned rationals are both a pair of 32-bit numbers, so one size serves both.
  return exif_->valueAt(tag, out, sizeof(TIFF_Rational));
}

// Values above 32767 turn negative in the signed result: 40000 comes out as -25536.
CodecStatus Exif_Information::shortValue(const TIFF_Subfile* d, std::uint16_t tag, std::int16_t* value) const {
  if (CodecStatus s = lookUp(d, tag, kShort, 1); s != kOk) return s;
  if (!value) return kOutOfRange;
  *value = static_cast<std::int16_t>(d->search(tag)->value.shorts[0]);
  return kOk;
}

CodecStatus Exif_Information::textCount(std::uint16_t tag, std::uint32_t* count) const {
  if (!ifd0_) return kNoExif;
  const TIFF_DirectoryEntry* e = ifd0_->search(tag);
  if (!e) return kTagAbsent;
  // A null count makes this a plain test for presence; the type is not looked at.
  if (count) *count = e->count;
  return kOk;
}

CodecStatus Exif_Information::text(std::uint16_t tag, char* buffer, std::uint32_t capacity) const {
  if (!ifd0_) return kNoExif;
  const TIFF_DirectoryEntry* e = ifd0_->search(tag);
  if (!e) return kTagAbsent;
  // An empty entry is refused before the buffer is judged. After that the capacity must hold the
  // whole count, so a count of 4 needs at least 4 bytes.
  if (e->count == 0) return kBadCount;
  if (!buffer || capacity < e->count) return kOutOfRange;
  if (e->type != kAscii) return kBadType;
  return ifd0_->valueAt(tag, buffer, capacity);
}

CodecStatus Exif_Information::imageOrientation(std::int16_t* value) const { return shortValue(ifd0_, kOrientation, value); }
CodecStatus Exif_Information::getImageMakeCount(std::uint32_t* count) const { return textCount(kMake, count); }
CodecStatus Exif_Information::getImageModelCount(std::uint32_t* count) const { return textCount(kModel, count); }
CodecStatus Exif_Information::imageMake(char* buffer, std::uint32_t capacity) const { return text(kMake, buffer, capacity); }
CodecStatus Exif_Information::imageModel(char* buffer, std::uint32_t capacity) const { return text(kModel, buffer, capacity); }

CodecStatus Exif_Information::imageExifVersion(void* buffer, std::uint32_t capacity) const {
  // The four version characters carry no terminator, so a caller that prints them must add one.
  return bytes(kExifVersion, kUndefined, 4, buffer, capacity);
}
CodecStatus Exif_Information::imageDateTimeOriginal(char* buffer, std::uint32_t capacity) const {
  // A count other than 20 gives kBadCount, even if the text would fit the buffer.
  return bytes(kDateTimeOriginal, kAscii, kDateTimeBytes, buffer, capacity);
}
CodecStatus Exif_Information::imageDateTimeDigitized(char* buffer, std::uint32_t capacity) const {
  return bytes(kDateTimeDigitized, kAscii, kDateTimeBytes, buffer, capacity);
}
CodecStatus Exif_Information::imageComponentsConfiguration(void* buffer, std::uint32_t capacity) const {
  return bytes(kComponentsConfiguration, kUndefined, 4, buffer, capacity);
}
CodecStatus Exif_Information::imageCompressedBitsPerPixel(TIFF_Rational* out) const {
  return rational(kCompressedBitsPerPixel, kRational, out);
}
CodecStatus Exif_Information::imageShutterSpeedValue(TIFF_SRational* out) const {
  return rational(kShutterSpeedValue, kSRational, out);
}
CodecStatus Exif_Information::imageApertureValue(TIFF_Rational* out) const { return rational(kApertureValue, kRational, out); }
CodecStatus Exif_Information::imageBrightnessValue(TIFF_SRational* out) const {
  return rational(kBrightnessValue, kSRational, out);
}
CodecStatus Exif_Information::imageExposureBiasValue(TIFF_SRational* out) const {
  return rational(kExposureBiasValue, kSRational, out);
}
CodecStatus Exif_Information::imageMaxApertureValue(TIFF_Rational* out) const {
  return rational(kMaxApertureValue, kRational, out);
}
CodecStatus Exif_Information::imageSubjectDistance(TIFF_Rational* out) const {
  return rational(kSubjectDistance, kRational, out);
}
CodecStatus Exif_Information::imageMeteringMode(std::int16_t* value) const { return shortValue(exif_, kMeteringMode, value); }
CodecStatus Exif_Information::imageLightSource(std::int16_t* value) const { return shortValue(exif_, kLightSource, value); }
CodecStatus Exif_Information::imageFlash(std::int16_t* value) const { return shortValue(exif_, kFlash, value); }
CodecStatus Exif_Information::imageFocalLength(TIFF_Rational* out) const { return rational(kFocalLength, kRational, out); }
// The fraction is handed over undivided: a stored 1/125 comes back as numerator 1 and denominator
// 125.
CodecStatus Exif_Information::imageExposureTime(TIFF_Rational* out) const { return rational(kExposureTime, kRational, out); }
CodecStatus Exif_Information::imageFNumber(TIFF_Rational* out) const { return rational(kFNumber, kRational, out); }
