// The image-quality cell's four row layouts: the chained distances of the rows that hang below the
// dynamic-range group, each layout's rows inside the height the settings column gives the cell.
#include <gtest/gtest.h>

#include "imagequality/image_quality_row_layout.h"
#include "settings/setting_list_items.h"

namespace {

double BottomBelow(const std::map<std::string, QRectF>& f, const char* element, const char* reference) {
  return f.at(element).bottom() - f.at(reference).bottom();
}

TEST(ImageQualityLayout, RowsHangBelowTheirGroupsAndFitTheColumnsRow) {
  struct Case {
    bool tone, ai;
    const char* reference;  // what the chain starts below
    double colorSpace;      // popBtnColorSpace's bottom below it
    const char* grainAbove;
  };
  const Case cases[] = {{false, false, "lblWideDynamicRange", 424, "lblWideDynamicRange"},
                        {false, true, "lblWideDynamicRange", 480, "lblWideDynamicRange"},
                        {true, false, "lblColorMonochrome", 536, "lblDRangePriorityEx"},
                        {true, true, "lblColorMonochrome", 592, "lblDRangePriorityEx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tone " << c.tone << " ai " << c.ai);
    const auto f = ImageQualityFrames(c.tone, c.ai);
    EXPECT_EQ(BottomBelow(f, "popBtnColorSpace", c.reference), c.colorSpace);
    EXPECT_EQ(BottomBelow(f, "lineGrainEffect", c.grainAbove), 6);
    EXPECT_EQ(BottomBelow(f, "linePortraitEnhancer", c.ai ? "lblAIAssist" : "lblNoiseReduction"), 6);
    SettingListHeightInputs in;
    in.imageQualityToneAndRange = c.tone;
    in.imageQualityAIAssist = c.ai;
    const double row = SettingListRowHeight(kSettingListValueFlag | KVTKind_ImageQualitySettings, in);
    EXPECT_EQ(row, (c.tone ? 730 : 674) + (c.ai ? 56 : 0));
    for (const auto& [name, frame] : f) {
      EXPECT_GE(frame.top(), 0) << name;
      EXPECT_LE(frame.bottom(), row) << name;
    }
    // Four handles for each element the layout places, none for the others' elements.
    const auto handles = ImageQualityLayoutHandles(c.tone, c.ai);
    EXPECT_EQ(handles.size(), 4u * (56 - (c.tone ? 0 : 8) - (c.ai ? 3 : 6)));
    EXPECT_EQ(c.tone, f.count("popBtnDynamicRangeForLTM") == 1);
    EXPECT_EQ(c.ai, f.count("popBtnAIAssistLevel") == 1);
    EXPECT_EQ(!c.ai, f.count("popBtnNoiseReduction") == 1);
  }

  const auto wide = ImageQualityFrames(true, true);
  // The tone-mapping group's first pop-up sits 4 points below its label, the next ones 28 apart.
  EXPECT_EQ(BottomBelow(wide, "popBtnDynamicRangeForLTM", "lblDynamicRangeSetting"), 32);
  EXPECT_EQ(BottomBelow(wide, "popBtnLocalToneMapping", "popBtnDynamicRangeForLTM"), 28);
  // The AI group's first pop-up is level with its label, the second 32 below it; its labels are
  // as wide as a title, the other groups' narrower.
  EXPECT_EQ(BottomBelow(wide, "popBtnAIAssistLevel", "lblAIAssistLevel"), 0);
  EXPECT_EQ(BottomBelow(wide, "popBtnAIAssist", "popBtnAIAssistLevel"), 32);
  EXPECT_EQ(wide.at("lblAIAssistLevel").width(), 152);
  EXPECT_EQ(wide.at("lblGrainEffectSize").width(), 137);
}

TEST(ImageQualityLayout, HandlesCarryTheirNamesInCollectingOrder) {
  const auto handles = ImageQualityLayoutHandles(true, true);
  ASSERT_EQ(handles.size(), 4u * 53);
  EXPECT_EQ(handles.front().name, "popBtnDynamicRangeForLTMWidthConstraint");
  EXPECT_EQ(handles.back().name, "lineColorSpaceBottomConstraint");
  EXPECT_EQ(handles.back().reference, "lblLongExposureNR");
  EXPECT_EQ(handles.back().constant, 6);
  bool smoothSkin = false;
  for (const auto& h : handles) smoothSkin |= h.name == "popBtnSmoothSkinEffectBottomConstraint" && h.element == "popBtnShoothSkinEffect";
  EXPECT_TRUE(smoothSkin);
}

}  // namespace
