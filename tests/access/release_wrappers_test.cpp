// The release wrappers' retry and wait rules over the fake front, in virtual time.
#include <thread>

#include "camera_fixture.h"
#include "loader/release_wrappers.h"
#include "platform/shutter_speed.h"

namespace {

// Calls the wrappers directly on the fixture's camera handle, so a test sees the return value, the
// calls that reached the fake and the virtual time one release took.
class ReleaseTest : public CameraTest {
 protected:
  // Both outputs get storage. A test passes shotOpt when it wants the shot option back; that value
  // decides whether a timed release waits for an image.
  long Release(long mode, long* shotOpt = nullptr) {
    long opt = 0, af = 0;
    return replace_ZSDK_Release(record_->cameraHandle.load(), mode, shotOpt ? shotOpt : &opt, &af);
  }
  long ReleaseEx(long mode) {
    long opt = 0, status = 0;
    return replace_ZSDK_ReleaseEx(record_->cameraHandle.load(), mode, &opt, &status);
  }
  // A shutter-speed code whose exposure lasts the given microseconds.
  static long CodeFor(std::int64_t time) {
    // The tests name an exposure in microseconds and look its code up here, so no code is written
    // into them. A missing time fails the test but does not stop it: the release then runs with
    // code 0.
    const CCapsShutterSpeed table;
    for (const CapInfo& row : table.Rows())
      if (row.time == time) return static_cast<long>(row.code);
    ADD_FAILURE() << "no shutter speed of " << time << " us";
    return 0;
  }
};

struct RetryCase {
  const char* name;
  // How many calls fail, and with which error: {2, 0x1006} lets the third call through, a count of
  // -1 fails without end.
  FakeFailure failure;
  bool forceModeRetry;
  // Whether SetForceMode makes the fake stop refusing with 0x1016.
  bool forceModeClears;
  long result;
  std::vector<std::string> calls;
  long long minMs, maxMs;
};

class RetryRule : public ReleaseTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryRule, RetriesABusyCameraForHalfASecondAndARefusalOnceAfterForceMode) {
  const RetryCase& c = GetParam();
  Fail("Release", c.failure.times, c.failure.error);
  Script([&](FakeFrontState& s) { s.forceModeClears1016 = c.forceModeClears; });
  sdk_->m_forceModeRetry = c.forceModeRetry;
  // The clock is read after the setup, so the bounds cover the wrapper's own waits alone.
  const long long start = port::now_ms();
  EXPECT_EQ(Release(0x100), c.result);
  const long long elapsed = port::now_ms() - start;
  EXPECT_EQ(CallNames(), c.calls);
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
}

// One first try and five retries 100 ms apart, which fill the half second a busy camera is given.
const std::vector<std::string> kSixReleases(6, "Release");

