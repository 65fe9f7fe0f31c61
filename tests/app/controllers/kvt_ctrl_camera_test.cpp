// The camera controller's own state without a camera: the focus-limiter panel's decision table and
// limiter ranges, the sequence registration and the notices the view gets.
#include <gtest/gtest.h>

#include <cstring>

#include "controllers/kvt_ctrl_camera.h"
#include "kvt_test_support.h"

namespace {

// Gives each test its own controller with a recording callback, so a test can compare the exact
// notices sent since the last Take.
class CameraCtrl : public ::testing::Test {
 protected:
  void SetUp() override { ctrl_.SetCallback(&ViewRecord::Callback, &view_); }
  // The cached "FocusLimiter": indicator value 0 = first, the three ranges {2,20}, {3,30}, {4,40}.
  void CacheLimiter(long first) {
    _FOCUS_LIMITER record{};
    std::memcpy(record.indicator, &first, sizeof first);
    for (long mode = 2; mode <= 4; ++mode) {
      const long range[2] = {mode, mode * 10};
      // The ranges lie one after another as pairs of longs. With 8-byte longs a pair takes 16
      // bytes, so mode 3 is copied to offset (3 - 2) * 16 = 16.
      std::memcpy(record.range + (mode - 2) * sizeof range, range, sizeof range);
    }
    DevicePropValue& value = Values()["FocusLimiter"];
    value.SetFocusLimiter(&record);
    // Without status 0 the cached record would not count as valid.
    value.m_lStatus = 0;
  }
  DevicePropMap& Values() { return ctrl_.Values(); }

