// Opening EXIF data in a JPEG, a HEIF item and a bare TIFF, on hand-made bytes.
#include <gtest/gtest.h>

#include "byte_builders.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_uncomp_reader.h"

using namespace codec_status;

namespace {

// Opens EXIF data through Exif_CompReader and Exif_UncompReader and checks the status together
// with what stays reachable afterwards. ExifLayout selects the variations of a small TIFF that the
// local ExifTiff builds; the tests pass it bare, in an APP1 segment or in a HEIF item. Tests that
// need broken pointers or further tags assemble their own TiffBytes. A directory accessor that
// returns null is the sign that nothing was opened, and each stream is declared before the reader
// that uses it.
struct ExifLayout {
  bool withExifPointer = true;
  bool gpsAsShort = false;
  std::uint16_t orientationType = 3;
  std::uint32_t pixelX = 0;  // 0: absent
  std::uint32_t pixelY = 0;
};

// IFD0 (Orientation, the pointers) and an EXIF directory (DateTimeOriginal, pixel sizes), plus a
// GPS directory.
Bytes ExifTiff(const ExifLayout& l = {}, bool bigEndian = false) {
  TiffBytes t(bigEndian);
  // Type 3 is SHORT, and any other value gives a LONG. The orientation is 6 either way, so a
  // reader that answers 1 has rejected the type.
  std::vector<Field> ifd0 = {l.orientationType == 3 ? Short(exif_tag::kOrientation, {6}) : Long(exif_tag::kOrientation, {6})};
  // The pointers start as 0 because the directories they lead to have no offset until they are
  // appended; they are patched below.
  if (l.withExifPointer) ifd0.push_back(Long(exif_tag::kExifIFDPointer, {0}));
  ifd0.push_back(l.gpsAsShort ? Short(exif_tag::kGPSInfoIFDPointer, {0}) : Long(exif_tag::kGPSInfoIFDPointer, {0}));
  const std::uint32_t at0 = t.appendIfd(ifd0);
  std::vector<Field> exif = {Ascii(exif_tag::kDateTimeOriginal, "2026:12:26 10:11:12")};
  if (l.pixelX) exif.push_back(Long(exif_tag::kPixelXDimension, {l.pixelX}));
  // The height is stored as a SHORT and the width as a LONG, so both types get read; pixelY
  // therefore has to stay below 65536.
  if (l.pixelY) exif.push_back(Short(exif_tag::kPixelYDimension, {l.pixelY}));
  const std::uint32_t exifAt = t.appendIfd(exif);
  const std::uint32_t gpsAt = t.appendIfd({Ascii(1, "N")});
  if (l.withExifPointer) t.patch32(TiffBytes::fieldAt(at0, 1), exifAt);
  // The index is the field's place in IFD0: Orientation 0, EXIF pointer 1, GPS pointer 2, or 1
  // when the EXIF pointer is left out. A SHORT GPS pointer is not patched and stays 0.
  if (!l.gpsAsShort) t.patch32(TiffBytes::fieldAt(at0, l.withExifPointer ? 2 : 1), gpsAt);
  return t.bytes;
}

TEST(Exif_CompReader, OpensTheExifBlockOfAJpeg) {
  for (bool mm : {false, true}) {
    // An APP0 segment comes first, so the reader has to walk past it to reach the EXIF block.
    ReadStream in(Jpeg({{0xE0, Bytes(14, 0)}, {0xE1, App1Exif(ExifTiff({}, mm))}}));
    Exif_CompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk) << mm;
    ASSERT_NE(reader.ifd0(), nullptr);
    ASSERT_NE(reader.exifIFD(), nullptr);
    ASSERT_NE(reader.gpsIFD(), nullptr);
    EXPECT_EQ(reader.ifd1(), nullptr);
    EXPECT_EQ(reader.imageOrientation(), 6);
    char date[20] = {};
    EXPECT_EQ(reader.exifIFD()->valueAt(exif_tag::kDateTimeOriginal, date, sizeof date), kOk);
    EXPECT_STREQ(date, "2026:12:26 10:11:12");
    // This TIFF has no pixel sizes, so the 8 comes from the JPEG's frame header.
    EXPECT_EQ(reader.GetSOFWidth(), 8);
    reader.close();
    EXPECT_EQ(reader.ifd0(), nullptr);
    EXPECT_EQ(reader.GetSOFWidth(), 0);
    // Closing a second time is harmless and still gives kOk.
    EXPECT_EQ(reader.close(), kOk);
    EXPECT_EQ(reader.open(), kOk);  // a closed reader opens again
  }
}

