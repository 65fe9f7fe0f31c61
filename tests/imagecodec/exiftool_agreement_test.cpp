// Our readers against exiftool on files exiftool tagged: every tag of IFD0, the EXIF, GPS and
// interoperability directories and IFD1 must be there with the value exiftool prints.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/jpeg/jpeg_jif_reader.h"
#include "tool_fixtures.h"

using namespace codec_status;

namespace {

// Tags written with exiftool; numeric ones with '#' so no print conversion is involved.
const char* const kTagArguments[] = {
    "-Make=Maker Co", "-Model=Model 19", "-Orientation#=6", "-XResolution=300", "-YResolution=300",
    "-ResolutionUnit#=2", "-Software=capdeck", "-ModifyDate=2026:12:26 10:11:12", "-Artist=Someone",
    "-Copyright=Nobody", "-YCbCrPositioning#=2",
    "-ExposureTime=0.004", "-FNumber=5.6", "-ExposureProgram#=3", "-ISO=400", "-ExifVersion=0230",
    "-DateTimeOriginal=2026:12:26 10:11:12", "-CreateDate=2026:12:26 10:11:13", "-ExposureCompensation=-0.7",
    "-MeteringMode#=5", "-Flash#=16", "-FocalLength=35", "-UserComment=hello there", "-SubSecTimeOriginal=123",
    "-FlashpixVersion=0100", "-ColorSpace#=1", "-ExifImageWidth=64", "-ExifImageHeight=48",
    "-FileSource#=3", "-WhiteBalance#=1", "-LensModel=Prime 35", "-SerialNumber=A123",
    "-LensInfo=35 35 1.4 16",
    "-GPSVersionID=2.3.0.0", "-GPSLatitudeRef=N", "-GPSLatitude=35.5", "-GPSLongitudeRef=W",
    "-GPSLongitude=139.25", "-GPSAltitudeRef#=0", "-GPSAltitude=12.5", "-GPSSatellites=7",
    "-GPSMapDatum=WGS-84", "-GPSDateStamp=2026:12:26",
    "-InteropIndex=R98", "-InteropVersion=0100",
};

// Latitudes and longitudes print as decimal degrees.
bool IsGpsDegrees(const std::string& group, unsigned tag) { return group == "GPS" && (tag == 2 || tag == 4 || tag == 20 || tag == 22); }

// Reads numbers separated by blanks and stops at the first word that isn't one: "2 3 0 0" gives
// four values, plain text gives none. The caller's size check then catches text that was not
// numeric.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  std::istringstream in(text);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// Cuts the value at its first zero byte, or keeps it whole if there is none, and then drops
// trailing blanks. Both the terminator of an ASCII value and space padding disappear this way.
std::string Printable(const Bytes& b) {
  std::string s(b.begin(), b.end());
  s = s.substr(0, s.find('\0'));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Our value of one entry in the form exiftool prints it.
void ExpectAgrees(const TIFF_Subfile& dir, const std::string& group, unsigned tag, const ToolValue& tool,
                  std::uint32_t tiffOrigin) {
  const TIFF_DirectoryEntry* e = dir.search(static_cast<std::uint16_t>(tag));
  // A fatal assertion leaves just this function, so the caller goes on with the next tag.
  ASSERT_NE(e, nullptr) << group << " " << tag;
  Bytes value(static_cast<std::size_t>(dir.sizeAt(e->tag)));
  ASSERT_EQ(dir.valueAt(e->tag, value.data(), value.size()), kOk) << group << " " << tag;
  std::vector<double> ours;
  const auto u8 = [&](std::size_t i) { return value[i]; };
  // memcpy avoids unaligned access into the byte buffer. The result is in the machine's order, so
  // valueAt() must already have converted the file's order, which the II and MM runs both put to
  // the test.
  const auto u16 = [&](std::size_t i) { std::uint16_t v; std::memcpy(&v, &value[2 * i], 2); return v; };
  const auto u32 = [&](std::size_t i) { std::uint32_t v; std::memcpy(&v, &value[4 * i], 4); return v; };
  switch (e->type) {
    case tiff_type::kAscii:
      EXPECT_EQ(Printable(value), tool.text) << group << " " << tag;
      return;
    case tiff_type::kUndefined:
      // UserComment carries an 8-byte character-code prefix; other texts print as they are,
      // byte values as numbers.
      if (tag == exif_tag::kUserComment) {
        EXPECT_EQ(Printable(Bytes(value.begin() + 8, value.end())), tool.text) << group << " " << tag;
        return;
      }
      // A single word such as the ExifVersion "0230" is compared as text. Text with blanks is a
      // list of byte values and falls through to the numeric case.
      if (tool.isString && tool.text.find(' ') == std::string::npos) {
        EXPECT_EQ(Printable(value), tool.text) << group << " " << tag;
        return;
      }
      [[fallthrough]];
    case tiff_type::kByte:
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(u8(i));
      break;
    case tiff_type::kSByte:
      // The cast restores the sign: byte 0xFF counts as -1 and not as 255.
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(static_cast<std::int8_t>(u8(i)));
      break;
    case tiff_type::kShort:
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(u16(i));
      break;
    case tiff_type::kSShort:
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(static_cast<std::int16_t>(u16(i)));
      break;
    case tiff_type::kLong:
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(u32(i));
      break;
    case tiff_type::kSLong:
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(static_cast<std::int32_t>(u32(i)));
      break;
    case tiff_type::kRational:
      // Value i takes the 32-bit words 2i and 2i + 1, so an FNumber stored as 56 and 10 gives 5.6.
      for (std::size_t i = 0; i < e->count; ++i) ours.push_back(double(u32(2 * i)) / u32(2 * i + 1));
      break;
    case tiff_type::kSRational:
      for (std::size_t i = 0; i < e->count; ++i) {
        // Both words are signed: an exposure compensation of -7 over 10 gives -0.7, where an
        // unsigned numerator would give a huge positive number.
        ours.push_back(double(static_cast<std::int32_t>(u32(2 * i))) / static_cast<std::int32_t>(u32(2 * i + 1)));
      }
      break;
    default:
      FAIL() << "type " << e->type << " of " << group << " " << tag;
  }
  // Degrees, minutes and seconds become one number: 35, 30, 0 gives 35 + 30/60 = 35.5. West stays
  // positive here, as the hemisphere is a tag of its own.
  if (IsGpsDegrees(group, tag)) ours = {ours[0] + ours[1] / 60 + ours[2] / 3600};
  // exiftool prints the thumbnail's offset from the start of the file.
  if (group == "IFD1" && tag == exif_tag::kJPEGInterchangeFormat) ours[0] += tiffOrigin;
  std::vector<double> theirs = Numbers(tool.text);
  // Has to be fatal, because the loop below indexes both lists by the length of ours.
  ASSERT_EQ(ours.size(), theirs.size()) << group << " " << tag << " " << tool.text;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    // The tolerance grows with the value, about 0.0003 for a resolution of 300, and the added 1
    // keeps it above zero when the value is 0.
    EXPECT_NEAR(ours[i], theirs[i], 1e-6 * (1 + std::fabs(ours[i])))
        << group << " " << tag << " " << tool.text;
  }
}

// Every tag of the five directories both ways: present in ours with exiftool's value, and no tag
// of ours missing from exiftool's dump.
void ExpectReaderAgrees(const Exif_Reader& reader, const ToolDump& dump, std::uint32_t tiffOrigin) {
  // The names are the group names used in the dump, each paired with the reader's directory.
  const std::pair<const char*, const TIFF_Subfile*> groups[] = {
      {"IFD0", reader.ifd0()}, {"ExifIFD", reader.exifIFD()}, {"GPS", reader.gpsIFD()},
      {"InteropIFD", reader.interoperabilityIFD()}, {"IFD1", reader.ifd1()},
  };
  for (const auto& [group, dir] : groups) {
    // A missing directory ends the whole comparison, since there is nothing to look tags up in.
    ASSERT_NE(dir, nullptr) << group;
    ASSERT_TRUE(dump.count(group)) << group;
    const auto& tags = dump.at(group);
    for (const auto& [tag, value] : tags) ExpectAgrees(*dir, group, tag, value, tiffOrigin);
    for (std::uint16_t i = 0; i < dir->count(); ++i) {
      const std::uint16_t tag = dir->indexAt(i)->tag;
      // exiftool follows the pointers to the sub-directories and does not list them as tags, so
      // they are exempt from the search in its dump.
      const bool pointer = tag == exif_tag::kExifIFDPointer || tag == exif_tag::kGPSInfoIFDPointer ||
                           tag == exif_tag::kInteroperabilityIFDPointer;
      if (!pointer) {
        EXPECT_TRUE(tags.count(tag)) << group << " lacks " << tag;
      }
    }
  }
}

// Tagged() makes a JPEG carrying all the tags above, and Bare() extracts the EXIF block of such a
// file. Both leave their files in the test's temporary directory and return the path.
class ExiftoolFixtures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool not installed (scripts/deps.sh installs it)";
    // Written before any test body runs, because Tagged() embeds this file as the thumbnail. When
    // exiftool is absent, the skip returns before this line.
    WriteFile(dir_.file("thumb.jpg"), TurboJpeg(16, 12));
  }

  // A libturbojpeg JPEG tagged by exiftool in the given byte order.
  std::string Tagged(const std::string& order) {
    // The order is part of the name, so an II and an MM file can exist side by side.
    const std::string path = dir_.file("tagged-" + order + ".jpg");
    WriteFile(path, TurboJpeg(64, 48));
    // -overwrite_original keeps exiftool from leaving a backup copy next to the file.
    std::string command = std::string(EXIFTOOL_PROGRAM) + " -q -q -overwrite_original -ExifByteOrder=" + order;
    for (const char* a : kTagArguments) command += " " + Quote(a);
    // "<=" tells exiftool to read the value from a file. Without the quotes the shell would take
    // the "<" as a redirection.
    command += " " + Quote("-ThumbnailImage<=" + dir_.file("thumb.jpg")) + " " + Quote(path);
    RunCommand(command);
    return path;
  }

  // exiftool's bare EXIF block (a TIFF stream) of a tagged file.
  std::string Bare(const std::string& jpeg) {
    const std::string path = jpeg + ".exif";
    // -b gives the raw bytes, which go to a file and not through a text string.
    RunCommand(std::string(EXIFTOOL_PROGRAM) + " -b -exif " + Quote(jpeg) + " > " + Quote(path));
    return path;
  }

  TempDir dir_;
};

