// Image geometry over the model's table rows: black belts, the recording area, the scale and
// visible angle, display-point moves in preview and live display, the AF ranges and zoom grid.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "focus_tools_fixture.h"
#include "liveview_fixture.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"
#include "zsdk/zsdk_entry_points.h"

namespace liveview_test {
namespace {

// Puts table rows, camera conditions and a product name in place, then checks the image geometry
// the controller derives from them. Belt tests call PutBelts and set the image sizes that select a
// row; display-point tests write the controller's point and preview size directly and read the
// moves back through navLink_ and the camera log. The reported name sits in a function-local
// static because the device-info hook is a plain function without captures, and this lets a test
// change the model between two calls. Capabilities already read are refreshed by raising
// KVT_EVENTTYPE_PROPERTY_CHANGED.
std::string& ReportedModel() {
  static std::string model;
  return model;
}

class LiveviewGeometry : public LiveviewTest {
 protected:
  // The base comes first because it creates ctrl_, which the navigator link is registered with.
  void SetUp() override {
    LiveviewTest::SetUp();
    ReportedModel() = "Testo";
    CKVCamera::m_pfnGetDeviceInfo = [](_KORVANELR_INFO**, ZSDK_DeviceInformation* info) {
      std::snprintf(info->strProductName, sizeof info->strProductName, "%s", ReportedModel().c_str());
      return 0;
    };
    ctrl_->RegisterLiveviewNavLink(&navLink_);
  }
  void TearDown() override {
    // The hook is a static member and would otherwise outlast this fixture and answer in later
    // tests.
    CKVCamera::m_pfnGetDeviceInfo = nullptr;
    LiveviewTest::TearDown();
  }
  // Belt rows: image size, live-view size, live width and height, left, right, top, bottom.
  void PutBelts(std::initializer_list<std::array<long, 8>> rows) {
    // The first two values are the lookup key: GetBlackBeltSizeProp(3, 2, ...) finds the row that
    // begins {3, 2}. The other six are what it returns.
    KVCapsRecords records;
    for (const auto& r : rows)
      records.push_back({{"_VAL", r[0]}, {"_PARAM1", r[1]}, {"LIVEVIEW_SIZE_H", r[2]}, {"LIVEVIEW_SIZE_V", r[3]},
                         {"BLACKBELT_LEFT", r[4]}, {"BLACKBELT_RIGHT", r[5]}, {"BLACKBELT_TOP", r[6]},
                         {"BLACKBELT_BOTTOM", r[7]}});
    profile_->Put("BlackBeltSize", records);
  }
};

// The size asked for is 3 throughout, yet the sports finder gets the 80-column belts of the row
// for size 7. Mask 2 clears the left and right belts but keeps the top one at 10, while mask 1
// changes nothing.
TEST_F(LiveviewGeometry, BeltRowsBySizeSportsFinderAndMask) {
  PutBelts({{3, 2, 640, 480, 20, 20, 10, 10}, {7, 2, 640, 480, 80, 80, 0, 0}});
  struct Row {
    bool sportsFinder;
    long mask;  // -1: not read
    long left, right, top;
  } rows[] = {{false, -1, 20, 20, 10}, {true, -1, 80, 80, 0}, {false, 1, 20, 20, 10}, {false, 2, 0, 0, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sportsFinder * 10 + row.mask);
    Flags1().IsSportsFinder = row.sportsFinder;
    EditCondition([&](KVCAMERA_CONDITION& c) {
      c.CropMode = row.sportsFinder ? 2 : 0, c.CropModeStatus = 0;
      // A status of -1 marks the mask as not read, so the row's -1 is never taken for a setting.
      c.MaskSetting = row.mask, c.MaskSettingStatus = row.mask < 0 ? -1 : 0;
    });
    // The belts start at -1 so that an expected 0 proves the call wrote it.
    long w = 0, h = 0, left = -1, right = -1, top = -1, bottom = -1;
    ctrl_->GetBlackBeltSizeProp(3, 2, &w, &h, &left, &right, &top, &bottom);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(left, row.left);
    EXPECT_EQ(right, row.right);
    EXPECT_EQ(top, row.top);
  }
  // A size the table does not list leaves the outputs alone.
  long w = 11, h = 22;
  ctrl_->GetBlackBeltSizeProp(9, 2, &w, &h);
  EXPECT_EQ(w, 11);
  EXPECT_EQ(h, 22);
}

// The view is as large as the live image, so the belts carry over unscaled: 60 columns on each
// side give x = 60 and a width of 600 - 120 = 480.
TEST_F(LiveviewGeometry, RecordingAreaInsideTheView) {
  SetImageSize(3);
  SetLiveViewImageSize(2);
  struct Row {
    std::array<long, 8> belt;
    bool ok;
    float x, y, w, h;
  } rows[] = {
      {{3, 2, 600, 400, 0, 0, 0, 0}, true, 0, 0, 600, 400},
      {{3, 2, 600, 400, 60, 60, 0, 0}, true, 60, 0, 480, 400},
      {{3, 2, 0, 400, 0, 0, 0, 0}, false, 0, 0, 0, 0},  // no live size: refused, no division
      {{3, 2, 600, 0, 0, 0, 0, 0}, false, 0, 0, 0, 0},
      // A broken row whose belts do not add up in a long is refused, not wrapped.
      {{3, 2, 600, 400, LONG_MAX, LONG_MAX, 0, 0}, false, 0, 0, 0, 0},
      {{3, 2, 600, 400, 0, 0, LONG_MIN, -1}, false, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.belt[2]) + " " + std::to_string(row.belt[4]));
    PutBelts({row.belt});
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(ctrl_->GetFrameTransArea(600, 400, &x, &y, &w, &h), row.ok);
    // A refused area has no meaningful outputs, so only the return value is checked for it.
    if (!row.ok) continue;
    EXPECT_FLOAT_EQ(x, row.x);
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_FLOAT_EQ(w, row.w);
    EXPECT_FLOAT_EQ(h, row.h);
  }
}

// In each row one pair of belts has a sum outside the range of long: left plus right in the first
// and third, top plus bottom in the second. Signed overflow is undefined in C++, so the refusal
// must come without computing such a sum.
TEST_F(LiveviewGeometry, ValidAreaOfABrokenBeltRowIsRefused) {
  SetImageSize(3);
  SetLiveViewImageSize(2);
  for (const std::array<long, 8>& belt : {std::array<long, 8>{3, 2, 640, 480, LONG_MAX, 1, 0, 0},
                                          std::array<long, 8>{3, 2, 640, 480, 0, 0, LONG_MIN, LONG_MIN},
                                          std::array<long, 8>{3, 2, 640, 480, -1, LONG_MIN, 0, 0}}) {
    SCOPED_TRACE(belt[4]);
    PutBelts({belt});
    double w = -1, h = -1;
    EXPECT_FALSE(ctrl_->GetValidateImageArea(1000, 500, &w, &h, false));
  }
}

TEST_F(LiveviewGeometry, ScaleAndVisibleAngleWhileLiveViewRuns) {
  SetImageSize(3);
  SetLiveViewImageSize(2);
  PutBelts({{3, 2, 640, 480, 64, 64, 0, 0}});
  PutZoomTable();
  profile_->Put("ViveAngleRatio", {{{"_VAL", 50000000}}});
  // With live view off both ratios are 1, although the tables are already filled.
  cam_.liveView = false;
  EXPECT_EQ(ctrl_->GetAdjustScaleInBlackBelt(), 1);
  EXPECT_EQ(ctrl_->GetVisibleAngleRatio(), 1);
  cam_.liveView = true;
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);  // the capabilities are refilled
  // The table value 50000000 gives a ratio of 2, so a smaller entry means a larger ratio.
  EXPECT_DOUBLE_EQ(ctrl_->GetVisibleAngleRatio(), 2);
  // The recording area covers 512 of the 640 columns and all 480 rows.
  EXPECT_DOUBLE_EQ(ctrl_->GetAdjustScaleInBlackBelt(), 1.0);
  double w = 0, h = 0;
  // The belts leave 640 - 128 = 512 columns, so the valid width is 1000 * 512 / 640 = 800. There
  // are no belts above or below, and the height stays 500.
  EXPECT_TRUE(ctrl_->GetValidateImageArea(1000, 500, &w, &h, false));
  EXPECT_DOUBLE_EQ(w, 800);
  EXPECT_DOUBLE_EQ(h, 500);
  profile_->Put("ViveAngleRatio", {});
  // The emptied table takes effect only through this refill; the ratio then falls back to 1.
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_DOUBLE_EQ(ctrl_->GetVisibleAngleRatio(), 1);
}

