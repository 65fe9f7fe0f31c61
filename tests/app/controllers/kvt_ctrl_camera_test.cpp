// The camera controller's own state without a camera: the focus-limiter panel's decision table and
// limiter ranges, the sequence registration and the notices the view gets.
#include <gtest/gtest.h>

#include <cstring>

#include "controllers/kvt_ctrl_camera.h"
#include "kvt_test_support.h"

namespace {

class CameraCtrl : public ::testing::Test {
 protected:
  void SetUp() override { ctrl_.SetCallback(&ViewRecord::Callback, &view_); }
  // The cached "FocusLimiter": indicator value 0 = first, the three ranges {2,20}, {3,30}, {4,40}.
  void CacheLimiter(long first) {
    _FOCUS_LIMITER record{};
    std::memcpy(record.indicator, &first, sizeof first);
    for (long mode = 2; mode <= 4; ++mode) {
      const long range[2] = {mode, mode * 10};
      std::memcpy(record.range + (mode - 2) * sizeof range, range, sizeof range);
    }
    DevicePropValue& value = Values()["FocusLimiter"];
    value.SetFocusLimiter(&record);
    value.m_lStatus = 0;
  }
  DevicePropMap& Values() { return ctrl_.Values(); }

  struct Exposed : KVTCtrlCamera {
    DevicePropMap& Values() { return m_mapValues; }
  };
  Exposed ctrl_;
  ViewRecord view_;
};

struct ShowRow {
  long mode;
  long afLock;
  bool pinnedBefore;
  bool indicatorChanged;
  bool pinned;
  bool buttons;
  long notice;
};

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
    ctrl_.m_bFocusLimiterButtonsShown = row.pinnedBefore;
    ctrl_.SendFocusLimiterShow(row.indicatorChanged);
    const bool unchanged = row.notice == kShow;
    EXPECT_EQ(ctrl_.IsFocusLimiterPanelPinned(), unchanged ? row.pinnedBefore : row.pinned) << row.mode;
    EXPECT_EQ(ctrl_.IsFocusLimiterButtonsShown(), unchanged ? row.pinnedBefore : row.buttons) << row.mode;
    EXPECT_EQ(view_.Take(), std::vector<long>{row.notice}) << row.mode;
  }
}

TEST_F(CameraCtrl, FocusLimiterRangeFollowsTheShownMode) {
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
  ASSERT_EQ(ctrl_.GetFocusLimiter(&indicator, &limiter), 0);
  EXPECT_EQ(limiter.value[0], 0);
  EXPECT_EQ(limiter.value[1], 0);
}

TEST_F(CameraCtrl, LimiterModeFromTheFocusSettingsShowsWithoutWriting) {
  ctrl_.SetFocusLimiterMode(2);
  EXPECT_EQ(ctrl_.GetFocusLimiterMode(), 2);
  EXPECT_TRUE(ctrl_.IsFocusLimiterPanelPinned());
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET});
  // Without a camera the position buttons only frame the (absent) write.
  ctrl_.SetFocusLimiterPos(3);
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END});
  ctrl_.SetFocusLimiterPos(1);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS1, KVT_EVENTTYPE_VIEW_FOCUSLIMITER_POS_END}));
  ctrl_.ResetFocusLimiter();
  EXPECT_EQ(ctrl_.GetFocusLimiterMode(), -1);
  EXPECT_EQ(ctrl_.GetAFLockState(), -1);
}

TEST_F(CameraCtrl, RegisteringASequenceTellsTheViewOnce) {
  RecordingCtrl bracketing(KVTKind_SequentialShooting, "b", nullptr);
  RecordingCtrl timelapse(KVTKind_Timelapse, "t", nullptr);
  EXPECT_FALSE(ctrl_.IsBrackingShooting());
  ctrl_.RegisterShooting(&bracketing);
  ctrl_.RegisterShooting(&bracketing);
  EXPECT_EQ(view_.Take(), std::vector<long>{KVT_EVENTTYPE_LOCK_CHANGED});
  EXPECT_TRUE(ctrl_.IsBrackingShooting());
  ctrl_.RegisterShooting(&timelapse);
  EXPECT_FALSE(ctrl_.IsBrackingShooting());
  ctrl_.RegisterShooting(nullptr);
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_LOCK_CHANGED, KVT_EVENTTYPE_LOCK_CHANGED}));
  EXPECT_EQ(ctrl_.GetShootingController(), nullptr);
}

TEST_F(CameraCtrl, EventsPassedOnAndNoticesSent) {
  for (long event : {107L, 108L, 109L, 111L, 118L, 0x4001L, 0x80000005L}) ctrl_.Update(event, nullptr);
  ctrl_.Update(115, nullptr);  // no focus-limiter camera: neither kept nor passed on
  ctrl_.Update(116, nullptr);
  ctrl_.Update(999, nullptr);
  ctrl_.Update(KVT_EVENTTYPE_VIEW_HIDE_CONTROLS, nullptr);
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
  ASSERT_EQ(keys.size(), 37u);
  EXPECT_EQ(keys.front().name, "CommandDialStatus");
  EXPECT_EQ(keys.back().name, "CapLensZoomOperation");
}

TEST(CameraCtrlInstance, OneInstanceRecordedUntilDestroyed) {
  KVTCtrlCamera* first = KVTCtrlCamera::GetInstance();
  EXPECT_EQ(KVTCtrlCamera::GetInstance(), first);
  {
    KVTCtrlCamera other;  // a second object does not replace the recorded one
    EXPECT_EQ(KVTCtrlCamera::GetInstance(), first);
  }
  delete first;
  KVTCtrlCamera* again = KVTCtrlCamera::GetInstance();
  EXPECT_NE(again, nullptr);
  delete again;
}

}  // namespace
