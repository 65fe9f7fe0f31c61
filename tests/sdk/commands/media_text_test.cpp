// Capacity texts, format outcomes and the movie capacity string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/family_tables.h"
#include "media/media_capacity.h"
#include "media/movie_capacity.h"
#include "module/family_descriptor.h"

namespace module::families {
const FamilyDescriptor& KV0001API();
}  // namespace module::families

namespace {

TEST(MediaCapacity, SlotFieldsAndReportValues) {
  // Each slot has four fields: blank frames, card size, remaining sectors and the exponent of the
  // sector size. Slot 2 starts at the fifth field, and its exponent 10 gives 2^10 = 1024.
  const std::string text = "10,20,30,9,11,21,31,10";
  commands::SlotCapacity slot;
  ASSERT_EQ(commands::ReadSlotCapacity(text, 2, slot), 0u);
  EXPECT_EQ(slot.blankFrames, 11);
  EXPECT_EQ(slot.cardSize, 21);
  EXPECT_EQ(slot.remainSectors, 31);
  EXPECT_EQ(slot.sectorSize, 1024);
  long values[8];
  ASSERT_EQ(commands::CapacityReportValues(text, values), 0u);
  // The report order differs from the text order: per slot it is frames, sectors, sector size,
  // card size. Slot 1's 10,20,30,9 therefore becomes 10, 30, 512, 20.
  const long want[8] = {10, 30, 512, 20, 11, 31, 1024, 21};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(values[i], want[i]) << i;
}

TEST(MediaCapacity, MissingFieldsGiveErrorFourAfterEarlierOutputs) {
  commands::SlotCapacity slot;
  // Slot 2 has just its first two fields here. They are stored before the missing third one gives
  // error 4, so a caller can see partly filled output after a failure.
  EXPECT_EQ(commands::ReadSlotCapacity("1,2,3,4,5,6", 2, slot), 4u);
  EXPECT_EQ(slot.blankFrames, 5);
  EXPECT_EQ(slot.cardSize, 6);
  // An empty field counts as missing, and so does a slot number beyond the fields in the text.
  EXPECT_EQ(commands::ReadSlotCapacity("1,,3,4", 1, slot), 4u);
  EXPECT_EQ(commands::ReadSlotCapacity("1,2,3,4", 3, slot), 4u);
  long values[8];
  EXPECT_EQ(commands::CapacityReportValues("1,2,3,4,5,6,7", values), 4u);
  // The exponent 40 is reduced to 8, giving 2^8 = 256. The frame count is the largest unsigned
  // 32-bit value and must not turn negative.
  EXPECT_EQ(commands::ReadSlotCapacity("4294967295,1,1,40", 1, slot), 0u);
  EXPECT_EQ(slot.blankFrames, 4294967295L);
  EXPECT_EQ(slot.sectorSize, 256);  // exponent taken modulo 32
}

TEST(MediaFormat, RequestsStatusesAndOutcomes) {
  EXPECT_EQ(commands::FormatRequestFor(1), 2);
  EXPECT_EQ(commands::FormatRequestFor(2), 6);
  EXPECT_EQ(commands::FormatRequestFor(3), 8);
  EXPECT_EQ(commands::FormatRequestFor(4), 0);
  // One 16-bit value carries two slots: 0x0301 is status 3 for slot 2 in the high byte and 1 for
  // slot 1 in the low byte. Slot 3 reads the low byte as well.
  EXPECT_EQ(commands::SlotMediaStatus(2, 0x0301), 3);
  EXPECT_EQ(commands::SlotMediaStatus(1, 0x0301), 1);
  EXPECT_EQ(commands::SlotMediaStatus(3, 0x0205), 5);
  struct Case { uint32_t write; uint8_t status; uint32_t result; };
  // Status 1 turns error 26 into success but leaves 19 alone. Status 2 or 5 turns 19 into 12,
  // while 26 stays 26 with status 2.
  for (const Case c : {Case{26, 1, 0}, Case{26, 2, 26}, Case{19, 2, 12}, Case{19, 5, 12}, Case{19, 1, 19}}) {
    EXPECT_EQ(commands::FormatOutcome(c.write, c.status), c.result) << c.write << "/" << int(c.status);
  }
}

// The single-card family's status is the whole of 0xD211: 0x0101 is not "formatted" after a time-out.
TEST(MediaFormat, ASingleCardReportsItsWholeStatus) {
  core::ScopedFamily single(module::families::KV0001API().tables);
  EXPECT_EQ(commands::SlotMediaStatus(1, 0x0101), 0x0101u);
  EXPECT_EQ(commands::FormatOutcome(26, commands::SlotMediaStatus(1, 0x0101)), 26u);
  EXPECT_EQ(commands::FormatOutcome(26, commands::SlotMediaStatus(1, 0x0001)), 0u);
  EXPECT_EQ(commands::FormatOutcome(19, commands::SlotMediaStatus(1, 0x0003)), 12u);
}

// The leading count includes the terminator, and each character is followed by a zero high byte.
std::vector<uint8_t> PtpString(const std::string& s) {
  std::vector<uint8_t> v{static_cast<uint8_t>(s.size() + 1)};
  for (char c : s) v.push_back(c), v.push_back(0);
  v.push_back(0), v.push_back(0);
  return v;
}

TEST(MovieCapacity, ThreeFieldsBoundedAndChecked) {
  char cf[256] = "x", sd[256] = "x", ssd[256] = "x";
  auto data = PtpString("120min,45min,300min");
  ASSERT_EQ(commands::SplitMovieCapacity(data.data(), data.size(), cf, sd, ssd), 0u);
  EXPECT_STREQ(cf, "120min");
  EXPECT_STREQ(sd, "45min");
  EXPECT_STREQ(ssd, "300min");
  // The empty third field gives error 4, but the first two outputs have already been written.
  data = PtpString("1,2,");
  EXPECT_EQ(commands::SplitMovieCapacity(data.data(), data.size(), cf, sd, ssd), 4u);
  EXPECT_STREQ(cf, "1");
  EXPECT_STREQ(sd, "2");
  data = PtpString(std::string(254, 'a') + ",b,c");
  data.resize(data.size() - 10);  // the string runs past the received bytes
  EXPECT_EQ(commands::SplitMovieCapacity(data.data(), data.size(), cf, sd, ssd), 4u);
}

}  // namespace