TEST_F(ExiftoolFixtures, JpegReaderAgreesInBothByteOrders) {
  for (const char* order : {"II", "MM"}) {
    const std::string path = Tagged(order);
    ReadStream in(ReadFile(path));
    Exif_CompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk) << order;
    const ToolDump dump = DumpWithExiftool(path);
    // An empty dump would mean that exiftool failed, so it is ruled out before the comparison.
    ASSERT_FALSE(dump.empty());
    // The TIFF header sits behind SOI, the JFIF segment, the APP1 marker, its length and "Exif".
    const std::uint32_t origin = 2 + 18 + 4 + 6;
    // The sum is 30: the JFIF segment counts 18 bytes, a 2-byte marker and 16 bytes of segment,
    // and "Exif" is followed by two zeros.
    ExpectReaderAgrees(reader, dump, origin);
    EXPECT_EQ(reader.imageWidth(), 64);
    EXPECT_EQ(reader.imageHeight(), 48);
    EXPECT_EQ(reader.imageOrientation(), 6);
    std::uint8_t order4[4];
    TIFF_Rational coefficients[3];
    std::uint16_t positioning = 0;
    EXPECT_EQ(reader.readParams(order4, coefficients, &positioning), kOk);
    // Positioning 2 and the orientation above are the values given in kTagArguments, so these
    // calls read the file's tags and not defaults.
    EXPECT_EQ(positioning, 2);
    EXPECT_EQ(order4[0], 0);
    // The picture has three components, and the fourth place of the order is filled with 0xFF.
    EXPECT_EQ(order4[3], 0xFF);
  }
}

