// Exif_Information against hand-made files: which container, the classification of the image and
// the thumbnail, the getters' checks, and the closed state.
#include <gtest/gtest.h>

#include <functional>

#include "exif_files.h"
#include "imagecodec/exif/exif_information.h"
#include "tiff_strip_files.h"

using namespace codec_status;

namespace {

// Builds small TIFFs in memory, opens them through Exif_Information bare or wrapped in a JPEG, and
// compares the statuses, classifications and getter results with expected ones. Tiff turns field
// lists into a file, and Opened joins a stream with its reader and records what open returned, so
// a test can go straight to the questions. A status other than kOk does not always close the
// reader; the tests find out by calling a getter, which answers kNoExif once nothing is open.
const Bytes kExifVersion = {'0', '2', '3', '0'};

// The default EXIF directory holds just a version field. ExifTiff adds the EXIF pointer to IFD0
// itself, so callers leave tag 0x8769 out.
Bytes Tiff(const std::vector<Field>& ifd0, const std::vector<Field>& exif = {Undefined(0x9000, kExifVersion)},
           const std::vector<Field>& ifd1 = {}) {
  // There are no data blocks, so an offset in a field is just a number; offset 8, used below,
  // lands on the TIFF's own IFD0.
  return ExifTiff({}, [&](const std::vector<std::uint32_t>&) { return ExifDirectories{ifd0, exif, ifd1}; });
}

struct Opened {
  explicit Opened(const Bytes& bytes) : in(bytes), info(in.stream) { status = info.open(); }
  // The order of these members matters: info is built on in.stream, so the stream has to be
  // constructed first and destroyed last.
  ReadStream in;
  Exif_Information info;
  CodecStatus status;
};

// The getters, each called with room enough: their statuses in one list.
std::vector<CodecStatus> EveryGetter(const Exif_Information& info) {
  // The outputs stay uninitialised because the caller looks at the returned statuses alone.
  char text[64];
  TIFF_Rational r;
  TIFF_SRational s;
  std::int16_t v;
  std::uint32_t n;
  return {info.imageOrientation(&v), info.getImageMakeCount(&n), info.getImageModelCount(&n),
          info.imageMake(text, 64), info.imageModel(text, 64), info.imageExifVersion(text, 64),
          info.imageDateTimeOriginal(text, 64), info.imageDateTimeDigitized(text, 64),
          info.imageComponentsConfiguration(text, 64), info.imageCompressedBitsPerPixel(&r),
          info.imageShutterSpeedValue(&s), info.imageApertureValue(&r), info.imageBrightnessValue(&s),
          info.imageExposureBiasValue(&s), info.imageMaxApertureValue(&r), info.imageSubjectDistance(&r),
          info.imageMeteringMode(&v), info.imageLightSource(&v), info.imageFlash(&v), info.imageFocalLength(&r),
          info.imageExposureTime(&r), info.imageFNumber(&r)};
}

TEST(Exif_Information, ContainersWithoutExifAreNamed) {
  EXPECT_EQ(Opened(TurboEncode(DrawPicture(16, 8), 16, 8, TJSAMP_420)).status, kJpegWithoutExif);
  StripFile plain(2, 2);
  plain.addStrips({12});
  Opened tiff(plain.bytes());
  EXPECT_EQ(tiff.status, kTiffWithoutExif);
  // The null pointer does no harm here, since the missing EXIF data is reported before the output
  // is needed.
  EXPECT_EQ(tiff.info.imageOrientation(nullptr), kNoExif);
  // The PNG signature and the start of its header chunk: a known format, but not a container this
  // reader takes.
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  EXPECT_EQ(Opened(png).status, kUnsupported);
  // An empty stream counts as an unknown container and gets the same status, not a read error of
  // its own.
  EXPECT_EQ(Opened(Bytes{}).status, kUnsupported);
}

TEST(Exif_Information, PrimaryImageClassification) {
  struct Case {
    const char* what;
    std::vector<Field> ifd0;
    CodecStatus status;
    // kBadFieldValue comes in two forms. A tag that is absent or has an unsupported value closes
    // the reader; one with the wrong type or count, such as the planar tag as LONG or a single
    // subsampling value, leaves it open.
    bool stillOpen;
    std::int32_t kind, h, v;
  };
  const Case cases[] = {
      {"chunky", {Short(0x0106, {2})}, kOk, true, Exif_Information::kRGBChunkyImage, 0, 0},
      {"chunky by tag", {Short(0x0106, {2}), Short(0x011C, {1})}, kOk, true, Exif_Information::kRGBChunkyImage, 0, 0},
      {"planar", {Short(0x0106, {2}), Short(0x011C, {2})}, kOk, true, Exif_Information::kRGBPlanarImage, 0, 0},
      {"YCbCr", {Short(0x0106, {6}), Short(0x0212, {2, 1})}, kOk, true, Exif_Information::kYCCImage, 2, 1},
      {"grey", {Short(0x0106, {1})}, kBadFieldValue, false, 0, 0, 0},
      {"no photometric", {}, kBadFieldValue, false, 0, 0, 0},
      {"planar 3", {Short(0x0106, {2}), Short(0x011C, {3})}, kBadFieldValue, false, 0, 0, 0},
      {"planar as LONG", {Short(0x0106, {2}), Long(0x011C, {2})}, kBadFieldValue, true, 0, 0, 0},
      {"YCbCr without subsampling", {Short(0x0106, {6})}, kBadFieldValue, false, 0, 0, 0},
      {"subsampling of one", {Short(0x0106, {6}), Short(0x0212, {2})}, kBadFieldValue, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Field> ifd0 = c.ifd0;
    // Orientation 8 is the probe for the open state. It may be appended out of order because
    // ExifTiff sorts the fields by tag.
    ifd0.push_back(Short(0x0112, {8}));
    Opened o(Tiff(ifd0));
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.info.imageKind(), c.kind);
    EXPECT_EQ(o.info.hSubsampling(), c.h);
    EXPECT_EQ(o.info.vSubsampling(), c.v);
    std::int16_t orientation = 0;
    EXPECT_EQ(o.info.imageOrientation(&orientation), c.stillOpen ? kOk : kNoExif);
  }
}

TEST(Exif_Information, ThumbnailClassification) {
  struct Case {
    const char* what;
    std::vector<Field> ifd1;
    CodecStatus status;
    std::int32_t kind;
    // The length as stored in IFD1: 70000 is still reported although it is refused as too long,
    // while YCbCr strips that also have a JPEG pointer report 0.
    std::uint32_t length;
  };
  const Case cases[] = {
      {"none", {}, kOk, Exif_Information::kNoThumbnail, 0},
      {"JPEG", {Long(0x0201, {8}), Long(0x0202, {500})}, kOk, Exif_Information::kJpegThumbnail, 500},
      {"JPEG too long", {Long(0x0201, {8}), Long(0x0202, {70000})}, kThumbnailTooLong, Exif_Information::kJpegThumbnail, 70000},
      {"YCbCr over a JPEG pointer", {Short(0x0106, {6}), Short(0x0201, {8})}, kOk, Exif_Information::kYCCThumbnail, 0},
      {"RGB", {Short(0x0106, {2})}, kOk, Exif_Information::kRGBChunkyThumbnail, 0},
      {"RGB planar", {Short(0x0106, {2}), Short(0x011C, {2})}, kOk, Exif_Information::kRGBPlanarThumbnail, 0},
      {"RGB planar as LONG", {Short(0x0106, {2}), Long(0x011C, {2})}, kBadFieldValue, Exif_Information::kNoThumbnail, 0},
      {"grey", {Short(0x0106, {1})}, kBadFieldValue, Exif_Information::kNoThumbnail, 0},
      {"unknown tags only", {Short(0x0112, {1})}, kOk, Exif_Information::kNoThumbnail, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // IFD0 is a valid chunky RGB image, so a failing status can come from IFD1 alone.
    const Bytes tiff = Tiff({Short(0x0106, {2})}, {Undefined(0x9000, kExifVersion)}, c.ifd1);
    for (const Bytes& file : {tiff, InJpeg(tiff)}) {
      Opened o(file);
      EXPECT_EQ(o.status, c.status);
      EXPECT_EQ(o.info.thumbnailKind(), c.kind);
      EXPECT_EQ(o.info.jpegThumbnailLength(), c.length);
      // No case has a width tag, and the JPEG pointers lead to directory bytes instead of a JPEG,
      // so there is no width to find.
      EXPECT_EQ(o.info.thumbnailWidth(), 0);
      // Even a failing thumbnail leaves the reader open.
      char version[4];
      EXPECT_EQ(o.info.imageExifVersion(version, 4), kOk);
    }
  }
}

TEST(Exif_Information, GettersCheckTypeCountAndRoom) {
  // Several fields break one rule apiece: 0x0110 is not ASCII, 0x9003 is one character short (19
  // bytes with its terminator, not 20), 0x829D is a SHORT instead of a rational, 0x920A holds two
  // rationals and 0x9207 is a LONG.
  const Bytes tiff = Tiff({Short(0x0106, {2}), Ascii(0x010F, "Maker"), Undefined(0x0110, {'M', 0}), Short(0x0112, {3})},
                          {Undefined(0x9000, kExifVersion), Ascii(0x9003, "2026:12:26 10:11:1"),
                           Ascii(0x9004, "2026:12:26 10:11:12"), Short(0x829D, {28}),
                           Rational(0x920A, {35, 1, 36, 1}), Long(0x9207, {5}), Short(0x9209, {0xFFFF})});
  for (const Bytes& file : {tiff, InJpeg(tiff)}) {
    Opened o(file);
    ASSERT_EQ(o.status, kOk);
    const Exif_Information& info = o.info;
    char text[32] = {};
    std::uint32_t count = 0;
    EXPECT_EQ(info.getImageMakeCount(&count), kOk);
    EXPECT_EQ(count, 6u);
    // Room is counted with the terminator: "Maker" needs 6 bytes, so 5 are refused.
    EXPECT_EQ(info.imageMake(text, 5), kOutOfRange);
    ASSERT_EQ(info.imageMake(text, 6), kOk);
    EXPECT_EQ(std::string(text, 6), std::string("Maker\0", 6));
    EXPECT_EQ(info.imageModel(text, 32), kBadType);
    // The room is checked against the required 20 bytes before the stored count is looked at, so
    // 19 fails here even though the field has just 19 bytes.
    EXPECT_EQ(info.imageDateTimeOriginal(text, 19), kOutOfRange);
    EXPECT_EQ(info.imageDateTimeOriginal(text, 20), kBadCount);
    EXPECT_EQ(info.imageDateTimeDigitized(text, 19), kOutOfRange);
    ASSERT_EQ(info.imageDateTimeDigitized(text, 20), kOk);
    EXPECT_STREQ(text, "2026:12:26 10:11:12");
    // The room check also comes before the lookup: the tag is absent, yet too small a buffer is
    // what gets reported.
    EXPECT_EQ(info.imageComponentsConfiguration(text, 3), kOutOfRange);
    EXPECT_EQ(info.imageComponentsConfiguration(text, 4), kTagAbsent);
    TIFF_Rational r{};
    EXPECT_EQ(info.imageFNumber(&r), kBadType);
    EXPECT_EQ(info.imageFocalLength(&r), kBadCount);
    EXPECT_EQ(info.imageExposureTime(&r), kTagAbsent);
    std::int16_t v = 0;
    EXPECT_EQ(info.imageMeteringMode(&v), kBadType);
    ASSERT_EQ(info.imageFlash(&v), kOk);
    // The stored 0xFFFF keeps its bits in the signed 16-bit output and so reads as -1.
    EXPECT_EQ(v, -1);
    ASSERT_EQ(info.imageOrientation(&v), kOk);
    EXPECT_EQ(v, 3);
  }
  // An ASCII field with count 0, written out by hand because Ascii adds a terminator. It gives
  // kBadCount, not an empty string.
  Opened empty(Tiff({Short(0x0106, {2}), {0x010F, tiff_type::kAscii, 0, {}, {}}}));
  char text[8];
  std::uint32_t count = 1;
  EXPECT_EQ(empty.info.imageMake(text, 8), kBadCount);
  EXPECT_EQ(empty.info.getImageModelCount(&count), kTagAbsent);
  EXPECT_EQ(empty.info.imageModel(text, 8), kTagAbsent);
}

TEST(Exif_Information, AfterCloseEveryGetterGivesNoExif) {
  // IFD0 has no photometric tag, which would fail in a bare TIFF; in a JPEG the kind, size and 2 x
  // 2 subsampling come from the JPEG itself.
  Opened o(InJpeg(Tiff({Ascii(0x010F, "Maker")})));
  ASSERT_EQ(o.status, kOk);
  EXPECT_EQ(o.info.imageKind(), Exif_Information::kJpegImage);
  EXPECT_EQ(o.info.imageWidth(), 16);
  EXPECT_EQ(o.info.hSubsampling(), 2);
  EXPECT_EQ(o.info.vSubsampling(), 2);
  // A null count pointer is accepted while the reader is open, so the call can serve as a plain
  // test for the tag.
  EXPECT_EQ(o.info.getImageMakeCount(nullptr), kOk);
  ASSERT_EQ(o.info.close(), kOk);
  for (CodecStatus s : EveryGetter(o.info)) EXPECT_EQ(s, kNoExif);
  // Closing is not final: the same object opens the same stream again and its getters work as
  // before.
  EXPECT_EQ(o.info.open(), kOk);
  EXPECT_EQ(o.info.getImageMakeCount(nullptr), kOk);
}

}  // namespace
