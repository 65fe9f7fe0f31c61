// The settings column's identifiers, heights and root children, without widgets.
#include <gtest/gtest.h>

#include "settings/setting_list_items.h"

namespace {

// Tables of inputs and expected results run against plain functions that take a row identifier or
// a list of active kinds. An identifier holds its row flag in the top four bits and the group's
// kind below, so the same kind can ask for a header, a header value, a value or a separator.
// Heights add a second argument with the inputs that vary. The flags, heights and masks are
// written out as literals, so a changed layout fails here instead of moving along with the code.
TEST(SettingListItems, RowKindsAreTellApartByTheirUpperBits) {
  struct Case {
    SettingListItemID item;
    bool header, headerValue, separator, value;
  };
  // 0x10000112 is the header flag 0x10000000 over kind 0x112. The kind must come back as 0x112 for
  // every row, also for the last one, whose flags 0x10000000 and 0x40000000 are both set.
  const Case cases[] = {
      {0x10000112, true, false, false, false},
      {0x20000112, false, true, false, false},
      {0x40000112, false, false, false, true},
      {0x80000112, false, false, true, false},
      {0x50000112, false, false, false, false},  // two flags: none of the kinds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(SettingListIsHeader(c.item), c.header);
    EXPECT_EQ(SettingListIsHeaderValue(c.item), c.headerValue);
    EXPECT_EQ(SettingListIsSeparator(c.item), c.separator);
    EXPECT_EQ(SettingListIsValue(c.item), c.value);
    EXPECT_EQ(SettingListKindOf(c.item), 0x112);
  }
}

TEST(SettingListItems, EveryRowHasItsHeight) {
  // Default inputs: the navigator's 256 and the image quality's 674 below are the heights with
  // nothing set.
  const SettingListHeightInputs plain;
  struct Case {
    SettingListItemID item;
    double height;
  };
  // Among these rows the height depends on the group only for value rows; the other three flags
  // are tried with one kind.
  const Case cases[] = {
      {0x40000000 | KVTKind_Histogram, 92},
      {0x40000000 | KVTKind_LiveviewNav, 256},
      {0x40000000 | KVTKind_ContainerAssistTool, 331},
      {0x40000000 | KVTKind_SequentialShooting, 300},
      {0x40000000 | KVTKind_ImageQualitySettings, 674},
      {0x40000000 | KVTKind_FocusSetting, 222},
      {0x40000000 | KVTKind_ShootingSettings, 170},
      {0x40000000 | KVTKind_SetUp, 448},
      {0x40000000 | KVTKind_ImageInfomation, 143},
      {0x40000000 | KVTKind_Timelapse, 100},
      {0x40000000 | KVTKind_Battery, 59.25},
      {0x10000000 | KVTKind_SetUp, 30},
      {0x20000000 | KVTKind_SetUp, 30},
      {0x80000000 | KVTKind_SetUp, static_cast<double>(0.1f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(SettingListRowHeight(c.item, plain), c.height);
  }
  // The separator's height is a float 0.1 widened to double, and the comparison is exact, so a
  // double 0.1 would fail.
  EXPECT_EQ(SettingListRowHeight(0x80000000 | KVTKind_SetUp, plain), 0.10000000149011612);
}

TEST(SettingListItems, NavigatorAndImageQualityHeightsFollowTheirInputs) {
  const SettingListItemID nav = 0x40000000 | KVTKind_LiveviewNav;
  const SettingListItemID quality = 0x40000000 | KVTKind_ImageQualitySettings;
  // Rotations 0 and 2 keep the height of 256.
  for (int rotate : {0, 2}) {
    SettingListHeightInputs in;
    in.liveViewRotateStat = rotate;
    EXPECT_EQ(SettingListRowHeight(nav, in), 256) << rotate;
  }
  // Rotations 1 and 3 give 330 until a navigator height is set; then that height, here 280.5,
  // replaces it.
  for (int rotate : {1, 3}) {
    SettingListHeightInputs in;
    in.liveViewRotateStat = rotate;
    EXPECT_EQ(SettingListRowHeight(nav, in), 330) << rotate;
    in.navHeightSize = 280.5;
    EXPECT_EQ(SettingListRowHeight(nav, in), 280.5) << rotate;
  }
  struct Case {
    bool toneAndRange, ai;
    double height;
  };
  // Each of the two options adds 56: 674 + 56 = 730 with either one, 674 + 112 = 786 with both.
  for (const Case& c : {Case{false, false, 674}, Case{true, false, 730}, Case{true, true, 786}, Case{false, true, 730}}) {
    SettingListHeightInputs in;
    in.imageQualityToneAndRange = c.toneAndRange;
    in.imageQualityAIAssist = c.ai;
    EXPECT_EQ(SettingListRowHeight(quality, in), c.height);
  }
}

TEST(SettingListItems, RootChildrenPairHeadersWithSeparatorsAndNothingPastTheSnapshot) {
  // Two active kinds give four children. Index 3 belongs to kind 3 / 2 = 1, and being odd it is
  // that kind's separator.
  const std::vector<KVTKind> active = {KVTKind_Histogram, KVTKind_ShootingSettings};
  EXPECT_EQ(SettingListRootChild(active, 0), 0x10000000u | KVTKind_Histogram);
  EXPECT_EQ(SettingListRootChild(active, 1), 0x80000000u | KVTKind_Histogram);
  EXPECT_EQ(SettingListRootChild(active, 2), 0x10000000u | KVTKind_ShootingSettings);
  EXPECT_EQ(SettingListRootChild(active, 3), 0x80000000u | KVTKind_ShootingSettings);
  // Past the end, below zero and an empty list all answer with no value, so a caller has to test
  // the result.
  EXPECT_EQ(SettingListRootChild(active, 4), std::nullopt);
  EXPECT_EQ(SettingListRootChild(active, -1), std::nullopt);
  EXPECT_EQ(SettingListRootChild({}, 0), std::nullopt);
}

TEST(SettingListItems, TheGroupTableKeepsTheColumnOrderAndMasks) {
  std::vector<KVTKind> kinds;
  for (const SettingListGroup& g : SettingListGroups()) kinds.push_back(g.kind);
  // Vectors compare element by element, so a moved, added or dropped group fails.
  const std::vector<KVTKind> expected = {KVTKind_Histogram, KVTKind_LiveviewNav, KVTKind_ContainerAssistTool,
                                         KVTKind_SequentialShooting, KVTKind_ImageQualitySettings,
                                         KVTKind_FocusSetting, KVTKind_ShootingSettings, KVTKind_SetUp,
                                         KVTKind_ImageInfomation, KVTKind_Timelapse};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(SettingListGroupOf(KVTKind_Histogram)->eventMask, 0x7);
  EXPECT_EQ(SettingListGroupOf(KVTKind_LiveviewNav)->eventMask, 0x16F);
  EXPECT_EQ(SettingListGroupOf(KVTKind_ContainerAssistTool)->eventMask, 0x200);
  EXPECT_EQ(SettingListGroupOf(KVTKind_SetUp)->eventMask, 0x6F);
  // The battery has a row height but no entry in the group table; the lookup answers null for it.
  EXPECT_EQ(SettingListGroupOf(KVTKind_Battery), nullptr);
}

}  // namespace
