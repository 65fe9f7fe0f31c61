// The release operations over the scripted bundle on a virtual clock: ownership, the retry rule,
// events and the image collection after a release.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "scripted_camera_fixture.h"

namespace {

using scripted::Events;

// The bundle's one-call shot: results in order, then 0.
scripted::Results g_bundleShoot;
std::atomic<int> g_bundleShoots{0};
// BundleShootWithSecond gets no camera argument and dereferences this without a check, so it must
// be set before that function is installed.
CKVCamera* g_camera = nullptr;
std::atomic<int> g_nested{0};

int BundleShoot(_KORVANELR_INFO**) {
  // Counted before the scripted result is taken, so failed attempts are included.
  ++g_bundleShoots;
  return static_cast<int>(g_bundleShoot.Next());
}

// A release that, while it runs, asks for a second one.
int BundleShootWithSecond(_KORVANELR_INFO**) {
  ++g_bundleShoots;
  const std::size_t before = Events().size();
  int status = 0;
  g_nested = g_camera->Shoot(&status, 0, 1, 1000);
  // Overwriting the result with 1 lets the test's single comparison with -100 cover both the
  // refusal and the absence of events.
  if (Events().size() != before) g_nested = 1;  // the refused call raised an event
  return 0;
}

class ShootingTest : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    ScriptedCameraTest::SetUp();
    // The script, the counter and m_pfnShoot live outside the fixture and keep their values
    // between tests. Without this reset the Always(-100) of one test would carry over into the
    // next.
    g_bundleShoot.Always(0);
    g_bundleShoots = 0;
    CKVCamera::m_pfnShoot = &BundleShoot;
  }
  long Count(long event) { return std::count(Events().begin(), Events().end(), event); }
};

TEST_F(ShootingTest, BusyBundleRetriesUntilTheTimeOutUnlessNoRetry) {
  g_bundleShoot.Always(-100);
  // Starts at 1 so that the later check for 0 proves that Shoot wrote it, even though the shot
  // failed.
  int status = 1;
  const long long start = port::now_ms();
  EXPECT_EQ(camera_->Shoot(&status, 0, 0, 10000), -100);
  EXPECT_GE(port::now_ms() - start, 10000);
  EXPECT_GT(g_bundleShoots.load(), 100);
  EXPECT_EQ(status, 0);

  g_bundleShoots = 0;
  // Only the second argument differs from the call above: with 1 there, the same 10000 ms time-out
  // yields a single attempt.
  EXPECT_EQ(camera_->Shoot(&status, 1, 0, 10000), -100);
  EXPECT_EQ(g_bundleShoots.load(), 1);
}

TEST_F(ShootingTest, BundleShootCollectsTheImageAndRaisesItsEvents) {
  // Three busy answers and then the default 0 make four calls. The release-returned event is
  // expected four times as well, so it is raised for failed attempts too.
  g_bundleShoot.Push(-100, 3);
  int status = 0;
  EXPECT_EQ(camera_->Shoot(&status, 0, 1, 10000), 0);
  EXPECT_EQ(g_bundleShoots.load(), 4);
  EXPECT_EQ(service_.finds.load(), 3);  // polled until one image was saved
  EXPECT_EQ(Events().front(), kEventControlsBlocked);
  EXPECT_EQ(Events().back(), kEventControlsAllowed);
  EXPECT_EQ(Count(kEventReleaseReturned), 4);
  EXPECT_EQ(Count(kEventBeforeFocusLimiterRelease), 0);
}

TEST_F(ShootingTest, ImagePollingEndsAfterFiveSeconds) {
  // A poll count far beyond what five seconds allow, so the polling has to end by its own limit.
  // The release time-out of 0 passed below does not shorten that limit, and the shot still returns
  // 0.
  service_.polls = 1 << 30;
  int status = 0;
  const long long start = port::now_ms();
  EXPECT_EQ(camera_->Shoot(&status, 0, 0, 0), 0);
  EXPECT_GE(port::now_ms() - start, 5000);
  EXPECT_LT(port::now_ms() - start, 5100);
}

