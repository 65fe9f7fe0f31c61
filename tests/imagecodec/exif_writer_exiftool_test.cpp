// exiftool and libturbojpeg reading what the EXIF writers wrote: exactly the default IFD0 and
// EXIF tags plus the test's in both byte orders, and thumbnails of every type.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "encoding_fixtures.h"
#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_comp_writer.h"
#include "imagecodec/exif/exif_tables.h"
#include "jpeg_pictures.h"
#include "tiff_view.h"
#include "tool_fixtures.h"

using namespace codec_status;

namespace {

// IFD0 descriptions of the test: the defaults plus Make and Orientation 6.
constexpr std::uint32_t kResolution[] = {720000, 10000};
constexpr std::uint16_t kInches[] = {2};
// Orientation 6 asks the viewer to turn the picture 90 degrees clockwise.
constexpr std::uint16_t kOrientation6[] = {6};
// Entries are in ascending tag order, as a TIFF directory requires, and kTableEnd closes the table
// because no length is passed with it. The count 8 for Make is seven letters and the terminating
// zero.
const TIFF_Entry kImageTags[] = {{0x010F, tiff_type::kAscii, 8, "Capdeck"},
                                 {0x0112, tiff_type::kShort, 1, kOrientation6},
                                 {0x011A, tiff_type::kRational, 1, kResolution},
                                 {0x011B, tiff_type::kRational, 1, kResolution},
                                 {0x0128, tiff_type::kShort, 1, kInches},
                                 kTableEnd};

// A directory the dump does not have gives an empty set, so the caller's comparison reports it.
std::set<unsigned> TagsOf(const ToolDump& dump, const std::string& group) {
  std::set<unsigned> tags;
  if (auto it = dump.find(group); it != dump.end()) {
    for (const auto& [tag, value] : it->second) tags.insert(tag);
  }
  return tags;
}

// Each test gets its own temporary directory, and is skipped as a whole when exiftool is absent.
class ExifWriterTools : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool not installed (scripts/deps.sh installs it)";
  }
  TempDir dir_;
};

TEST_F(ExifWriterTools, ExiftoolListsExactlyTheTagsWritten) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(64, 48);
  std::vector<std::uint8_t> small = DrawSmoothPicture(40, 30);
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    for (int type = 1; type <= 5; ++type) {
      SCOPED_TRACE(testing::Message() << (order == kByteOrderMM ? "MM" : "II") << " thumbnail type " << type);
      WriteOver out;
      Exif_CompWriter writer(out.stream, order, kImageTags);
      ASSERT_EQ(writer.open(), kOk);
      // Unlike the uncompressed writers in their tests, this one is given no picture here: IFD0
      // holds no image sizes or strips.
      ASSERT_EQ(writer.writeSubfiles(), kOk);
      auto thumbnail = AttachRGB(small, 40, 30);
      ASSERT_EQ(writer.writeThumbnail(thumbnail.get(), type), kOk);
      thumbnail->detach();
      auto image = AttachRGB(rgb, 64, 48);
      ASSERT_EQ(writer.writeRGB(image.get()), kOk);
      image->detach();
      ASSERT_EQ(writer.close(), kOk);
      const std::string path = dir_.file("written.jpg");
      WriteFile(path, out.bytes());
      const ToolDump dump = DumpWithExiftool(path);
      // YCbCrPositioning (0x0213) is not in the test's table, so it comes from the writer itself.
      EXPECT_EQ(TagsOf(dump, "IFD0"), (std::set<unsigned>{0x010F, 0x0112, 0x011A, 0x011B, 0x0128, 0x0213}));
      // Besides the tags of an uncompressed file, a compressed one has ComponentsConfiguration
      // (0x9101) and the pixel dimensions (0xA002 and 0xA003).
      EXPECT_EQ(TagsOf(dump, "ExifIFD"), (std::set<unsigned>{0x9000, 0x9101, 0xA000, 0xA001, 0xA002, 0xA003}));
      // The library's own reader gets every type back.
      {
        // This copy backs the stream, so it is declared first and destroyed last in the block.
        Bytes file = out.bytes();
        unsigned int length = static_cast<unsigned int>(file.size());
        FileStream in;
        in.open(file.data(), &length, false);
        Exif_CompReader reader(in);
        ASSERT_EQ(reader.open(), kOk);
        Image_RGB* back = nullptr;
        ASSERT_EQ(reader.readThumbnail(back), kOk);
        std::unique_ptr<Image_RGB> owned(back);
        ASSERT_EQ(back->width, 40);
        ASSERT_EQ(back->height, 30);
        // Type 1 stores raw RGB and must come back practically without error, hence 99 dB. The
        // other types pass through YCbCr or JPEG and get the looser limit.
        EXPECT_GE(Psnr(small, std::vector<std::uint8_t>(back->data, back->data + small.size())), type == 1 ? 99.0 : 30.0);
      }
      const auto& ifd1 = dump.at("IFD1");
      // Types 1 to 3 are stored as plain strips with their size in IFD1; types 4 and 5 are JPEG
      // streams.
      if (type <= 3) {
        EXPECT_EQ(ifd1.at(0x0100).text, "40");
        // PhotometricInterpretation is 2 for RGB and 6 for YCbCr.
        EXPECT_EQ(ifd1.at(0x0106).text, type == 1 ? "2" : "6");
        if (type > 1) {
          // Type 2 halves the chroma across (4:2:2), type 3 both across and down (4:2:0).
          EXPECT_EQ(ifd1.at(0x0212).text, type == 2 ? "2 1" : "2 2");
        }
        if (type == 1) {
          // Uncompressed RGB comes back byte for byte.
          const Bytes file = out.bytes();
          TiffView tiff{file, Exif_CompWriter::kTiffOrigin};
          // StripOffsets counts from the TIFF header inside the JPEG, so the header's own position
          // is added. IFD1 is the directory linked after IFD0.
          const std::size_t at = Exif_CompWriter::kTiffOrigin + tiff.field(tiff.next(tiff.firstIfd()), 0x0111);
          // Three bytes for each of 40 * 30 pixels make 3600.
          ASSERT_EQ(std::stoul(ifd1.at(0x0117).text), small.size());
          EXPECT_TRUE(std::equal(small.begin(), small.end(), file.begin() + static_cast<std::ptrdiff_t>(at)));
        }
      } else {
        // Compression 6 marks a thumbnail kept as a JPEG stream.
        EXPECT_EQ(ifd1.at(0x0103).text, "6");
        const std::string thumbnailPath = dir_.file("thumbnail.jpg");
        // The thumbnail is binary, so the shell sends it to a file and it is not captured as text.
        RunCommand(std::string(EXIFTOOL_PROGRAM) + " -b -ThumbnailImage " + Quote(path) + " > " + Quote(thumbnailPath));
        const Bytes jpeg = ReadFile(thumbnailPath);
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_GE(Psnr(small, TurboDecodeRGB(jpeg, 40, 30)), 30.0);
      }
    }
  }
}