// A step is a twentieth of the preview: 400 / 20 = 20 columns and 300 / 20 = 15 rows. With an
// unknown preview the point stays put, but the move still returns true, calls the navigator once
// and raises one move event.
TEST_F(LiveviewGeometry, PreviewDisplayPointMoves) {
  struct Row {
    int previewWidth, previewHeight;
    bool (KVTCtrlLiveview::*move)(bool);
    int x, y;
  } rows[] = {
      {400, 300, &KVTCtrlLiveview::IncrementDispX, 20, 0}, {400, 300, &KVTCtrlLiveview::DecrementDispX, -20, 0},
      {400, 300, &KVTCtrlLiveview::IncrementDispY, 0, 15}, {400, 300, &KVTCtrlLiveview::DecrementDispY, 0, -15},
      {-1, -1, &KVTCtrlLiveview::IncrementDispX, 0, 0},  // no known preview: no step
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x * 100 + row.y);
    ctrl_->m_nDisplayPointX = ctrl_->m_nDisplayPointY = 0;
    ctrl_->m_nPreviewPixelWidth = row.previewWidth;
    ctrl_->m_nPreviewPixelHeight = row.previewHeight;
    navLink_.calls.clear();
    view_.events.clear();
    EXPECT_TRUE((ctrl_.get()->*row.move)(true));
    EXPECT_EQ(ctrl_->GetDisplayPointX(), row.x);
    EXPECT_EQ(ctrl_->GetDisplayPointY(), row.y);
    EXPECT_EQ(navLink_.calls.size(), 1u);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE), 1);
  }
  // The last row left the preview width at -1, for which the range collapses to 0.
  EXPECT_EQ(ctrl_->GetAFAreaRangeMinX(), 0);
  ctrl_->m_nPreviewPixelWidth = 101;
  // The range is symmetric about the centre, with the half rounded down: 101 gives -50 to 50.
  EXPECT_EQ(ctrl_->GetAFAreaRangeMinX(), -50);
  EXPECT_EQ(ctrl_->GetAFAreaRangeMaxX(), 50);
}