TEST_F(ShootingTest, ASecondReleaseMeanwhileIsRefusedWithoutEvents) {
  g_camera = camera_.get();
  CKVCamera::m_pfnShoot = &BundleShootWithSecond;
  int status = 0;
  EXPECT_EQ(camera_->Shoot(&status, 0, 1, 0), 0);
  EXPECT_EQ(g_nested.load(), -100);
  EXPECT_EQ(g_bundleShoots.load(), 1);
  // Ownership is free again afterwards.
  CKVCamera::m_pfnShoot = &BundleShoot;
  // Succeeds only if the first release gave up ownership and the refused one left nothing held.
  EXPECT_EQ(camera_->Shoot(&status, 0, 0, 0), 0);
}

TEST_F(ShootingTest, AReleaseFromAnotherThreadMeanwhileIsRefused) {
  long second = 0;
  std::size_t eventsBefore = 0, eventsAfter = 0;
  bool asked = false;
  // The hook runs inside the first release, while that call still owns the camera.
  cam_.onAppRelease = [&] {
    // Keeps the hook from starting another thread if it runs again. The exchange sets the flag
    // before the nested call is made.
    if (std::exchange(asked, true)) return;
    eventsBefore = Events().size();
    std::thread other([&] { second = camera_->Shoot(12, nullptr, 0, 1, 1000); });
    // Joining inside the hook holds the first release open until the second has its answer, so the
    // two are sure to overlap. It also makes the write to second visible here without a lock.
    other.join();
    eventsAfter = Events().size();
  };
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 1, 1000), 0);
  EXPECT_EQ(second, -100);
  EXPECT_EQ(eventsAfter, eventsBefore);
  // One entry means that the refused call never reached the camera.
  EXPECT_EQ(cam_.log.Texts("AppRelease").size(), 1u);
}

TEST_F(ShootingTest, FocusLimiterEventsAroundTheRelease) {
  Flags1().IsFocusLimiterSupport = 1;
  int status = 0;
  camera_->Shoot(&status, 0, 0, 0);
  // The whole list is compared, so this also shows that no controls-blocked or controls-allowed
  // event is raised when the third argument is 0.
  EXPECT_EQ(Events(), (std::vector<long>{kEventBeforeFocusLimiterRelease, kEventReleaseReturned,
                                         kEventAfterFocusLimiterRelease}));
}

TEST_F(ShootingTest, ReleaseModeRetriesTheBusyCameraAndNotOtherErrors) {
  // Five busy answers followed by success give the six AppRelease entries expected below.
  cam_.appRelease.Push(0x1006, 5);
  long status = 7;
  EXPECT_EQ(camera_->Shoot(12, &status, 0, 0, 10000), 0);
  EXPECT_EQ(cam_.log.Texts("AppRelease").size(), 6u);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(service_.finds.load(), 3);

  // Cleared so that the count below covers only the 0x2002 case, which must end after one attempt
  // despite the 10000 ms time-out.
  cam_.log.Clear();
  cam_.appRelease.Push(0x2002);
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 0, 10000), 0x2002);
  EXPECT_EQ(cam_.log.Texts("AppRelease").size(), 1u);
}

TEST_F(ShootingTest, ForceModeRetryOnceWithErrorAnalysis) {
  cam_.errorAnalysis = true;
  cam_.appRelease.Push(0x1016, 2);
  // The first 0x1016 leads to SetForceMode 1 and a repeat, the second is returned to the caller.
  // The time-out is 0, so this retry does not depend on time left.
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 0, 0), 0x1016);
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>{"AppRelease 0xc", "SetForceMode 1", "AppRelease 0xc"}));
}

