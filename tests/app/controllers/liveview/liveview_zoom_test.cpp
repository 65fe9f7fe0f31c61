// The zoom setters against the camera object on the scripted bundle: a zoom chosen while live view
// is stopped, the camera-side zoom with live view stopped and started around it, a refused zoom,
// the slider over the camera's list, AF settings around a zoom, and event 101 following the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "liveview_fixture.h"

namespace liveview_test {
namespace {

class LiveviewZoom : public LiveviewTest {
 protected:
  void SetUp() override {
    LiveviewTest::SetUp();
    ctrl_->RegisterZoomControl(&zoomControl_);
    ctrl_->RegisterLiveviewNavLink(&navLink_);
    KVTCtrlLiveviewNav::LiveSelected() = true;
    PutZoomTable();
    profile_->Put("ZoomAFAreaRange", {{{"_VAL", 3}, {"_PARAM1", 250}, {"AFAREA_RANGE_X", 10}, {"AFAREA_RANGE_Y", 6}},
                                      {{"_VAL", 3}, {"_PARAM1", 400}, {"AFAREA_RANGE_X", 14}, {"AFAREA_RANGE_Y", 8}}});
    SetImageSize(3);
    for (long angle = 0; angle < 5; ++angle) SetFocusArea(angle, SDK_FocusArea{{7, -2, 1}});
    cam_.values[0x3328] = 1;  // the camera's through-image zoom
  }
  void TearDown() override {
    ctrl_->RegisterZoomControl(nullptr);
    LiveviewTest::TearDown();
  }
  Recorder zoomControl_;
};

TEST_F(LiveviewZoom, AZoomChosenWhileLiveViewIsStoppedIsOnlyStored) {
  cam_.liveView = false;
  ctrl_->m_nDisplayPointX = 4;
  cam_.log.Clear();
  EXPECT_EQ(ctrl_->SetZoomValue(400, true, true, true, kRunningNone), 0);
  EXPECT_EQ(ctrl_->GetZoomValue(), 400);
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 4);
  EXPECT_EQ(ctrl_->SetZoomValue(100, true, true, true, kRunningNone), 0);
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 0);
  EXPECT_TRUE(CallsStartingWith({"SetProp", "SetApp"}).empty());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 2);
  EXPECT_EQ(zoomControl_.heard.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 2);
  EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE), 2);
  EXPECT_EQ(navLink_.calls, (std::vector<std::string>{"zoom 400", "zoom 100"}));
  // Without announcing, the controller's own view hears nothing.
  view_.events.clear();
  ctrl_->SetZoomValue(250, false, false, true, kRunningNone);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 0);
}

TEST_F(LiveviewZoom, CameraZoomStopsLiveViewTakesTheFocusAreaAndAppliesTheThroughZoom) {
  cam_.liveView = true;
  cam_.log.Clear();
  EXPECT_EQ(ctrl_->SetZoomValue(250, false, true, true, kRunningNone), 0);
  EXPECT_EQ(ctrl_->GetZoomValue(), 250);
  // The camera's focus area, clamped to half the movable range 10 x 6.
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 5);
  EXPECT_EQ(ctrl_->GetDisplayPointY(), -2);
  EXPECT_EQ(ctrl_->m_lThroughImageZoom.load(), 2);
  EXPECT_EQ(ctrl_->m_dAppZoom, 1.0);
  EXPECT_TRUE(InOrder({"SetAppStopLiveView 0", "SetProp 0x3327 2", "SetAppStartLiveView 0"}));
  EXPECT_TRUE(cam_.liveView);
  EXPECT_EQ(ctrl_->GetAppZoom(), 1.0);
  EXPECT_TRUE(ctrl_->IsCameraZooming());
  // Live view was running: the controller's own view is not told of the resize.
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 0);
  EXPECT_EQ(zoomControl_.heard.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 1);
}