TEST_F(ExiftoolFixtures, BareExifAgreesAndOpensAsAHeifItem) {
  const std::string bare = Bare(Tagged("MM"));
  const Bytes tiff = ReadFile(bare);
  // More than the 8-byte TIFF header must be there, or the extraction gave nothing usable.
  ASSERT_GT(tiff.size(), 8u);
  const ToolDump dump = DumpWithExiftool(bare);
  {
    ReadStream in(tiff);
    Exif_UncompReader reader(in.stream);
    ASSERT_EQ(reader.open(), kOk);
    ExpectReaderAgrees(reader, dump, 0);
  }
  // 37 bytes of other data come first, so a reader that ignored the item's offset would not find
  // the EXIF data.
  Bytes heif(37, 0);
  // An item opens with a big-endian count of the bytes between that count and the TIFF header,
  // here 6 for "Exif" and two zeros.
  const Bytes head = {0, 0, 0, 6, 'E', 'x', 'i', 'f', 0, 0};
  heif.insert(heif.end(), head.begin(), head.end());
  heif.insert(heif.end(), tiff.begin(), tiff.end());
  ReadStream in(heif);
  Exif_CompReader reader(in.stream);
  // The item's length covers the 10-byte head as well as the TIFF stream.
  ASSERT_EQ(reader.openForHeif(37, head.size() + tiff.size()), kOk);
  // The origin stays 0 although the TIFF header now lies at byte 47, because the dump was made
  // from the bare file, where it is at the start.
  ExpectReaderAgrees(reader, dump, 0);
}

