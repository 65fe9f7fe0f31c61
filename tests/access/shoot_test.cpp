// Shoot, the focus-mode retry and the MF-assist save and restore over the fake front.
#include "camera_fixture.h"
#include "session/session_entries.h"
#include "shooting/mf_assist.h"

#include "session/camera_entries.h"

namespace {

struct ShootCase {
  const char* name;
  std::vector<long> modes;
  long focus;
  long priority;
  FakeFailure releaseFailure;
  int result;
  std::vector<long> releases;
};

class ShootTable : public CameraTest, public ::testing::WithParamInterface<ShootCase> {};

TEST_P(ShootTable, ReleasesTheModesItsListCallsForAroundAfsForTheShot) {
  const ShootCase& c = GetParam();
  Script([&](FakeFrontState& s) {
    s.releaseModes = c.modes;
    s.focusMode = c.focus;
    s.priorityMode = c.priority;
    s.capacityDropAfterReads = 0;
    s.shutterSpeed = -1;  // BULB in the table: the shortest image wait
  });
  Fail("Release", c.releaseFailure.times, c.releaseFailure.error);
  _KORVANELR_INFO* h = record_.get();
  EXPECT_EQ(Shoot(&h), c.result);
  EXPECT_EQ(Releases(), c.releases);
  std::vector<long> focusWrites;
  int priorityCalls = 0;
  for (const FakeCall& call : Calls()) {
    if (call.name == "SetProp 0x2201") focusWrites.push_back(call.args.at(1));
    if (call.name == "SetPriorityMode") ++priorityCalls;
  }
  EXPECT_EQ(focusWrites, c.focus == 0x8002 ? std::vector<long>({0x8001, 0x8002}) : std::vector<long>{});
  EXPECT_EQ(priorityCalls, c.priority == 1 ? 1 : 0);
  EXPECT_EQ(Read<long>([](auto& s) { return s.focusMode; }), c.focus);
}

const FakeFailure kNone{};
const std::vector<long> kBusySix(6, 0x100);

INSTANTIATE_TEST_SUITE_P(
    Cases, ShootTable,
    ::testing::Values(ShootCase{"HalfAndFullThenClosing", {0x100, 0x200, 0x300}, 0x8002, 1, kNone, 0, {0x200, 0x300, 4}},
                      ShootCase{"BulbStopSuppressesClosing", {0x300, 0x100, 0x200, 12}, 0x8001, 2, kNone, 0, {0x200, 0x300}},
                      ShootCase{"SingleReleaseOnly", {0x104, 0x100, 15}, 0x8001, 2, kNone, 0, {0x100}},
                      ShootCase{"NoSingleRelease", {0x200, 0x300}, 0x8002, 2, kNone, -5, {}},
                      ShootCase{"EmptyList", {}, 0x8001, 1, kNone, -5, {}},
                      ShootCase{"BusyRelease", {0x100}, 0x8002, 2, {-1, 0x1006}, -100, kBusySix},
                      ShootCase{"FailedRelease", {0x100}, 0x8002, 2, {-1, 0x2001}, -5, {0x100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ShootAnswersNoSessionWithoutAnOpenCamera) {
  EXPECT_EQ(Shoot(nullptr), kKLRNoSession);
  _KORVANELR_INFO* none = nullptr;
  EXPECT_EQ(Shoot(&none), kKLRNoSession);
  _KORVANELR_INFO loaderless;
  loaderless.connected = true;
  _KORVANELR_INFO* h = &loaderless;
  EXPECT_EQ(Shoot(&h), kKLRNoSession);
  record_->connected = false;
  h = record_.get();
  EXPECT_EQ(Shoot(&h), kKLRNoSession);
  EXPECT_TRUE(CallNames().empty());
}

TEST_F(CameraTest, ShootStopsTheHostsLiveViewAndResetsTheZoom) {
  record_->appLiveView = true;
  record_->throughImageZoom = 2;
  Script([](FakeFrontState& s) { s.priorityMode = 2; });
  _KORVANELR_INFO* h = record_.get();
  EXPECT_EQ(Shoot(&h), 0);
  EXPECT_TRUE(record_->restartLiveView.load());
  const auto names = CallNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "SetProp 0x3302");
  EXPECT_EQ(names[1], "SetProp 0x3327");
}

TEST_F(CameraTest, ShootFinishesWithoutReleaseWhenThePriorityOrFocusCannotBeRead) {
  for (const char* key : {"GetPriorityMode", "SetPriorityMode", "GetProp 0x2202"}) {
    Script([](FakeFrontState& s) {
      s.calls.clear();
      s.failures.clear();
      s.priorityMode = 1;
    });
    Fail(key, -1, 0x1006);
    _KORVANELR_INFO* h = record_.get();
    EXPECT_EQ(Shoot(&h), kKLRBusy) << key;
    EXPECT_TRUE(Releases().empty()) << key;
  }
}

TEST_F(CameraTest, FocusModeRetryWaitsOutABusyCameraAndForcesARefusalOnce) {
  long error = 0;
  Fail("SetProp 0x2201", 2, 0x1006);
  EXPECT_EQ(RetrySetFocusMode(record_.get(), 0x8001, 500, &error), 0);
  Fail("SetProp 0x2201", -1, 0x1006);
  const long long start = port::now_ms();
  EXPECT_EQ(RetrySetFocusMode(record_.get(), 0x8001, 500, &error), -1);
  EXPECT_EQ(error, 0x1006);
  EXPECT_GE(port::now_ms() - start, 500);
  sdk_->m_forceModeRetry = true;
  Fail("SetProp 0x2201", -1, 0x1016);
  EXPECT_EQ(RetrySetFocusMode(record_.get(), 0x8001, 500, &error), 0);
  EXPECT_EQ(Read<long>([](auto& s) { return s.forceMode; }), 1);
}

TEST_F(CameraTest, MfAssistModeIsSavedOnceAndRestoredOnce) {
  Script([](FakeFrontState& s) { s.mfAssistMode = 5; });
  EXPECT_EQ(GetMFAssistMode(record_.get()), 0);
  EXPECT_EQ(record_->savedMfAssistMode.load(), 5);
  EXPECT_EQ(SetMFAssistModeValue(record_.get(), 1), 0);
  EXPECT_EQ(GetMFAssistMode(record_.get()), 0);  // already saved: the camera's 1 is not taken
  EXPECT_EQ(record_->savedMfAssistMode.load(), 5);
  EXPECT_EQ(SetMFAssistMode(record_.get()), 0);
  EXPECT_EQ(Read<long>([](auto& s) { return s.mfAssistMode; }), 5);
  EXPECT_EQ(record_->savedMfAssistMode.load(), 0);
  EXPECT_EQ(SetMFAssistMode(record_.get()), 0);  // nothing saved: no camera call
  const auto names = CallNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SetProp 0x2261"), 2);
  Fail("SetProp 0x2261", -1, 0x2001);
  record_->savedMfAssistMode = 3;
  EXPECT_EQ(SetMFAssistMode(record_.get()), -1);
  EXPECT_EQ(record_->savedMfAssistMode.load(), 0);  // forgotten also on failure
}

}  // namespace
