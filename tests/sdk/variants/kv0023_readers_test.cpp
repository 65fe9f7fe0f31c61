// KV0023's readers of camera datasets: the extension object information (its kinds, and replies
// shorter than the dataset) and the bulk property list against the room of the caller's area.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "KV0023/object_transfer_datasets.h"
#include "KV0023/prop_list_decoder.h"

namespace {

using variants::kv0023::kExtensionInfoSize;

void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> ExtensionInfo(uint16_t format, uint16_t thumbFormat) {
  std::vector<uint8_t> d(kExtensionInfoSize, 0);
  Put(d, 4, format, 2);
  Put(d, 8, 0x01020304, 4);
  Put(d, 12, thumbFormat, 2);
  Put(d, 14, 5000, 4);
  Put(d, 18, 160, 4);
  Put(d, 22, 120, 4);
  Put(d, 26, 6000, 4);
  Put(d, 30, 4000, 4);
  std::memcpy(d.data() + 52, "DSC0001.JPG", 11);
  std::memcpy(d.data() + 308, "20261224T101010", 15);
  std::memcpy(d.data() + 820, "Orientation:6 Rating:3", 22);
  return d;
}

TEST(KV0023ExtensionInfo, FormatAndThumbnailKindsFollowTheirTables) {
  struct Row {
    uint16_t format;
    int64_t kind;
  };
  const Row formats[] = {{0x3004, 9}, {0x300D, 8}, {0xB982, 8}, {0x3812, 14}, {0xB103, 15}, {0x3801, 7}, {0xB901, 7}};
  const Row thumbs[] = {{0xB901, 1}, {0xB902, 3}, {0x3801, 2}, {0x3004, 2}};
  for (const Row& f : formats)
    for (const Row& t : thumbs) {
      const std::vector<uint8_t> d = ExtensionInfo(f.format, t.format);
      SDK_ExtensionObjectInfo info{};
      ASSERT_EQ(variants::kv0023::ReadExtensionObjectInfo(d.data(), d.size(), 7, info), 0);
      EXPECT_EQ(info.formatKind, f.kind) << std::hex << f.format;
      EXPECT_EQ(info.thumbKind, t.kind) << std::hex << t.format;
    }
}

// A reply cut anywhere reads as the whole dataset with zeros after what came.
TEST(KV0023ExtensionInfo, AShortReplyReadsAsIfTheRestWereZeros) {
  const std::vector<uint8_t> whole = ExtensionInfo(0x3004, 0xB902);
  for (const size_t cut : {size_t{0}, size_t{6}, size_t{10}, size_t{52}, size_t{60}, size_t{830}, kExtensionInfoSize - 1}) {
    std::vector<uint8_t> padded(kExtensionInfoSize, 0);
    std::memcpy(padded.data(), whole.data(), cut);
    SDK_ExtensionObjectInfo expected{}, got;
    ASSERT_EQ(variants::kv0023::ReadExtensionObjectInfo(padded.data(), padded.size(), 9, expected), 0);
    std::memset(&got, 0xEE, sizeof got);
    const std::vector<uint8_t> reply(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    ASSERT_EQ(variants::kv0023::ReadExtensionObjectInfo(reply.data(), reply.size(), 9, got), 0) << cut;
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "cut at " << cut;
  }
  SDK_ExtensionObjectInfo info{};
  ASSERT_EQ(variants::kv0023::ReadExtensionObjectInfo(whole.data(), 10, 9, info), 0);
  EXPECT_EQ(info.formatKind, 9);
  EXPECT_EQ(info.objectSize, 0x0304);
  EXPECT_EQ(info.thumbKind, 2);
}

// The list of one long lens-text entry and three integers, into areas around the room it needs:
// what fits is written, never a byte past the capacity, and a list left short says so.
TEST(KV0023PropListRoom, EntriesStopAtTheCapacityAndSayTheyRanOutOfRoom) {
  std::vector<uint8_t> list = {4, 0};
  auto entry = [&](uint16_t code, const std::vector<uint8_t>& value) {
    for (int i = 0; i < 4; ++i) list.push_back(static_cast<uint8_t>(value.size() >> (8 * i)));
    list.push_back(static_cast<uint8_t>(code)), list.push_back(static_cast<uint8_t>(code >> 8));
    list.insert(list.end(), value.begin(), value.end());
  };
  for (uint8_t v = 1; v <= 4; ++v) entry(0xD3AC, {v, 0});
  const size_t needed = 4 * 12;
  for (const size_t capacity : {size_t{0}, size_t{11}, size_t{12}, needed - 1, needed, needed + 8}) {
    std::vector<uint8_t> area(capacity + 16, 0xEE);
    const commands::PropListResult r =
        variants::kv0023::ConvertPropList(list.data(), list.size(), area.data(), capacity);
    EXPECT_EQ(r.entryCount, static_cast<long>(capacity / 12)) << capacity;
    EXPECT_EQ(r.bytesWritten, capacity / 12 * 12) << capacity;
    EXPECT_EQ(r.outOfRoom, capacity < needed) << capacity;
    for (size_t i = r.bytesWritten; i < area.size(); ++i) ASSERT_EQ(area[i], 0xEE) << capacity << " at " << i;
  }
}

}  // namespace