TEST(Exif_CompReader, EdgeCasesOfTheMarkerLoop) {
  Bytes broken = App1Exif(ExifTiff());
  // The TIFF starts after the six bytes of the Exif signature, and its magic number is at bytes 2
  // and 3. In little-endian order the low byte comes first, so this turns 42 into 41.
  broken[6 + 2] = 41;  // magic 41
  std::vector<std::pair<std::uint8_t, Bytes>> app2s;
  for (int i = 0; i < 513; ++i) app2s.push_back({0xE2, Bytes{1, 2}});
  // One segment fewer, exactly 512, stays within the limit; that file then fails just for having
  // no EXIF block.
  std::vector<std::pair<std::uint8_t, Bytes>> app2sFit(app2s.begin(), app2s.end() - 1);
  struct Case {
    const char* name;
    Bytes bytes;
    CodecStatus status;
  };
  // A broken or foreign APP1 is passed over and the search goes on, so a later good block still
  // opens. A segment's length counts its own two bytes: the six signature bytes make a length of
  // 8, with no TIFF behind them.
  const Case cases[] = {
      {"first APP1 broken, second used", Jpeg({{0xE1, broken}, {0xE1, App1Exif(ExifTiff())}}), kOk},
      {"only a broken APP1", Jpeg({{0xE1, broken}}), kNoExif},
      {"APP1 of length 8 skipped", Jpeg({{0xE1, Bytes{'E', 'x', 'i', 'f', 0, 0}}, {0xE1, App1Exif(ExifTiff())}}), kOk},
      {"any sixth byte", Jpeg({{0xE1, App1Exif(ExifTiff(), 0x7A)}}), kOk},
      {"not Exif", Jpeg({{0xE1, Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's'}}}), kNoExif},
      {"no EXIF pointer", Jpeg({{0xE1, App1Exif(ExifTiff({.withExifPointer = false}))}}), kNoExif},
      {"GPS pointer as SHORT ignored", Jpeg({{0xE1, App1Exif(ExifTiff({.gpsAsShort = true}))}}), kOk},
      {"512 APP2", Jpeg(app2sFit), kNoExif},
      {"513th APP2", Jpeg(app2s), kOutOfRange},
      {"not a JPEG", ExifTiff(), kNotBaselineJpeg},
      {"SOI only", Bytes{0xFF, 0xD8}, kNotBaselineJpeg},
  };
  for (const Case& c : cases) {
    ReadStream in(c.bytes);
    Exif_CompReader reader(in.stream);
    EXPECT_EQ(reader.open(), c.status) << c.name;
    // A failed open must not leave a half-read directory behind.
    EXPECT_EQ(reader.ifd0() != nullptr, c.status == kOk) << c.name;
  }
}

TEST(Exif_CompReader, Of512App2SegmentsEachPayloadCanBeRead) {
  std::vector<std::pair<std::uint8_t, Bytes>> app2s = {{0xE1, App1Exif(ExifTiff())}};
  // Each payload carries its own index, low byte first: segment 300 is 0x012C, so it starts with
  // 44 and 1. A mixed-up index would show.
  for (int i = 0; i < 512; ++i) app2s.push_back({0xE2, Bytes{std::uint8_t(i), std::uint8_t(i >> 8), 7}});
  ReadStream in(Jpeg(app2s));
  Exif_CompReader reader(in.stream);
  ASSERT_EQ(reader.open(), kOk);
  EXPECT_EQ(reader.app2Count(), 512);
  std::uint8_t payload[3] = {};
  const std::uint32_t before = in.stream.position();
  EXPECT_EQ(reader.readAPP2(300, payload, 3), kOk);
  // Reading a payload has to put the stream back where it was, or later reads by the caller would
  // start at the wrong place.
  EXPECT_EQ(in.stream.position(), before);
  EXPECT_EQ(payload[0], 300 & 0xFF);
  EXPECT_EQ(payload[1], 1);
  // The payload has 3 bytes; with room for 2 the call is refused instead of copying a part.
  EXPECT_EQ(reader.readAPP2(300, payload, 2), kOutOfRange);
  EXPECT_EQ(reader.readAPP2(512, payload, 3), kOutOfRange);
}

