// The uncompressed EXIF writers: TIFF files with the EXIF directories, read back by the
// library's reader, by exiftool and by tiffinfo, in both byte orders.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "encoding_fixtures.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/exif/exif_uncomp_writer.h"
#include "tiff_view.h"
#include "tool_fixtures.h"

using namespace codec_status;

namespace {

// Writes pictures through the three uncompressed writers and checks the bytes, the directories and
// the decoded pixels. WriteFileWith holds the order of calls a whole file needs: open, subfiles,
// optional thumbnail, image, close. Write chooses the writer class for a Kind and returns the
// finished bytes, which the tests compare, read back or hand to the tools. The tag table points
// into the constant arrays here, so they have static lifetime.
constexpr std::uint32_t kResolution[] = {720000, 10000};
// ResolutionUnit 2 means inches, so 720000 / 10000 reads as 72 dots per inch.
constexpr std::uint16_t kInches[] = {2};
// The test's IFD0 tags: the RGB defaults plus Make.
const TIFF_Entry kImageTags[] = {{0x010F, tiff_type::kAscii, 8, "Capdeck"},
                                 {0x011A, tiff_type::kRational, 1, kResolution},
                                 {0x011B, tiff_type::kRational, 1, kResolution},
                                 {0x0128, tiff_type::kShort, 1, kInches},
                                 kTableEnd};

enum class Kind { kRGB, kPlanar, kYCC };

// One whole file of the picture with a thumbnail of the given type.
template <class Writer>
Bytes WriteFileWith(Writer& writer, WriteOver& out, std::vector<std::uint8_t>& rgb, int w, int h, int thumbnailType) {
  // EXPECT is used and not ASSERT because a fatal assertion returns without a value, which a
  // function returning Bytes can't do. After a failure the remaining calls still run.
  EXPECT_EQ(writer.open(), kOk);
  auto image = AttachRGB(rgb, w, h);
  EXPECT_EQ(writer.writeSubfiles(image.get()), kOk);
  // Type 0 stands for no thumbnail. Otherwise the thumbnail goes between the subfiles and the main
  // image.
  if (thumbnailType) {
    std::vector<std::uint8_t> small = DrawSmoothPicture(32, 24);
    auto thumbnail = AttachRGB(small, 32, 24);
    EXPECT_EQ(writer.writeThumbnail(thumbnail.get(), thumbnailType), kOk);
    // The vector owns the pixels, so the image lets go of them before both leave the scope.
    thumbnail->detach();
  }
  EXPECT_EQ(writer.writeRGB(image.get()), kOk);
  image->detach();
  EXPECT_EQ(writer.close(), kOk);
  // The bytes are taken after close(), when the file is finished.
  return out.bytes();
}

Bytes Write(Kind kind, std::uint16_t order, std::vector<std::uint8_t>& rgb, int w, int h, int thumbnailType,
            const TIFF_Entry* imageTags = nullptr) {
  // The stream is declared ahead of the writers, which are built on it and destroyed before it.
  WriteOver out;
  switch (kind) {
    case Kind::kRGB: {
      Exif_UncompRGBWriter writer(out.stream, order, imageTags);
      return WriteFileWith(writer, out, rgb, w, h, thumbnailType);
    }
    case Kind::kPlanar: {
      Exif_UncompPlanarRGBWriter writer(out.stream, order, imageTags);
      return WriteFileWith(writer, out, rgb, w, h, thumbnailType);
    }
    // kYCC is handled as the default so that each path through the switch returns.
    default: {
      Exif_UncompYCCWriter writer(out.stream, order, imageTags);
      return WriteFileWith(writer, out, rgb, w, h, thumbnailType);
    }
  }
}

TEST(ExifUncompWriter, HeaderStateAndSizes) {
  WriteOver out(4096);
  Exif_UncompRGBWriter rgbWriter(out.stream);
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(16, 8);
  auto image = AttachRGB(rgb, 16, 8);
  // Before open() the image and directory calls are refused, and a second open() is refused too.
  EXPECT_EQ(rgbWriter.writeRGB(image.get()), kWrongState);
  EXPECT_EQ(rgbWriter.writeSubfiles(image.get()), kWrongState);
  EXPECT_EQ(rgbWriter.writeGPSSubfiles(), kWrongState);
  ASSERT_EQ(rgbWriter.open(), kOk);
  EXPECT_EQ(rgbWriter.open(), kWrongState);
  // Without an order argument the header is little-endian: II, 42, then a zero offset for the
  // first directory, since no directory has been written yet.
  EXPECT_EQ(out.bytes(), (Bytes{'I', 'I', 42, 0, 0, 0, 0, 0}));
  image->detach();

  // With all bytes 1, the size field of a DIB header would read 0x01010101 and not 40, so the
  // block can't pass for a bitmap.
  Bytes notABitmap(80, 1);
  WriteOver a(4096), b(4096), c(4096);
  Exif_UncompRGBWriter w1(a.stream);
  Exif_UncompPlanarRGBWriter w2(b.stream);
  Exif_UncompYCCWriter w3(c.stream);
  ASSERT_EQ(w1.open(), kOk);
  ASSERT_EQ(w2.open(), kOk);
  ASSERT_EQ(w3.open(), kOk);
  EXPECT_EQ(w1.writeSubfiles(static_cast<const void*>(notABitmap.data())), kOutOfRange);
  EXPECT_EQ(w2.writeSubfiles(static_cast<const void*>(notABitmap.data())), kOutOfRange);
  EXPECT_EQ(w3.writeSubfiles(static_cast<const void*>(notABitmap.data())), kOutOfRange);
  // The image call makes its own check of the bitmap and does not rely on writeSubfiles() having
  // refused it.
  EXPECT_EQ(w3.writeImage(notABitmap.data()), kOutOfRange);

  // 4:2:0 rounds an RGB image's sides up to the factors.
  WriteOver d;
  Exif_UncompYCCWriter ycc(d.stream, kByteOrderMM);
  ASSERT_EQ(ycc.open(), kOk);
  // The sampling factors are set before writeSubfiles(), because the sides stored in IFD0 depend
  // on them.
  ASSERT_EQ(ycc.setYCCParams(2, 2, 1, nullptr), kOk);
  std::vector<std::uint8_t> odd = DrawSmoothPicture(101, 75);
  auto oddImage = AttachRGB(odd, 101, 75);
  ASSERT_EQ(ycc.writeSubfiles(oddImage.get()), kOk);
  ASSERT_EQ(ycc.writeRGB(oddImage.get()), kOk);
  oddImage->detach();
  ASSERT_EQ(ycc.close(), kOk);
  const Bytes file = d.bytes();
  // The origin is 0 because the file itself is the TIFF stream. The sides 101 and 75 become 102
  // and 76, the next multiples of 2.
  TiffView tiff{file, 0};
  EXPECT_EQ(tiff.field(tiff.firstIfd(), 0x0100), 102u);
  EXPECT_EQ(tiff.field(tiff.firstIfd(), 0x0101), 76u);
}

TEST(ExifUncompWriter, ThePixelsComeBackThroughTheReader) {
  const int w = 40, h = 30;
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(w, h);
  for (Kind kind : {Kind::kRGB, Kind::kPlanar, Kind::kYCC}) {
    for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << order);
      Bytes file = Write(kind, order, rgb, w, h, 0);
      unsigned int length = static_cast<unsigned int>(file.size());
      // The stream is opened on the bytes of file, which therefore has to outlive both the stream
      // and the reader.
      FileStream in;
      in.open(file.data(), &length, false);
      Exif_UncompReader reader(in);
      ASSERT_EQ(reader.open(), kOk);
      Image_RGB* back = nullptr;
      ASSERT_EQ(reader.readRGB(back), kOk);
      std::unique_ptr<Image_RGB> owned(back);
      ASSERT_EQ(back->width, w);
      // Taking rgb.size() = 40 * 30 * 3 = 3600 bytes in one piece works because a row of 120 bytes
      // needs no padding.
      const std::vector<std::uint8_t> pixels(back->data, back->data + rgb.size());
      if (kind == Kind::kYCC) {
        // The colour conversion of the YCC writer loses a little, so closeness is enough here.
        // Interleaved and planar RGB must both come back exact and interleaved.
        EXPECT_GE(Psnr(rgb, pixels), 30.0);
      } else {
        EXPECT_EQ(pixels, rgb);
      }
    }
  }
}