// 0x1006 is retried after 100 ms, so two busy answers cost three calls and 200 ms. 0x1016 gets one
// more try, 100 ms later, and that only with m_forceModeRetry set. Any other error, such as
// 0x2001, gives -1 at once with no second call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryRule,
    ::testing::Values(RetryCase{"BusyTwice", {2, 0x1006}, false, true, 0, {"Release", "Release", "Release"}, 200, 250},
                      RetryCase{"BusyForEver", {-1, 0x1006}, false, true, -1, kSixReleases, 500, 600},
                      RetryCase{"RefusedUntilForceMode", {-1, 0x1016}, true, true, 0,
                                {"Release", "SetForceMode", "Release"}, 100, 150},
                      RetryCase{"RefusedAgainAfterForceMode", {-1, 0x1016}, true, false, -1,
                                {"Release", "SetForceMode", "Release"}, 100, 150},
                      RetryCase{"RefusalWithoutForceModeRetry", {-1, 0x1016}, false, true, -1, {"Release"}, 0, 0},
                      RetryCase{"OtherError", {-1, 0x2001}, true, true, -1, {"Release"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReleaseTest, AFullPressWaitsUntilTheBufferCapacityChanges) {
  Script([&](FakeFrontState& s) {
    // Ten seconds of exposure put the time limit far away, so it is the capacity change that ends
    // the wait.
    s.shutterSpeed = CodeFor(10000000);
    s.capacityDropAfterReads = 3;
  });
  long shotOpt = 0;
  EXPECT_EQ(Release(0x104, &shotOpt), 0);
  EXPECT_EQ(shotOpt, 1);
  // The first capacity read is the baseline and has to come before the release. The two CapRelease
  // calls ask for cancel support, the count and then the list. The last of the four later capacity
  // reads sees the change and ends the wait.
  const std::vector<std::string> expected = {"GetBufferCapacity", "GetShutterSpeed", "Release",
                                             "CapRelease",        "CapRelease",      "GetBufferCapacity",
                                             "GetBufferCapacity", "GetBufferCapacity", "GetBufferCapacity"};
  EXPECT_EQ(CallNames(), expected);
  EXPECT_EQ(log_.Count(kEventCancellableReleaseBegun), 0);  // the fake offers no cancel mode
}

// Cancel support is release mode 15 among the camera's modes; the list is read with room for the
// count the camera gave, and a count past the 512 examined is refused rather than overrun.
TEST_F(ReleaseTest, CancelSupportIsModeFifteenAmongTheCamerasModes) {
  std::vector<long> many(600, 0x100);
  // Mode 15 is really in the list, past the 512 entries examined, so a lookup that read the whole
  // list would answer true and fail the row.
  many[550] = 15;
  const struct {
    const char* name;
    std::vector<long> modes;
    int countFailures;
    bool supported;
  } rows[] = {
      {"3 and 15", {3, 15}, 0, true},
      {"3 and 12", {3, 12}, 0, false},
      {"15 alone", {15}, 0, true},
      {"no modes", {}, 0, false},
      {"the count unreadable", {3, 15}, 1, false},
      {"600 modes", many, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Script([&](FakeFrontState& s) { s.releaseModes = r.modes; });
    // One failure hits the first CapRelease call, the one for the count. The rows share one
    // fixture, so a count of 0 also clears what an earlier row set.
    Fail("CapRelease", r.countFailures, 0x2001);
    EXPECT_EQ(IsShootCancelSupport(record_->cameraHandle.load()), r.supported);
  }
}

struct WaitCase {
  const char* name;
  long speedCode;   // 0: a code of 10 s; -2: not in the table
  long bulbStartMs;  // >= 0: a bulb start this long before the stop (mode 12)
  long mode;
  long long minMs, maxMs;
};

class ImageWait : public ReleaseTest, public ::testing::WithParamInterface<WaitCase> {};

// The limit is twice the exposure plus 30 s: 10 s gives 2 * 10 + 30 = 50 s. An unknown speed code,
// or a bulb stop with no start before it, counts as no exposure and leaves the 30 s.
TEST_P(ImageWait, EndsWithNoImageAfterTwiceTheExposurePlusThirtySeconds) {
  const WaitCase& c = GetParam();
  Script([&](FakeFrontState& s) {
    s.shutterSpeed = c.speedCode == 0 ? CodeFor(10000000) : c.speedCode;
    s.extensionBit = c.mode == 12 ? 1 : 0;
    // The capacity never changes, so only the time limit can end the wait.
    s.capacityDropAfterReads = -1;
  });
  // For a bulb shot the exposure is the time from this start to the stop, so the sleep stands in
  // for the shutter speed.
  if (c.bulbStartMs >= 0) {
    EXPECT_EQ(Release(0x500), 0);
    port::sleep_ms(c.bulbStartMs);
  }
  const long long start = port::now_ms();
  EXPECT_EQ(Release(c.mode), 0x2002);
  const long long elapsed = port::now_ms() - start;
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LE(elapsed, c.maxMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageWait,
                         ::testing::Values(WaitCase{"TimedTenSeconds", 0, -1, 0x104, 50000, 50100},
                                           WaitCase{"BulbStoppedAfterTenSeconds", -1, 10000, 12, 50000, 50100},
                                           WaitCase{"BulbStopWithoutStart", -1, -1, 12, 30000, 30100},
                                           WaitCase{"UnknownSpeedCodeWaitsTheMarginAlone", -2, -1, 0x304, 30000, 30100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReleaseTest, TimedReleaseWithoutShotOutputReturnsAtOnce) {
  Script([](FakeFrontState& s) {
    // With a shot option of 0 there is no image to wait for. The capacity is held still as well,
    // so a wait begun by mistake would run to its limit and break the 50 ms bound.
    s.shotOpt = 0;
    s.capacityDropAfterReads = -1;
  });
  const long long start = port::now_ms();
  EXPECT_EQ(Release(0x104), 0);
  EXPECT_LT(port::now_ms() - start, 50);
}

TEST_F(ReleaseTest, BulbStopStillEndsTheExposureWhenTheCapacityIsUnreadable) {
  // A bulb stop is sent even when the read before it fails, as the shutter would otherwise stay
  // open. The caller still gets -1.
  Fail("GetBufferCapacity", -1, 0x2001);
  EXPECT_EQ(Release(12), -1);
  EXPECT_EQ(Releases(), std::vector<long>{12});
  // A count of 0 lifts the capacity failure, so the shutter speed is now the only unreadable
  // value.
  Fail("GetBufferCapacity", 0, 0);
  Fail("GetShutterSpeed", -1, 0x2001);
  EXPECT_EQ(Release(0x104), -1);
  EXPECT_EQ(Releases(), std::vector<long>{12});  // other modes are not released
}

TEST_F(ReleaseTest, CancelFromAnotherThreadShortensARunningWait) {
  Script([&](FakeFrontState& s) {
    s.shutterSpeed = CodeFor(10000000);  // a wait of 50 s
    s.capacityDropAfterReads = -1;
  });
  std::mutex m;
  std::condition_variable cv;
  int polls = 0;
  bool cancelled = false;
  Script([&](FakeFrontState& s) {
    s.onCall = [&](const char* name) {
      if (std::string(name) != "GetBufferCapacity") return;
      std::unique_lock<std::mutex> lock(m);
      // The first read is the baseline taken before the release, so the third falls inside the
      // wait. Testing for equality holds that one call alone; later reads pass.
      if (++polls == 3) {
        cv.notify_all();
        // Holding the shot thread here keeps its wait from running out in virtual time before the
        // cancel is sent. The wait gives up m, so the main thread can see polls and set cancelled.
        cv.wait(lock, [&] { return cancelled; });
      }
    };
  });
  long result = 0;
  long long elapsed = 0;
  std::thread shot([&] {
    const long long start = port::now_ms();
    result = Release(0x104);
    elapsed = port::now_ms() - start;
  });
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return polls >= 3; });
  }
  EXPECT_EQ(Release(15), 0);
  {
    std::lock_guard<std::mutex> g(m);
    cancelled = true;
  }
  cv.notify_all();
  shot.join();
  EXPECT_EQ(result, 0x2002);
  // The cancel takes the exposure out of the limit but leaves the margin: about 30 s in place of
  // 50 s, still ending with 0x2002.
  EXPECT_GE(elapsed, 30000);
  EXPECT_LT(elapsed, 40000);
}

struct ExCase {
  const char* name;
  long mode;
  std::deque<long> statuses;
  FakeFailure statusFailure;
  long result;
  std::vector<long> releases;
  int fullPressEvents;
};

class ExtendedRelease : public ReleaseTest, public ::testing::WithParamInterface<ExCase> {};

// FullPress traced: 0x10000 is sent, status 0x200 lets 0x20000 follow, 0x100 reports the shot and
// raises the full press event, 0 ends the poll, and 1 is the last release. With status 0 after the
// half press nothing more is sent. A shot that never ends gives -1, yet 1 is still sent.
TEST_P(ExtendedRelease, SendsItsPressSequenceAndPollsTheReleaseStatus) {
  const ExCase& c = GetParam();
  Script([&](FakeFrontState& s) { s.releaseStatuses = c.statuses; });
  Fail("GetReleaseStatus", c.statusFailure.times, c.statusFailure.error);
  EXPECT_EQ(ReleaseEx(c.mode), c.result);
  EXPECT_EQ(Releases("ReleaseEx"), c.releases);
  EXPECT_EQ(log_.Count(kEventFullPressSent), c.fullPressEvents);
  // Modes 0x20000 and 7 do not begin a cancellable release; the others do, even when they fail
  // later.
  EXPECT_EQ(log_.Count(kEventCancellableReleaseBegun), c.mode == 0x20000 || c.mode == 7 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedRelease,
    ::testing::Values(
        ExCase{"FullPress", 0x30003, {0x200, 0x100, 0x100, 0}, {}, 0, {0x10000, 0x20000, 1}, 1},
        ExCase{"HalfPressNotHeld", 0x20003, {0}, {}, 0, {0x10000}, 0},
        ExCase{"ShootingForEver", 0x20003, {0x200, 0x100}, {}, -1, {0x10000, 0x20000, 1}, 1},
        ExCase{"StatusUnreadable", 0x20003, {}, {-1, 0x2001}, -1, {0x10000}, 0},
        ExCase{"BulbStop", 3, {0x100, 0}, {}, 0, {2, 1}, 0},
        ExCase{"SecondStageShooting", 0x20000, {0x100}, {}, 0, {0x20000}, 1},
        ExCase{"SecondStageNotShooting", 0x20000, {0}, {}, -1, {0x20000}, 0},
        ExCase{"OtherMode", 7, {}, {}, 0, {7}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReleaseTest, StatusPollEndsWhenTheBundleShutsDown) {
  Script([](FakeFrontState& s) { s.releaseStatuses = {0x100}; });
  // Status 0x100 alone would keep the poll going, so the quick -1 can only come from the shutdown
  // flag.
  sdk_->m_shutdown = true;
  const long long start = port::now_ms();
  EXPECT_EQ(ReleaseEx(3), -1);
  EXPECT_LT(port::now_ms() - start, 200);
}

}  // namespace