TEST(Exif_CompReader, ImageSizeFollowsTheFrameWhenExifClaimsMore) {
  struct Case {
    const char* name;
    std::uint32_t pixelX, pixelY;
    std::int16_t mode;
    std::uint16_t width, height;
  };
  // The frame is 40000 x 300, and each dimension is limited separately: an EXIF width of 50000
  // falls back to 40000 while the height of 200 is kept. 40000 does not fit a signed 16-bit value,
  // so it also shows that sizes are handled as unsigned.
  const Case cases[] = {
      {"no EXIF sizes", 0, 0, 0, 40000, 300},
      {"smaller EXIF sizes", 320, 200, 0, 320, 200},
      {"larger EXIF width", 50000, 200, 0, 40000, 200},
      {"size mode 1", 320, 200, 1, 40000, 300},
  };
  for (const Case& c : cases) {
    ReadStream in(Jpeg({{0xE1, App1Exif(ExifTiff({.pixelX = c.pixelX, .pixelY = c.pixelY}))}}, BaselineTail(40000, 300)));
    Exif_CompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk) << c.name;
    // The mode is set after open and still takes effect, so the size is worked out when it is
    // asked for.
    reader.SetImageSizeMode(c.mode);
    EXPECT_EQ(reader.imageWidth(), c.width) << c.name;
    EXPECT_EQ(reader.imageHeight(), c.height) << c.name;
    // This getter returns the EXIF claim itself, untouched by the frame limit and the size mode;
    // -1 means the tag is absent.
    EXPECT_EQ(reader.GetPixelXDimension(), c.pixelX ? std::int64_t{c.pixelX} : -1) << c.name;
  }
  ReadStream in(Jpeg({{0xE1, App1Exif(ExifTiff({.orientationType = 4}))}}));
  Exif_CompReader reader(in.stream);
  // Not open: sizes 0 and orientation 1 rather than a status handed out as a value.
  EXPECT_EQ(reader.imageWidth(), 0);
  EXPECT_EQ(reader.imageOrientation(), 1);
  ASSERT_EQ(reader.open(), kOk);
  EXPECT_EQ(reader.imageOrientation(), 1);  // Orientation as LONG
}

TEST(Exif_CompReader, OpensAHeifExifItemAtItsOffset) {
  const Bytes tiff = ExifTiff();
  const auto heif = [&](std::uint8_t headerOffset) {
    Bytes file(100, 0xEE);  // stand-in for the boxes before the item
    // The item starts with a four-byte big-endian offset, counted from just behind it to the TIFF
    // header. 6 skips the signature; 8 lands two bytes inside the TIFF header.
    Bytes item = {0, 0, 0, headerOffset, 'E', 'x', 'i', 'f', 0, 0};
    item.insert(item.end(), tiff.begin(), tiff.end());
    file.insert(file.end(), item.begin(), item.end());
    file.insert(file.end(), 50, 0xEE);
    return file;
  };
  // Four bytes of offset and six of signature come before the TIFF.
  const std::uint64_t itemLength = 10 + tiff.size();
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint64_t offset, length;
    CodecStatus status;
  };
  // 0x100000064 is 4 GiB plus 100. Cut to 32 bits it would become 100, the item's real place, and
  // the open would wrongly succeed. A length of 3 cannot even hold the four-byte offset.
  const Case cases[] = {
      {"header offset 6", heif(6), 100, itemLength, kOk},
      {"header offset 8", heif(8), 100, itemLength, kNoExif},
      {"item too short", heif(6), 100, 3, kNoExif},
      {"offset past the end", heif(6), 5000, itemLength, kOutOfRange},
      {"offset past 4 GiB", heif(6), 0x100000064ull, itemLength, kOutOfRange},
  };
  for (const Case& c : cases) {
    ReadStream in(c.bytes);
    Exif_CompReader reader(in.stream);
    EXPECT_EQ(reader.openForHeif(c.offset, c.length), c.status) << c.name;
    EXPECT_EQ(reader.exifIFD() != nullptr, c.status == kOk) << c.name;
  }
}