TEST(ExifUncompWriter, BitmapsWriteTheSamePixelsAsRgb) {
  const int w = 20, h = 10;
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(w, h);
  Bitmaps bitmaps(rgb, w, h);
  // Order 0 has to give the same file as leaving the argument out, since the writers below are
  // built without one.
  const Bytes fromRGB = Write(Kind::kRGB, 0, rgb, w, h, 0);
  WriteOver out;
  Exif_UncompRGBWriter writer(out.stream);
  ASSERT_EQ(writer.open(), kOk);
  ASSERT_EQ(writer.writeSubfiles(static_cast<const void*>(bitmaps.dib.data())), kOk);
  ASSERT_EQ(writer.writeImage(bitmaps.dib.data()), kOk);
  ASSERT_EQ(writer.close(), kOk);
  // Whole files are compared, so the directories must match as well as the pixels, although the
  // DIB and the PixMap lay their rows out differently from the RGB image.
  EXPECT_EQ(out.bytes(), fromRGB);
  WriteOver viaPixMap;
  Exif_UncompRGBWriter second(viaPixMap.stream);
  ASSERT_EQ(second.open(), kOk);
  ASSERT_EQ(second.writeSubfiles(static_cast<const void*>(&bitmaps.pixMap)), kOk);
  ASSERT_EQ(second.writeImage(&bitmaps.pixMap), kOk);
  ASSERT_EQ(second.close(), kOk);
  EXPECT_EQ(viaPixMap.bytes(), fromRGB);
}

