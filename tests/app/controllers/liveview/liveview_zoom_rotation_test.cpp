// The zoom slider without a camera list, the rotation table and the switch-and-zoom controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/camera_data.h"

#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"
#include "controllers/liveview/liveview_camera_link.h"
#include "bracketing_picker_fake.h"
#include "liveview_fixture.h"

namespace liveview_test {
namespace {

// The camera-operation controller's side, installed for one test.
class CameraLink final : public KVTLiveviewCameraLink {
 public:
  // The link is installed for exactly as long as this object lives, so a test keeps it in scope
  // while the controller may ask it, and no pointer to it stays behind.
  CameraLink() { Install(this); }
  ~CameraLink() { Remove(this); }
  bool IsWillRestartLiveviewFromShoot() override { return restartFromShoot; }
  void HideCtrl() override { ++hidden; }
  bool restartFromShoot = false;
  int hidden = 0;
};

TEST_F(LiveviewTest, SliderWithoutACameraListHasSixFixedPositions) {
  EXPECT_EQ(ctrl_->GetSliderIndexNum(), 6);
  // Positions count from 1; 0, 7 and -3 lie outside and fall back to 100.
  const std::pair<int, int> positions[] = {{0, 100}, {1, 100}, {2, 160}, {3, 250}, {4, 400},
                                           {5, 600}, {6, 1000}, {7, 100}, {-3, 100}};
  for (auto [index, zoom] : positions) EXPECT_EQ(ctrl_->GetSliderIndexZoom(index), zoom) << index;
  // A zoom between two positions takes the lower one: 130 lies between 100 and 160 and gives 1.
  const std::pair<int, int> indexes[] = {{100, 1}, {130, 1}, {160, 2}, {250, 3}, {400, 4}, {600, 5}, {1000, 6}};
  for (auto [zoom, index] : indexes) {
    ctrl_->SetZoomValue(zoom, false, true, true, kRunningNone);
    EXPECT_EQ(ctrl_->GetZoomSliderIndex(), index) << zoom;
  }
}

// Builds a one-byte image, as the tests need nothing but its orientation. The caller owns the
// result and must Release it; the tests do so right after Update, so the controller has to keep
// what it needs from the image by then.
CCameraData* Oriented(long orientation) {
  auto* image = new CCameraData;
  unsigned char byte = 1;
  image->SetData(&byte, 1, kImageFormatJpeg, 0, false);
  image->SetOrientation(orientation);
  return image;
}

TEST_F(LiveviewTest, RotationCombinesTheCapturedOrientationAndRefusesOtherValues) {
  // Rotate moves the setting on by one quarter turn, with 3 wrapping to 0. What is shown is that
  // setting plus the captured orientation, modulo 4: setting 1 becomes 2, and with orientation 3
  // that makes 5, shown as 1. A plain rotation, or live view about to restart after the shot,
  // leaves the orientation out, so 3 with orientation 2 shows 0 instead of 2.
  struct Row {
    int setting;
    long orientation;
    bool plain, restartFromShoot;
    int nextSetting, shown;
  } rows[] = {
      {3, 2, false, false, 0, 2}, {3, 2, true, false, 0, 0}, {0, 0, false, false, 1, 1}, {1, 3, false, false, 2, 1},
      {2, 9, false, false, 3, 3},  // an orientation outside quarter turns counts as upright
      {3, 2, false, true, 0, 0},   // live view comes back after the shot: the live image is not turned
  };
  CameraLink cameraControl;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting * 100 + row.orientation + (row.restartFromShoot ? 1000 : 0));
    cameraControl.restartFromShoot = row.restartFromShoot;
    CCameraData* shot = Oriented(row.orientation);
    ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, shot);
    shot->Release();
    ctrl_->SetRotateStat(row.setting, false);
    // Both recorders are cleared after SetRotateStat, so the single events counted below come from
    // Rotate.
    view_.events.clear();
    nav_.heard.events.clear();
    ctrl_->Rotate(row.plain);
    EXPECT_EQ(ctrl_->GetRotateSetting(), row.nextSetting);
    EXPECT_EQ(ctrl_->GetRotateStat(), row.shown);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE), 1);
    EXPECT_EQ(nav_.heard.Count(KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE), 1);
  }
  CCameraData* shot = Oriented(3);
  ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, shot);
  shot->Release();
  // Setting 1 and orientation 3 add up to a full turn, shown as 0. The refused values after it, 4
  // and -1 being the nearest outside 0 to 3, must leave both numbers as they are.
  ctrl_->SetRotateStat(1, true);
  EXPECT_EQ(ctrl_->GetRotateStat(), 0);
  for (int refused : {4, -1, 100}) {
    ctrl_->SetRotateStat(refused, true);
    EXPECT_EQ(ctrl_->GetRotateSetting(), 1);
    EXPECT_EQ(ctrl_->GetRotateStat(), 0);
  }
}