// A range of 10 allows -5 to 5 around the centre. From 4 the first increment reaches 5, and the
// second is held there.
TEST_F(LiveviewGeometry, LiveDisplayMovesAreClampedAndWrittenOrPutBack) {
  Flags2().IsLiveviewSeanlessSupport = 1;
  KVTCtrlLiveviewNav::LiveSelected() = true;
  cam_.liveView = true;
  SetImageSize(3);
  profile_->Put("ZoomAFAreaRange", {{{"_VAL", 3}, {"_PARAM1", 100}, {"_PARAM2", 2}, {"AFAREA_RANGE_X", 10},
                                     {"AFAREA_RANGE_Y", 6}}});
  ctrl_->m_nDisplayPointX = 4;
  for (int expected : {5, 5}) {
    cam_.log.Clear();
    EXPECT_TRUE(ctrl_->IncrementDispX(true));
    EXPECT_EQ(ctrl_->GetDisplayPointX(), expected);
    EXPECT_EQ(CallsStartingWith({"SetProp 0x2205"}).size(), 1u);  // written to the camera even at the bound
  }
  // From here each write of 0x2205 fails, so the decrement must report false and restore the point
  // to 5. The navigator is then told of a move of zero steps.
  cam_.failures[0x2205].Always(0x2019);
  navLink_.calls.clear();
  EXPECT_FALSE(ctrl_->DecrementDispX(true));
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 5);
  EXPECT_EQ(navLink_.calls, (std::vector<std::string>{"-x 0"}));
}

TEST_F(LiveviewGeometry, ZoomGridOfTheDriskModelIsCached) {
  // The name has to be set before the first request, because the column count found then is kept
  // for later calls.
  ReportedModel() = DecodeProductName(PRODUCT_ID_015, PRODUCT_ID_015_SIZE);
  EXPECT_EQ(ctrl_->GetZoomFocusPointX(), 7);
  EXPECT_EQ(ctrl_->m_nZoomFocusPointX.load(), 7);
  EXPECT_EQ(ctrl_->GetZoomFocusPointY(), 7);
  ReportedModel() = "Testo";
  EXPECT_EQ(ctrl_->GetZoomFocusPointX(), 7);  // the cached grid stays
  EXPECT_EQ(ctrl_->GetZoomFocusPointY(), 13);
  // A known preview width takes precedence over the cached 7, as the fixture selects the preview
  // and not the live image.
  ctrl_->m_nPreviewPixelWidth = 400;
  EXPECT_EQ(ctrl_->GetZoomFocusPointX(), 400);  // the preview is shown
}

