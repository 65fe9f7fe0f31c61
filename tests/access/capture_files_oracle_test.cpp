// The simulated camera's capture files checked by independent readers: exiftool must find the
// capture time and the three maker-note tags where the bundle's facade finds them, and tiffdump must
// read the maker note, re-based as the facade re-bases it, as a TIFF file of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "image/embedded_jpeg.h"
#include "image/exif_meta_info.h"
#include "image_fixtures.h"
#include "temp_dir.h"

using namespace image_test;

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

std::string Exiftool(const std::string& path) {
  return RunCommand(std::string(EXIFTOOL_PROGRAM) + " -u -j -n -G1 '" + path + "'");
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

// The note's identification gives way to a little-endian TIFF header whose directory offset is the
// one the note keeps at byte 8; the directory's offsets already count from the note's start.
TEST(CaptureFilesOracle, TiffdumpReadsTheReBasedMakerNote) {
  if (std::string(TIFFDUMP_PROGRAM).empty() || ::access(TIFFDUMP_PROGRAM, X_OK) != 0)
    GTEST_SKIP() << "tiffdump is not installed";
  TempDir dir;
  Bytes note = sim::media::MakeMakerNote(sim::media::MakerNote{});
  ASSERT_GE(note.size(), 12u);
  std::memcpy(note.data() + 4, note.data() + 8, 4);
  const std::uint8_t header[4] = {'I', 'I', 0x2A, 0x00};
  std::memcpy(note.data(), header, 4);
  const std::string path = dir.file("maker_note.tif");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(note.data()), note.size());
  const std::string dump = RunCommand(std::string(TIFFDUMP_PROGRAM) + " '" + path + "' 2>&1");
  EXPECT_NE(dump.find("(0x1100) SHORT (3) 1<6>"), std::string::npos) << dump;
  EXPECT_NE(dump.find("(0x1438) LONG (4) 1<123>"), std::string::npos) << dump;
  // tiffdump shows a long text's start only.
  EXPECT_NE(dump.find("(0x1439) ASCII (2) 27<DCIM\\100_TEST\\ABCD0001.R"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("rror"), std::string::npos) << dump;
}

}  // namespace
