// Live view, zoom, lens zoom, clock and priority over the scripted bundle on a virtual clock.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <future>
#include <thread>

#include "scripted_camera_fixture.h"

namespace {

using scripted::Events;

class LiveViewTest : public scripted::ScriptedCameraTest {};

std::vector<long long> Gaps(const std::vector<long long>& times) {
  std::vector<long long> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

TEST_F(LiveViewTest, StartWithTimeOutZeroTriesOnceWithoutIntegration) {
  cam_.startLiveView.Always(-5);
  EXPECT_EQ(camera_->StartLiveView(0, 0, kRunningNone), -5);
  EXPECT_EQ(cam_.log.Texts("SetAppStartLiveView").size(), 1u);
}

TEST_F(LiveViewTest, StartWithTimeOutZeroTriesFifteenSecondsWithIntegration) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  cam_.startLiveView.Always(-5);
  const long long start = port::now_ms();
  EXPECT_EQ(camera_->StartLiveView(0, 0, kRunningNone), -5);
  EXPECT_GE(port::now_ms() - start, 15000);
  EXPECT_LT(port::now_ms() - start, 15100);
  EXPECT_GT(cam_.log.Texts("SetAppStartLiveView").size(), 100u);

  cam_.log.Clear();
  cam_.startLiveView.Always(0);
  cam_.startLiveView.Push(-5, 2);
  EXPECT_EQ(camera_->StartLiveView(0, 1, kRunningIntervalShooting), 0);
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>(3, "SetAppStartLiveView 3")));
}

TEST_F(LiveViewTest, StopRetriesUntilTheTimeOut) {
  cam_.stopLiveView.Push(-5, 4);
  EXPECT_EQ(camera_->StopLiveView(1000, kRunningNone), 0);
  EXPECT_EQ(cam_.log.Texts("SetAppStopLiveView").size(), 5u);
  cam_.stopLiveView.Always(-5);
  EXPECT_EQ(camera_->StopLiveView(0, kRunningNone), -5);
}

TEST_F(LiveViewTest, ZoomRetriesABusyCameraEvery200msThenGivesUp) {
  cam_.failures[0x3327].Always(0x1006);
  EXPECT_EQ(camera_->SetThroughImageZoomWithRetry(3, 1000, kRunningNone, 0), -1);
  const auto gaps = Gaps(cam_.log.Times("SetProp 0x3327"));
  ASSERT_EQ(gaps.size(), 5u);
  for (long long g : gaps) EXPECT_EQ(g, 200);
  EXPECT_EQ(camera_->m_lThroughImageZoom.load(), 1);  // the old value stays
}

TEST_F(LiveViewTest, ZoomAcceptedIsStoredAndHandedToTheBundle) {
  struct Row {
    bool seamless;
    RunningFunction fn;
    bool handed;
  };
  for (const Row& r : {Row{false, kRunningNone, true}, Row{true, kRunningNone, false},
                       Row{true, kRunningIntervalShooting, true}}) {
    cam_.log.Clear();
    Flags2().IsLiveviewSeanlessSupport = r.seamless;
    cam_.failures[0x3327].Push(0x1006);
    EXPECT_EQ(camera_->SetThroughImageZoomWithRetry(6, 1000, r.fn, 0), 0);
    EXPECT_EQ(camera_->m_lThroughImageZoom.load(), 6);
    EXPECT_EQ(cam_.log.Texts("SetThroughImageZoom").size(), r.handed ? 1u : 0u) << r.seamless << r.fn;
  }
}

TEST_F(LiveViewTest, ZoomWithoutForceModeRetryOnErrorAnalysisModels) {
  Flags2().IsErrorAnalyseAddictionSupport = 1;
  cam_.errorAnalysis = true;
  cam_.failures[0x3327].Push(0x1016);
  EXPECT_EQ(camera_->SetThroughImageZoomWithRetry(3, 1000, kRunningNone, 1), -1);
  EXPECT_EQ(cam_.log.Texts("SetProp").size(), 1u);
  cam_.failures[0x3327].Push(0x1016);
  EXPECT_EQ(camera_->SetThroughImageZoomWithRetry(3, 0, kRunningNone, 0), 0);  // forced, then accepted
}

