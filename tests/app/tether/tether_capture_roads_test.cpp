// "doCapture" on the roads the simulated camera does not take: a bulb exposure opened and closed
// with and without release-seamless shooting, a burst opened by the continuous drive mode, a full
// press that fails, a release-seamless single shot and a shot in movie mode; judged by the calls
// the scripted bundle logged and the camera events raised.
#include <condition_variable>
#include <mutex>

#include "tether_scripted_fixture.h"

namespace {

using tether_scripted::TetherScriptedTest;

class TetherCapture : public TetherScriptedTest {
 protected:
  void SetUp() override {
    TetherScriptedTest::SetUp();
    cam_.values[0xD201] = 0;       // drive mode: single frame
    cam_.values[0xD224] = 0;       // release status: nothing held
    cam_.values[0x2202] = 0x8001;  // focus mode AF-S
    cam_.values[0x500D] = 125;     // a shutter speed, not bulb
    Read("DriveMode");
    Read("BulbShoot");
  }
  void Bulb() {
    cam_.values[0x500E] = 1;
    Read("BulbShoot");
  }
  void Capture(std::int32_t id) {
    host_.OnRequestQueue([&] { service_->doCapture(id, nullptr); });
  }
};

struct BulbRoad {
  const char* name;
  bool releaseSeamless;
  long priority;  // the priority the exposure starts from
  std::vector<std::string> opened, closed;
};

TEST_F(TetherCapture, TwoCapturesOpenAndCloseABulbExposureThroughTheReleaseOfTheRoad) {
  const BulbRoad roads[] = {
      {"common release from camera priority", false, 1,
       {"SetShootMode 3", "SetAppCameraPriorityMode 2 500", "AppRelease 0x200", "AppRelease 0x500", "SetShootMode 3"},
       {"SetShootMode 1", "AppRelease 0xc", "SetAppCameraPriorityMode 1 15000", "SetShootMode 0"}},
      {"release-seamless from computer priority", true, 2,
       {"SetShootMode 3", "SetAppCameraPriorityMode 1 500", "AppReleaseEX 0x10000", "AppReleaseEX 0x20000",
        "SetShootMode 3"},
       {"SetShootMode 1", "AppReleaseEX 0x3", "SetAppCameraPriorityMode 2 15000", "SetShootMode 0"}},
  };
  for (const BulbRoad& road : roads) {
    SCOPED_TRACE(road.name);
    Flags1().IsReleaseSeamlessSupport = road.releaseSeamless ? 1 : 0;
    cam_.priority = road.priority;
    Bulb();
    cam_.log.Clear();
    events_.Take();
    Capture(1);
    ASSERT_TRUE(events_.WaitFor(kEventControlsBlocked));
    EXPECT_EQ(cam_.shootMode.load(), kShootBulb);
    // The closing waits for the opening thread to finish, so the log is whole once it ends.
    Capture(2);
    ASSERT_TRUE(events_.WaitFor(kEventBulbEnded));
    std::vector<std::string> both = road.opened;
    both.insert(both.end(), road.closed.begin(), road.closed.end());
    EXPECT_TRUE(LoggedInOrder(both));
    // Each road presses through its own release call only.
    EXPECT_TRUE(cam_.log.Texts(road.releaseSeamless ? "AppRelease " : "AppReleaseEX").empty());
    EXPECT_EQ(cam_.shootMode.load(), kShootNone);
    EXPECT_EQ(cam_.priority, road.priority);
    // The priority switched away and back is told both times.
    EXPECT_EQ(events_.Count(kEventPriorityForBulb), 2);
    service_->StopThreads();
    service_ = std::make_unique<CImageCaptureTetherService>(camera_.get());
  }
}

TEST_F(TetherCapture, TheContinuousDriveModeOpensABurstThatTheNextCaptureEnds) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  cam_.values[0xD201] = 2;  // continuous
  Read("DriveMode");
  Capture(1);
  ASSERT_TRUE(events_.WaitFor(kEventControlsBlocked));
  EXPECT_EQ(cam_.shootMode.load(), kShootBurst);
  Capture(2);
  ASSERT_TRUE(events_.WaitFor(kEventBulbEnded));
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 4", "SetAppCameraPriorityMode 1 500", "AppReleaseEX 0x10000",
                             "AppReleaseEX 0x20000", "SetShootMode 4", "SetShootMode 1", "AppReleaseEX 0x3",
                             "SetAppCameraPriorityMode 2 15000", "SetShootMode 0"}));
  EXPECT_TRUE(cam_.log.Texts("AppRelease ").empty());
  EXPECT_EQ(cam_.shootMode.load(), kShootNone);
}

TEST_F(TetherCapture, AFailedFullPressLetsGoAllowsShootingAndTheNextCaptureStartsAgain) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  Bulb();
  cam_.appReleaseEx.Push(0);   // the half press
  cam_.appReleaseEx.Push(-1);  // the full press is refused
  Capture(1);
  ASSERT_TRUE(events_.WaitFor(kEventControlsAllowed));
  service_->StopThreads();
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 3", "AppReleaseEX 0x10000", "AppReleaseEX 0x20000", "AppReleaseEX 0x1",
                             "SetShootMode 0", "SetAppCameraPriorityMode 2 15000"}));
  EXPECT_EQ(events_.Count(kEventControlsBlocked), 0);
  EXPECT_EQ(cam_.shootMode.load(), kShootNone);
  EXPECT_EQ(cam_.priority, 2);

  service_ = std::make_unique<CImageCaptureTetherService>(camera_.get());
  cam_.log.Clear();
  Capture(2);
  ASSERT_TRUE(events_.WaitFor(kEventControlsBlocked));
  service_->StopThreads();
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 3", "AppReleaseEX 0x10000", "AppReleaseEX 0x20000", "SetShootMode 3"}));
}