TEST_F(ShootingTest, PriorityIntegrationTakesComputerPriorityForTheShotAndGivesItBack) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  cam_.priority = 1;
  // The release fails on purpose: the priority has to be given back after an error too, not just
  // after a successful shot.
  cam_.appRelease.Always(0x2001);
  EXPECT_EQ(camera_->Shoot(0x104, nullptr, 1, 0, 0), 0x2001);
  // The camera's menu left (force mode), computer priority for the shot, the release, camera priority back.
  std::vector<std::string> steps;
  // Keeps the calls of interest in their logged order and drops the others. rfind with position 0
  // is a prefix test, so the arguments after the name stay in the kept text.
  for (const auto& t : cam_.log.Texts())
    if (t == "SetForceMode 1" || t == "SetTempPCPriorityModeForShoot" || t.rfind("AppRelease", 0) == 0 ||
        t.rfind("SetAppCameraPriorityMode", 0) == 0)
      steps.push_back(t);
  EXPECT_EQ(steps, (std::vector<std::string>{"SetForceMode 1", "SetTempPCPriorityModeForShoot", "AppRelease 0x104",
                                             "SetAppCameraPriorityMode 1 500 1"}));
}

TEST_F(ShootingTest, FailedTemporaryPriorityReleasesNothing) {
  Flags1().IsPriorityModeIntegrationSupport = 1;
  cam_.tempPriority.Push(-5);
  // The -5 of the priority call is not passed on; the caller gets -1. Although nothing was
  // released, the blocked event is still paired with the allowed one, so the controls do not stay
  // blocked.
  EXPECT_EQ(camera_->Shoot(12, nullptr, 0, 1, 0), -1);
  EXPECT_TRUE(cam_.log.Texts("AppRelease").empty());
  EXPECT_EQ(Events(), (std::vector<long>{kEventControlsBlocked, kEventControlsAllowed}));
}

TEST_F(ShootingTest, ShootExAndCancels) {
  EXPECT_EQ(camera_->ShootEx(3, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(Events(), (std::vector<long>{kEventReleaseReturned}));
  EXPECT_EQ(service_.finds.load(), 0);  // no image polling for extended releases
  // Two busy answers and one success account for the three 0x20003 entries in the log below.
  cam_.appReleaseEx.Push(0x1006, 2);
  long status = 5;
  EXPECT_EQ(camera_->ShootEx(0x20003, &status, 0, 0, 1000), 0);
  EXPECT_EQ(status, 0);
  // The cancels are ordinary release calls with their own modes: this one is logged as AppRelease
  // 0xf, the extended one as AppReleaseEX 0x10.
  EXPECT_EQ(camera_->ShootCancel(), 0);
  EXPECT_EQ(camera_->ShootExCancel(), 0);
  EXPECT_EQ(cam_.log.Texts(), (std::vector<std::string>{"AppReleaseEX 0x3", "AppReleaseEX 0x20003",
                                                        "AppReleaseEX 0x20003", "AppReleaseEX 0x20003",
                                                        "AppRelease 0xf", "AppReleaseEX 0x10"}));
}

TEST_F(ShootingTest, ExtendedFocusLimiterEvents) {
  Flags1().IsFocusLimiterSupport = 1;
  struct Row {
    long mode;
    long result;
    std::vector<long> events;
  };
  // The two 0x20000 rows differ only in the result: success ends with 115 alone, while the failure
  // adds 116. Mode 1 raises nothing even though the focus limiter is supported.
  const Row rows[] = {
      {0x20003, 0, {115, 108, 116}},
      {0x1000000, 0, {115, 116}},
      {0x20000, 0, {115}},
      {0x20000, 0x2001, {115, 116}},
      {3, 0, {108, 116}},
      {1, 0, {}},
  };
  for (const Row& r : rows) {
    // Events accumulate over calls, so without this each row would also see those of the rows
    // before it.
    Events().clear();
    cam_.appReleaseEx.Push(r.result);
    camera_->ShootEx(r.mode, nullptr, 1, 0, 0);
    EXPECT_EQ(Events(), r.events) << std::hex << r.mode;
  }
}

}  // namespace