TEST(Exif_UncompReader, OpenTiffNeedsNoExifAndOpensOnce) {
  const Bytes noExif = ExifTiff({.withExifPointer = false});
  {
    // The same bytes fail with open, which insists on an EXIF directory, and succeed with openTiff
    // below.
    ReadStream in(noExif);
    Exif_UncompReader reader(in.stream);
    EXPECT_EQ(reader.open(), kNoExif);
  }
  ReadStream in(noExif);
  Exif_UncompReader reader(in.stream);
  ASSERT_EQ(reader.openTiff(), kOk);
  EXPECT_NE(reader.ifd0(), nullptr);
  EXPECT_EQ(reader.exifIFD(), nullptr);
  EXPECT_NE(reader.gpsIFD(), nullptr);
  EXPECT_EQ(reader.openTiff(), kWrongState);
  reader.close();
  // Unlike Exif_CompReader, this reader stays used up after close; another openTiff needs a new
  // object.
  EXPECT_EQ(reader.openTiff(), kWrongState);
  // With an EXIF pointer, openTiff still reads no EXIF directory.
  ReadStream withExif(ExifTiff());
  Exif_UncompReader tiffOnly(withExif.stream);
  ASSERT_EQ(tiffOnly.openTiff(), kOk);
  EXPECT_EQ(tiffOnly.exifIFD(), nullptr);
}

TEST(Exif_Reader, BrokenPointersFailTheOpenWithAStatus) {
  struct Case {
    const char* name;
    std::uint32_t exifPointer;
    std::uint32_t gpsPointer;
    std::uint32_t next;
    CodecStatus status;
    // A bare TIFF passes on the status of a failing IFD1, while in a JPEG the block is skipped and
    // the result is kNoExif.
    CodecStatus inJpeg;  // the TIFF inside a JPEG reaches on into the JPEG's bytes
  };
  // IFD0 starts at 8 and ends at 38. Offset 30 is the value of its second entry, the EXIF pointer
  // 8, so IFD1 seems to have eight entries, 96 bytes, which run past the end of the bare file but
  // find enough bytes in the JPEG. Directories may share an offset: pointers back to IFD0 are
  // accepted.
  const Case cases[] = {
      {"EXIF pointer at IFD0 itself", 8, 0, 0, kOk, kOk},
      {"IFD1 is IFD0 itself", 8, 0, 8, kOk, kOk},
      {"EXIF pointer past the end", 5000, 0, 0, kNoExif, kNoExif},
      {"EXIF pointer near 4 GiB", 0xFFFFFFF8u, 0, 0, kNoExif, kNoExif},
      {"GPS pointer past the end", 8, 5000, 0, kNoExif, kNoExif},
      {"IFD1 past the end", 8, 0, 5000, kOutOfRange, kNoExif},
      {"IFD1 cut short", 8, 0, 30, kMalformedTiff, kOk},
  };
  for (const Case& c : cases) {
    TiffBytes t;
    std::vector<Field> ifd0 = {Short(exif_tag::kOrientation, {1}), Long(exif_tag::kExifIFDPointer, {c.exifPointer})};
    if (c.gpsPointer) ifd0.push_back(Long(exif_tag::kGPSInfoIFDPointer, {c.gpsPointer}));
    // The link to the next directory is written as given, with nothing appended there, so cases
    // can point anywhere.
    t.appendIfd(ifd0, c.next);
    ReadStream in(t.bytes);
    Exif_UncompReader reader(in.stream);
    EXPECT_EQ(reader.open(), c.status) << c.name;
    EXPECT_EQ(reader.ifd0() != nullptr, c.status == kOk) << c.name;
    // Inside a JPEG a broken block is passed over: no EXIF.
    ReadStream jpeg(Jpeg({{0xE1, App1Exif(t.bytes)}}));
    Exif_CompReader comp(jpeg.stream);
    EXPECT_EQ(comp.open(), c.inJpeg) << c.name;
  }
}