TEST_F(ExiftoolFixtures, AnalyzeGivesLibturbojpegsSize) {
  struct Case {
    int width, height, subsampling;
  };
  // 333 by 17 does not fill whole JPEG blocks and 1 by 1 is smaller than one, so the exact sides
  // must be reported and not the padded ones. Grey is the case with a single component.
  for (const Case& c : {Case{64, 48, TJSAMP_420}, Case{333, 17, TJSAMP_422}, Case{1, 1, TJSAMP_444},
                        Case{40, 30, TJSAMP_GRAY}}) {
    ReadStream in(TurboJpeg(c.width, c.height, c.subsampling));
    JPEG_JIFReader reader(in.stream);
    ASSERT_EQ(reader.analyze(), kOk) << c.width;
    EXPECT_EQ(reader.frameWidth(), c.width);
    EXPECT_EQ(reader.frameHeight(), c.height);
    EXPECT_EQ(reader.frameComponentCount(), c.subsampling == TJSAMP_GRAY ? 1 : 3);
  }
  ReadStream tagged(ReadFile(Tagged("II")));
  Exif_CompReader reader(tagged.stream);
  ASSERT_EQ(reader.open(), kOk);
  ASSERT_EQ(reader.jifReader().analyze(), kOk);
  // The width is that of the main picture, 64, and not the 16 of the embedded thumbnail.
  EXPECT_EQ(reader.jifReader().frameWidth(), 64);
}

// Every truncation of a tagged JPEG ends in a status, never a read past the bytes (under the
// sanitizers the cut copy is exactly as long as the stream claims).
TEST_F(ExiftoolFixtures, EveryTruncationOfATaggedJpegGivesAStatus) {
  const Bytes whole = ReadFile(Tagged("MM"));
  // The lengths run from the empty file to one byte short of the whole.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    ReadStream in(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
    Exif_CompReader reader(in.stream);
    const CodecStatus s = reader.open();
    // kOk is allowed because a cut in the picture data leaves the EXIF segment in front of it
    // whole.
    EXPECT_TRUE(s == kNotBaselineJpeg || s == kNoExif || s == kOk) << n << " " << s;
    // The second reader works on the same stream after open() has already read from it.
    JPEG_JIFReader jif(in.stream);
    const CodecStatus a = jif.analyze();
    EXPECT_TRUE(a == kNotBaselineJpeg || a == kOk) << n << " " << a;
  }
}

}  // namespace
