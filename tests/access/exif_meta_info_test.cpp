// The EXIF reader facade over the simulated camera's JPEG and HEIF files.
#include "image/exif_meta_info.h"

#include <gtest/gtest.h>

#include "image/heif_box_info.h"
#include "image_fixtures.h"

using namespace image_test;

namespace {

struct FacadeCase {
  const char* name;
  Bytes jpeg;
  bool exif;
  int init;
  bool makerNote;
  bool path;
};

TEST(ExifMetaInfo, OpensEachKindOfJpeg) {
  sim::media::ExifContent noNote;
  noNote.maker_note.reset();
  sim::media::ExifContent big;
  big.big_endian = true;
  const FacadeCase cases[] = {
      {"no EXIF", sim::MakeJpeg(32, 16, 3), false, -4, false, false},
      {"no maker note", CaptureJpeg(noNote), true, 0, false, false},
      {"full", CaptureJpeg(), true, 0, true, true},
      {"big-endian EXIF", CaptureJpeg(big), true, 0, true, true},
      {"note offset past its end", CaptureJpeg({}, {.bad_offset = true}), true, 0, false, false},
      {"path count past the note", CaptureJpeg({}, {.bad_count = true}), true, 0, true, false},
  };
  for (const FacadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = c.jpeg;
    CExifMetaInfo info;
    ASSERT_EQ(info.Open(data.data(), static_cast<unsigned>(data.size())), 0);
    int width = -1, height = -1;
    EXPECT_EQ(info.IsExif(&width, &height), c.exif);
    if (c.exif) {
      EXPECT_EQ(width, 64);
      EXPECT_EQ(height, 48);
    }
    ASSERT_EQ(info.Init(), c.init);
    if (c.init != 0) continue;

    char time[20] = {};
    EXPECT_EQ(info.GetExifTagInfo(0x9003, sizeof time, time), 0);
    EXPECT_STREQ(time, "2026:12:26 23:45:00");
    unsigned short orientation = 0;
    EXPECT_EQ(info.GetTIFFTagInfo(0x0112, &orientation), 0);
    EXPECT_EQ(orientation, 1);

    int counter = -1, flag = -1;
    EXPECT_EQ(info.GetMakerNoteTagInfo(0x1438, &counter), c.makerNote ? 0 : -1);
    EXPECT_EQ(info.GetMakerNoteTagInfo(0x1100, &flag), c.makerNote ? 0 : -1);
    EXPECT_EQ(counter, c.makerNote ? 123 : 0);
    EXPECT_EQ(flag, c.makerNote ? 6 : 0);
    char path[261] = {};
    EXPECT_EQ(info.GetMakerNoteTagInfo(0x1439, sizeof path, path), c.path ? 0 : -1);
    EXPECT_STREQ(path, c.path ? "DCIM\\100_TEST\\ABCD0001.RWQ" : "");
    EXPECT_EQ(info.Exit(), 0);
    EXPECT_EQ(info.GetMakerNoteTagInfo(0x1438, &counter), -1);
  }
}

TEST(ExifMetaInfo, GettersRefuseWrongKindsAndShortBuffers) {
  Bytes data = CaptureJpeg();
  CExifMetaInfo info;
  ASSERT_EQ(info.Open(data.data(), static_cast<unsigned>(data.size())), 0);
  ASSERT_EQ(info.Init(), 0);

  char small[19];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(info.GetExifTagInfo(0x9003, sizeof small, small), -1);  // 20 bytes do not fit in 19
  EXPECT_EQ(small[0], 'x');
  EXPECT_EQ(info.GetExifTagInfo(0x9003, 20, nullptr), -1);

  int value = 7, numerator = 7, denominator = 7;
  EXPECT_EQ(info.GetMakerNoteTagInfo(0x1439, &value), -1);  // text is not a number
  EXPECT_EQ(value, 0);
  EXPECT_EQ(info.GetMakerNoteTagInfo(0x1438, &numerator, &denominator), -1);  // LONG is not a fraction
  EXPECT_EQ(numerator, 0);
  EXPECT_EQ(denominator, 1);
  char text[32];
  EXPECT_EQ(info.GetMakerNoteTagInfo(0x1438, sizeof text, text), -1);  // LONG is not text
  EXPECT_EQ(info.GetExifTagInfo(0x9999, &value), -1);
}

TEST(ExifMetaInfo, WithoutDataNothingOpens) {
  CExifMetaInfo info;
  EXPECT_FALSE(info.IsExif());
  EXPECT_FALSE(info.IsExifForHeif());
  EXPECT_EQ(info.Init(), -3);
  EXPECT_EQ(info.InitForHeif(), -3);
  int v;
  EXPECT_EQ(info.GetTIFFTagInfo(0x0112, &v), -1);
  EXPECT_EQ(info.Close(), 0);
}

TEST(ExifMetaInfo, ReadsTheExifItemOfAHeifFile) {
  Bytes heif = CaptureHeif();
  Pellidor::Heif::CHeifBoxInfo box;
  ASSERT_EQ(box.Analyze(reinterpret_cast<char*>(heif.data()), heif.size()), 0);
  ASSERT_TRUE(box.exifFound());
  CExifMetaInfo info;
  ASSERT_EQ(info.OpenForHeifData(heif.data(), static_cast<unsigned>(heif.size()), box.exifOffset(), box.exifLength()),
            0);
  EXPECT_TRUE(info.IsExifForHeif());
  ASSERT_EQ(info.InitForHeif(), 0);
  int counter = 0;
  EXPECT_EQ(info.GetMakerNoteTagInfo(0x1438, &counter), 0);
  EXPECT_EQ(counter, 123);

  // The Exif item's place taken as the JPEG's: no EXIF there.
  CExifMetaInfo wrong;
  ASSERT_EQ(wrong.OpenForHeifData(heif.data(), static_cast<unsigned>(heif.size()), 0, 64), 0);
  EXPECT_FALSE(wrong.IsExifForHeif());
  EXPECT_EQ(wrong.InitForHeif(), -4);
}

TEST(ExifMetaInfo, EveryTruncationOfACaptureIsSafe) {
  const Bytes whole = CaptureJpeg();
  for (size_t n = 0; n < whole.size(); n += (n < 400 ? 1 : 97)) {
    Bytes data(whole.begin(), whole.begin() + n);
    CExifMetaInfo info;
    ASSERT_EQ(info.Open(data.data(), static_cast<unsigned>(data.size())), 0);
    if (!info.IsExif() || info.Init() != 0) continue;
    int counter = 0;
    char path[261] = {};
    info.GetMakerNoteTagInfo(0x1438, &counter);
    info.GetMakerNoteTagInfo(0x1439, sizeof path, path);
    EXPECT_LE(std::strlen(path), 260u);
  }
}

TEST(ExifMetaInfo, Yakubun) {
  struct Row {
    int n, d, outN, outD, result;
  } rows[] = {
      {6, 8, 3, 4, 0}, {0, 5, 0, 1, 0}, {7, 0, 0, 1, -1}, {-6, 8, -3, 4, 0}, {6, -8, -3, 4, 0}, {1, 1, 1, 1, 0},
      {-2147483647 - 1, 2, -1073741824, 1, 0},
  };
  for (const Row& r : rows) {
    int n = 99, d = 99;
    EXPECT_EQ(CExifMetaInfo::Yakubun(r.n, r.d, &n, &d), r.result) << r.n << "/" << r.d;
    EXPECT_EQ(n, r.outN) << r.n << "/" << r.d;
    EXPECT_EQ(d, r.outD) << r.n << "/" << r.d;
  }
}

TEST(ExifMetaInfo, TextOperationsWithoutTheirTagsGiveEmptyTexts) {
  Bytes data = CaptureJpeg();
  CExifMetaInfo info;
  ASSERT_EQ(info.Open(data.data(), static_cast<unsigned>(data.size())), 0);
  ASSERT_EQ(info.Init(), 0);
  char out[300] = "x";
  EXPECT_EQ(info.GetCompressionMode(out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(info.GetWBMode(out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(info.GetFilmSimulationName(out), -256);
  EXPECT_STREQ(out, "");
}

}  // namespace