  struct Exposed : KVTCtrlCamera {
    DevicePropMap& Values() { return m_mapValues; }
  };
  Exposed ctrl_;
  ViewRecord view_;
};

// The first four fields are the state before the call, the last three the expected result. In the
// row that expects the show notice, pinned and buttons are not used.
struct ShowRow {
  long mode;
  long afLock;
  bool pinnedBefore;
  bool indicatorChanged;
  bool pinned;
  bool buttons;
  long notice;
};

// Pinning depends on the limiter mode and the AF lock: modes 2 to 4 or a lock of 0x8000 pin the
// panel, and only mode 2 adds the buttons. With neither, a moved indicator shows a free panel for
// a while and unpins a pinned one.
TEST_F(CameraCtrl, FocusLimiterShowDecisionTable) {
  constexpr long kReset = KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, kShow = KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW;
  const ShowRow rows[] = {
      {2, 0, false, false, true, true, kReset},   // limiter 2: pinned with its position buttons
      {3, 0, false, true, true, false, kReset},   // limiters 3 and 4: pinned, no buttons
      {4, 0x8000, true, false, true, false, kReset},
      {1, 0x8000, false, true, true, false, kReset},  // AF lock on: pinned
      {1, 0, true, false, false, false, kReset},      // nothing to show: unpinned
      {-1, -1, false, true, false, false, kShow},     // indicator moved, panel free: show for a while
      {1, 0, true, true, false, false, kReset},       // indicator moved while pinned: unpinned
  };
  for (const ShowRow& row : rows) {
    ctrl_.m_lFocusLimiterMode = row.mode;
    ctrl_.m_lAFLockState = row.afLock;
    ctrl_.m_bFocusLimiterPanelPinned = row.pinnedBefore;
    // The buttons start in the same state as the pin, so the row with mode 4 also proves that
    // buttons already shown are taken away.
    ctrl_.m_bFocusLimiterButtonsShown = row.pinnedBefore;
    ctrl_.SendFocusLimiterShow(row.indicatorChanged);
    // The show notice must leave both flags as they were, so that row is compared with its
    // starting state.
    const bool unchanged = row.notice == kShow;
    EXPECT_EQ(ctrl_.IsFocusLimiterPanelPinned(), unchanged ? row.pinnedBefore : row.pinned) << row.mode;
    EXPECT_EQ(ctrl_.IsFocusLimiterButtonsShown(), unchanged ? row.pinnedBefore : row.buttons) << row.mode;
    EXPECT_EQ(view_.Take(), std::vector<long>{row.notice}) << row.mode;
  }
}

// The range handed out is chosen by the controller's current mode, not by anything in the cached
// record: mode 3 picks {3, 30}.
TEST_F(CameraCtrl, FocusLimiterRangeFollowsTheShownMode) {
  // The 7s show that a failed call leaves the caller's structure untouched.
  _SDK_FOCUS_LIMITER_INDICATOR_EX indicator{};
  _SDK_FOCUS_LIMITER limiter{{7, 7}};
  EXPECT_EQ(ctrl_.GetFocusLimiter(&indicator, &limiter), -1);  // nothing cached: nothing written
  EXPECT_EQ(limiter.value[0], 7);

  CacheLimiter(55);
  for (long mode : {2L, 3L, 4L}) {
    ctrl_.m_lFocusLimiterMode = mode;
    ASSERT_EQ(ctrl_.GetFocusLimiter(&indicator, &limiter), 0);
    EXPECT_EQ(indicator.value[0], 55);
    EXPECT_EQ(limiter.value[0], mode);
    EXPECT_EQ(limiter.value[1], mode * 10);
  }
  ctrl_.m_lFocusLimiterMode = 1;
  // A mode without a range still succeeds, but the 7s or the last range are overwritten with
  // zeros.
  ASSERT_EQ(ctrl_.GetFocusLimiter(&indicator, &limiter), 0);
  EXPECT_EQ(limiter.value[0], 0);
  EXPECT_EQ(limiter.value[1], 0);
}

// Setting the mode goes through the same decision as the table above: mode 2 pins the panel and
// sends one reset notice.
TEST_F(CameraCtrl, LimiterModeFromTheFocusSettingsShowsWithoutWriting) {
  ctrl_.SetFocusLimiterMode(2);
  EXPECT_EQ(ctrl_.GetFocusLimiterMode(), 2);
  EXPECT_TRUE(ctrl_.IsFocusLimiterPanelPinned());
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET});
  // Without a camera the position buttons only frame the (absent) write.
  ctrl_.SetFocusLimiterPos(3);
  // Position 3 has no start notice here, only the end; position 1 below sends its own notice first
  // and then the end.
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END});
  ctrl_.SetFocusLimiterPos(1);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1, KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END}));
  // Both the limiter mode and the AF lock state return to -1, their unknown value.
  ctrl_.ResetFocusLimiter();
  EXPECT_EQ(ctrl_.GetFocusLimiterMode(), -1);
  EXPECT_EQ(ctrl_.GetAFLockState(), -1);
}

// A notice is sent only when the registered controller changes. Registering the same one twice
// gives one notice; switching to the second controller and then to null gives one each.
TEST_F(CameraCtrl, RegisteringASequenceTellsTheViewOnce) {
  RecordingCtrl bracketing(KVTKind_SequentialShooting, "b", nullptr);
  RecordingCtrl timelapse(KVTKind_Timelapse, "t", nullptr);
  EXPECT_FALSE(ctrl_.IsBrackingShooting());
  ctrl_.RegisterShooting(&bracketing);
  ctrl_.RegisterShooting(&bracketing);
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_LOCK_CHANGED});
  // True only while the registered controller is of the sequential-shooting kind; the timelapse
  // controller below makes it false again.
  EXPECT_TRUE(ctrl_.IsBrackingShooting());
  ctrl_.RegisterShooting(&timelapse);
  EXPECT_FALSE(ctrl_.IsBrackingShooting());
  // The fixture's controller outlives the two local ones, so clearing the registration also leaves
  // it no pointer to a destroyed object.
  ctrl_.RegisterShooting(nullptr);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_LOCK_CHANGED, KVT_EVENTTYPE_LOCK_CHANGED}));
  EXPECT_EQ(ctrl_.GetShootingController(), nullptr);
}

