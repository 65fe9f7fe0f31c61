#include "params/prop_data.h"

#include <gtest/gtest.h>

namespace {

struct PropData {
  uint16_t code;
  int32_t value;
  int32_t subIndex;
};
using List = std::vector<PropData>;

TEST(PropDataList, OneEntryPerCodeNewestLast) {
  List list;
  params::AddPropData(list, PropData{0x500D, 1, 0});
  params::AddPropData(list, PropData{0x5007, 280, 0});
  params::AddPropData(list, PropData{0x500D, 2, 0});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].code, 0x5007);
  EXPECT_EQ(list[1].code, 0x500D);
  EXPECT_EQ(list[1].value, 2);
}

TEST(PropDataList, SelectorKeyedCodesKeepOneEntryPerSubIndex) {
  List list;
  params::AddPropData(list, PropData{0xD004, 1, 3});
  params::AddPropData(list, PropData{0xD004, 2, 5});
  params::AddPropData(list, PropData{0xD004, 9, 3});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].subIndex, 5);
  EXPECT_EQ(list[1].subIndex, 3);
  EXPECT_EQ(list[1].value, 9);
}

TEST(PropDataList, AWriteReplacesOnlyAPendingChange) {
  List list;
  params::ReplacePendingValue(list, 0x500D, 5);
  EXPECT_TRUE(list.empty());
  params::AddPropData(list, PropData{0x500D, 1, 0});
  params::AddPropData(list, PropData{0x5007, 280, 0});
  params::ReplacePendingValue(list, 0x500D, 5);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].code, 0x500D);
  EXPECT_EQ(list[1].value, 5);
}

TEST(PropDataList, DeleteAndNewestPending) {
  List list{{0xD365, 1, 0}, {0x5007, 2, 0}, {0xD366, 3, 0}, {0x5007, 4, 0}};
  EXPECT_EQ(params::NewestPending(list, 0x5007), 3u);
  EXPECT_EQ(params::NewestPending(list, 0xD365, 0xD366), 2u);
  EXPECT_FALSE(params::NewestPending(list, 0x500D).has_value());
  params::DeletePropData(list, 9);
  EXPECT_EQ(list.size(), 4u);
  params::DeletePropData(list, 3);
  EXPECT_EQ(params::NewestPending(list, 0x5007), 1u);
}

}  // namespace
