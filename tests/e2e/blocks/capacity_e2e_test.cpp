// Caller capacities below zero: every reader that takes one refuses it with SDK error 4 under its
// own API code before anything is sent, and the caller's buffer stays as it was.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "blocks_fixture.h"

namespace {

using Capacity = blocks_test::ModuleBlocks;
constexpr long kPublicBadArgument = 0x1002;  // SDK error 4 as the module reports it

TEST_F(Capacity, NegativeSizesAreRefusedBeforeAnyTransfer) {
  AddModels({sim::PropertyModel::Integer(0x5015, blocks_test::T::Int16, true, 0)
                 .Range(blocks_test::I(-4), blocks_test::I(4), blocks_test::I(1))});
  std::array<unsigned char, 16> buffer;
  buffer.fill(0xA5);
  long size = -1;
  long count = -1;
  struct Case {
    long code;
    std::vector<long> args;
    uint16_t operation;  // the PTP operation the read would have used
  };
  const Case cases[] = {
      {0x427B, {1, -1, P(buffer.data())}, 0x100A},              // playback thumbnail, size -1
      {0x427C, {1, 0, 0, P(&size), P(buffer.data())}, 0x901B},  // playback partial object, *plSize -1
      {0x3555, {P(&size), P(buffer.data())}, 0x1015},           // histogram entries
      {0x3556, {P(&size), P(buffer.data())}, 0x1015},           // focus map entries
      {0x355A, {P(&size), P(buffer.data())}, 0x1015},           // waveform bytes
      {0x355B, {P(&size), P(buffer.data())}, 0x1015},           // vectorscope bytes
      {0x355C, {P(&size), P(buffer.data())}, 0x1015},           // parade bytes
      {0x2181, {P(&count), P(buffer.data())}, 0x1014},          // a range listed value by value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Row(c.code).first);
    size = -1;
    count = -1;
    const uint64_t before = camera->operation_count(c.operation);
    EXPECT_EQ(Call(c.code, c.args), -1);
    EXPECT_EQ(LastError(), std::make_pair(c.code, kPublicBadArgument));
    EXPECT_EQ(buffer, (std::array<unsigned char, 16>{0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                                     0xA5, 0xA5, 0xA5, 0xA5, 0xA5}));
    EXPECT_EQ(camera->operation_count(c.operation), before) << "sent to the camera";
  }
}

// A negative record size is no room for the record: the query fails with SDK error 4, writes
// nothing and still reports the record's own size.
TEST_F(Capacity, FocusPositionRecordWithANegativeSize) {
  std::array<long, 8> record{};
  record.fill(7);
  long bytes = -8;
  EXPECT_EQ(Call(0x2259, {P(&bytes), P(record.data())}), -1);
  EXPECT_EQ(LastError(), std::make_pair(0x2259L, kPublicBadArgument));
  EXPECT_EQ(bytes, 64);
  EXPECT_EQ(record, (std::array<long, 8>{7, 7, 7, 7, 7, 7, 7, 7}));  // neither the head nor a value written
}

TEST_F(Capacity, ShootingTimeoutBeyondTheWaitRangeIsRefused) {
  const auto setTimeout = Hook<long (*)(long)>("SDK_SetShootingTimeout");
  for (long seconds : {LONG_MAX, LONG_MAX / 1000 + 1, 4294968L, -1L}) EXPECT_EQ(setTimeout(seconds), -1) << seconds;
  EXPECT_EQ(setTimeout(4294967L), 0);
  EXPECT_EQ(setTimeout(0), 0);
}

}  // namespace