TEST_F(LiveViewTest, ZoomWithLiveViewStopAndEvents) {
  cam_.liveView = true;
  EXPECT_EQ(camera_->SetThroughImageZoom(3, true, true, 1000, kRunningNone), 0);
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>{"SetCanShoot 0", "SetAppStopLiveView 0", "SetProp 0x3327 3",
                                                        "SetThroughImageZoom 3", "SetAppLiveViewMode 1 1",
                                                        "SetCanShoot 1"}));
  EXPECT_EQ(Events(), (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
  Flags2().IsLiveviewSeanlessSupport = 1;
  cam_.log.Clear();
  camera_->SetThroughImageZoom(1, true, false, 1000, kRunningNone);
  EXPECT_EQ(cam_.log.Texts("SetAppLiveViewMode"), (std::vector<std::string>{"SetAppLiveViewMode 1 0"}));
}

TEST_F(LiveViewTest, LensZoomKeepsTryingOnlyWhenAsked) {
  cam_.failures[0x2273].Always(0x1006);
  EXPECT_FALSE(camera_->SetLensZoomOperation(1, 2, 3, false));
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2273"), (std::vector<std::string>{"SetProp 0x2273 1 2 3"}));
  EXPECT_EQ(Events(), (std::vector<long>{kEventBeforePowerZoom, kEventAfterPowerZoom}));

  cam_.log.Clear();
  const long long start = port::now_ms();
  EXPECT_FALSE(camera_->SetLensZoomOperation(2, 0, 0, true));
  EXPECT_GE(port::now_ms() - start, 5000);
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2273").size(), 26u);  // 0, 200, ... 5000 ms

  cam_.log.Clear();
  cam_.failures[0x2273].Always(0);
  cam_.failures[0x2273].Push(0x1006, 2);
  EXPECT_TRUE(camera_->SetLensZoomOperation(1, 1, 1, true));
  EXPECT_EQ(cam_.log.Texts("SetProp 0x2273").size(), 3u);
}

TEST_F(LiveViewTest, ClockAtZoomThreeGoesThroughZoomOne) {
  cam_.values[0x3328] = 3;
  cam_.liveView = true;
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 27;
  time.tm_hour = 1;
  time.tm_min = 2;
  time.tm_sec = 3;
  EXPECT_EQ(camera_->SetCameraDateTime(time), 0);
  EXPECT_EQ(cam_.log.Texts("SetProp"),
            (std::vector<std::string>{"SetProp 0x3302", "SetProp 0x3327 1", "SetProp 0x4001 2026 12 27 1 2 3",
                                      "SetProp 0x3327 3", "SetProp 0x3301"}));
  // A failed clock write is returned; zoom and live view come back regardless.
  cam_.log.Clear();
  cam_.failures[0x4001].Push(0x2001);
  EXPECT_EQ(camera_->SetCameraDateTime(time), -1);
  EXPECT_EQ(cam_.log.Texts("SetProp").size(), 5u);
}

TEST_F(LiveViewTest, ClockOnSeamlessModelsLeavesLiveViewAndZoom) {
  Flags2().IsLiveviewSeanlessSupport = 1;
  cam_.values[0x3328] = 3;
  cam_.liveView = true;
  camera_->SetCameraDateTime(std::tm{});
  EXPECT_EQ(cam_.log.Texts("SetProp"), (std::vector<std::string>{"SetProp 0x4001 1900 1 0 0 0 0"}));
}

TEST_F(LiveViewTest, ForceEqualZoomStates) {
  EXPECT_EQ(camera_->SetForceEqualZoom(true, false), 2);
  EXPECT_TRUE(camera_->IsForceEqualZoom());
  EXPECT_EQ(camera_->SetForceEqualZoom(true, true), 1);
  EXPECT_EQ(camera_->SetForceEqualZoom(false, true), 0);
  EXPECT_FALSE(camera_->IsForceEqualZoom());
}

TEST_F(LiveViewTest, LiveViewImageSize) {
  cam_.liveView = true;
  bool restarted = false;
  EXPECT_EQ(camera_->SetLiveViewImageSize(2, &restarted), 0);
  EXPECT_TRUE(restarted);
  EXPECT_EQ(cam_.log.Texts("SetProp"),
            (std::vector<std::string>{"SetProp 0x3302", "SetProp 0x3325 2", "SetProp 0x3301"}));
  cam_.log.Clear();
  cam_.failures[0x3302].Push(0x2001);
  cam_.failures[0x3301].Push(0x2001);
  EXPECT_EQ(camera_->SetLiveViewImageSize(2, &restarted), -1);
  EXPECT_FALSE(restarted);
  EXPECT_EQ(cam_.log.Texts("SetProp"), (std::vector<std::string>{"SetProp 0x3302", "SetProp 0x3301"}));
}

// A size asked from another thread while a zoom holds the restart is not written then (its stop
// and restart would land inside the zoom's), but once the hold ends, with its own bracket.
TEST_F(LiveViewTest, ASizeAskedWhileAZoomHoldsTheRestartIsWrittenWhenTheHoldEnds) {
  cam_.liveView = true;
  {
    CKVCamera::LiveViewRestartHold hold(*camera_, true, 1000);
    long result = -1;
    bool restarted = true;
    std::thread frameChange([&] { result = camera_->SetLiveViewImageSize(3, &restarted); });
    frameChange.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(restarted);
    EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
    // The holder's own write is not put off.
    EXPECT_EQ(camera_->SetLiveViewImageSize(2, nullptr), 0);
    cam_.log.Clear();
  }
  EXPECT_EQ(cam_.log.Texts("SetProp"),
            (std::vector<std::string>{"SetProp 0x3302", "SetProp 0x3325 3", "SetProp 0x3301"}));
  // Written once: a second hold finds nothing left.
  cam_.log.Clear();
  { CKVCamera::LiveViewRestartHold hold(*camera_, true, 1000); }
  EXPECT_TRUE(cam_.log.Texts("SetProp").empty());
}

// A stop and restart of live view of the camera object's own (the focus range, a capability
// refresh, the clock) waits for a zoom's instead of landing inside it.
TEST_F(LiveViewTest, EveryOwnStopAndRestartOfLiveViewHoldsTheRestart) {
  DeviceCapMap map;
  const struct {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"focus range", [&] { camera_->GetFocusPosCaps(); }},
      {"capability refresh", [&] { camera_->UpdateCameraCapsInfo("WBMode", &map); }},
      {"clock", [&] { camera_->SetCameraDateTime(std::tm{}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cam_.liveView = true;
    std::vector<bool> heldAtEach;
    cam_.onLiveViewSwitch = [&] {
      // Whether a zoom on another thread could take the restart now.
      const bool free = std::async(std::launch::async, [&] {
                          if (!camera_->m_liveViewRestart.try_lock()) return false;
                          camera_->m_liveViewRestart.unlock();
                          return true;
                        }).get();
      heldAtEach.push_back(!free);
    };
    c.run();
    cam_.onLiveViewSwitch = nullptr;
    EXPECT_EQ(heldAtEach, (std::vector<bool>{true, true})) << "a stop and a restart, both held";
    for (auto& [key, caps] : map) delete caps;
    map.clear();
  }
}

TEST_F(LiveViewTest, PriorityTimeOutsAndTheSliderFlag) {
  auto lastSwitch = [&] { return cam_.log.Texts("SetAppCameraPriorityMode").back(); };
  Flags1().IsPriorityModeIntegrationSupport = 1;
  EXPECT_EQ(camera_->SetAppCameraPriorityMode(1, 0, false, kRunningNone), 0);
  EXPECT_EQ(lastSwitch(), "SetAppCameraPriorityMode 1 500 1");
  EXPECT_EQ(Events(), (std::vector<long>{119}));
  EXPECT_GT(cam_.log.Texts("GetProp").size(), 0u);  // the capabilities were read again

  Flags1().IsPriorityModeIntegrationSupport = 0;
  EXPECT_EQ(camera_->SetAppCameraPriorityMode(1, 0, false, kRunningNone), 0);
  EXPECT_EQ(lastSwitch(), "SetAppCameraPriorityMode 1 0 1");

  // On the slider a switch reloads nothing and raises no event; restore-on-failure resets the mode.
  Flags1().IsPriorityModeIntegrationSupport = 1;
  Events().clear();
  cam_.log.Clear();
  camera_->m_bPriorityModeChangeRequiredOnSlider = 1;
  EXPECT_EQ(camera_->SetAppCameraPriorityMode(1, 0, true, kRunningNone), 0);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>{"SetAppCameraPriorityMode 1 500 1",
                                                        "ReSetAppCameraPriorityMode"}));

  // A common model switches without the model-specific extra step.
  profile_->m_bCommonModel = 1;
  camera_->SetAppCameraPriorityMode(2, 100, false, kRunningNone);
  EXPECT_EQ(lastSwitch(), "SetAppCameraPriorityMode 2 100 0");
}

TEST_F(LiveViewTest, TemporaryPrioritySwitches) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  cam_.priority = 1;
  EXPECT_TRUE(camera_->SetTempPCPriorityMode(static_cast<RunningFunction>(7)));
  EXPECT_EQ(cam_.log.Texts("SetAppCameraPriorityMode").back(), "SetAppCameraPriorityMode 2 500 1");
  EXPECT_FALSE(camera_->SetTempPCPriorityMode(kRunningNone));  // already computer priority
  EXPECT_TRUE(camera_->SetTempCameraPriorityMode());
  EXPECT_FALSE(camera_->SetTempCameraPriorityMode());
  cam_.setPriority.Push(-5);
  EXPECT_FALSE(camera_->SetTempPCPriorityMode(kRunningIntervalShooting));
  Flags2().IsLiveviewSeanlessSupport = 1;
  EXPECT_FALSE(camera_->SetTempPCPriorityMode(kRunningNone));
  EXPECT_TRUE(camera_->IsLiveviewSeanlessSupportAndRunnningAnotherFunction(kRunningNone));
  EXPECT_FALSE(camera_->IsLiveviewSeanlessSupportAndRunnningAnotherFunction(kRunningIntervalShooting));
}

