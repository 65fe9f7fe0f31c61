// Camera datasets read strictly inside the bytes received: ObjectInfo for playback, PTP strings,
// image formats, card-slot texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/dataset_reader.h"
#include "image/image_information.h"
#include "playback/card_slot.h"
#include "playback/playback_object_information.h"

namespace {

// Builds little-endian datasets byte by byte, so the tests do not depend on the host's struct
// layout.
struct DatasetWriter {
  std::vector<uint8_t> bytes;
  void u16(uint16_t v) { bytes.push_back(v & 0xFF), bytes.push_back(v >> 8); }
  void u32(uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back((v >> (8 * i)) & 0xFF); }
  // A PTP string starts with a count of 16-bit units that includes the terminator: "A" becomes 2,
  // 'A', 0, 0, 0. An empty string is the single byte 0, with no terminator.
  void str(const std::string& s) {
    if (s.empty()) return bytes.push_back(0);
    bytes.push_back(static_cast<uint8_t>(s.size() + 1));
    for (char c : s) u16(static_cast<uint8_t>(c));
    u16(0);
  }
};

// The fields before the first string take 52 bytes, so the length byte of the name is at offset
// 52. The tests below cut and patch the data at that offset.
std::vector<uint8_t> ObjectInfo(const std::string& name, const std::string& date) {
  DatasetWriter w;
  w.u32(0x00010001);  // storage
  w.u16(0x3801);      // format
  w.u16(0);
  w.u32(123456);      // compressed size
  w.u16(0x3808);
  w.u32(4321);        // thumb size
  // Thumbnail width and height come first, then image width 6000, image height 4000 and bit depth
  // 24. Swapping the middle pair would show in the height and width checks.
  w.u32(160), w.u32(120), w.u32(6000), w.u32(4000), w.u32(24), w.u32(0);
  w.u16(0), w.u32(0), w.u32(7);
  w.str(name), w.str(date), w.str("20260101T000000"), w.str("");
  return w.bytes;
}

TEST(PlaybackObjectInfo, FillsRecordAndCutsLongNamesWithoutTerminator) {
  // Forty characters overfill the 32-byte name field. The field then has no terminator, so the
  // checks build their strings with an explicit length.
  const std::string name(40, 'N');
  const auto data = ObjectInfo(name, "20261221T101010.0123456");
  ZSDK_PlayBackObjectInformation info;
  ASSERT_TRUE(commands::ParsePlaybackObjectInfo(data.data(), data.size(), info));
  EXPECT_EQ(long{info.objectFormat}, 0x3801);
  EXPECT_EQ(long{info.compressedSize}, 123456);
  EXPECT_EQ(long{info.thumbCompressedSize}, 4321);
  EXPECT_EQ(std::string(info.fileName, 32), std::string(32, 'N'));
  EXPECT_EQ(std::string(info.captureDate, 20), "20261221T101010.0123");
  EXPECT_EQ(long{info.imageHeight}, 4000);
  EXPECT_EQ(long{info.imageWidth}, 6000);
  EXPECT_EQ(long{info.bitDepth}, 24);
  EXPECT_EQ(long{info.reserved}, 0);
}

TEST(PlaybackObjectInfo, HostileDatasetsGiveCleanFailures) {
  const auto good = ObjectInfo("CPDK0001.JPG", "20260101");
  ZSDK_PlayBackObjectInformation info;
  // Lengths 0 and 10 end inside the fixed fields, 52 ends just before the name's length byte, and
  // 60 ends inside the name, which occupies bytes 52 to 78.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{52}, size_t{60}}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(commands::ParsePlaybackObjectInfo(good.data(), cut, info));
  }
  // A string length byte that runs past the end of the data.
  auto hostile = ObjectInfo("A", "");
  // Keeps the fixed fields and one length byte. 0xFF then announces 255 units, or 510 bytes, with
  // none following.
  hostile.resize(53);
  hostile[52] = 0xFF;
  EXPECT_FALSE(commands::ParsePlaybackObjectInfo(hostile.data(), hostile.size(), info));
  EXPECT_FALSE(commands::ParsePlaybackObjectInfo(nullptr, 1076, info));
}

TEST(DatasetReader, PtpStringStopsAtTerminatorAndKeepsLowBytes) {
  // The count of 4 covers 'a' with high byte 0x01, 'b', a terminator and 'c'. The text ends at the
  // terminator, yet all four units are consumed, so a following field would be read from the right
  // place.
  const uint8_t data[] = {4, 'a', 0x01, 'b', 0, 0, 0, 'c', 0};
  commands::DatasetReader r(data, sizeof data);
  std::string s;
  ASSERT_TRUE(r.ptpString(s));
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(ImageFormat, DecidedByHandleNameAndQueue) {
  struct Case { uint32_t handle; const char* name; long selector; long format; };
  // A handle with the top bit set wins over the name. The raw extension matches in either case and
  // wins over selector 1, which turns other names into thumbnails. An empty name counts as JPEG.
  const Case cases[] = {
      {0x80000001, "CPDK0001.RWQ", 0, commands::SDK_IMAGEFORMAT_LIVEVIEW},
      {1, "CPDK0001.RWQ", 0, commands::SDK_IMAGEFORMAT_RAW},
      {1, "dscf0001.rwq", 1, commands::SDK_IMAGEFORMAT_RAW},
      {1, "CPDK0001.JPG", 0, commands::SDK_IMAGEFORMAT_JPEG},
      {1, "CPDK0001.JPG", 1, commands::SDK_IMAGEFORMAT_THUMBNAIL},
      {1, "CPDK0001.JPG", 2, commands::SDK_IMAGEFORMAT_JPEG},
      {1, "", 0, commands::SDK_IMAGEFORMAT_JPEG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char field[32] = {};
    std::memcpy(field, c.name, std::strlen(c.name));
    EXPECT_EQ(commands::ImageFormatOf(c.handle, field, sizeof field, c.selector), c.format);
  }
  // No zero byte ends this name, so the size argument is what bounds the search.
  char unterminated[32];
  std::memset(unterminated, 'r', sizeof unterminated);
  EXPECT_EQ(commands::ImageFormatOf(2, unterminated, sizeof unterminated, 0), commands::SDK_IMAGEFORMAT_RAW);
}

TEST(CardSlot, WholeFieldMustMatch) {
  char field[256] = "slot2";
  EXPECT_TRUE(commands::StorageTextNamesSlot(field, 2));
  EXPECT_FALSE(commands::StorageTextNamesSlot(field, 1));
  EXPECT_FALSE(commands::StorageTextNamesSlot(field, 4));
  // The slot name alone is not enough: text after "slot2" makes the match fail.
  std::strcpy(field, "slot2 extra");
  EXPECT_FALSE(commands::StorageTextNamesSlot(field, 2));
}

}  // namespace
