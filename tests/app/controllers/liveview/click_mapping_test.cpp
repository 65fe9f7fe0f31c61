// A click on the live image mapped to a focus area over the scripted bundle: the cell under the
// click on the model's AF grid, the display point shifting the grid, the drawn frame with zoom and
// the model's size limit, zone fitting, and the range checks.
#include <gtest/gtest.h>

#include <limits>

#include "focus_tools_fixture.h"

namespace liveview_test {
namespace {

constexpr long kNoCell = std::numeric_limits<long>::min();

class ClickMapping : public FocusToolsTest {
 protected:
  void SetUp() override {
    FocusToolsTest::SetUp();
    ctrl_->RegisterLiveviewNavLink(&navLink_);
    KVTCtrlLiveviewNav::LiveSelected() = true;
    SetImageSize(1);
    SetUserArea(0, 0, 1);
    // The single-point grid of the wide code: 25 x 17 cells of 10 points over a 250 x 170 image.
    PutGrids({{camera_->GetFocusPoint25X(), camera::kAFModeSinglePoint, 25, 17},
              {camera_->GetFocusPoint13X(), camera::kAFModeWide, 13, 9},
              {camera_->GetFocusPoint13X(), camera::kAFModeZone, 13, 9}});
    ctrl_->SetValidateImageRect(0, 0, 250, 170);
    ctrl_->m_lAFAreaViewWidth = 200;
    PutSingleScales({{1, 100}, {2, 100}, {3, 150}});
  }
  struct Grid {
    long focusPoint, afMode, x, y;
  };
  // "AFAreaPoint" rows at the live view's aspect 4:3 and frame size 1 (a row is read whole).
  void PutGrids(std::initializer_list<Grid> grids, std::initializer_list<KVCapsRecord> more = {}) {
    KVCapsRecords records;
    for (const Grid& g : grids)
      records.push_back({{"_VAL", g.focusPoint}, {"_PARAM1", g.afMode}, {"_PARAM2", 4}, {"_PARAM3", 3},
                         {"_PARAM4", 1}, {"AFAREA_POINT_X", g.x}, {"AFAREA_POINT_Y", g.y},
                         {"AFAREA_RANGE_MAX_X", g.x / 2}, {"AFAREA_RANGE_MIN_X", -(g.x / 2)},
                         {"AFAREA_RANGE_MAX_Y", g.y / 2}, {"AFAREA_RANGE_MIN_Y", -(g.y / 2)}});
    for (const KVCapsRecord& r : more) records.push_back(r);
    profile_->Put("AFAreaPoint", records);
  }
  SDK_FocusArea Click(float x, float y, bool focusBracketing = false) {
    SDK_FocusArea area{{kNoCell, kNoCell, 0}};
    ctrl_->GetClickedFocusArea(y, x, area, false, false, focusBracketing);
    return area;
  }
  void ExpectFrame(float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(ctrl_->m_FocusFrameRect[0], x);
    EXPECT_FLOAT_EQ(ctrl_->m_FocusFrameRect[1], y);
    EXPECT_FLOAT_EQ(ctrl_->m_FocusFrameRect[2], w);
    EXPECT_FLOAT_EQ(ctrl_->m_FocusFrameRect[3], h);
  }
};

TEST_F(ClickMapping, TheCellUnderTheClickIsItsPositionFromTheGridCentre) {
  struct Row {
    float x, y;
    long column, row;
  } rows[] = {{125, 85, 0, 0}, {0, 0, -12, -8}, {249.9f, 169.9f, 12, 8}, {130, 79.9f, 1, -1}, {10, 160, -11, 8}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x * 1000 + row.y);
    const SDK_FocusArea area = Click(row.x, row.y);
    EXPECT_EQ(area.value[0], row.column);
    EXPECT_EQ(area.value[1], row.row);
    EXPECT_EQ(area.value[2], 1);  // the user's size
  }
  // The frame: the single-point scale of the user size times the view width, centred on the cell.
  Click(125, 85);
  ExpectFrame(115, 75, 20, 20);
}

TEST_F(ClickMapping, AClickOffEveryCellOrOnAGridOfNoCellsMapsNothing) {
  Click(125, 85);
  const float before[4] = {ctrl_->m_FocusFrameRect[0], ctrl_->m_FocusFrameRect[1], ctrl_->m_FocusFrameRect[2],
                           ctrl_->m_FocusFrameRect[3]};
  auto expectUnmapped = [&](SDK_FocusArea area) {
    EXPECT_EQ(area.value[0], kNoCell);
    EXPECT_EQ(area.value[1], kNoCell);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ctrl_->m_FocusFrameRect[i], before[i]);
  };
  expectUnmapped(Click(250, 85));
  expectUnmapped(Click(-0.1f, 85));
  expectUnmapped(Click(125, 170));
  // Only one axis inside: nothing either, unless the axes are matched separately.
  SDK_FocusArea area{{kNoCell, kNoCell, 0}};
  ctrl_->GetClickedFocusArea(300, 125, area, false, true, false);
  EXPECT_EQ(area.value[0], 0);
  EXPECT_EQ(area.value[1], kNoCell);
  // A preview of unknown width, a view of no size, or an unread image size: no grid at all.
  KVTCtrlLiveviewNav::LiveSelected() = false;
  expectUnmapped(Click(125, 85));
  KVTCtrlLiveviewNav::LiveSelected() = true;
  ctrl_->SetValidateImageRect(0, 0, 0, 0);
  expectUnmapped(Click(0, 0));
  ctrl_->SetValidateImageRect(0, 0, 250, 170);
  EditCondition([](KVCAMERA_CONDITION& c) { c.ImageSizeStatus = -1; });
  area = Click(125, 85);
  EXPECT_EQ(area.value[2], 1);  // only the size is set
  expectUnmapped(area);
}