// The first seven events reach the view unchanged, while 115, 116 and 999 leave no trace. Enabling
// and disabling arrive as view notices: 0x8000006A is the high bit plus 106, and 0x80000069 the
// high bit plus 105.
TEST_F(CameraCtrl, EventsPassedOnAndNoticesSent) {
  for (long event : {107L, 108L, 109L, 111L, 118L, 0x4001L, 0x80000005L}) ctrl_.Update(event, nullptr);
  ctrl_.Update(115, nullptr);  // no focus-limiter camera: neither kept nor passed on
  ctrl_.Update(116, nullptr);
  ctrl_.Update(999, nullptr);
  ctrl_.Update(KVT_EVENTTYPE_VIEW_HIDE_CONTROLS, nullptr);
  // Enable comes first because disabling turns processing on, and the last check expects that
  // state.
  ctrl_.EnableCtrl();
  ctrl_.DisableCtrl();
  EXPECT_EQ(view_.Take(), (std::vector<long>{107, 108, 109, 111, 118, 0x4001, 0x80000005, 0x80000004, 0x8000006A,
                                             0x80000069}));
  EXPECT_FALSE(ctrl_.IsCameraCommandRunning());
  EXPECT_TRUE(ctrl_.GetIsProcessing());
}

TEST_F(CameraCtrl, PolledKeysOnlyWhileShown) {
  DeviceKeyMap keys;
  ctrl_.GetReferenceCameraPropKeys(&keys);
  EXPECT_EQ(keys.size(), 0u);
  ctrl_.setShowCtrl(1);
  ctrl_.GetReferenceCameraPropKeys(&keys);
  // Fatal on purpose: front and back may not be called on an empty list.
  ASSERT_EQ(keys.size(), 37u);
  EXPECT_EQ(keys.front().name, "CommandDialStatus");
  EXPECT_EQ(keys.back().name, "CapLensZoomOperation");
}

// The first object made through GetInstance stays recorded until it is deleted; after that the
// next call makes a new one.
TEST(CameraCtrlInstance, OneInstanceRecordedUntilDestroyed) {
  KVTCtrlCamera* first = KVTCtrlCamera::GetInstance();
  EXPECT_EQ(KVTCtrlCamera::GetInstance(), first);
  {
    KVTCtrlCamera other;  // a second object does not replace the recorded one
    EXPECT_EQ(KVTCtrlCamera::GetInstance(), first);
  }
  delete first;
  KVTCtrlCamera* again = KVTCtrlCamera::GetInstance();
  // Not compared with the first pointer, because the allocator may hand out the same address
  // again.
  EXPECT_NE(again, nullptr);
  // The caller deletes the instance, so none is left for the tests that follow.
  delete again;
}

}  // namespace