// The opening of a camera (event 100) gives a camera left in the computer's priority back to its own
// through the camera object's switch (its 500 ms under integration, capabilities reloaded, event 119
// before the delegates hear of the camera), and makes a seamless camera in its own priority leave its
// menu through the camera object's force mode.
TEST_F(LiveViewTest, OpeningReturnsThePriorityThroughTheCameraObject) {
  const struct {
    const char* name;
    bool seamless;
    long priority;
    std::vector<std::string> steps;
    std::vector<long> events;
  } cases[] = {
      {"computer priority", false, 2, {"SetAppStopLiveView 0", "SetAppCameraPriorityMode 1 500 1"}, {119, 100}},
      {"camera priority", false, 1, {}, {100}},
      {"seamless, camera priority", true, 1, {"SetForceMode 1", "SetAppStopLiveView 1"}, {100}},
      {"seamless, computer priority", true, 2, {"SetAppCameraPriorityMode 1 0 1"}, {100}},
  };
  Flags1().IsPriorityModeIntegrationSupport = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Flags2().IsLiveviewSeanlessSupport = c.seamless ? 1 : 0;
    cam_.priority = c.priority;
    cam_.log.Clear();
    Events().clear();
    CKVCamera::ZSDKCallback(nullptr, kEventCameraOpened, camera_.get());
    std::vector<std::string> steps;
    for (const std::string& text : cam_.log.Texts())
      if (text.rfind("SetAppCameraPriorityMode", 0) == 0 || text.rfind("SetAppStopLiveView", 0) == 0 ||
          text.rfind("SetForceMode", 0) == 0)
        steps.push_back(text);
    EXPECT_EQ(steps, c.steps);
    std::vector<long> events;
    for (long e : Events())
      if (e == kEventPriorityModeRestored || e == kEventCameraOpened) events.push_back(e);
    EXPECT_EQ(events, c.events);
  }
}

}  // namespace