TEST_F(ClickMapping, TheDisplayPointShiftsTheGridPulledBackInsideItsMovableExtent) {
  struct Row {
    int displayX, movableX;
    float x;
    long column;
  } rows[] = {
      {0, 0, 5, -12},
      {7, 0, 5, -5},    // the grid moves seven cells to the left
      {7, 12, 5, -7},   // 7 with a movable extent of 12 is 5
      {-7, 12, 245, 7}, // and -7 is -5
      {5, 12, 5, -7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.displayX * 100 + row.movableX);
    ctrl_->m_nDisplayPointX = row.displayX;
    ctrl_->m_nMovablePointX = row.movableX;
    EXPECT_EQ(Click(row.x, 85).value[0], row.column);
  }
}

TEST_F(ClickMapping, AnOddDisplayPointOnTheNarrowGridOfANonSeamlessModelShiftsHalfACell) {
  camera_->m_lUserAFMode = camera::kAFModeWide;
  ctrl_->m_lAFMode = camera::kAFModeWide;
  ctrl_->SetValidateImageRect(0, 0, 130, 90);  // 13 x 9 cells of 10 points
  struct Row {
    int displayX;
    float x;
    long column;
  } rows[] = {{2, 68, 1}, {3, 68, 2}, {3, 64, 1}, {-2, 62, -1}, {-3, 62, -2}, {-3, 66, -1}, {0, 56, -1}, {1, 56, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.displayX * 100 + static_cast<int>(row.x));
    ctrl_->m_nDisplayPointX = row.displayX;
    EXPECT_EQ(Click(row.x, 45).value[0], row.column);
  }
  // A seamless model moves whole cells.
  Flags2().IsLiveviewSeanlessSupport = true;
  camera_->m_lUserAFMode = camera::kAFModeWide;
  ctrl_->m_nDisplayPointX = 1;
  EXPECT_EQ(Click(61, 45).value[0], 1);
  EXPECT_EQ(Click(59, 45).value[0], 0);
}