class ExifUncompTools : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp() keeps the test body from running at all.
    if (!HaveExiftool()) GTEST_SKIP() << "exiftool not installed (scripts/deps.sh installs it)";
  }
  TempDir dir_;
};

// Tag numbers of one directory in the dump. A directory that is absent gives an empty set, so it
// shows as a failed comparison and not as an exception from at().
std::set<unsigned> GroupTags(const ToolDump& dump, const std::string& group) {
  std::set<unsigned> tags;
  if (auto it = dump.find(group); it != dump.end()) {
    for (const auto& [tag, value] : it->second) tags.insert(tag);
  }
  return tags;
}

TEST_F(ExifUncompTools, ExiftoolAndTiffinfoReadEveryWriter) {
  std::vector<std::uint8_t> rgb = DrawSmoothPicture(48, 32);
  // The image tags each TIFF writer adds, plus the test's and the EXIF writer's own.
  const std::set<unsigned> common = {0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010F, 0x0111, 0x0115,
                                     0x0116, 0x0117, 0x011A, 0x011B, 0x0128};
  for (Kind kind : {Kind::kRGB, Kind::kPlanar, Kind::kYCC}) {
    for (std::uint16_t order : {kByteOrderII, kByteOrderMM}) {
      for (int type : {1, 4}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << order << " thumbnail " << type);
        const std::string path = dir_.file("written.tif");
        WriteFile(path, Write(kind, order, rgb, 48, 32, type, kImageTags));
        const ToolDump dump = DumpWithExiftool(path);
        std::set<unsigned> ifd0 = common;
        // PlanarConfiguration is expected just from the planar writer, and the subsampling and
        // positioning tags just from the YCC writer. The sets must be equal, so an extra tag fails
        // as surely as a lost one.
        if (kind == Kind::kPlanar) ifd0.insert(0x011C);
        if (kind == Kind::kYCC) ifd0.insert({0x0212, 0x0213});
        EXPECT_EQ(GroupTags(dump, "IFD0"), ifd0);
        EXPECT_EQ(GroupTags(dump, "ExifIFD"), (std::set<unsigned>{0x9000, 0xA000, 0xA001}));
        EXPECT_FALSE(GroupTags(dump, "IFD1").empty());
        // Error output is merged into the text, so that the search below sees complaints as well
        // as the listing.
        const std::string info = RunCommand("tiffinfo " + Quote(path) + " 2>&1");
        EXPECT_NE(info.find("Image Width: 48 Image Length: 32"), std::string::npos) << info;
        // Leaving off the first letter matches both "Error" and "error".
        EXPECT_EQ(info.find("rror"), std::string::npos) << info;
      }
    }
  }
}

}  // namespace