TEST_F(TetherCapture, AReleaseSeamlessShotGivesTheCameraPriorityAroundItsRelease) {
  Flags1().IsReleaseSeamlessSupport = 1;
  cam_.priority = 2;
  Capture(1);
  ASSERT_TRUE(events_.WaitFor(kEventBulbEnded));
  EXPECT_TRUE(LoggedInOrder({"SetShootMode 1", "SetAppCameraPriorityMode 1 500", "AppReleaseEX 0x30003",
                             "SetAppCameraPriorityMode 2 500", "SetShootMode 0"}));
  EXPECT_EQ(cam_.priority, 2);
}

// The bundle's one-call shot, held inside until let go, counting the shots taken.
struct HeldShot {
  static inline std::mutex m;
  static inline std::condition_variable cv;
  static inline int shots = 0;
  static inline bool letGo = false;
  static int Shoot(_KORVANELR_INFO**) {
    std::unique_lock lock(m);
    ++shots;
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(30), [] { return letGo; });
    return 0;
  }
};

// Captures asked back to back while a shot is being taken: each of the others is refused with the
// failure code at once and leaves the running shot alone (no cancel is sent, though the camera
// offers one); the first is answered "ok" once the camera has taken its release.
TEST_F(TetherCapture, CapturesAskedWhileAShotRunsAreRefusedNotAnsweredOk) {
  constexpr long kReleaseCancel = 15;
  cam_.releaseModes = {1, 2, 3, kReleaseCancel};
  ASSERT_TRUE(camera_->IsShootCancelSupport(false)) << "the camera offers its cancel";
  HeldShot::shots = 0;
  HeldShot::letGo = false;
  CKVCamera::m_pfnShoot = &HeldShot::Shoot;
  host_.Take();
  Capture(1);
  {
    std::unique_lock lock(HeldShot::m);
    ASSERT_TRUE(HeldShot::cv.wait_for(lock, std::chrono::seconds(30), [] { return HeldShot::shots == 1; }));
  }
  for (std::int32_t id = 2; id <= 10; ++id) Capture(id);
  const auto refusals = host_.Take();
  {
    std::lock_guard lock(HeldShot::m);
    HeldShot::letGo = true;
    HeldShot::cv.notify_all();
  }
  service_->StopThreads();
  CKVCamera::m_pfnShoot = nullptr;
  EXPECT_EQ(HeldShot::shots, 1);
  ASSERT_EQ(refusals.size(), 9u);
  for (std::int32_t id = 2; id <= 10; ++id) {
    const CRCMessage& reply = *refusals[static_cast<size_t>(id - 2)];
    SCOPED_TRACE(id);
    EXPECT_EQ(reply.messageId, id);
    EXPECT_EQ(NameOf(reply), "error");
    EXPECT_EQ(NumberAt(TableOf(reply), "error_code"), 4294967295.0);
  }
  const auto taken = host_.Take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]->messageId, 1);
  EXPECT_EQ(NameOf(*taken[0]), "ok");
  for (const std::string& call : cam_.log.Texts("AppRelease")) {
    EXPECT_NE(call, "AppRelease 0xf") << "a refused request cancelled the running shot";
    EXPECT_NE(call, "AppReleaseEX 0x10") << "a refused request cancelled the running shot";
  }
}

// A release the camera refuses is answered with the failure code, never "ok": the shot and the
// exposure's full press alike.
TEST_F(TetherCapture, AReleaseTheCameraRefusesIsAnsweredWithTheFailureCode) {
  struct Road {
    const char* name;
    bool bulb;
    std::vector<long> releases;  // the camera's answers to the extended release, in turn
  };
  const Road roads[] = {
      {"release-seamless shot", false, {-1}},
      {"bulb exposure whose full press is refused", true, {0, -1}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Flags1().IsReleaseSeamlessSupport = 1;
    cam_.priority = 2;
    if (road.bulb) Bulb();
    for (long r : road.releases) cam_.appReleaseEx.Push(r);
    host_.Take();
    Capture(7);
    service_->StopThreads();
    const auto replies = host_.Take();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]->messageId, 7);
    EXPECT_EQ(NameOf(*replies[0]), "error");
    EXPECT_EQ(NumberAt(TableOf(*replies[0]), "error_code"), 4294967295.0);
    service_ = std::make_unique<CImageCaptureTetherService>(camera_.get());
  }
}

TEST_F(TetherCapture, InMovieModeTheShotEndsAtOnceWithoutARelease) {
  cam_.values[0xD201] = 8;  // movie, on a camera without a mode dial
  service_->chkCameraCondition(0);
  ASSERT_TRUE(service_->isMovieMode());
  cam_.log.Clear();
  events_.Take();
  Capture(1);
  service_->StopThreads();
  EXPECT_TRUE(cam_.log.Texts("AppRelease").empty());
  EXPECT_TRUE(cam_.log.Texts("SetShootMode").empty());
  EXPECT_EQ(events_.Count(kEventBulbEnded), 0);
}

}  // namespace