TEST_F(ClickMapping, AtZoom250TheFrameIsTwoAndAHalfTimesAsLargeAboutItsCentre) {
  ctrl_->m_nZoomValue = 250;  // 25 x 17 cells of 25 points around the view centre
  const SDK_FocusArea area = Click(125, 85);
  EXPECT_EQ(area.value[0], 0);
  EXPECT_EQ(area.value[1], 0);
  ExpectFrame(100, 60, 50, 50);
  EXPECT_EQ(Click(113, 85).value[0], 0);
  EXPECT_EQ(Click(112, 85).value[0], -1);
}

TEST_F(ClickMapping, AnEdgeClickTakesTheModelsSmallerSizeAndALaterOneRestoresIt) {
  Flags1().IsFocusAreaSizeLimit = true;
  profile_->Put("FocusAreaSizeLimit", {{{"_VAL", camera_->m_lUserNumberFocusPoint.load()},
                                        {"_PARAM1", camera::kAFModeSinglePoint},
                                        {"FOCUS_AREA_SIZE_LIMIT_MAX_X", 12},
                                        {"FOCUS_AREA_SIZE_LIMIT_MIN_X", -12},
                                        {"FOCUS_AREA_SIZE_LIMIT_MAX_Y", 0},
                                        {"FOCUS_AREA_SIZE_LIMIT_MIN_Y", 0},
                                        {"FOCUS_AREA_SIZE_LIMIT_SIZE", 2}}});
  SetUserArea(0, 0, 3);
  SDK_FocusArea area = Click(245, 85);
  EXPECT_EQ(area.value[0], 12);
  EXPECT_EQ(area.value[2], 2);
  ExpectFrame(235, 75, 20, 20);  // the frame of the smaller size
  // The camera now has the smaller size; a click off the edges gives the larger one back.
  SetUserArea(12, 0, 2);
  area = Click(125, 85);
  EXPECT_EQ(area.value[2], 3);
  ExpectFrame(110, 70, 30, 30);
  // A size the limit does not reduce stays.
  camera_->m_lRememberedZoneSize = -1;
  SetUserArea(0, 0, 1);
  EXPECT_EQ(Click(245, 85).value[2], 1);
}

TEST_F(ClickMapping, InZoneModeAClickNearTheBorderMovesTheZoneInward) {
  camera_->m_lUserAFMode = camera::kAFModeZone;
  ctrl_->m_lAFMode = camera::kAFModeZone;
  SetUserArea(0, 0, 2);
  ctrl_->SetValidateImageRect(0, 0, 130, 90);
  // The zone's range at the image's aspect 3:2 (image size 1).
  PutGrids({{camera_->GetFocusPoint13X(), camera::kAFModeZone, 13, 9}},
           {{{"_VAL", camera_->GetFocusPoint13X()}, {"_PARAM1", camera::kAFModeZone}, {"_PARAM2", 3}, {"_PARAM3", 2},
             {"_PARAM4", 2}, {"AFAREA_POINT_X", 0}, {"AFAREA_POINT_Y", 0}, {"AFAREA_RANGE_MAX_X", 4}, {"AFAREA_RANGE_MIN_X", -4}, {"AFAREA_RANGE_MAX_Y", 3},
             {"AFAREA_RANGE_MIN_Y", -3}}});
  profile_->Put("FocusSizeZone", {{{"_VAL", 2}, {"FOCUSSIZE_SCALE_W", 250}, {"FOCUSSIZE_SCALE_H", 150}, {"FOCUSSIZE_H", 5},
                                   {"FOCUSSIZE_V", 3}}});
  RefreshAFArea();
  const SDK_FocusArea area = Click(125, 85);
  EXPECT_EQ(area.value[0], 4);
  EXPECT_EQ(area.value[1], 3);
  ExpectFrame(80, 60, 50, 30);  // centred on the fitted cell
  EXPECT_EQ(Click(65, 45).value[0], 0);
}

// The focus settings' frame-size lists, as the live view reads them.
class SizeLists final : public KVTBase, public KVTFocusAreaSizeSource {
 public:
  long GetFocusAreaSizeNum(long) override { return static_cast<long>(single.size()); }
  long GetFocusAreaSize(long, long position) override {
    return position >= 1 && position <= static_cast<long>(single.size()) ? single[position - 1] : 1;
  }
  std::vector<long> single;
};

