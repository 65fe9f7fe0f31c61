// The embedded JPEG of RAW and HEIF files and the in-camera names of saved files.
#include "image/embedded_jpeg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "image/image_names.h"
#include "image_fixtures.h"
#include "temp_dir.h"

using namespace image_test;
using namespace access_image;

namespace {

TEST(RawInJpeg, CopiesTheEmbeddedJpegWithinTheCallersRoom) {
  const Bytes jpeg = CaptureJpeg();
  Bytes raw = sim::media::MakeRaw(jpeg);
  const long rawSize = static_cast<long>(raw.size());
  const long jpegSize = static_cast<long>(jpeg.size());

  Bytes dst(jpeg.size() + 16, 0xEE);
  long size = static_cast<long>(dst.size());
  ASSERT_EQ(GetRawInJpeg(raw.data(), rawSize, dst.data(), &size), 0);
  EXPECT_EQ(size, jpegSize);
  EXPECT_EQ(0, std::memcmp(dst.data(), jpeg.data(), jpeg.size()));
  EXPECT_EQ(dst[jpeg.size()], 0xEE);

  std::fill(dst.begin(), dst.end(), 0xEE);
  size = 100;
  ASSERT_EQ(GetRawInJpeg(raw.data(), rawSize, dst.data(), &size), 0);
  EXPECT_EQ(size, 100);
  EXPECT_EQ(0, std::memcmp(dst.data(), jpeg.data(), 100));
  EXPECT_EQ(dst[100], 0xEE);

  size = 1;
  ASSERT_EQ(GetRawInJpeg(raw.data(), rawSize, nullptr, &size), 0);
  EXPECT_EQ(size, jpegSize);

  // A negative room holds nothing: no byte is copied.
  std::fill(dst.begin(), dst.end(), 0xEE);
  size = -1;
  ASSERT_EQ(GetRawInJpeg(raw.data(), rawSize, dst.data(), &size), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(dst[0], 0xEE);

  // Without EXIF: 0 and nothing touched.
  Bytes plain = sim::media::MakeRaw(sim::MakeJpeg(16, 16, 2));
  size = 5;
  dst[0] = 0xEE;
  EXPECT_EQ(GetRawInJpeg(plain.data(), static_cast<long>(plain.size()), dst.data(), &size), 0);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(dst[0], 0xEE);
}

TEST(RawInJpeg, HeadersPointingOutsideTheFileAreUnreadable) {
  const Bytes jpeg = CaptureJpeg();
  struct Row {
    const char* name;
    Bytes raw;
  } rows[] = {
      {"offset past the end", sim::media::MakeRaw(jpeg, {}, {.bad_offset = true})},
      {"offset + length past 32 bits", sim::media::MakeRaw(jpeg, {}, {.bad_length = true})},
      {"cut inside the JPEG", sim::media::MakeRaw(jpeg, {}, {.truncate_at = 200})},
      {"shorter than its header", Bytes(91, 0)},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    long size = 0;
    Bytes dst(jpeg.size());
    EXPECT_EQ(GetRawInJpeg(r.raw.data(), static_cast<long>(r.raw.size()), dst.data(), &size), -6);
  }
  long size = 0;
  EXPECT_EQ(GetRawInJpeg(nullptr, 0, nullptr, &size), -6);
}

TEST(HeifInJpeg, GivesTheInnerJpeg) {
  const Bytes jpeg = sim::media::MakeCaptureJpeg({});
  Bytes heif = CaptureHeif();
  long size = 0;
  ASSERT_EQ(GetHeifInJpeg(heif.data(), static_cast<long>(heif.size()), nullptr, &size), 0);
  ASSERT_EQ(size, static_cast<long>(jpeg.size()));
  Bytes dst(static_cast<size_t>(size));
  ASSERT_EQ(GetHeifInJpeg(heif.data(), static_cast<long>(heif.size()), dst.data(), nullptr), 0);
  EXPECT_EQ(dst, jpeg);

  Bytes avif = CaptureHeif({}, {.major_brand = "avif", .compatible = {"avif"}});
  EXPECT_EQ(GetHeifInJpeg(avif.data(), static_cast<long>(avif.size()), nullptr, &size), -6);
}

TEST(ExifMediaFileName, NamesEachKindOfSavedFile) {
  TempDir dir;
  const std::string hif = "DCIM\\F\\B.HIF";
  struct Row {
    const char* name;
    Bytes file;
    int format;
    bool found;
    const char* fileName;
    const char* folderName;
  };
  const Bytes jpeg = CaptureJpeg(WithPath(hif));
  Bytes exact = sim::media::MakeRaw(jpeg);
  exact.resize(92 + jpeg.size());
  Bytes oneShort = sim::media::MakeRaw(jpeg);
  oneShort.resize(92 + jpeg.size() + 83);
  const Row rows[] = {
      {"HEIF", CaptureHeif(WithPath(hif)), 2, true, "B.heic", "F"},
      {"JPEG", jpeg, 0, true, "B.HIF", "F"},
      {"RAW", sim::media::MakeRaw(jpeg), 1, true, "B.HIF", "F"},
      {"RAW exactly offset + length long", exact, 1, false, "", ""},
      {"RAW 83 bytes beyond its JPEG", oneShort, 1, false, "", ""},
      {"RAW path", CaptureJpeg(), 0, true, "ABCD0001.RWQ", "100_TEST"},
      {"path with a slash", CaptureJpeg(WithPath("DCIM\\100_TEST\\../../x")), 0, false, "", "100_TEST"},
      {"dot-dot folder", CaptureJpeg(WithPath("DCIM\\..\\A.JPG")), 0, true, "A.JPG", ""},
      {"blanks around", CaptureJpeg(WithPath("  DCIM\\D\\C.JPG \t")), 0, true, "C.JPG", "D"},
      {"control character", CaptureJpeg(WithPath("DCIM\\D\\C\x01.JPG")), 0, false, "", "D"},
      {"no backslash", CaptureJpeg(WithPath("C.JPG")), 0, true, "C.JPG", ""},
      {"no EXIF", sim::MakeJpeg(16, 16, 4), 0, false, "", ""},
      {"HEIF read as JPEG", CaptureHeif(WithPath(hif)), 0, false, "", ""},
      {"empty file", Bytes{}, 0, false, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = dir.file("saved");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(r.file.data()), static_cast<std::streamsize>(r.file.size()));
    char fileName[261] = {}, folderName[261] = {};
    EXPECT_EQ(GetExifMediaFileName(path.c_str(), fileName, folderName, r.format), r.found);
    EXPECT_STREQ(fileName, r.fileName);
    EXPECT_STREQ(folderName, r.folderName);
  }
  char name[261] = {};
  EXPECT_FALSE(GetExifMediaFileName(dir.file("missing").c_str(), name, name, 0));
}

TEST(ImageNames, TextHelpers) {
  struct Row {
    const char* in;
    const char* trimmed;
    const char* file;
    const char* folder;
  } rows[] = {
      {"DCIM\\100_TEST\\ABCD0001.RWQ", "DCIM\\100_TEST\\ABCD0001.RWQ", "ABCD0001.RWQ", "100_TEST"},
      {" \tA\\B \n", "A\\B", "B", "A"},
      {"plain", "plain", "plain", ""},
      {"\\x", "\\x", "x", ""},
      {"a\\b\\", "a\\b\\", "", "b"},
      {"   ", "", "", ""},
  };
  for (const Row& r : rows) {
    char text[64];
    std::strcpy(text, r.in);
    Trim(text);
    EXPECT_STREQ(text, r.trimmed) << r.in;
    char file[64], folder[64];
    std::strcpy(file, text);
    std::strcpy(folder, text);
    GetFileName(file);
    GetFolderName(folder);
    EXPECT_STREQ(file, r.file) << r.in;
    EXPECT_STREQ(folder, r.folder) << r.in;
  }
  EXPECT_TRUE(IsPlainName(std::string(260, 'a')));
  EXPECT_FALSE(IsPlainName(std::string(261, 'a')));
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\x7F"}) EXPECT_FALSE(IsPlainName(bad)) << bad;
  EXPECT_TRUE(IsPlainName(".hidden-but-plain..JPG"));
}

}  // namespace