namespace {

// The controller with its caches open to the test.
struct OpenCtrl : KVTCtrlCamera {
  DevicePropMap& Values() { return m_mapValues; }
  DeviceCapMap& Caps() { return m_mapCaps; }
  // Stores the value and marks it valid in one step, as a successful read from the camera would
  // leave it.
  void CacheLong(const char* key, long value) {
    m_mapValues[key].setLogValue(value);
    m_mapValues[key].m_lStatus = 0;
  }
  void CacheList(const char* key, std::vector<long> values) {
    auto* caps = new DeviceCapInfo;
    caps->m_nForm = 1;
    caps->m_vecValue = std::move(values);
    // Frees the record being replaced before its pointer is overwritten. For a new key operator[]
    // gives a null pointer, and deleting that does nothing.
    delete m_mapCaps[key];
    m_mapCaps[key] = caps;
  }
};

// The grid has 19 by 19 cells for red and blue from -9 to 9, with red running fastest: the index
// is (blue + 9) * 19 + red + 9. Red 9 with blue -9 gives 18, and red -9 with blue 9 gives 342.
TEST(CameraCtrlWBGrid, CellsHitTestsAndMarker) {
  OpenCtrl ctrl;
  EXPECT_EQ(ctrl.CheckSelectAreaAtPosition(0, 0), -1);  // no grid yet
  EXPECT_EQ(ctrl.CheckSelectAreaAtLocation(20, 20), -1);
  ctrl.SetSelectWBShift(0, 0);
  EXPECT_EQ(ctrl.GetSelectWBShift()->width, 0.0f);

  // 190 divided by 19 makes each cell 10 wide and 10 high, starting at 13.
  ctrl.CreateWBShiftCellsInfo(13, 13, 190, 190);
  EXPECT_EQ(ctrl.GetWBShiftCellCount(), 361);
  const struct {
    long red, blue;
    int index;
  } positions[] = {{-9, -9, 0}, {9, 9, 360}, {0, 0, 180}, {9, -9, 18}, {-9, 9, 342}, {10, 0, -1}};
  for (const auto& p : positions) EXPECT_EQ(ctrl.CheckSelectAreaAtPosition(p.red, p.blue), p.index) << p.red << "," << p.blue;
  // A cell owns its left and top edge but not its right and bottom: 22.9 is still in cell 0, 23 is
  // in the next, and 203 = 13 + 190 is already outside the grid.
  const struct {
    double x, y;
    int index;
  } points[] = {{13, 13, 0}, {22.9, 22.9, 0}, {23, 13, 1}, {202.9, 202.9, 360}, {203, 100, -1}, {12.9, 13, -1}};
  for (const auto& p : points) EXPECT_EQ(ctrl.CheckSelectAreaAtLocation(p.x, p.y), p.index) << p.x << "," << p.y;

  ctrl.SetSelectWBShift(0, 0);
  // Refers to the controller's own marker, so the later selections are seen through it without
  // asking again. The middle cell starts at 13 + 9 * 10 = 103.
  const WBShiftSelection& marker = *ctrl.GetSelectWBShift();
  EXPECT_FLOAT_EQ(marker.x, 103);
  EXPECT_FLOAT_EQ(marker.y, 103);
  EXPECT_FLOAT_EQ(marker.width, 10);
  EXPECT_FLOAT_EQ(marker.height, 10);
  ctrl.SetSelectWBShift(10, 0);  // no such cell: values kept, no marker
  EXPECT_EQ(marker.red, 10);
  EXPECT_EQ(marker.width, 0.0f);

  // A wider rectangle keeps square markers centred in their cells; building again reuses the cells.
  const WBShiftCell* cells = ctrl.GetWBShiftCells();
  // Cells are now 20 wide and 10 high. The marker takes the shorter side, 10, and is centred, so
  // in the first cell x is (20 - 10) / 2 = 5.
  ctrl.CreateWBShiftCellsInfo(0, 0, 380, 190);
  EXPECT_EQ(ctrl.GetWBShiftCells(), cells);
  ctrl.SetSelectWBShift(-9, -9);
  EXPECT_FLOAT_EQ(marker.x, 5);
  EXPECT_FLOAT_EQ(marker.width, 10);
}

// The step grows with the distance from the middle, up to the eight speeds listed: 0.75 is half
// way to the end and gives 4, and 0.0 gives -8. The call returns true when the step changes, so
// repeating 1.0 returns false.
TEST(CameraCtrlLensZoom, SliderStepsFromThePosition) {
  OpenCtrl ctrl;
  EXPECT_FALSE(ctrl.SetupLensZoomSpeedSliderMove(1.0));  // no speed list
  ctrl.CacheList("LensZoomSpeed", {1, 2, 3, 4, 5, 6, 7, 8});
  const struct {
    double position;
    bool start;
    long step;
  } rows[] = {{1.0, true, 8}, {1.0, false, 8}, {0.0, true, -8}, {0.5, true, 0}, {0.75, true, 4}, {1.2, false, 4},
              {-0.1, false, 4}};  // refused positions change nothing
  for (const auto& row : rows) {
    EXPECT_EQ(ctrl.SetupLensZoomSpeedSliderMove(row.position), row.start) << row.position;
    EXPECT_EQ(ctrl.GetLensZoomSpeedSliderStep(), row.step) << row.position;
  }
  // Let go with no worker running: the caller stops the zoom itself.
  EXPECT_TRUE(ctrl.SetupLensZoomSpeedSliderStop());
  // State 2 is the pending stop. It blocks further moves until StopLensZoomSpeed sets the state
  // back to 0.
  EXPECT_EQ(ctrl.GetLensZoomSpeedSliderState(), 2);
  EXPECT_FALSE(ctrl.SetupLensZoomSpeedSliderMove(1.0));  // a stop is pending: no new worker
  ctrl.StopLensZoomSpeed();
  EXPECT_EQ(ctrl.GetLensZoomSpeedSliderState(), 0);
}

TEST(CameraCtrlLensZoom, PositionRangeIndicatorAndNotices) {
  OpenCtrl ctrl;
  ViewRecord view;
  ctrl.SetCallback(&ViewRecord::Callback, &view);
  long max = 0, min = 0, count = 0, index = 0, indicator = 0;
  EXPECT_FALSE(ctrl.GetLensZoomPosRange(&max, &min));
  // The positions are deliberately unsorted, so taking the first and last entries as the range
  // would give 30 and 40 instead of 10 and 40. The second list runs parallel: position 20 at index
  // 2 belongs to 1800.
  auto* caps = new DeviceCapInfo;
  *caps->m_pValueList3 = DeviceCapValueList3{{30, 10, 20, 40}, {2300, 1600, 1800, 5500}, {}};
  ctrl.Caps()["LensZoomPos"] = caps;
  ASSERT_TRUE(ctrl.GetLensZoomPosRange(&max, &min));
  EXPECT_EQ(max, 40);
  EXPECT_EQ(min, 10);
  EXPECT_FALSE(ctrl.GetLensZoomPosIndicator(&count, &index, &indicator));  // no value cached
  ctrl.CacheLong("LensZoomPos", 20);
  ASSERT_TRUE(ctrl.GetLensZoomPosIndicator(&count, &index, &indicator));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(indicator, 1800);
  // 25 lies inside the range but is not a listed position, so there is no indicator for it.
  ctrl.CacheLong("LensZoomPos", 25);
  EXPECT_FALSE(ctrl.GetLensZoomPosIndicator(&count, &index, &indicator));

  // The position panel: a changed position is shown only with the toggle on.
  ctrl.SendTemporaryShowLensZoomPos();
  EXPECT_EQ(ctrl.GetLensZoomPos(), -1);
  ctrl.SetLensZoomToggleOn(true);
  ctrl.SendTemporaryShowLensZoomPos();
  // The panel takes the cached position itself, so 25 is kept here although the indicator lookup
  // refused it.
  EXPECT_EQ(ctrl.GetLensZoomPos(), 25);
  ctrl.SendTemporaryShowLensZoomPos();  // unchanged: nothing more
  ctrl.CacheLong("LensZoomPos", 30);
  ctrl.SendTemporaryShowLensZoomPos();
  // Two notices for four calls: one for 25 and one for 30. The call with the toggle off and the
  // repeated 25 sent none.
  EXPECT_EQ(view.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW, KVT_EVENTTYPE_VIEW_LENSZOOM_SHOW}));
  // Once the cached value is no longer valid, the remembered position also goes back to -1.
  ctrl.Values()["LensZoomPos"].m_lStatus = -1;
  ctrl.SendTemporaryShowLensZoomPos();
  EXPECT_EQ(ctrl.GetLensZoomPos(), -1);
}

