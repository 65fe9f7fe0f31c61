// The HEIF box reader over the simulated camera's HEIF files and their hostile variants.
#include "image/heif_box_info.h"

#include <gtest/gtest.h>

#include "image_fixtures.h"

using namespace image_test;

namespace {

struct BoxCase {
  const char* name;
  sim::media::HeifOptions options;
  sim::media::CaptureFaults faults;
  int result;
  bool exif;
};

TEST(HeifBoxInfo, FindsTheJpegAndExifItems) {
  const Bytes jpeg = sim::media::MakeCaptureJpeg({});
  const BoxCase cases[] = {
      {"mif1 with heic", {}, {}, 0, true},
      {"heix major", {.major_brand = "heix", .compatible = {"mif1"}}, {}, 0, true},
      {"avif only", {.major_brand = "avif", .compatible = {"avif"}}, {}, -4, false},
      {"jpeg not in iloc", {.jpeg_in_iloc = false}, {}, -5, true},
      {"no Exif item", {.with_exif = false}, {}, 0, false},
      {"base offset with extent offsets", {.base_offset_shift = 100}, {}, 0, true},
      {"64-bit mdat size", {.large_size_mdat = true}, {}, 0, true},
      {"jpeg named by a reference", {.jpeg_by_reference = true}, {}, 0, true},
      {"jpeg extent past the end", {}, {.bad_offset = true}, -5, true},
      {"jpeg extent 2^40 long", {}, {.bad_length = true}, -5, true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes heif = sim::media::MakeHeif(jpeg, sim::media::MakeExifTiff({}), c.options, c.faults);
    Pellidor::Heif::CHeifBoxInfo box;
    ASSERT_EQ(box.Analyze(reinterpret_cast<char*>(heif.data()), heif.size()), c.result);
    EXPECT_EQ(box.exifFound(), c.exif && c.result != -4 && c.result != -5);
    if (c.result != 0) continue;
    ASSERT_EQ(box.innerJpegLength(), jpeg.size());
    EXPECT_EQ(0, std::memcmp(box.innerJpeg(), jpeg.data(), jpeg.size()));
    if (!c.exif) continue;
    ASSERT_LE(box.exifOffset() + box.exifLength(), heif.size());
    const Bytes tiff = sim::media::MakeExifTiff({});
    EXPECT_EQ(box.exifLength(), 10 + tiff.size());
    EXPECT_EQ(0, std::memcmp(heif.data() + box.exifOffset() + 10, tiff.data(), tiff.size()));
  }
}

TEST(HeifBoxInfo, NoDataAndEveryTruncationFailCleanly) {
  Pellidor::Heif::CHeifBoxInfo empty;
  EXPECT_EQ(empty.Analyze(nullptr, 16), -1);
  EXPECT_EQ(empty.Analyze(nullptr, 0), -4);

  const Bytes whole = CaptureHeif();
  for (size_t n = 0; n < whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + n);
    Pellidor::Heif::CHeifBoxInfo box;
    const int result = box.Analyze(reinterpret_cast<char*>(cut.data()), cut.size());
    ASSERT_TRUE(result == 0 || result == -4 || result == -5) << n << ": " << result;
    if (result == 0) {
      EXPECT_LE(box.innerJpegLength(), n);
    }
  }
}

TEST(HeifBoxInfo, HostileCountsAndSizesEndTheWalk) {
  // An item-information count of 2^32 - 1 over a few real entries.
  Bytes counted = CaptureHeif({}, {}, {.bad_count = true});
  Pellidor::Heif::CHeifBoxInfo box;
  const int result = box.Analyze(reinterpret_cast<char*>(counted.data()), counted.size());
  EXPECT_TRUE(result == 0 || result == -4 || result == -5) << result;

  // A box claiming 2^64 - 1 bytes in its 64-bit size, and one smaller than its own header.
  for (const Bytes& hostile : {Bytes{0, 0, 0, 1, 'f', 'r', 'e', 'e', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                               Bytes{0, 0, 0, 4, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'}}) {
    Bytes data = hostile;
    Pellidor::Heif::CHeifBoxInfo b;
    EXPECT_EQ(b.Analyze(reinterpret_cast<char*>(data.data()), data.size()), -4);
  }
}

}  // namespace
