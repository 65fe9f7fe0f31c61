// Our strip writers' files as libtiff's tools see them, and our readers on tiffcp's re-layouts.
#include <gtest/gtest.h>

#include <sstream>

#include "imagecodec/tiff/tiff_reader.h"
#include "imagecodec/tiff/tiff_writer.h"
#include "tiff_images.h"
#include "tool_fixtures.h"

using namespace codec_status;

#ifndef TIFF_TOOLS_DIR
// A directory set by the build takes precedence, and this definition applies only when there is
// none.
#define TIFF_TOOLS_DIR ""
#endif

namespace {

std::string Tool(const char* name) { return std::string(TIFF_TOOLS_DIR) + "/" + name; }

// The tests need a configured directory with an executable tiffcp in it. The presence of tiffcp
// stands for the whole tool set.
bool HaveTiffTools() { return std::string(TIFF_TOOLS_DIR).size() > 0 && ::access(Tool("tiffcp").c_str(), X_OK) == 0; }

// Values are separated by single spaces with none at the end, as tiffdump prints them between
// angle brackets: {8, 508} gives "8 508".
std::string Joined(const std::vector<std::uint32_t>& v) {
  std::ostringstream s;
  for (std::size_t i = 0; i < v.size(); ++i) s << (i ? " " : "") << v[i];
  return s.str();
}

class TiffTools : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so a machine without the tools reports a
  // skip and not a failure.
  void SetUp() override {
    if (!HaveTiffTools()) GTEST_SKIP() << "libtiff-tools not installed (scripts/deps.sh installs them)";
  }
  // The returned path is not quoted. Callers pass it through Quote before it goes into a command
  // line.
  std::string save(const std::string& name, const Bytes& bytes) {
    const std::string path = dir_.file(name);
    WriteFile(path, bytes);
    return path;
  }
  TempDir dir_;
};

struct Written {
  std::string name;
  Bytes bytes;
  std::string photometric;  // as tiffinfo names it
  std::vector<std::string> lines;  // more lines tiffinfo and tiffdump must show
};

TEST_F(TiffTools, ToolsShowTheStripsAndParametersWeWrote) {
  std::vector<Written> files;
  auto rgb = DrawRGB(1000, 10);
  files.push_back({"chunky.tif", Write(Kind::kChunky, rgb.get(), nullptr, kByteOrderMM), "RGB color",
                   {"Planar Configuration: single image plane", "Photometric (262) SHORT (3) 1<2>"}});
  files.push_back({"planar.tif", Write(Kind::kPlanar, rgb.get(), nullptr), "RGB color",
                   {"Planar Configuration: separate image planes", "PlanarConfig (284) SHORT (3) 1<2>"}});
  // The horizontal factor stays 2 while the vertical one is 1 or 2, so the expected pair of
  // factors shows whether the two were swapped.
  for (std::int16_t v : {1, 2}) {
    auto ycc = DrawYCC(600, 10, 2, v);
    const std::string factors = v == 1 ? "2, 1" : "2, 2";
    files.push_back({"ycc" + std::to_string(v) + ".tif", Write(Kind::kYCC, nullptr, ycc.get()), "YCbCr",
                     {"YCbCr Subsampling: " + factors, "YCbCrSubsampling (530) SHORT (3) 2<2 " + std::to_string(v) + ">",
                      "Photometric (262) SHORT (3) 1<6>"}});
  }
  for (const Written& w : files) {
    SCOPED_TRACE(w.name);
    const std::string path = save(w.name, w.bytes);
    const std::string info = RunCommand(Tool("tiffinfo") + " -s " + Quote(path) + " 2>&1");
    const std::string dump = RunCommand(Tool("tiffdump") + " " + Quote(path) + " 2>&1");
    EXPECT_NE(info.find("Photometric Interpretation: " + w.photometric), std::string::npos) << info;
    for (const std::string& line : w.lines) {
      // The expected lines mix the wording of both tools, so a line may come from either one.
      // tiffdump prints a tag as name, number, type and count<values>.
      EXPECT_TRUE(info.find(line) != std::string::npos || dump.find(line) != std::string::npos) << line << "\n" << info << dump;
    }
    // Our own reader supplies the strip offsets and byte counts, and libtiff must print the same
    // lists. This checks the values without fixing how many strips the writer chooses.
    OpenTiff ours(w.bytes);
    ASSERT_EQ(ours.opened, kOk);
    const std::vector<std::uint32_t> offsets = Values(ours.ifd0, 0x0111);
    const std::vector<std::uint32_t> counts = Values(ours.ifd0, 0x0117);
    const std::string n = std::to_string(offsets.size());
    EXPECT_NE(dump.find("StripOffsets (273) LONG (4) " + n + "<" + Joined(offsets) + ">"), std::string::npos) << dump;
    EXPECT_NE(dump.find("StripByteCounts (279) LONG (4) " + n + "<" + Joined(counts) + ">"), std::string::npos) << dump;
    EXPECT_NE(info.find(n + " Strips:"), std::string::npos) << info;
  }
}

TEST_F(TiffTools, OurReadersReadTiffcpsReLayouts) {
  auto rgb = DrawRGB(123, 45, 9);
  const std::string source = save("source.tif", Write(Kind::kChunky, rgb.get(), nullptr));
  // The picture has 45 rows. Seven rows per strip give six full strips and one of 3 rows for each
  // plane, 16 give strips of 16, 16 and 13, one gives 45 strips, and 45 put a whole plane in one
  // strip.
  const char* layouts[] = {"-p separate", "-p separate -r 7", "-p contig -r 1", "-p contig -r 16", "-p separate -r 45"};
  for (const char* options : layouts) {
    SCOPED_TRACE(options);
    const std::string out = dir_.file("copy.tif");
    RunCommand(Tool("tiffcp") + " " + options + " " + Quote(source) + " " + Quote(out) + " 2>&1");
    OpenTiff copy(ReadFile(out));
    ASSERT_EQ(copy.opened, kOk);
    std::unique_ptr<Image_RGB> back = ReadBackRGB(copy.ifd0);
    // Null stands for a failure in analysis or in reading, and has to be ruled out before the
    // picture is dereferenced. The comparison then covers 3 * width bytes of each row and ignores
    // padding.
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*rgb, *back));
  }
}

}  // namespace
