// The changed-property report and the bulk property list against the simulated camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "changed/changed_property_commands.h"
#include "changed/prop_list_codec.h"
#include "harness.h"
#include "release/camera_command_shoot.h"
#include "release/release_codes.h"

namespace {

using e2e::CommandsHarness;

// The harness opens in its constructor, before SetUp() runs, so SetUp() only has to check the
// outcome. Each test gets a new harness and a new block.
class Changes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  CommandsHarness h;
  std::unique_ptr<SDK_CHANGEDPROPERTY> block = std::make_unique<SDK_CHANGEDPROPERTY>();
};

TEST_F(Changes, CaptureIsAnnouncedAndDrainedIntoRecords) {
  long count = 0;
  CCameraCommandShootS2 press(0x3004, h.handle(), commands::kCodeFullPress);
  press.pImageCnt = &count;
  ASSERT_EQ(h.Exec(press), 0u);
  // The shot reaches the queue in the background, so draining straight after the press could come
  // too early.
  ASSERT_TRUE(h.WaitForQueuedImages(1));
  CCameraCommandGetChangedProperty drain(0x1035, h.handle());
  drain.m_pChangedProperty = block.get();
  ASSERT_EQ(h.Exec(drain), 0u);
  bool buffer = false;
  // The block may carry other changes from the shot, so the record is searched for and not
  // expected at a fixed index.
  for (int i = 0; i < block->count; ++i)
    if (block->property[i].apiCode == 0x4069) {
      buffer = true;
      EXPECT_EQ(long{block->property[i].value[0]}, 1);    // one frame waiting
      EXPECT_EQ(long{block->property[i].value[1]}, 998);  // free frames after the shot
    }
  EXPECT_TRUE(buffer);
  // Reusing the same block shows that the first drain emptied the list and that count is rewritten
  // even when there is nothing to report.
  ASSERT_EQ(h.Exec(drain), 0u);
  EXPECT_EQ(block->count, 0);
}

TEST_F(Changes, NullBlockIsRefused) {
  CCameraCommandGetChangedProperty drain(0x1035, h.handle());
  EXPECT_EQ(h.Exec(drain), 3u);
}

TEST_F(Changes, ConverterErrorKeepsTheChangesForTheNextDrain) {
  h.StopPolling();  // the list is set up by hand below
  // The entry that will fail sits in the middle, so one change comes before the error and one
  // after it. The failed drain must report no records and keep all three entries.
  h.data().m_PropList.m_PropDataList = {{0x500A, 1, 0}, {0xD20D, 0, 0}, {0x500B, 2, 0}};
  // A capacity text with too few fields fails the capacity converter.
  ASSERT_TRUE(h.camera().set_property_value(0xD20D, std::string("1,2")));
  CCameraCommandGetChangedProperty drain(0x1035, h.handle());
  drain.m_pChangedProperty = block.get();
  EXPECT_EQ(h.Exec(drain), 4u);
  EXPECT_EQ(block->count, 0);
  EXPECT_EQ(h.data().m_PropList.m_PropDataList.size(), 3u);

  ASSERT_TRUE(h.camera().set_property_value(0xD20D, std::string("10,20,30,9,11,21,31,10")));
  ASSERT_EQ(h.Exec(drain), 0u);
  ASSERT_EQ(block->count, 3);
  // Records follow the order of the list: 0x500A becomes 0x2202, 0xD20D becomes 0x4068 and 0x500B
  // becomes 0x2010.
  EXPECT_EQ(long{block->property[0].apiCode}, 0x2202);
  EXPECT_EQ(long{block->property[1].apiCode}, 0x4068);
  EXPECT_EQ(long{block->property[1].value[2]}, 512);
  EXPECT_EQ(long{block->property[2].apiCode}, 0x2010);
  EXPECT_TRUE(h.data().m_PropList.m_PropDataList.empty());
}

TEST_F(Changes, BulkPropertyListSelectedThenReadAsRecords) {
  // The last code is one that the selection accepts without an error but that adds nothing to the
  // count: five go in and four are counted.
  const uint16_t codes[] = {0x1303, 0x1306, 0x2102, 0x1309, 0x9999};
  SDK_CameraPropList select{0, 5, const_cast<uint16_t*>(codes)};
  CCameraCommandCameraPropList set(0x4280, h.handle());
  set.m_pPropList = &select;
  ASSERT_EQ(h.Exec(set), 0u);
  ASSERT_TRUE(h.camera().set_property_value(0x5010, int64_t{-133}));

  // The fill byte makes it visible where writing stopped.
  std::vector<uint8_t> area(commands::kPropListDataCapacity, 0xEE);
  SDK_CameraPropList list{0, 0, area.data()};
  CCameraCommandCameraPropList get(0x4281, h.handle());
  get.m_pPropList = &list;
  ASSERT_EQ(h.Exec(get), 0u);
  EXPECT_EQ(list.count, 4);  // the image-size text the table does not know is counted, not written
  // Bytes are joined in little-endian order. The top byte is widened to uint32_t first, because a
  // uint8_t promotes to int and a shift by 24 could reach the sign bit.
  auto u32 = [&](size_t at) { return uint32_t(area[at] | area[at + 1] << 8 | area[at + 2] << 16 | uint32_t(area[at + 3]) << 24); };
  auto u16 = [&](size_t at) { return uint16_t(area[at] | area[at + 1] << 8); };
  // A record starts with its length in four bytes, then the code at offset 4 and the value at
  // offset 8. Lengths 12 and 16 put the third record at 28, and its 12 bytes end at 40.
  EXPECT_EQ(u32(0), 12u);
  EXPECT_EQ(u16(4), 0x1303);
  EXPECT_EQ(u32(12), 16u);
  EXPECT_EQ(u16(16), 0x1306);
  EXPECT_EQ(u16(28 + 4), 0x1309);
  EXPECT_EQ(static_cast<int32_t>(u32(28 + 8)), -4);
  EXPECT_EQ(area[40], 0xEE);  // nothing past the last record
}

TEST_F(Changes, BulkListWithUnknownApiNumberIsRefused) {
  SDK_CameraPropList list{0, 0, nullptr};
  // The list pointer is set, so the refusal with 22 comes from the number 0x4282. The second
  // command has a good number but no list and gets 3.
  CCameraCommandCameraPropList other(0x4282, h.handle());
  other.m_pPropList = &list;
  EXPECT_EQ(h.Exec(other), 22u);
  CCameraCommandCameraPropList none(0x4281, h.handle());
  EXPECT_EQ(h.Exec(none), 3u);
}

}  // namespace
