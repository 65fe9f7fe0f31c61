// Hostile files of realistic size through the readers that take them from outside: each gives a
// clean error (or its one item) while holding less than the input once more.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "heap_peak.h"
#include "hostile_inputs.h"
#include "image/embedded_jpeg.h"
#include "image/heif_box_info.h"
#include "image/image_metadata.h"
#include "port/plist.h"
#include "scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using hostile::Bytes;

constexpr std::size_t kTenMegabytes = 10u << 20;

struct HeifCase {
  const char* name;
  Bytes file;
  int analysis;  // Analyze's result
};

Bytes SmallJpeg() { return Bytes{0xFF, 0xD8, 0xFF, 0xD9}; }

TEST(HostileInputs, DeepOrFloodedHeifEndsCleanlyWithinTheInputsSize) {
  ScopedTempDir dir("capdeck-hostile");
  ASSERT_TRUE(dir.made());
  HeifCase cases[] = {
      {"meta nested 10 MB deep", hostile::NestedHeif("meta", kTenMegabytes), -4},
      {"iinf nested 10 MB deep", hostile::NestedHeif("iinf", kTenMegabytes), -4},
      {"10 MB of zero-byte extents", hostile::ExtentFlood(kTenMegabytes, SmallJpeg()), 0},
  };
  for (HeifCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t size = c.file.size();
    char* data = reinterpret_cast<char*>(c.file.data());

    heap_peak::Reset();
    Pellidor::Heif::CHeifBoxInfo box;
    EXPECT_EQ(box.Analyze(data, size), c.analysis);
    if (c.analysis == 0) {
      EXPECT_EQ(box.innerJpegLength(), SmallJpeg().size());
    }
    EXPECT_LT(heap_peak::PeakSinceReset(), size);

    heap_peak::Reset();
    long jpegSize = -1;
    EXPECT_EQ(access_image::GetHeifInJpeg(c.file.data(), static_cast<long>(size), nullptr, &jpegSize),
              c.analysis == 0 ? 0 : -6);
    const access_image::ImageMetadata meta = access_image::ReadImageMetadata(c.file.data(), size, 2, false);
    EXPECT_FALSE(meta.hasCounter);
    EXPECT_LT(heap_peak::PeakSinceReset(), size);

    const fs::path saved = dir.path() / "capture.heic";
    {
      std::ofstream out(saved, std::ios::binary | std::ios::trunc);
      out.write(data, static_cast<std::streamsize>(size));
    }
    heap_peak::Reset();
    char file[261] = "untouched", folder[261] = "untouched";
    EXPECT_FALSE(access_image::GetExifMediaFileName(saved.c_str(), file, folder, 2));
    EXPECT_STREQ(file, "untouched");
    // The file is read whole: that once, and little besides.
    EXPECT_LT(heap_peak::PeakSinceReset(), 2 * size);
  }
}

TEST(HostileInputs, DeeplyNestedPropertyListsAreRefusedBeforeTheyAreParsed) {
  const std::string xml = hostile::NestedXmlPlist(3u << 20);
  const Bytes binary = hostile::NestedBinaryPlist(900u << 10);
  struct {
    const char* name;
    const char* bytes;
    std::size_t size;
  } cases[] = {
      {"3 MB of nested XML dictionaries", xml.data(), xml.size()},
      {"0.9 MB of nested binary arrays", reinterpret_cast<const char*>(binary.data()), binary.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heap_peak::Reset();
    std::string error;
    EXPECT_FALSE(port::plist::ParseDictionary(c.bytes, c.size, &error));
    EXPECT_EQ(error, "nested too deep");
    EXPECT_LT(heap_peak::PeakSinceReset(), c.size);
  }
}

}  // namespace