TEST_F(ExifWriterTools, ExiftoolReadsTheGpsDirectoryWrittenBeforeIfd0) {
  static constexpr std::uint8_t kVersion[] = {2, 3, 0, 0};
  // Three numerator and denominator pairs: 35 degrees, 30 minutes and 12.34 seconds. As decimal
  // degrees that is 35 + 30/60 + 12.34/3600 = 35.503427..., whose first eight characters are
  // checked at the end.
  static constexpr std::uint32_t kLatitude[] = {35, 1, 30, 1, 1234, 100};
  const TIFF_Entry gpsTags[] = {{0x0000, tiff_type::kByte, 4, kVersion},
                                {0x0001, tiff_type::kAscii, 2, "N"},
                                {0x0002, tiff_type::kRational, 3, kLatitude},
                                kTableEnd};
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(32, 16);
  for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
    SCOPED_TRACE(order == kByteOrderMM ? "MM" : "II");
    WriteOver out;
    Exif_CompWriter writer(out.stream, order);
    ASSERT_EQ(writer.open(), kOk);
    // The table has to be in place before writeGPSSubfiles() is called to write it.
    writer.gpsEntries = gpsTags;
    // The GPS directory goes first so that its offset is known when IFD0, with the pointer 0x8825,
    // is written.
    ASSERT_EQ(writer.writeGPSSubfiles(), kOk);
    ASSERT_EQ(writer.writeSubfiles(), kOk);
    auto image = AttachRGB(rgb, 32, 16);
    ASSERT_EQ(writer.writeRGB(image.get()), kOk);
    image->detach();
    ASSERT_EQ(writer.close(), kOk);
    const Bytes file = out.bytes();
    TiffView tiff{file, Exif_CompWriter::kTiffOrigin};
    const std::uint32_t gps = tiff.field(tiff.firstIfd(), 0x8825);
    // An offset of 0 would be the TIFF header itself and can't be a directory.
    ASSERT_NE(gps, 0u);
    EXPECT_EQ(tiff.tags(gps), (std::vector<std::uint16_t>{0x0000, 0x0001, 0x0002}));
    const std::string path = dir_.file("gps.jpg");
    WriteFile(path, file);
    // -s3 prints bare values, so a file without warnings gives no output at all. Error output is
    // merged in and would break the comparison too.
    EXPECT_EQ(RunCommand(std::string(EXIFTOOL_PROGRAM) + " -s3 -Warning " + Quote(path) + " 2>&1"), "");
    const ToolDump dump = DumpWithExiftool(path);
    // Checked before at(), which would throw for a missing group.
    ASSERT_TRUE(dump.count("GPS"));
    const auto& tags = dump.at("GPS");
    ASSERT_EQ(TagsOf(dump, "GPS"), (std::set<unsigned>{0x0000, 0x0001, 0x0002}));
    EXPECT_EQ(tags.at(0x0000).text, "2 3 0 0");
    EXPECT_EQ(tags.at(0x0001).text, "N");
    EXPECT_EQ(tags.at(0x0002).text.substr(0, 8), "35.50342");
  }
}

}  // namespace