TEST_F(LiveviewZoom, AFocusAreaTheCameraReportsIsHeldInsideTheRangeOfItsRow) {
  ctrl_->SetZoomValue(250, false, true, true, kRunningNone);
  struct Row {
    long rangeX, rangeY;
    int x, y;
  } rows[] = {
      {10, 6, 5, -2},
      {-10, -6, 0, 0},  // a broken row's negative range holds the point at the centre
      {LONG_MAX, LONG_MIN, 7, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rangeX);
    profile_->Put("ZoomAFAreaRange",
                  {{{"_VAL", 3}, {"_PARAM1", 250}, {"AFAREA_RANGE_X", row.rangeX}, {"AFAREA_RANGE_Y", row.rangeY}}});
    ctrl_->StoreDisplayPoint({1, 1}, false);
    SDK_FocusArea area{{7, -2, 1}};
    ctrl_->UpdateForChangedFocusArea(&area, 3);
    EXPECT_EQ(ctrl_->GetDisplayPointX(), row.x);
    EXPECT_EQ(ctrl_->GetDisplayPointY(), row.y);
    // The wide grid's display range of the same row never has its lower bound above the upper.
    double maxX = 0, minX = 0, maxY = 0, minY = 0;
    ASSERT_TRUE(ctrl_->GetLiveviewDisplayRangeForFocusPoint25X(&maxX, &minX, &maxY, &minY));
    EXPECT_LE(minX, maxX);
    EXPECT_LE(minY, maxY);
  }
}

TEST_F(LiveviewZoom, ARefusedCameraZoomKeepsThePercentageAndTheDisplayPoint) {
  for (bool seamless : {false, true}) {
    SCOPED_TRACE(seamless);
    Flags2().IsLiveviewSeanlessSupport = seamless;
    cam_.failures.clear();
    cam_.liveView = true;
    SetImageSize(3);  // a condition pass of the round before may have read it unreadable
    ASSERT_EQ(ctrl_->SetZoomValue(250, false, true, true, kRunningNone), 0);
    const int x = ctrl_->GetDisplayPointX(), y = ctrl_->GetDisplayPointY();
    cam_.failures[0x3327].Always(0x2019);
    cam_.liveView = true;
    EXPECT_NE(ctrl_->SetZoomValue(400, false, true, true, kRunningNone), 0);
    EXPECT_EQ(ctrl_->GetZoomValue(), 250);
    EXPECT_EQ(ctrl_->GetDisplayPointX(), x);
    EXPECT_EQ(ctrl_->GetDisplayPointY(), y);
    cam_.failures.clear();
    cam_.liveView = true;
    ASSERT_EQ(ctrl_->SetZoomValue(100, false, true, true, kRunningNone), 0);
  }
}

TEST_F(LiveviewZoom, SliderFollowsTheCameraList) {
  EXPECT_EQ(ctrl_->GetSliderIndexNum(), 4);
  const std::pair<int, int> positions[] = {{1, 100}, {3, 250}, {4, 400}, {5, 100}, {0, 100}};
  for (auto [index, zoom] : positions) EXPECT_EQ(ctrl_->GetSliderIndexZoom(index), zoom) << index;
  const std::pair<int, int> indexes[] = {{400, 4}, {160, 2}, {130, 1}};
  for (auto [zoom, index] : indexes) {
    ctrl_->SetZoomValue(zoom, false, false, true, kRunningNone);
    EXPECT_EQ(ctrl_->GetZoomSliderIndex(), index) << zoom;
  }
}

TEST_F(LiveviewZoom, EnteringACameraZoomForcesSinglePointUnlessAnAFLockHoldsIt) {
  struct Row {
    long releaseStatus;
    std::size_t singlePointWrites;
  } rows[] = {{0, 1}, {0x4000, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.releaseStatus);
    camera_->m_lUserAFMode.store(0x8002);
    for (long& mode : cam_.afMode) mode = 0x8002;
    cam_.values[0xD224] = row.releaseStatus;
    cam_.log.Clear();
    EXPECT_TRUE(ctrl_->SetAFSettingsForLiveview(250));
    EXPECT_EQ(CallsStartingWith({"SetProp 0x2203 32769"}).size(), row.singlePointWrites);
  }
}