class SwitchAndZoomTest : public LiveviewTest {
 protected:
  void SetUp() override {
    LiveviewTest::SetUp();
    // Held by a raw pointer because its life ends with Release in TearDown, not with delete.
    sz_ = new KVTCtrlLiveViewSwitchAndZoom(ctrl_.get());
    sz_->SetCallback(&SwitchAndZoomTest::PanelCallback, this);
    scripted::Events().clear();
  }
  void TearDown() override {
    // The controller's zoom-control slot is emptied before the release, so it cannot keep a
    // pointer to a released object. The base fixture comes last because this object was built on
    // its controller.
    ctrl_->RegisterZoomControl(nullptr);
    sz_->Release();
    LiveviewTest::TearDown();
  }
  static long PanelCallback(long event, void* user, long, void*) {
    static_cast<SwitchAndZoomTest*>(user)->panel_.push_back(event);
    return 0;
  }
  // Every controls-disabled event is followed by its controls-enabled one.
  static bool Paired(const std::vector<long>& events) {
    int open = 0;
    for (long e : events) {
      // The count may only swing between 0 and 1. A second block before an allow finds it at 1 and
      // fails, an allow without a block takes it to -1 and fails, and a block left open is caught
      // by the final test. Other events are skipped.
      if (e == kEventControlsBlocked && open++ != 0) return false;
      if (e == kEventControlsAllowed && --open != 0) return false;
    }
    return open == 0;
  }
  KVTCtrlLiveViewSwitchAndZoom* sz_ = nullptr;
  std::vector<long> panel_;
};

TEST_F(SwitchAndZoomTest, StartAndStopPairTheControlEventsOnEveryPath) {
  struct Row {
    long startResult, stopResult;
    bool startedAfterStart, startedAfterStop;
  } rows[] = {{0, 0, true, false}, {-5, 0, false, false}, {0, -5, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.startResult * 10 + row.stopResult);
    cam_.startLiveView.Always(row.startResult);
    cam_.stopLiveView.Always(row.stopResult);
    scripted::Events().clear();
    EXPECT_EQ(sz_->StartLiveView(), row.startResult);
    EXPECT_EQ(sz_->IsLiveViewStarted(), row.startedAfterStart);
    // Switched on by hand so that the stop has a running live view to end even in the row whose
    // start failed.
    cam_.liveView = true;
    EXPECT_EQ(sz_->StopLiveView(), row.stopResult);
    EXPECT_EQ(sz_->IsLiveViewStarted(), row.startedAfterStop);
    EXPECT_TRUE(Paired(scripted::Events()));
    // Paired accepts an empty list, so this makes sure that events were raised at all: one block
    // for the start and one for the stop.
    EXPECT_GE(std::count(scripted::Events().begin(), scripted::Events().end(), kEventControlsBlocked), 2);
  }
  scripted::Events().clear();
  sz_->SetZoomValue(400);
  EXPECT_EQ(sz_->GetZoomValue(), 400);
  EXPECT_EQ(scripted::Events(), (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
}

TEST_F(SwitchAndZoomTest, StopEndsTheEndPointPickAndHidesTheCameraControlsOnALostCamera) {
  struct Row {
    long stopResult;
    bool connected, picking;
    long result;
    bool startedAfter;
    int hidden;
    bool pickEnded;
  } rows[] = {
      {0, true, true, 0, false, 0, true},      // stopped: the pick ends, nothing hidden
      {0, true, false, 0, false, 0, false},    // stopped without a pick
      {-5, true, true, -5, true, 0, false},    // refused with the camera there: nothing changes
      {-5, false, true, 0, false, 1, true},    // the camera is gone: controls hidden, the pick ends
      {-5, false, false, 0, false, 1, false},  // gone without a pick
  };
  CameraLink cameraControl;
  Picker picker;
  ctrl_->RegisterKVTCtrlSequentialShootingControl(&picker);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stopResult * 100 + row.connected * 10 + row.picking);
    // The connection check is a static function pointer that outlasts the round. It must answer
    // "connected" again here, or the start after a lost-camera row would meet the lost camera.
    CKVCamera::m_pfnIsCameraConnect = [](_KORVANELR_INFO**, char* connected) {
      *connected = 1;
      return 0;
    };
    cam_.startLiveView.Always(0);
    ASSERT_EQ(sz_->StartLiveView(), 0);
    picker.picker1 = row.picking, picker.picker2 = row.picking;
    cameraControl.hidden = 0;
    view_.events.clear();
    scripted::Events().clear();
    cam_.liveView = true;
    cam_.stopLiveView.Always(row.stopResult);
    // The camera goes away only after the start has succeeded, so it is the stop that meets the
    // loss. The refusal -5 then comes back as 0 and live view counts as stopped.
    if (!row.connected) {
      CKVCamera::m_pfnIsCameraConnect = [](_KORVANELR_INFO**, char* connected) {
        *connected = 0;
        return 0;
      };
    }
    EXPECT_EQ(sz_->StopLiveView(), row.result);
    EXPECT_EQ(sz_->IsLiveViewStarted(), row.startedAfter);
    EXPECT_EQ(cameraControl.hidden, row.hidden);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_FOCUSBKT_PICK_END), row.pickEnded ? 1 : 0);
    // A pick that ended has cleared its flags; after a refused stop with the camera still there
    // they stay set.
    EXPECT_EQ(picker.picker1 || picker.picker2, row.picking && !row.pickEnded);
    EXPECT_TRUE(Paired(scripted::Events()));
  }
  // The picker is a local object and the controller outlives it, so it is taken out before the
  // test returns.
  ctrl_->RegisterKVTCtrlSequentialShootingControl(nullptr);
}

