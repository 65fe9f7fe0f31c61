// The focus-settings controller over the scripted bundle: frame-size lists and steps, the face and
// eye list, and the AF changes around a zoomed live view as the calls the camera received.
#include <gtest/gtest.h>

#include <memory>

#include "controllers/kvt_ctrl_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "settings_test_support.h"

namespace {

using Focus = settings_test::Open<KVTCtrlFocusSetting>;

class FocusSettingTest : public settings_test::SettingsCameraTest {
 protected:
  void TearDown() override {
    KVTCtrlLiveview::GetInstance()->SetZoomValue(100, false, false, false, 0);
    KVTCtrlLiveview::GetInstance()->RegisterFocusSettingControl(nullptr);
    settings_test::SettingsCameraTest::TearDown();
  }
  // A view callback that writes the events into the camera's call log, so both read in one order.
  static long LogView(long event, void* user, long, void*) {
    static_cast<scripted::Camera*>(user)->log.Add("view 0x%lx", event);
    return 0;
  }
};

TEST_F(FocusSettingTest, FrameSizeListsAndSteps) {
  Focus ctrl;
  EXPECT_EQ(ctrl.GetFocusAreaSizeNum(0x8001), 0);  // no list cached
  EXPECT_EQ(ctrl.GetFocusAreaSizeIndex(0x8001, 3), 1);
  EXPECT_EQ(ctrl.GetFocusAreaSize(0x8001, 1), 1);
  EXPECT_EQ(ctrl.GetFocusAreaSizeMax(), -1);  // AF mode not known
  EXPECT_EQ(ctrl.GetFocusAreaSizeMin(), -1);

  ctrl.SetCaps("FocusSizeSingle", {1, 2, 3, 5});
  ctrl.SetCaps("FocusSizeZone", {3, 5, 7});
  ctrl.SetValue("AFMode", 0x8001);
  EXPECT_EQ(ctrl.GetFocusAreaSizeNum(0x8001), 4);
  EXPECT_EQ(ctrl.GetFocusAreaSizeNum(0x8002), 3);
  EXPECT_EQ(ctrl.GetFocusAreaSizeNum(0x8003), 0);
  EXPECT_EQ(ctrl.GetFocusAreaSizeIndex(0x8002, 5), 2);
  EXPECT_EQ(ctrl.GetFocusAreaSizeIndex(0x8003, 5), 1);
  EXPECT_EQ(ctrl.GetFocusAreaSize(0x8003, 2), 1);
  EXPECT_EQ(ctrl.GetFocusAreaSize(0x8001, 9), 1);  // outside the list
  EXPECT_EQ(ctrl.GetFocusAreaSizeMin(), 1);
  EXPECT_EQ(ctrl.GetFocusAreaSizeMax(), 5);
  EXPECT_TRUE(ctrl.CheckFocusAreaCapInfo() == false);  // the camera's range cannot be read here

  struct Row {
    long mode, size;
    bool larger;
    long result, next;  // next 99: left untouched
  } rows[] = {
      {0x8001, 1, false, -1, -1},  // the smallest asked for a smaller one
      {0x8001, 5, true, -1, -1},   // the largest asked for a larger one
      {0x8001, 4, true, -1, 99},   // not listed
      {0x8001, 1, true, 0, 2},     {0x8001, 3, false, 0, 2}, {0x8001, 3, true, 0, 5},
      {0x8002, 5, false, 0, 3},    {0x8002, 5, true, 0, 7},
  };
  for (const Row& r : rows) {
    long next = 99;
    EXPECT_EQ(ctrl.GetNextFocusAreaSize(r.mode, r.size, r.larger, &next), r.result) << r.mode << " " << r.size;
    EXPECT_EQ(next, r.next) << r.mode << " " << r.size << " " << r.larger;
  }
  ctrl.SetValue("AFMode", 0x8003);
  EXPECT_TRUE(ctrl.CheckFocusAreaCapInfo());  // modes without a frame size
}

TEST_F(FocusSettingTest, FaceDetectionOffKeepsOnlyTheEyeOffRows) {
  Focus ctrl;
  ctrl.UpdateForChangedFaceEyeDetection(2);
  EXPECT_EQ(ctrl.GetFaceEyeDetectionSettingDeviceCapValues(), (std::vector<long>{0x11, 0x21}));
  EXPECT_EQ(ctrl.GetFaceDetectionSettingDeviceCapValues(), (std::vector<long>{2}));
  ctrl.UpdateForChangedFaceEyeDetection(1);
  EXPECT_EQ(ctrl.GetFaceEyeDetectionSettingDeviceCapValues(), (std::vector<long>{0x12, 0x13, 0x14, 0x11, 0x21}));
  EXPECT_EQ(ctrl.GetFaceEyeDetectionSettingDeviceCapNames().size(), 5u);
  // The list merged from the camera's two lists.
  EXPECT_EQ(KVTCtrlFocusSetting::MergeFaceEyeValues({1, 2, 3, 4}, {1, 2}), (std::vector<long>{0x11, 0x21, 0x12, 0x13, 0x14}));
  EXPECT_EQ(KVTCtrlFocusSetting::MergeFaceEyeValues({2, 3}, {2}), (std::vector<long>{}));
  EXPECT_EQ(KVTCtrlFocusSetting::MergeFaceEyeValues({1}, {2}), (std::vector<long>{0x21}));
}

TEST_F(FocusSettingTest, PlainSettersAndEditing) {
  Focus ctrl;
  settings_test::ViewEvents view;
  ctrl.SetCallback(&settings_test::ViewEvents::Callback, &view);
  ctrl.SetSubjectDetectionSetting(2);  // no record
  EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), KVT_EVENTTYPE_PROPERTY_CHANGED), 1);
  ctrl.ShowOnFocusArea();
  EXPECT_TRUE(ctrl.IsFocusAreaEditing());
  view.events.clear();
  ctrl.Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  EXPECT_FALSE(ctrl.IsFocusAreaEditing());  // ended before the event is forwarded
  // The frame hidden on the live view first, then the event itself.
  EXPECT_EQ(view.events, (std::vector<long>{KVT_EVENTTYPE_AFAREA_HIDE, KVT_EVENTTYPE_CAMERA_DISCONNECTED}));
  ctrl.SetValue("AFMode", 0x8002);
  ctrl.SetCaps("AFMode", {0x8001, 0x8003});
  EXPECT_EQ(ctrl.GetAfModeStr(), "");  // a value not in the list
}

