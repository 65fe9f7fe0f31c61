// What the AF-area overlay draws and the frame size a click asks for.
#include "liveview_interaction/af_area_drawing.h"

#include <gtest/gtest.h>

namespace liveview_ui {
namespace {

TEST(AFAreaDrawing, FixedZoneScales) {
  const struct {
    long size;
    float w, h;
  } rows[] = {{1, 0.21f, 0.21f}, {2, 0.35f, 0.21f}, {3, 0.35f, 0.35f}, {0x12, 0.35f, 0.21f},
              {0x13, 0.35f, 0.35f}, {4, 0.49f, 0.49f}, {0, 0.49f, 0.49f}};
  for (const auto& r : rows) {
    EXPECT_EQ(FixedZoneScale(r.size).width, r.w) << r.size;
    EXPECT_EQ(FixedZoneScale(r.size).height, r.h) << r.size;
  }
  EXPECT_EQ(CentredFrame({100, 50}, 200, {0.5, 0.25}), (RectD{50, 25, 100, 50}));
}

TEST(AFAreaDrawing, PhaseAreaAndCellMarks) {
  EXPECT_TRUE(InsidePhaseArea(3, 5, 2, 1));
  EXPECT_FALSE(InsidePhaseArea(3, 5, 3, 0));
  EXPECT_FALSE(InsidePhaseArea(3, 5, 0, -2));
  EXPECT_FALSE(InsidePhaseArea(0, 5, 0, 0));  // a height of 0: every cell grey
  EXPECT_EQ(SquareOf({0, 0, 12, 12}, true), (RectD{4, 4, 4, 4}));
  EXPECT_EQ(SquareOf({0, 0, 12, 12}, false), (RectD{4.5, 4.5, 3, 3}));
  EXPECT_DOUBLE_EQ(CrossOf({0, 0, 12, 10}, {6, 5}).arm, 2);
}

TEST(AFAreaDrawing, EdgeLimitShrinksAtTheEdgeAndRestoresOneStepIn) {
  const EdgeLimit limit{7, -7, 0, 0, 2};
  long saved = 0;
  EXPECT_EQ(EdgeLimitedSize(4, 7, 0, limit, saved), 2);
  EXPECT_EQ(saved, 4);
  EXPECT_EQ(EdgeLimitedSize(2, 6, 0, limit, saved), 4);
  EXPECT_EQ(EdgeLimitedSize(2, 6, 0, std::nullopt, saved), 4);  // a failed read only restores
  EXPECT_EQ(EdgeLimitedSize(1, 0, 0, EdgeLimit{7, -7, 0, 0, 0}, saved), 4);
  saved = 0;
  EXPECT_EQ(EdgeLimitedSize(2, 7, 0, limit, saved), 2);  // not above the limit: kept
  EXPECT_EQ(EdgeLimitedSize(4, 0, 5, limit, saved), 4);  // a zero edge names none
}

}  // namespace
}  // namespace liveview_ui
