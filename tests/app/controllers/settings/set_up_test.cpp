// The set-up controller over the scripted bundle: date texts, card formatting under either
// priority, the two resets, folder suffix and prefixes, and the live view around the folder list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_set_up.h"
#include "settings_test_support.h"

namespace {

using SetUpCtrl = settings_test::Open<KVTCtrlSetUp>;

class SetUpTest : public settings_test::SettingsCameraTest {
 protected:
  void SetUp() override {
    settings_test::SettingsCameraTest::SetUp();
    KVTCtrlLiveview::GetInstance()->SetZoomValue(100, false, false, false, 0);
  }
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->SetZoomValue(100, false, false, false, 0);
    settings_test::SettingsCameraTest::TearDown();
  }
};

TEST_F(SetUpTest, DateTextFollowsTheCamerasDateOrder) {
  SetUpCtrl ctrl;
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  struct Case {
    long order;  // -1: not read yet
    const char* text;
  } cases[] = {{2, " 5. 3.2026  9:07:03"}, {3, " 3/ 5/2026  9:07:03"}, {1, "2026. 3. 5  9:07:03"}, {-1, "2026. 3. 5  9:07:03"}};
  for (const Case& c : cases) {
    if (c.order == -1) ctrl.SetValue("DateTimeDispFormat", 0, -1);
    else ctrl.SetValue("DateTimeDispFormat", c.order);
    EXPECT_EQ(ctrl.GetDateTimeSettingTimeStr(&t), c.text) << c.order;
  }
}

TEST_F(SetUpTest, CardFormatTakesPCPriorityOnlyWhenTheCameraHasIt) {
  struct Case {
    bool integration;
    long priority;
    long refusePriority;  // the priority switch's result
    std::vector<std::string> calls;
    long result;
  } cases[] = {
      {true, 1, 0, {"SetAppCameraPriorityMode 2 500 1", "SetProp 0x4064 2", "SetAppCameraPriorityMode 1 500 1"}, 0},
      {true, 2, 0, {"SetProp 0x4064 2"}, 0},
      {false, 1, 0, {"SetProp 0x4064 2"}, 0},
      {true, 1, -1, {"SetAppCameraPriorityMode 2 500 1"}, -1},
  };
  for (const Case& c : cases) {
    Flags1().IsPriorityModeIntegrationSupport = c.integration ? 1 : 0;
    cam_.priority = c.priority;
    if (c.refusePriority != 0) cam_.setPriority.Push(c.refusePriority);
    SetUpCtrl ctrl;
    cam_.log.Clear();
    EXPECT_EQ(ctrl.FormatMemoryCardSlot2(), c.result) << c.priority;
    std::vector<std::string> calls;
    for (const std::string& text : cam_.log.Texts())
      if (text.rfind("SetAppCameraPriorityMode", 0) == 0 || text.rfind("SetProp 0x4064", 0) == 0) calls.push_back(text);
    EXPECT_EQ(calls, c.calls) << c.integration << " " << c.priority;
    cam_.setPriority.Always(0);
  }
}

TEST_F(SetUpTest, ResetOfTheShootingMenuAloneTouchesTheZoom) {
  cam_.liveView = true;
  struct Case {
    unsigned long kind;
    long failure;
    int zoomAfter;
    bool flagCleared;
  } cases[] = {{1, 0, 100, true}, {2, 0, 250, true}, {1, 4, 250, false}};
  for (const Case& c : cases) {
    KVTCtrlLiveview::GetInstance()->SetZoomValue(250, false, false, false, 0);
    camera_->m_bTemporaryFocusPoint.store(1);
    if (c.failure != 0) cam_.failures[0x4020].Push(c.failure, 5);
    SetUpCtrl ctrl;
    EXPECT_EQ(ctrl.SetResetSetting(c.kind), c.failure == 0 ? 0 : -1);
    EXPECT_EQ(KVTCtrlLiveview::GetInstance()->GetZoomValue(), c.zoomAfter) << c.kind;
    EXPECT_EQ(camera_->m_bTemporaryFocusPoint.load() == 0, c.flagCleared) << c.kind;
    cam_.failures[0x4020].Always(0);
  }
}