TEST_F(ClickMapping, AFocusBracketingPickMapsOnTheWideGridWithTheNextToLastSingleSize) {
  camera_->m_lUserAFMode = camera::kAFModeWide;  // the pick maps on the single-point grid anyway
  SetUserArea(0, 0, 3);
  EXPECT_EQ(Click(125, 85, true).value[0], 0);
  EXPECT_EQ(Click(125, 85, true).value[2], 1);  // no list: the first size there is
  SizeLists sizes;
  ctrl_->RegisterFocusSettingControl(&sizes);
  struct Row {
    std::vector<long> list;
    long size;
  } rows[] = {{{1, 4, 6}, 4}, {{1, 2}, 1}, {{5}, 5}};  // shorter than two: the first
  for (const Row& row : rows) {
    sizes.single = row.list;
    const SDK_FocusArea area = Click(135, 85, true);
    EXPECT_EQ(area.value[0], 1);
    EXPECT_EQ(area.value[2], row.size);
  }
  ctrl_->RegisterFocusSettingControl(nullptr);
}

TEST_F(ClickMapping, RangeChecksAndTheSinglePointClampFollowTheModelsGrid) {
  struct Row {
    long x, y;
    bool valid;
  } rows[] = {{12, 8, true}, {-12, -8, true}, {13, 0, false}, {0, -9, false}};
  for (const Row& row : rows) {
    SDK_FocusArea area{{row.x, row.y, 1}};
    EXPECT_EQ(ctrl_->CheckValidateFocusArea(area, false), row.valid) << row.x << "," << row.y;
    EXPECT_EQ(ctrl_->CheckValidateFocusArea(area, true), row.valid) << row.x << "," << row.y;
  }
  long x = 20, y = -20;
  ctrl_->ValidateSingleaAreaSize(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, -8);
  // The preview: half its size in pixels.
  KVTCtrlLiveviewNav::LiveSelected() = false;
  ctrl_->SetPreviewPixelWidth(100);
  ctrl_->SetPreviewPixelHeight(40);
  x = 60, y = -60;
  ctrl_->ValidateSingleaAreaSize(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, -20);
  // Without the model's row only (0, 0) is valid.
  profile_->Put("AFAreaPoint", {});
  SDK_FocusArea centre{{0, 0, 1}}, next{{1, 0, 1}};
  EXPECT_TRUE(ctrl_->CheckValidateFocusArea(centre, false));
  EXPECT_FALSE(ctrl_->CheckValidateFocusArea(next, false));
  x = 3, y = 3;
  ctrl_->ValidateSingleaAreaSize(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(ClickMapping, NarrowGridPositionsAndTheWideGridsRanges) {
  struct Row {
    int x, want;
  } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {-3, -2}, {-1, -1}};
  for (const Row& row : rows) EXPECT_EQ(ctrl_->CalcLiveviewPosition13X(row.x), row.want) << row.x;
  profile_->Put("ZoomAFAreaRange", {{{"_VAL", 1}, {"_PARAM1", 100}, {"AFAREA_RANGE_X", 10}, {"AFAREA_RANGE_Y", 7}}});
  double maxX = 0, minX = 0, maxY = 0, minY = 0;
  ASSERT_TRUE(ctrl_->GetLiveviewDisplayRangeForFocusPoint25X(&maxX, &minX, &maxY, &minY));
  EXPECT_EQ(maxX, 5);
  EXPECT_EQ(minX, -5);
  EXPECT_EQ(maxY, 3.5);
  EXPECT_EQ(minY, -3.5);
  EditCondition([](KVCAMERA_CONDITION& c) { c.ImageSizeStatus = -1; });
  int rx = 9, ry = 9;
  EXPECT_FALSE(ctrl_->GetMovableLiveviewDisplayPointForFocusPoint25X(&rx, &ry));
  EXPECT_EQ(rx, 9);
}

}  // namespace
}  // namespace liveview_test