TEST_F(FocusSettingTest, ZoomedAFModeChangeStepsAroundTheLiveViewSettings) {
  Flags1().IsCurrentAngleSupport = 1;
  // The zoom chosen while live view is stopped is only stored; the camera is left zoomed at 3.
  KVTCtrlLiveview::GetInstance()->SetZoomValue(250, false, false, false, 0);
  cam_.liveView = true;
  camera_->m_lThroughImageZoom.store(3);
  Focus ctrl;
  ctrl.SetValue("FocusMode", 0x8001);
  ctrl.SetCaps("AFMode", {0x8001, 0x8002, 0x8003});
  cam_.log.Clear();
  scripted::Events().clear();
  ctrl.SetAFMode(0x8002);
  const std::vector<std::string> calls = cam_.log.Texts();
  EXPECT_TRUE(settings_test::InOrder(calls, {"SetAppStopLiveView", "SetProp 0x3327 1", "SetProp 0x2203 0 32770",
                                             "SetProp 0x2205", "SetProp 0x3327 3", "SetAppStartLiveView"}))
      << ::testing::PrintToString(calls);
  ASSERT_FALSE(scripted::Events().empty());
  EXPECT_EQ(scripted::Events().front(), kEventControlsBlocked);
  EXPECT_EQ(scripted::Events().back(), kEventControlsAllowed);
  EXPECT_FALSE(camera_->IsAFSettingProcessing());

  // Manual focus while zoomed: nothing written, still refreshed and ended with 106.
  ctrl.SetValue("FocusMode", 1);
  cam_.log.Clear();
  scripted::Events().clear();
  ctrl.SetAFMode(0x8001);
  EXPECT_TRUE(cam_.log.Texts("SetProp 0x2203").empty());
  EXPECT_EQ(scripted::Events().back(), kEventControlsAllowed);
}

TEST_F(FocusSettingTest, FrameSizeWriteIsFramedBy406And407) {
  Focus ctrl;
  ctrl.SetCallback(&FocusSettingTest::LogView, &cam_);
  for (long failure : {0L, 4L}) {
    if (failure != 0) cam_.failures[0x2205].Push(failure, 5);
    camera_->m_lRememberedZoneSize.store(9);
    cam_.log.Clear();
    ctrl.SetFocusAreaSize(4);
    const std::vector<std::string> calls = cam_.log.Texts();
    EXPECT_TRUE(settings_test::InOrder(calls, {"view 0x406", "SetProp 0x2205", "view 0x407"}))
        << ::testing::PrintToString(calls);
    EXPECT_EQ(camera_->m_lRememberedZoneSize.load(), failure == 0 ? -1 : 9);
    cam_.failures[0x2205].Always(0);
  }
}

}  // namespace

namespace {

TEST_F(FocusSettingTest, LiveViewForgetsTheControllerWhenItGoes) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  auto first = std::make_unique<Focus>();
  EXPECT_EQ(liveview->m_pFocusSetting.load(), first.get());
  auto second = std::make_unique<Focus>();
  first.reset();  // no longer the registered one: the registration stays
  EXPECT_EQ(liveview->m_pFocusSetting.load(), second.get());
  second.reset();
  EXPECT_EQ(liveview->m_pFocusSetting.load(), nullptr);
}

}  // namespace

namespace {

TEST_F(FocusSettingTest, FocusLimiterModeReachesTheCameraControllerOnlyAfterAWrite) {
  Focus ctrl;
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  ctrl.SetCaps("FocusLimiterMode", {1, 2, 3});
  cam_.failures[0x226D].Push(4, 5);
  const long before = camera->GetFocusLimiterMode();
  ctrl.SetFocusLimiterMode(before == 3 ? 2 : 3);
  EXPECT_EQ(camera->GetFocusLimiterMode(), before);  // refused: left alone
  cam_.failures[0x226D].Always(0);
  ctrl.SetCaps("FocusLimiterMode", {1, 2, 3});  // the refusal's refresh re-read the capabilities
  ctrl.SetFocusLimiterMode(2);
  EXPECT_EQ(camera->GetFocusLimiterMode(), 2);
}

}  // namespace