TEST_F(SwitchAndZoomTest, ToolsReachThePanelAndPriorityRequestsTheCamera) {
  sz_->ZoomInTool(true);
  EXPECT_TRUE(ctrl_->m_bZoomInTool.load());
  sz_->ZoomInTool(false);
  sz_->ZoomOutTool(true);
  sz_->HandTool(true);
  sz_->HandTool(false);
  // There is no 0x2008 in the list: HandTool(true) drops the zoom-out tool without announcing it
  // as switched off.
  EXPECT_EQ(panel_, (std::vector<long>{0x2005, 0x2006, 0x2007, 0x2009, 0x200A}));
  EXPECT_FALSE(ctrl_->m_bHandTool.load());
  sz_->SetPriorityModePC();
  sz_->SetPriorityModeCamera();
  // Priority requests arrive here and not at the panel, and the exact list shows that the tool
  // switches above raised nothing here.
  EXPECT_EQ(scripted::Events(), (std::vector<long>{0x200E, 0x2010}));
  // Without a navigator the preview display is shown: the zoom controls stay enabled.
  EXPECT_FALSE(sz_->IsZoomControlHidden());
  EXPECT_TRUE(sz_->IsEnableZoomControl());
}

}  // namespace
}  // namespace liveview_test

namespace liveview_test {
namespace {

TEST_F(LiveviewTest, DecodedAspectFromTheTableOrKept) {
  // Row order matters. 100 x 1000 has a ratio of 0.1, which matches no entry, so the 1:1 set by
  // the row before is kept. 1080 x 720 is 1.5 and gives 3:2.
  struct Row {
    double w, h;
    float x, y;
  } rows[] = {{1600, 1200, 4, 3}, {1920, 1080, 16, 9}, {1000, 1000, 1, 1}, {100, 1000, 1, 1}, {1080, 720, 3, 2}};
  for (const Row& row : rows) {
    ctrl_->SetOrgAsspect(row.w, row.h);
    EXPECT_EQ(ctrl_->m_fOrgAsspectX, row.x) << row.w << "x" << row.h;
    EXPECT_EQ(ctrl_->m_fOrgAsspectY, row.y) << row.w << "x" << row.h;
  }
}

TEST_F(LiveviewTest, AspectChangeRaisesItsEventsOnlyForANewValue) {
  // A negative part is ignored, and 4:3 raises nothing because it is the ratio already held.
  ctrl_->SetAsspectRatio(-1, 3);
  ctrl_->SetAsspectRatio(4, 3);
  EXPECT_TRUE(view_.events.empty());
  ctrl_->SetAsspectRatio(3, 2);
  EXPECT_EQ(view_.events, (std::vector<long>{KVT_EVENTTYPE_AFAREA_ASPECT, KVT_EVENTTYPE_GUIDELINE_ASPECT}));
}

TEST_F(LiveviewTest, SizeClassesByWindowWidth) {
  // The upper bounds belong to the smaller class: 320 is still 3 and 321 is 2, 640 is still 2 and
  // 641 is 1. A width of 0 counts as the smallest class.
  const std::pair<unsigned long, int> rows[] = {{0, 3}, {320, 3}, {321, 2}, {640, 2}, {641, 1}, {4000, 1}};
  for (auto [width, category] : rows) EXPECT_EQ(ctrl_->GetLiveViewSizecategory(width, 0), category) << width;
  ctrl_->SetLiveViewSize(500, 0);
  EXPECT_EQ(ctrl_->m_lLiveViewSizeCategory, 2);
}

}  // namespace
}  // namespace liveview_test
