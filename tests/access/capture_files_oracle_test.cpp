// The simulated camera's capture files checked by an independent reader: exiftool must find the
// capture time and the three maker-note tags where the bundle's facade finds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "image/embedded_jpeg.h"
#include "image/exif_meta_info.h"
#include "image_fixtures.h"
#include "temp_dir.h"

using namespace image_test;

namespace {

std::string Exiftool(const std::string& path) {
  std::string out;
  const std::string command = std::string(EXIFTOOL_PROGRAM) + " -u -j -n -G1 '" + path + "'";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

TEST(CaptureFilesOracle, ExiftoolReadsWhatTheFacadeReads) {
  if (std::string(EXIFTOOL_PROGRAM).empty() || ::access(EXIFTOOL_PROGRAM, X_OK) != 0)
    GTEST_SKIP() << "exiftool is not installed";
  TempDir dir;
  sim::media::ExifContent big = WithPath("DCIM\\200_BIG\\EFGH0002.JPG", 4567);
  big.big_endian = true;
  const Bytes raw = sim::media::MakeRaw(CaptureJpeg());
  access_image::Extent embedded;
  ASSERT_TRUE(access_image::RawJpegExtent(raw.data(), raw.size(), &embedded));
  struct Row {
    const char* name;
    Bytes file;
    const char* path;
    int counter;
  } rows[] = {
      {"capture.jpg", CaptureJpeg(), "DCIM\\\\100_TEST\\\\ABCD0001.RWQ", 123},
      {"big_endian.jpg", CaptureJpeg(big), "DCIM\\\\200_BIG\\\\EFGH0002.JPG", 4567},
      {"embedded.jpg", Bytes(raw.begin() + embedded.offset, raw.begin() + embedded.offset + embedded.length),
       "DCIM\\\\100_TEST\\\\ABCD0001.RWQ", 123},
      {"capture.heic", CaptureHeif(), "DCIM\\\\100_TEST\\\\ABCD0001.RWQ", 123},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = dir.file(r.name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(r.file.data()), r.file.size());
    const std::string dump = Exiftool(path);
    EXPECT_EQ(dump.find("Warning"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"ExifIFD:DateTimeOriginal\": \"2026:12:26 23:45:00\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"MakerUnknown:Unknown_0x1100\": 6"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"MakerUnknown:Unknown_0x1438\": " + std::to_string(r.counter)), std::string::npos) << dump;
    EXPECT_NE(dump.find(std::string("\"MakerUnknown:Unknown_0x1439\": \"") + r.path + "\""), std::string::npos)
        << dump;
  }
}

}  // namespace