TEST(Exif_CompReader, ReadParamsChecksTheYCbCrParameters) {
  struct Case {
    const char* name;
    std::uint32_t unit;
    std::uint32_t positioning;  // 0: absent
    Bytes components;           // empty: absent
    // This is the denominator of the first coefficient alone; a single zero is enough to refuse
    // the whole set.
    std::uint32_t coefficientDenominator;
    CodecStatus status;
  };
  const Case cases[] = {
      {"good", 2, 2, {1, 2, 3, 0}, 1000, kOk},
      {"reordered", 2, 1, {3, 1, 2, 0}, 1000, kOk},
      {"unit 4", 4, 2, {1, 2, 3, 0}, 1000, kBadFieldValue},
      {"no positioning", 2, 0, {1, 2, 3, 0}, 1000, kTagAbsent},
      {"positioning 3", 2, 3, {1, 2, 3, 0}, 1000, kBadFieldValue},
      {"zero denominator", 2, 2, {1, 2, 3, 0}, 0, kBadFieldValue},
      {"no configuration", 2, 2, {}, 1000, kTagAbsent},
      {"repeated component", 2, 2, {1, 1, 3, 0}, 1000, kUnsupported},
      {"last byte not 0", 2, 2, {0, 1, 2, 3}, 1000, kUnsupported},
  };
  for (const Case& c : cases) {
    TiffBytes t;
    std::vector<Field> ifd0 = {Rational(exif_tag::kXResolution, {72, 1}), Short(exif_tag::kResolutionUnit, {c.unit}),
                               Rational(exif_tag::kYCbCrCoefficients, {299, c.coefficientDenominator, 587, 1000, 114, 1000})};
    if (c.positioning) ifd0.push_back(Short(exif_tag::kYCbCrPositioning, {c.positioning}));
    // The pointer goes last because its tag is the highest, which keeps the directory sorted and
    // gives it the index size - 1 used for the patch.
    ifd0.push_back(Long(exif_tag::kExifIFDPointer, {0}));
    const std::uint32_t at0 = t.appendIfd(ifd0);
    // This field keeps the EXIF directory from being empty when the configuration is left out.
    std::vector<Field> exif = {Ascii(exif_tag::kDateTimeOriginal, "x")};
    if (!c.components.empty()) exif.push_back(Undefined(exif_tag::kComponentsConfiguration, c.components));
    t.patch32(TiffBytes::fieldAt(at0, static_cast<std::uint32_t>(ifd0.size() - 1)), t.appendIfd(exif));
    ReadStream in(Jpeg({{0xE1, App1Exif(t.bytes)}}));
    Exif_CompReader reader(in.stream);
    // Bad YCbCr parameters do not stop the open; they are first reported by readParams.
    ASSERT_EQ(reader.open(), kOk) << c.name;
    std::uint8_t order[4] = {};
    TIFF_Rational coefficients[3] = {};
    std::uint16_t positioning = 0;
    EXPECT_EQ(reader.readParams(order, coefficients, &positioning), c.status) << c.name;
    if (c.status == kOk) {
      // Component numbers 1 to 3 become indexes from 0, and the closing 0 becomes 0xFF: {3, 1, 2,
      // 0} starts with 2 and ends with 0xFF.
      EXPECT_EQ(order[0], c.components[0] - 1) << c.name;
      EXPECT_EQ(order[3], 0xFF) << c.name;
      EXPECT_EQ(coefficients[1].numerator, 587u) << c.name;
      EXPECT_EQ(positioning, c.positioning) << c.name;
    }
  }
}

}  // namespace
