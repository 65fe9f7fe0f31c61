// The live view's answers to property changes and its overlay placement.
#include "liveview_interaction/property_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace liveview_ui {
namespace {

// The last three sizes are not listed and take the 16:9 default. Size 8 is 16:9 as well, so its
// row cannot tell a listed size from the fallback.
TEST(PropertyGeometry, AspectByImageSizeFallsBackToSixteenByNine) {
  const struct {
    long imageSize;
    double w, h;
  } rows[] = {{1, 3, 2}, {8, 16, 9}, {6, 1, 1}, {18, 4, 3}, {15, 65, 24}, {20, 5, 4},
              {13, 7, 6}, {26, 3, 4}, {23, 17, 6}, {0, 16, 9}, {28, 16, 9}, {-1, 16, 9}};
  for (const auto& r : rows) {
    const SizeD a = AspectForImageSize(r.imageSize);
    EXPECT_EQ(a.width, r.w) << r.imageSize;
    EXPECT_EQ(a.height, r.h) << r.imageSize;
  }
}

TEST(PropertyGeometry, CropModeCorrectsListedZoomsAndNudgesTheOverlayOnlyAtThree) {
  EXPECT_DOUBLE_EQ(CropCorrectedZoom(200), 204.9418581924676);
  // The correction can go down as well as up; a zoom that is not listed, such as 250, comes back
  // unchanged.
  EXPECT_DOUBLE_EQ(CropCorrectedZoom(1970), 1967.4418386476889);
  EXPECT_EQ(CropCorrectedZoom(250), 250);
  const struct {
    long zoom;
    double x, y;
  } rows[] = {{200, 4, -3}, {330, 6, -5}, {490, 8, -7}, {250, 0, 0}, {100, 0, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(CropModeNudgeX(r.zoom), r.x) << r.zoom;
    EXPECT_EQ(CropModeNudgeY(r.zoom), r.y) << r.zoom;
  }
}

TEST(PropertyGeometry, CustomWhiteBalanceResultKeys) {
  // The keys are C strings, so their characters are compared, not their addresses.
  EXPECT_STREQ(CustomWBResultKey(1), "KVCamera_CustomWB_Result_Good");
  EXPECT_STREQ(CustomWBResultKey(2), "KVCamera_CustomWB_Result_Over");
  EXPECT_STREQ(CustomWBResultKey(3), "KVCamera_CustomWB_Result_Under");
  for (long r : {0L, -1L, 4L}) EXPECT_STREQ(CustomWBResultKey(r), "KVCamera_CustomWB_Result_Error") << r;
}

TEST(PropertyGeometry, FittedRectangleCentresTheImageAndFallsBackToTheBounds) {
  // The smaller of the two ratios wins: min(600 / 300, 600 / 200) = 2 gives 600 x 400, and the 200
  // points left over are split above and below.
  EXPECT_EQ(FitImageRect({300, 200}, {0, 0, 600, 600}), (RectD{0, 100, 600, 400}));
  // The bounds' own origin is added after centring: 10 + (600 - 400) / 2 = 110.
  EXPECT_EQ(FitImageRect({200, 300}, {10, 20, 600, 600}), (RectD{110, 20, 400, 600}));
  const RectD bounds{5, 5, 600, 400};
  EXPECT_EQ(FitImageRect({0, 0}, bounds), bounds);
  EXPECT_EQ(FitImageRect({300, 200}, {5, 5, 0, 0}), (RectD{5, 5, 0, 0}));
  // NaN fails every ordered comparison, so a test such as width <= 0 would let it through and
  // spread it into the rectangle.
  EXPECT_EQ(FitImageRect({std::numeric_limits<double>::quiet_NaN(), 1}, bounds), bounds);
}

TEST(PropertyGeometry, MaskBandsByFrameArea) {
  // The frame fills the width: only bottom and top bands.
  auto bands = MaskBands({600, 400}, {0, 50, 600, 300});
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(bands.size(), 2u);
  // The outer sides reach 4 points past the area: 600 + 4 wide, and the second band is 50 + 4
  // high.
  EXPECT_EQ(bands[0], (RectD{0, 0, 604, 50}));
  EXPECT_EQ(bands[1], (RectD{0, 350, 604, 54}));
  // A narrower frame, not centred: surplus e = 600 - 2*50 - 400 = 100.
  bands = MaskBands({600, 400}, {50, 0, 400, 400});
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0], (RectD{0, 0, 100, 400}));
  // Half the surplus, 50, widens both side bands, and a quarter of it, 25, pulls the right one
  // back from the frame's edge at 450.
  EXPECT_EQ(bands[1], (RectD{450 - 25, 0, 150 + 4 + 50, 400}));
  // A centred frame on all sides: four bands, no correction.
  bands = MaskBands({600, 400}, {100, 50, 400, 300});
  ASSERT_EQ(bands.size(), 4u);
  // With four bands the two sides come first, at full height.
  EXPECT_EQ(bands[0], (RectD{0, 0, 100, 400}));
  EXPECT_EQ(bands[1], (RectD{500, 0, 104, 400}));
}

