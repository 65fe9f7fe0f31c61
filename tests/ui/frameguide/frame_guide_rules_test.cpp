// The frame-guide window's arithmetic: where each slider value puts its lines and what the label
// reads, the record the controls write with what they do not edit kept, the controls a camera's
// record opens with, the preview's lines and the bands around the picture area.
#include <gtest/gtest.h>

#include "frameguide/frame_guide_drawing.h"
#include "frameguide/frame_guide_grid.h"

namespace frameguide {
namespace {

using liveview::RectD;

SDK_FrameGuideGridInfo Grid(std::initializer_list<std::int64_t> values) {
  SDK_FrameGuideGridInfo g{};
  int i = 0;
  for (std::int64_t v : values) g.value[i++] = v;
  return g;
}

TEST(FrameGuideLines, SliderValuesPlaceThePairsAndTheLabelCutsToOneDecimal) {
  struct Case {
    bool horizontal;
    int slider;
    float left, right;
    const char* label;
  };
  const Case cases[] = {
      {true, 432, 7.714844f, 92.285156f, " 7.7 % / 92.2 %"},
      // The pair meets in the middle: held apart at 49.91 and 50.19.
      {true, 0, 49.91f, 50.19f, "49.9 % / 50.1 %"},
      {true, 511, 0.1f, 99.9f, " 0.1 % / 99.9 %"},
      {false, 0, 0.1f, 99.9f, " 0.1 % / 99.9 %"},
      // Only the second line of the vertical pair is held.
      {false, 511, 49.902344f, 50.19f, "49.9 % / 50.1 %"},
      {false, 100, 9.765625f, 90.234375f, " 9.7 % / 90.2 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal " : "vertical ") << c.slider);
    const LinePair p = c.horizontal ? HorizonLines(c.slider) : VerticalLines(c.slider);
    EXPECT_FLOAT_EQ(p.left, c.left);
    EXPECT_FLOAT_EQ(p.right, c.right);
    EXPECT_EQ(PercentLabel(p), c.label);
  }
}

TEST(FrameGuideRecord, ControlsWriteTheirLinesAndKeepWhatTheyDoNotEdit) {
  const SDK_FrameGuideGridInfo read = Grid({341, 682, 7, 8, 9, 341, 682, 17, 18, 19, 2, 0, 1, 3});
  struct Case {
    GridControls controls;
    std::int64_t h0, h1, v0, v1, colour, transmittance;
  };
  const Case cases[] = {
      {{true, false, 432, 0, 4, 7}, 79, 945, 0, 0, 4, 7},
      {{true, true, 0, 0, 0, 0}, 511, 513, 1, 1023, 0, 0},
      // The horizontal slider's top end still leaves the lines one step inside.
      {{true, true, 511, 511, 2, 2}, 1, 1023, 511, 513, 2, 2},
      // Lines off write zeros; a pop-up with nothing selected gives the camera's value back.
      {{false, false, 200, 300, -1, -1}, 0, 0, 0, 0, 1, 3},
  };
  for (const Case& c : cases) {
    const SDK_FrameGuideGridInfo out = GridFromControls(c.controls, read);
    SCOPED_TRACE(testing::Message() << c.controls.horizonSlider << "/" << c.controls.verticalSlider);
    EXPECT_EQ(out.value[0], c.h0);
    EXPECT_EQ(out.value[1], c.h1);
    EXPECT_EQ(out.value[5], c.v0);
    EXPECT_EQ(out.value[6], c.v1);
    EXPECT_EQ(out.value[12], c.colour);
    EXPECT_EQ(out.value[13], c.transmittance);
    for (int i : {2, 3, 4, 7, 8, 9, 10, 11}) EXPECT_EQ(out.value[i], read.value[i]) << i;
  }
  // An unset guide gets the two fixed values when it is first written.
  const SDK_FrameGuideGridInfo first = GridFromControls({true, false, 432, 0, 0, 0}, SDK_FrameGuideGridInfo{});
  EXPECT_EQ(first.value[10], 3);
  EXPECT_EQ(first.value[11], 2);
  EXPECT_EQ(first.value[0], 79);
}

TEST(FrameGuideRecord, ARecordOpensTheControls) {
  struct Case {
    const char* what;
    SDK_FrameGuideGridInfo grid;
    bool horizon, vertical;
    int horizonSlider, verticalSlider, colour, transmittance;
  };
  const Case cases[] = {
      {"unset", SDK_FrameGuideGridInfo{}, true, false, 432, 0, 0, 0},
      {"both", Grid({79, 945, 0, 0, 0, 100, 924, 0, 0, 0, 3, 2, 6, 5}), true, true, 432, 100, 6, 5},
      {"vertical only", Grid({0, 0, 0, 0, 0, 341, 683, 0, 0, 0, 3, 2, 1, 1}), false, true, 511, 341, 1, 1},
      // A camera's values outside the sliders and tables open at the nearest end and select nothing.
      {"out of range", Grid({900, 124, 0, 0, 0, 700, 324, 0, 0, 0, 3, 2, 8, -1}), true, true, 0, 511, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GridControls g = ControlsFromGrid(c.grid);
    EXPECT_EQ(g.horizon, c.horizon);
    EXPECT_EQ(g.vertical, c.vertical);
    EXPECT_EQ(g.horizonSlider, c.horizonSlider);
    EXPECT_EQ(g.verticalSlider, c.verticalSlider);
    EXPECT_EQ(g.colour, c.colour);
    EXPECT_EQ(g.transmittance, c.transmittance);
  }
  // The preview draws the first row for an index outside the tables.
  for (std::int64_t index : {-1L, 8L, 1000L}) EXPECT_EQ(PreviewRow(index), 0) << index;
  EXPECT_EQ(PreviewRow(7), 7);
  EXPECT_EQ(kColours[0].red, 12);
  EXPECT_EQ(kTransmittance[7].opacity, 0.125);
}

TEST(FrameGuidePreview, LinesLieInTheGridOrAcrossTheWholeView) {
  PreviewState s;
  s.grid = {10, 20, 400, 300};
  s.showHorizon = true;
  s.horizon = {25, 75};
  const liveview::SizeD view{640, 480};
  EXPECT_EQ(PreviewLines(s, view), (std::vector<GuideLine>{{{10, 95}, {410, 95}}, {{10, 245}, {410, 245}}}));
  s.transparentBrightframe = true;
  EXPECT_EQ(PreviewLines(s, view), (std::vector<GuideLine>{{{0, 95}, {640, 95}}, {{0, 245}, {640, 245}}}));
  s.transparentBrightframe = false;
  s.showHorizon = false;
  s.showVertical = true;
  s.vertical = {50, 50};
  EXPECT_EQ(PreviewLines(s, view), (std::vector<GuideLine>{{{210, 20}, {210, 320}}, {{210, 20}, {210, 320}}}));
}

TEST(FrameGuideMask, BandsCoverTheViewOutsideThePictureArea) {
  struct Case {
    const char* what;
    RectD area;
    std::vector<RectD> bands;
  };
  const Case cases[] = {
      // A picture centred with side margins: left and right bands only.
      {"pillars", {80, 0, 480, 480}, {{0, 0, 80, 480}, {560, 0, 84, 480}}},
      {"letterbox", {0, 60, 640, 360}, {{0, 0, 644, 60}, {0, 420, 644, 64}}},
      {"full", {0, 0, 640, 480}, {}},
      // An area off centre: the margins' difference is shared out.
      {"off centre", {40, 0, 400, 480}, {{0, 0, 120, 480}, {400, 0, 284, 480}}},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskBands({640, 480}, c.area), c.bands) << c.what;
}

}  // namespace
}  // namespace frameguide