TEST_F(SetUpTest, FolderSuffixAndPrefixesAreBounded) {
  SetUpCtrl ctrl;
  char suffix[16] = "unchanged";
  long number = 7;
  EXPECT_EQ(ctrl.GetFoldernameSuffix(suffix, sizeof suffix, &number), -1);
  EXPECT_STREQ(suffix, "unchanged");
  _FOLDER_NAME folder{123, {'A', 'B', 'C', 'D', 'E', 'F'}};  // no terminator in the record
  DevicePropValue& entry = ctrl.Values()["FoldernameSuffix"];
  entry.SetFolderName(&folder);
  entry.m_lStatus = 0;
  EXPECT_EQ(ctrl.GetFoldernameSuffix(suffix, sizeof suffix, &number), 0);
  EXPECT_STREQ(suffix, "ABCDEF");
  EXPECT_EQ(number, 123);
  char small[4];
  EXPECT_EQ(ctrl.GetFoldernameSuffix(small, sizeof small, nullptr), 0);
  EXPECT_STREQ(small, "ABC");

  // A suffix over five characters is refused, not cut.
  cam_.log.Clear();
  EXPECT_EQ(ctrl.SetNewFoldernameSuffix("ABCDEF"), -1);
  EXPECT_EQ(ctrl.SetSelectFoldernameSuffix("TOOLONG", 3), -1);
  EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
}

TEST_F(SetUpTest, LiveViewAroundTheFolderListOnlyWhenItRan) {
  SetUpCtrl ctrl;
  cam_.liveView = false;
  cam_.log.Clear();
  EXPECT_EQ(ctrl.StopLiveView(), 0);
  EXPECT_EQ(ctrl.StartLiveView(), 0);
  EXPECT_TRUE(cam_.log.Texts("SetApp").empty());
  cam_.liveView = true;
  EXPECT_EQ(ctrl.StopLiveView(), 0);
  EXPECT_FALSE(cam_.liveView);
  EXPECT_EQ(ctrl.StartLiveView(), 0);
  EXPECT_TRUE(cam_.liveView);
}

}  // namespace

namespace {

TEST_F(SetUpTest, MemorySlotsFromTheCachedMediaStatus) {
  SetUpCtrl ctrl;
  EXPECT_FALSE(ctrl.IsEnableMemorySlot(1));  // not read yet
  _MEDIA_STATUS media{{1, 9, 1}};  // slot 2 reports no card
  DevicePropValue& entry = ctrl.Values()["MediaStatus"];
  entry.SetMediaStatus(&media);
  entry.m_lStatus = 0;
  struct Case {
    long slot;
    bool usbRecording, enabled;
  } cases[] = {{1, false, true}, {2, false, false}, {3, false, false}, {3, true, true}, {0, true, false}, {4, true, false}};
  for (const Case& c : cases) {
    Flags2().IsDataRecordingOnUSBMediaSupport = c.usbRecording ? 1 : 0;
    EXPECT_EQ(ctrl.IsEnableMemorySlot(c.slot), c.enabled) << c.slot << " " << c.usbRecording;
  }
}

}  // namespace

namespace {

TEST_F(SetUpTest, FinderGridDialogStartsAndStopsOnlyWhatItOwns) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  SetUpCtrl ctrl;
  // Live view already runs: no priority taken, nothing started, nothing stopped at the end.
  cam_.liveView = true;
  cam_.priority = 1;
  cam_.log.Clear();
  EXPECT_EQ(ctrl.StartFinderGridDialog(), 0);
  EXPECT_TRUE(cam_.log.Texts("SetAppCameraPriorityMode").empty());
  EXPECT_TRUE(cam_.liveView);
  cam_.log.Clear();
  ctrl.FinishFinderGriddialog();
  EXPECT_TRUE(cam_.log.Texts("SetAppCameraPriorityMode").empty());
  EXPECT_TRUE(cam_.log.Texts("SetAppStopLiveView").empty());
  EXPECT_TRUE(cam_.liveView);

  // Live view off with the camera's priority: PC priority for the dialog, given back at its end.
  cam_.liveView = false;
  cam_.log.Clear();
  EXPECT_EQ(ctrl.StartFinderGridDialog(), 0);
  EXPECT_TRUE(cam_.liveView);
  EXPECT_EQ(cam_.priority, 2);
  ctrl.FinishFinderGriddialog();
  EXPECT_FALSE(cam_.liveView);
  EXPECT_EQ(cam_.priority, 1);

  // A refused switch to PC priority: -1, nothing started.
  cam_.setPriority.Push(-1);
  EXPECT_EQ(ctrl.StartFinderGridDialog(), -1);
  EXPECT_FALSE(cam_.liveView);
}

}  // namespace