TEST(PropertyGeometry, OverlayAnchorByRotationClampsTheDisplayPoint) {
  OverlayAnchorInput in;
  in.base = {0, 0, 600, 400};
  in.displayPoint = {2, 3};
  in.offsetX = 10, in.offsetY = 10;
  // px is 2 * 10 = 20, within half of 100; py would be 30 but stops at half of 40. Around the
  // centre (300, 200) rotation 0 gives (280, 180). The rotate offset is taken from x on the two
  // quarter turns, and the unknown rotation 9 acts as 0.
  in.movableWidth = 100, in.movableHeight = 40;  // px 20, py clamped to 20
  in.rotateOffset = 7;
  const struct {
    int rotation;
    PointD anchor;
  } rows[] = {{0, {280, 180}}, {1, {300 - 20 - 7, 220}}, {2, {320, 220}}, {3, {300 + 20 - 7, 180}}, {9, {280, 180}}};
  for (const auto& r : rows) {
    in.rotation = r.rotation;
    EXPECT_EQ(OverlayAnchor(in), r.anchor) << r.rotation;
  }
}

TEST(PropertyGeometry, DraggedOverlayIsPulledBackAndStoredAtTheEdge) {
  const PointD anchor{300, 200};
  const SizeD extents{400, 200};
  // The area spans x 100 to 500 and y 100 to 300 around the anchor. 900 is pulled back to 500,
  // stored as 200 / 400 = 50 hundredths of the width.
  auto d = ClampDraggedOverlay({900, 200}, anchor, extents);
  EXPECT_EQ(d.centre, (PointD{500, 200}));
  EXPECT_EQ(d.horizontal, 50);
  EXPECT_EQ(d.vertical, 0);
  d = ClampDraggedOverlay({300, -500}, anchor, extents);
  EXPECT_EQ(d.centre, (PointD{300, 100}));
  EXPECT_EQ(d.vertical, -50);
  d = ClampDraggedOverlay({350, 230}, anchor, extents);
  EXPECT_EQ(d.centre, (PointD{350, 230}));
  // 50 / 400 is 12.5 hundredths, and the fraction is cut off.
  EXPECT_EQ(d.horizontal, 12);
  EXPECT_EQ(d.vertical, 15);
  // No image area: the picture is kept where it is, centred offsets.
  d = ClampDraggedOverlay({350, 230}, anchor, {0, 0});
  EXPECT_EQ(d.horizontal, 0);
  EXPECT_EQ(d.vertical, 0);
  // A quarter turn swaps width and height; a half turn keeps them.
  EXPECT_EQ(ScreenExtents(1, {400, 200}).width, 200);
  EXPECT_EQ(ScreenExtents(2, {400, 200}).width, 400);
}

// The stored offsets bring a dragged picture back where it was left: each counts in its own
// axis's extent (a wide area's width would put a picture left on the top edge above it).
TEST(PropertyGeometry, StoredOffsetsPlaceThePictureWhereTheDragLeftIt) {
  const PointD anchor{300, 200};
  const SizeD extents{400, 200}, picture{40, 20};
  for (const PointD dropped : {PointD{300, -500}, PointD{900, 200}, PointD{-100, 900}, PointD{350, 230}}) {
    const DraggedOverlay d = ClampDraggedOverlay(dropped, anchor, extents);
    const PointD origin = OverlayOriginForOffsets(anchor, extents, picture, d.horizontal, d.vertical);
    // The origin is the picture's corner, so half its size is added to compare centres. Offsets
    // are whole hundredths: 12 of 400 gives 348 for a drop at 350, which uses up the tolerance of
    // 2.
    EXPECT_NEAR(origin.x + picture.width / 2, d.centre.x, 2) << dropped.x << "," << dropped.y;
    EXPECT_NEAR(origin.y + picture.height / 2, d.centre.y, 2) << dropped.x << "," << dropped.y;
  }
}

TEST(PropertyGeometry, ReadoutUsesBgraLayoutAndTheFitScaleForPortraitImages) {
  EXPECT_EQ(ReadoutPixelLayout(0), 3);
  EXPECT_EQ(ReadoutPixelLayout(2), 5);
  EXPECT_DOUBLE_EQ(ReadoutScale({1200, 800}, {0, 0, 600, 600}), 0.5);
  // The height decides for a portrait image: min(600 / 800, 600 / 1200) = 0.5, where the width
  // alone would give 0.75. An empty image reads at scale 1.
  EXPECT_DOUBLE_EQ(ReadoutScale({800, 1200}, {0, 0, 600, 600}), 0.5);
  EXPECT_DOUBLE_EQ(ReadoutScale({0, 0}, {0, 0, 600, 600}), 1);
}

}  // namespace
}  // namespace liveview_ui