TEST_F(LiveviewGeometry, FocusAreaNeedsLiveViewStoppedUnlessTheUserSettingsAlreadyFit) {
  SDK_FocusArea user{{1, 2, 3}};
  // The area the rows are compared with. In the last two rows {1, 2, 3} equals it and live view
  // may go on, while {1, 2, 4} differs in one value and needs the stop.
  camera_->SetUserFocusAreaValue(user);
  struct Row {
    long focusMode;
    long userAFMode, userPoints;
    SDK_FocusArea area;
    bool stop;
  } rows[] = {
      {1, 0x8001, 2, {{9, 9, 9}}, false},      // manual focus on the wide grid: whatever the area
      {0x8002, 0x8001, 2, {{1, 2, 3}}, true},  // AF-C
      {0x8001, 0x8002, 2, {{1, 2, 3}}, true},  // AF-S with the user on zone
      {0x8001, 0x8001, 1, {{1, 2, 3}}, false},
      {0x8001, 0x8001, 1, {{1, 2, 4}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.focusMode * 10 + row.userPoints);
    EditCondition([&](KVCAMERA_CONDITION& c) { c.FocusMode = row.focusMode, c.FocusModeStatus = 0; });
    // The user's settings are stored on the camera object and persist between rows, so each row
    // writes both of them.
    camera_->m_lUserAFMode.store(row.userAFMode);
    camera_->m_lUserNumberFocusPoint.store(row.userPoints);
    SDK_FocusArea area = row.area;
    EXPECT_EQ(ctrl_->IsNeedStopLiveView(area), row.stop);
  }
}

// A zone position is fitted through the AF-area controller: in live display to the narrow grid's
// range row for the zone (left as it is without one), in preview display to half the preview.
class LiveviewZoneFit : public FocusToolsTest {
 protected:
  void SetUp() override {
    FocusToolsTest::SetUp();
    ctrl_->RegisterLiveviewNavLink(&navLink_);
  }
};

TEST_F(LiveviewZoneFit, ZonePositionsFitTheRangeOfTheDisplayShown) {
  SetImageSize(1);  // 3:2
  RefreshAFArea();
  profile_->Put("AFAreaPoint", {{{"_VAL", camera_->GetFocusPoint13X()},
                                 {"_PARAM1", camera::kAFModeZone},
                                 {"_PARAM2", 3},
                                 {"_PARAM3", 2},
                                 {"_PARAM4", 2},
                                 {"AFAREA_RANGE_MAX_X", 4},
                                 {"AFAREA_RANGE_MIN_X", -3},
                                 {"AFAREA_RANGE_MAX_Y", 2},
                                 {"AFAREA_RANGE_MIN_Y", -2}}});
  // Half of 101 by 40 is 50 by 20, so in preview (80, -30) becomes (50, -20). The live rows ignore
  // these sizes: there (-9, 9) becomes (-3, 2) by the table row.
  ctrl_->m_nPreviewPixelWidth = 101;
  ctrl_->m_nPreviewPixelHeight = 40;
  struct Row {
    bool live;
    long zone, x, y, wantX, wantY;
  } rows[] = {
      {true, 2, -9, 9, -3, 2},    // both raised or lowered into the row's range
      {true, 2, 1, -1, 1, -1},    // inside: kept
      {true, 3, 9, 9, 9, 9},      // no row for the zone: kept
      {false, 3, 80, -30, 50, -20},  // half the preview, whatever the zone
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zone * 10 + row.live);
    KVTCtrlLiveviewNav::LiveSelected() = row.live;
    // ValidateZoneAreaSize changes its arguments in place, so the constant row is copied first.
    long x = row.x, y = row.y;
    ctrl_->ValidateZoneAreaSize(x, y, row.zone);
    EXPECT_EQ(x, row.wantX);
    EXPECT_EQ(y, row.wantY);
  }
}

}  // namespace
}  // namespace liveview_test
