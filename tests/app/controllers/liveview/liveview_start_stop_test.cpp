// Starting and stopping live view through the controller: the camera writes in order on seamless
// and non-seamless models, the polling section left on every failure, the zoom kept by a stop.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "liveview_fixture.h"

namespace liveview_test {
namespace {

// Runs the controller's StartLiveView and StopLiveView against a scripted camera and checks the
// returned code, the calls that reached the camera and the events the view heard. A test sets the
// camera's answers in cam_, makes the call, then compares. The answers, the log and the event list
// live on between rounds, so the loops put back what the round before left.
class LiveviewStartStop : public LiveviewTest {
 protected:
  // Whether another thread can take the camera's polling section now.
  bool PollingSectionFree() {
    // The probe needs a thread of its own: a lock that lets its holder in again would let the
    // test's thread through even while held.
    auto other = std::async(std::launch::async, [this] {
      camera_->EnterCriticalSectionForPolling();
      camera_->LeaveCriticalSectionForPolling();
    });
    return other.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }
  // Reads are left out and the log's order is kept, so a test can compare the whole list and an
  // extra write fails it too.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const std::string& text : cam_.log.Texts())
      if (text.rfind("SetAppCamera", 0) == 0 || text.rfind("SetAppStartLiveView", 0) == 0 ||
          text.rfind("SetAppStopLiveView", 0) == 0 || text.rfind("SetProp", 0) == 0)
        calls.push_back(text);
    return calls;
  }
};

TEST_F(LiveviewStartStop, StartMakesTheWritesInOrderOnSeamlessAndNonSeamlessModels) {
  for (bool seamless : {false, true}) {
    SCOPED_TRACE(seamless);
    Flags1().IsPriorityModeIntegrationSupport = 1;
    Flags2().IsLiveviewSeanlessSupport = seamless;
    Flags2().IsLiveviewLocalSupport = 1;
    // Both values are put back each round, because the start before it left live view running and
    // may have changed the priority.
    cam_.priority = 1;
    cam_.liveView = false;
    cam_.log.Clear();
    view_.events.clear();
    EXPECT_EQ(ctrl_->StartLiveView(0), 0);
    std::vector<std::string> expected = {"SetAppStopLiveView 2", "SetAppCameraPriorityMode 2 500 1",
                                         "SetProp 0x332f 1", "SetProp 0x3332 1", "SetAppStartLiveView 2"};
    // A seamless camera needs no switch to PC priority before its live view.
    if (seamless) expected.erase(expected.begin() + 1);
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED), 1);
    EXPECT_TRUE(ctrl_->isLiveviewRunning());
    EXPECT_TRUE(PollingSectionFree());
  }
}

TEST_F(LiveviewStartStop, EveryFailedStartLeavesThePollingSection) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  Flags2().IsLiveviewLocalSupport = 1;
  // Each row fails one stage. The codes of the priority switch and of the start come back
  // unchanged, 0x2019 and -5, while a 0x2019 refusal of property 0x332F comes back as -1.
  struct Row {
    const char* failing;
    long result;
  } rows[] = {{"priority", 0x2019}, {"local", -1}, {"start", -5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.failing);
    cam_.priority = 1;
    // Stages not under test are set to 0 again, or the failure of the row before would carry over.
    cam_.setPriority.Always(std::string(row.failing) == "priority" ? row.result : 0);
    cam_.failures.clear();
    if (std::string(row.failing) == "local") cam_.failures[0x332F].Always(0x2019);
    cam_.startLiveView.Always(std::string(row.failing) == "start" ? row.result : 0);
    view_.events.clear();
    EXPECT_EQ(ctrl_->StartLiveView(1000), row.result);
    EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED), 0);
    EXPECT_TRUE(PollingSectionFree());
  }
}

TEST_F(LiveviewStartStop, StopKeepsTheZoomAndNotifiesOnlyOnSuccess) {
  cam_.liveView = true;
  ctrl_->SetZoomValue(400, false, true, true, kRunningNone);
  EXPECT_EQ(ctrl_->StopLiveView(1, 0, 1, 1000, kRunningNone), 0);
  // The percentage outlives the stop, while m_dAppZoom falls to -1.0.
  EXPECT_EQ(ctrl_->GetZoomValue(), 400);
  EXPECT_EQ(ctrl_->m_dAppZoom, -1.0);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED), 1);
  EXPECT_TRUE(ctrl_->IsLiveviewStopped());
  EXPECT_TRUE(PollingSectionFree());

  view_.events.clear();
  cam_.liveView = true;
  cam_.stopLiveView.Always(-5);
  EXPECT_EQ(ctrl_->StopLiveView(1, 0, 1, 0, kRunningNone), -5);
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED), 0);
  EXPECT_TRUE(PollingSectionFree());
}

TEST_F(LiveviewStartStop, StartBacksUpTheAFSettingsOnlyWithoutSeamlessLiveView) {
  cam_.values[0x2258] = 77;  // the camera's focus-point count
  for (bool seamless : {false, true}) {
    SCOPED_TRACE(seamless);
    Flags2().IsLiveviewSeanlessSupport = seamless;
    // 5 is a marker: a start that reads the count from the camera replaces it with 77, and one
    // that does not leaves it.
    camera_->m_lUserNumberFocusPoint = 5;
    cam_.liveView = false;
    cam_.log.Clear();
    EXPECT_EQ(ctrl_->StartLiveView(0), 0);
    EXPECT_EQ(camera_->m_lUserNumberFocusPoint.load(), seamless ? 5 : 77);
    if (seamless)
      EXPECT_TRUE(CallsStartingWith({"GetProp 0x2258"}).empty());
    else
      EXPECT_TRUE(InOrder({"GetProp 0x2258", "SetAppStartLiveView 2"}));
  }
}

TEST_F(LiveviewStartStop, StopPutsTheMFAssistBackOnlyWhenTheCameraStopped) {
  for (long stopResult : {0L, -5L}) {
    SCOPED_TRACE(stopResult);
    cam_.liveView = true;
    cam_.stopLiveView.Always(stopResult);
    cam_.mfAssistRestores = 0;
    EXPECT_EQ(ctrl_->StopLiveView(0, 0, 1, 0, kRunningNone), stopResult);
    EXPECT_EQ(cam_.mfAssistRestores.load(), stopResult == 0 ? 1 : 0);
  }
}

TEST_F(LiveviewStartStop, StopEndsCustomWhiteBalancePicking) {
  cam_.liveView = true;
  // The flag is set directly, not through CWBOn, so the stop alone has to end the picking.
  ctrl_->m_bCWBOn = true;
  scripted::Events().clear();
  EXPECT_EQ(ctrl_->StopLiveView(0, 0, 0, 1000, kRunningNone), 0);
  EXPECT_FALSE(ctrl_->m_bCWBOn.load());
  EXPECT_EQ(view_.Count(KVT_EVENTTYPE_CWB_END), 1);
  // The whole list is compared: the cancel must come before the controls are allowed again.
  EXPECT_EQ(scripted::Events(), (std::vector<long>{static_cast<long>(KVT_EVENTTYPE_VIEW_CWB_CANCELLED), kEventControlsAllowed}));
}

}  // namespace
}  // namespace liveview_test