TEST(CameraCtrlSettings, ExposurePositionsAndTexts) {
  OpenCtrl ctrl;
  EXPECT_EQ(ctrl.GetEVForDefaultCaps(), 15u);  // not valid counts as 0
  // The default scale has 31 positions in steps of 10 with 0 in the middle: 15 + 10 / 10 is 16,
  // and -1000 is held at 0.
  const struct {
    long value;
    unsigned long position;
  } scale[] = {{0, 15}, {-150, 0}, {150, 30}, {-1000, 0}, {10, 16}, {-10, 14}};
  for (const auto& row : scale) {
    ctrl.CacheLong("ExposureBias", row.value);
    EXPECT_EQ(ctrl.GetEVForDefaultCaps(), row.position) << row.value;
  }

  ctrl.CacheList("ExposureBias", {-60, -30, 0, 30, 60});
  ctrl.CacheLong("ExposureBias", 30);
  // With a list the position is the index in it: 30 is at 3, and the maximum is the count minus
  // one, 4.
  EXPECT_EQ(ctrl.GetEV(0), 3u);
  EXPECT_EQ(ctrl.GetEVRangeMax(0), 4u);
  ctrl.CacheLong("ExposureBias", 45);  // not in the list: the first position
  EXPECT_EQ(ctrl.GetEV(0), 0u);
  ctrl.Values()["ExposureBias"].m_lStatus = -1;  // not valid: the middle
  // The middle is the count halved, 5 / 2 = 2, which is the entry 0 in this list.
  EXPECT_EQ(ctrl.GetEV(0), 2u);
  unsigned long min = 7, max = 7;
  ctrl.GetEVRange(&min, &max, 0);
  EXPECT_EQ(min, 0u);
  EXPECT_EQ(max, 4u);
  ctrl.CacheList("ShutterSpeed", {});
  // The outputs still hold 0 and 4 from the call before, so a maximum of 4 shows that nothing was
  // written.
  ctrl.GetShutterSpeedRange(&min, &max);  // an empty list writes nothing
  EXPECT_EQ(max, 4u);

  EXPECT_EQ(ctrl.GetWBTuneStr(), "");
  _WB_TUNE tune{-3, 5};
  ctrl.Values()["WBTune"].SetWhiteBalanceTune(&tune);
  ctrl.Values()["WBTune"].m_lStatus = 0;
  EXPECT_EQ(ctrl.GetWBTuneStr(), "R:-3 B:5");

  // The mode goes into the upper 16 bits and the exposure mode into the lower: 0x8012 shifted up,
  // plus 4, is 0x80120004. Taking it apart must give 0x8012 back as a positive number although its
  // top bit is set.
  const long combined = KVTCtrlCamera::CombineModeAndAEModeValue(0x8012, 4);
  EXPECT_EQ(combined, 0x80120004);
  EXPECT_EQ(KVTCtrlCamera::SeparateModeValue(combined), 0x8012);
  EXPECT_EQ(KVTCtrlCamera::SeparateAEModeValue(combined), 4);

  ctrl.CacheList("CustomWBSize", {10, 20, 30});
  EXPECT_EQ(ctrl.GetCustomWBSizeNum(), 3);
  // Sizes are counted from 1, not 0. A size missing from the list, such as 25, also gives 1, the
  // same as the first entry.
  EXPECT_EQ(ctrl.GetCustomWBSizeIndex(10), 1);
  EXPECT_EQ(ctrl.GetCustomWBSizeIndex(30), 3);
  EXPECT_EQ(ctrl.GetCustomWBSizeIndex(25), 1);

  // Two of the four flags are set, so the exposure-bias and aperture questions answer yes and the
  // shutter-speed and sensitivity questions no.
  _COMMAND_DIAL_STATUS dial{{0, 1, 0, 1}};
  ctrl.Values()["CommandDialStatus"].SetCommandDialStatus(&dial);
  ctrl.Values()["CommandDialStatus"].m_lStatus = 0;
  EXPECT_FALSE(ctrl.IsShutterSpeedCommandStatus());
  EXPECT_TRUE(ctrl.IsEVCommandStatus());
  EXPECT_FALSE(ctrl.IsIsoSensitivityCommandStatus());
  EXPECT_TRUE(ctrl.IsApertureCommandStatus());
}

}  // namespace
