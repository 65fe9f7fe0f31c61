// Aspect ratios, focus-point grids, zoom thresholds and the live-view operation rules.
#include <gtest/gtest.h>

#include <optional>

#include "camera/camera_state_rules.h"
#include "camera/live_view_geometry.h"

namespace {

using camera::AspectRatio;

// Values 2 to 30 each have a row. The last five rows lie outside that range and expect the 3:2
// fallback, which 4 and 7 also give in their own right.
TEST(AspectRatio, EveryImageSizeValue) {
  // An independently typed copy of the table: value, width, height.
  const long table[][3] = {
      {2, 16, 9},  {3, 1, 1},   {4, 3, 2},   {5, 16, 9},  {6, 1, 1},   {7, 3, 2},   {8, 16, 9},  {9, 1, 1},
      {10, 4, 3},  {11, 65, 24}, {12, 5, 4}, {13, 7, 6},  {14, 4, 3},  {15, 65, 24}, {16, 5, 4}, {17, 7, 6},
      {18, 4, 3},  {19, 65, 24}, {20, 5, 4}, {21, 7, 6},  {22, 3, 4},  {23, 17, 6}, {24, 3, 4},  {25, 17, 6},
      {26, 3, 4},  {27, 17, 6}, {28, 3, 4},  {29, 1, 1},  {30, 63, 40},
      {1, 3, 2},   {0, 3, 2},   {31, 3, 2},  {-1, 3, 2},  {0x7FFFFFFF, 3, 2},
  };
  for (const auto& row : table) {
    EXPECT_EQ(camera::AspectRatioOfImageSize(row[0]), (AspectRatio{row[1], row[2]})) << "ImageSize " << row[0];
  }
}

// Without crop the two answers start one step apart: at 160 through zoom is already on while
// camera zoom needs 161. With crop both change together between 130 and 131. The uncropped 131 row
// checks that the lower threshold applies to crop alone.
TEST(ZoomThresholds, ThroughAndCameraZoom) {
  struct Row {
    bool crop;
    int zoom;
    bool through;
    bool camera;
  };
  const Row rows[] = {
      {false, 159, false, false}, {false, 160, true, false}, {false, 161, true, true}, {false, 131, false, false},
      {true, 130, false, false},  {true, 131, true, true},   {true, 160, true, true},  {false, 1, false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(camera::IsThroughZoomingValue(r.crop, r.zoom), r.through) << r.crop << " " << r.zoom;
    EXPECT_EQ(camera::IsCameraZoomingValue(r.crop, r.zoom), r.camera) << r.crop << " " << r.zoom;
  }
}

// The flag moves both grid values (2 to 4, 1 to 3) and the fine grid's rows (13 to 17), while the
// column count takes no flag. The zone loop runs one past each end of 30 to 32.
TEST(FocusPointGrids, ValuesAndSizes) {
  EXPECT_EQ(camera::FineGridFocusPoint(true), 4);
  EXPECT_EQ(camera::FineGridFocusPoint(false), 2);
  EXPECT_EQ(camera::CoarseGridFocusPoint(true), 3);
  EXPECT_EQ(camera::CoarseGridFocusPoint(false), 1);
  EXPECT_EQ(camera::FineGridColumns(), 25);
  EXPECT_EQ(camera::FineGridRows(true), 17);
  EXPECT_EQ(camera::FineGridRows(false), 13);
  for (long zone : {29L, 30L, 31L, 32L, 33L}) EXPECT_EQ(camera::IsAFZoneCustomSize(zone), zone >= 30 && zone <= 32);
}

// 0x4000 counts as a lock unless both flags are true, whereas 0x8000 counts even then. 0x3FFF sets
// every bit below these two and must still read as unlocked.
TEST(AFAELockMask, ReleaseStatusBits) {
  struct Row {
    long status;
    bool afOnly;
    bool movable;
    bool locked;
  };
  const Row rows[] = {
      {0x4000, true, true, false},  {0x4000, true, false, true}, {0x4000, false, true, true},
      {0x8000, true, true, true},   {0xC000, false, false, true}, {0x0100, false, false, false},
      {0x3FFF, false, false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(camera::HasAFAELock(r.status, r.afOnly, r.movable), r.locked) << std::hex << r.status;
  }
}

// These match the grid values tested above for a false flag. The rules receive the fine value as
// their last argument, so a point is judged against what the caller passes in.
constexpr long kFine = 2;
constexpr long kCoarse = 1;
constexpr long kSingle = 0x8001;
constexpr long kZone = 0x8002;

// Only a partial lock (any without full) makes the other inputs matter. With no lock, unread
// properties do no harm; with a full lock, even the fine grid and seamless do not help. The two
// unreadable rows have seamless on, so the refusal must come from the missing value.
TEST(LiveviewOperations, ClickOnTheImage) {
  struct Row {
    const char* name;
    bool full, any;
    std::optional<long> point, mode;
    bool seamless;
    bool allowed;
  };
  const Row rows[] = {
      {"no lock", false, false, std::nullopt, std::nullopt, false, true},
      {"AF lock", true, true, kFine, kZone, true, false},
      {"lock, coarse grid, single point", false, true, kCoarse, kSingle, false, false},
      {"lock, coarse grid, zone", false, true, kCoarse, kZone, false, true},
      {"lock, fine grid, single point", false, true, kFine, kSingle, false, true},
      {"lock, coarse grid, single point, seamless", false, true, kCoarse, kSingle, true, true},
      {"lock, grid unreadable", false, true, std::nullopt, kZone, true, false},
      {"lock, AF mode unreadable", false, true, kFine, std::nullopt, true, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(camera::CanClickLiveview({r.full, r.any}, r.point, r.mode, r.seamless, kFine), r.allowed) << r.name;
  }
}

TEST(LiveviewOperations, ZoomAndDisplayMove) {
  // Live view not running: allowed whatever the locks.
  EXPECT_TRUE(camera::CanZoomLiveview(false, true, kZone, true));
  // Even a full lock with an unreadable focus point does not refuse here.
  EXPECT_TRUE(camera::CanMoveLiveviewDisplay(false, {true, true}, std::nullopt, false, kFine));

  EXPECT_TRUE(camera::CanZoomLiveview(true, false, kZone, false));
  // The same lock refuses zoom in zone mode and allows it with a single point, as the next line
  // shows.
  EXPECT_FALSE(camera::CanZoomLiveview(true, true, kZone, false));
  EXPECT_TRUE(camera::CanZoomLiveview(true, true, kSingle, false));
  // Refused without any lock, so the last argument blocks zoom by itself.
  EXPECT_FALSE(camera::CanZoomLiveview(true, false, kSingle, true));  // pre-AF on

  EXPECT_TRUE(camera::CanMoveLiveviewDisplay(true, {false, false}, std::nullopt, false, kFine));
  // Fine grid and seamless are both favourable here, which leaves the full lock as the only reason
  // to refuse.
  EXPECT_FALSE(camera::CanMoveLiveviewDisplay(true, {true, true}, kFine, true, kFine));
  // Seamless does not make up for a focus point that could not be read.
  EXPECT_FALSE(camera::CanMoveLiveviewDisplay(true, {false, true}, std::nullopt, true, kFine));
  // This call and the next differ only in the seamless flag, which is what lets a coarse grid
  // through under a partial lock. The fine grid in the last call passes without it.
  EXPECT_FALSE(camera::CanMoveLiveviewDisplay(true, {false, true}, kCoarse, false, kFine));
  EXPECT_TRUE(camera::CanMoveLiveviewDisplay(true, {false, true}, kCoarse, true, kFine));
  EXPECT_TRUE(camera::CanMoveLiveviewDisplay(true, {false, true}, kFine, false, kFine));
}

}  // namespace