TEST_F(LiveviewZoom, PropertyChangeFollowsASeamlessCameraThatLeftItsZoom) {
  Flags2().IsLiveviewSeanlessSupport = 1;
  cam_.liveView = false;
  ctrl_->SetZoomValue(400, false, false, true, kRunningNone);
  cam_.liveView = true;
  EditCondition([](KVCAMERA_CONDITION& c) { c.ThroughImageZoom = 1, c.ThroughImageZoomStatus = 0; });

  ctrl_->m_bAFAreaOn = true;  // while the AF area is edited nothing follows the camera
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetZoomValue(), 400);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_PROPERTY_CHANGED), 1);

  ctrl_->m_bAFAreaOn = false;
  zoomControl_.heard.events.clear();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetZoomValue(), 100);
  EXPECT_EQ(ctrl_->m_dAppZoom, 1.0);
  EXPECT_EQ(camera_->m_lThroughImageZoom.load(), 1);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEWNAV_THROUGH_ZOOM), 1);
  EXPECT_EQ(zoomControl_.heard.Count(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE), 1);
}

TEST_F(LiveviewZoom, PropertyChangeTakesANonSeamlessCameraBackToTheWholeImage) {
  cam_.liveView = true;
  ASSERT_EQ(ctrl_->SetZoomValue(250, false, true, true, kRunningNone), 0);
  cam_.values[0x3328] = 1;  // the camera left its zoom by itself
  cam_.liveView = true;
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ctrl_->GetZoomValue(), 100);
  EXPECT_EQ(ctrl_->m_lThroughImageZoom.load(), 1);
  EXPECT_EQ(ctrl_->GetDisplayPointX(), 0);
}

// A seamless camera leaves its zoom before live view stops and takes it back after the restart;
// the others leave it after the stop, with their AF settings put back, and take it before.
TEST_F(LiveviewZoom, SuspensionLeavesTheZoomOnTheSideOfTheStopTheCameraNeeds) {
  for (bool seamless : {false, true}) {
    SCOPED_TRACE(seamless);
    Flags2().IsLiveviewSeanlessSupport = seamless;
    camera_->m_lThroughImageZoom = 2;
    cam_.liveView = true;
    cam_.log.Clear();
    LiveviewSuspendInfo info;
    ctrl_->SuspendLiveview(info, kRunningNone);
    EXPECT_EQ(info.zoom, 2);
    EXPECT_EQ(info.result, 0);
    EXPECT_EQ(info.zoomResult, 0);
    const std::vector<std::string> zoomThenStop = {"SetProp 0x3327 1", "SetAppStopLiveView 0"};
    const std::vector<std::string> stopThenZoom = {"SetAppStopLiveView 0", "SetProp 0x3327 1"};
    EXPECT_TRUE(InOrder(seamless ? zoomThenStop : stopThenZoom));
    EXPECT_FALSE(InOrder(seamless ? stopThenZoom : zoomThenStop));

    cam_.log.Clear();
    ctrl_->ResumeLiveview(info, kRunningNone);
    EXPECT_EQ(info.result, 0);
    EXPECT_EQ(info.zoomResult, 0);
    const std::vector<std::string> startThenZoom = {"SetAppStartLiveView 0", "SetProp 0x3327 2"};
    const std::vector<std::string> zoomThenStart = {"SetProp 0x3327 2", "SetAppStartLiveView 0"};
    EXPECT_TRUE(InOrder(seamless ? startThenZoom : zoomThenStart));
    EXPECT_FALSE(InOrder(seamless ? zoomThenStart : startThenZoom));
    EXPECT_TRUE(cam_.liveView);
  }
}

}  // namespace
}  // namespace liveview_test
