// Interval shooting over the real chain against the simulated tethering camera, on both links, in
// virtual time: when the shots come, what the delegates hear, and how a series ends.
#include <string>

#include "sequence_camera_fixture.h"
#include "tether/interval_event_control.h"

namespace {

using sequence_test::SequenceCameraTest;

// What the delegate heard: each code with the remaining time and the clock when it came.
struct Heard {
  // Each entry is filled inside the callback itself, so remain and atMs belong to the moment of
  // the report, not to when a test reads them.
  struct Call {
    int code;
    long long remain;
    long long atMs;
  };
  // Guards calls, which the callback appends to while a test may be polling. It is not recursive,
  // so code holding it must not call Calls().
  std::mutex m;
  std::vector<Call> calls;
  // Must be set before this object is registered as a delegate, since Callback uses it without a
  // null check.
  CIntervalEventControl* control = nullptr;

  static unsigned Callback(int code, void* user) {
    auto* self = static_cast<Heard*>(user);
    std::lock_guard<std::mutex> g(self->m);
    self->calls.push_back({code, self->control->getRemainTime(), port::now_ms()});
    return 0;
  }
  // Hands out a copy, so the helpers below can loop over it without holding the lock while more
  // reports arrive.
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> g(m);
    return calls;
  }
  // True for either way a series can finish; a test that cares which one it was has to check the
  // codes as well.
  bool Ended() {
    for (const Call& c : Calls())
      if (c.code == kIntervalCompleted || c.code == kIntervalEnded) return true;
    return false;
  }
  // The codes with every run of progress reports counted once.
  std::vector<int> Codes() {
    // For example progress, progress, starting, progress becomes progress, starting, progress:
    // only neighbouring repeats are merged, so the order of the phases stays visible.
    std::vector<int> out;
    for (const Call& c : Calls())
      if (!(c.code == kIntervalProgress && !out.empty() && out.back() == kIntervalProgress)) out.push_back(c.code);
    return out;
  }
  std::vector<long long> TimesOf(int code) {
    std::vector<long long> out;
    for (const Call& c : Calls())
      if (c.code == code) out.push_back(c.atMs);
    return out;
  }
};

class IntervalShooting : public SequenceCameraTest {
 protected:
  void SetUp() override {
    SequenceCameraTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // control would be built with no opened camera.
    if (HasFatalFailure()) return;
    control_ = std::make_unique<CIntervalEventControl>();
    heard_.control = control_.get();
    control_->AddDelegate(&heard_, &Heard::Callback, &heard_);
  }
  void TearDown() override {
    // The control goes first, while the camera object and the virtual clock that the base TearDown
    // removes still exist.
    control_.reset();
    SequenceCameraTest::TearDown();
  }
  bool WaitForEnd() {
    return WaitUntil([&] { return heard_.Ended(); }, 60);
  }

  // Declared before control_ and therefore destroyed after it, so the address registered as
  // delegate outlives the control.
  Heard heard_;
  std::unique_ptr<CIntervalEventControl> control_;
};

TEST_P(IntervalShooting, ThreeShotsTenSecondsApart) {
  control_->StartShooting(0, 0, 10, 3);
  ASSERT_TRUE(WaitForEnd());
  control_->TerminateIntervalShooting();

  const std::vector<int> perShot = {kIntervalProgress, kIntervalShotStarting, kIntervalShotTaken};
  std::vector<int> expected = {kIntervalStarted};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), perShot.begin(), perShot.end());
  // One more progress run is expected after the last shot, which makes 1 + 3 * 3 + 2 = 12 codes.
  expected.insert(expected.end(), {kIntervalProgress, kIntervalCompleted});
  EXPECT_EQ(heard_.Codes(), expected);

  const std::vector<long long> shots = heard_.TimesOf(kIntervalShotStarting);
  // With fewer than two shots the loop below would check nothing and pass.
  ASSERT_EQ(shots.size(), 3u);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 10000) << i;
    EXPECT_LT(shots[i] - shots[i - 1], 11000) << i;  // woken every 500 ms
  }
  EXPECT_EQ(Captures(), 3);
  std::string count;
  control_->getFormatShootCount(count);
  EXPECT_EQ(count, "3/3");

  // Between two shots the remaining time counts down a second at a time to 0.
  std::vector<long long> countdown;
  int taken = 0;
  for (const Heard::Call& c : heard_.Calls()) {
    // Counted before the two tests below, so collection begins with the first progress report
    // after shot one and stops when shot two starts.
    taken += c.code == kIntervalShotTaken;
    if (taken == 1 && c.code == kIntervalShotStarting) break;
    if (taken == 1 && c.code == kIntervalProgress) countdown.push_back(c.remain);
  }
  ASSERT_GE(countdown.size(), 3u);
  EXPECT_EQ(countdown.back(), 0);
  // The last pair is left out: with 2, 1, 0 only 2 - 1 is compared, and the final 0 is checked on
  // its own above.
  for (std::size_t i = 1; i + 1 < countdown.size(); ++i) EXPECT_EQ(countdown[i - 1] - countdown[i], 1) << i;
}

TEST_P(IntervalShooting, EndlessSeriesShowsTheCountAloneAndStopsWithinAWakeUp) {
  control_->StartShooting(0, 0, 10, CIntervalEventControl::kEndless);
  // A remaining time above 0 after the second shot places the stop in the wait before the third,
  // so the capture count below is exactly 2.
  ASSERT_TRUE(WaitUntil([&] { return control_->getIntervalShootingCount() == 2 && control_->getRemainTime() > 0; }, 60));
  std::string count;
  control_->getFormatShootCount(count);
  EXPECT_EQ(count, "2");

  const long long asked = port::now_ms();
  control_->TerminateIntervalShooting();
  // Read without waiting, so the end must have been reported by the time TerminateIntervalShooting
  // returns.
  const std::vector<long long> ended = heard_.TimesOf(kIntervalEnded);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_LT(ended[0] - asked, 500);
  EXPECT_TRUE(heard_.TimesOf(kIntervalCompleted).empty());
  EXPECT_EQ(Captures(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, IntervalShooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A camera that never gives the computer priority.
class IntervalWithoutPriority : public IntervalShooting {
 protected:
  void Configure(sim::CameraConfig& config) override {
    // The value 1 is both the current one and the only one listed, so the camera offers no other
    // mode to switch to.
    sim::ReplaceProperty(config.properties,
                         sim::PropertyModel::Integer(sim::tether::kPriorityMode, sim::ptp::DataType::UInt16, true, 1)
                             .Enumeration({int64_t{1}}));
  }
};

TEST_P(IntervalWithoutPriority, StartsAndEndsWithoutAShot) {
  control_->StartShooting(0, 0, 10, 3);
  ASSERT_TRUE(WaitForEnd());
  control_->TerminateIntervalShooting();
  EXPECT_EQ(heard_.Codes(), (std::vector<int>{kIntervalStarted, kIntervalEnded}));
  EXPECT_EQ(Captures(), 0);
}

// Runs only this fixture's own test; the tests of the parent fixture are not repeated for a
// derived one.
INSTANTIATE_TEST_SUITE_P(Usb, IntervalWithoutPriority, ::testing::Values(Link::Usb), LinkName);

// A camera in continuous AF with live view running: the series shoots in single AF with live view
// paused, then gives the camera its continuous AF and its live view back.
class IntervalInContinuousAF : public IntervalShooting {
 protected:
  static constexpr std::uint16_t kFocusMode = 0x500A;
  void Configure(sim::CameraConfig& config) override {
    std::vector<sim::PropValue> modes(std::begin(sim::tether::kFocusModes), std::end(sim::tether::kFocusModes));
    // The camera starts in 0x8002, the value the test must find again at the end. The list of
    // modes is supplied anew because the whole property is replaced.
    sim::ReplaceProperty(config.properties, sim::PropertyModel::Integer(kFocusMode, sim::ptp::DataType::UInt16, true,
                                                                        0x8002)
                                                .Enumeration(std::move(modes)));
  }
};

TEST_P(IntervalInContinuousAF, ShootsInSingleAFAndGivesTheCameraBackAsItWas) {
  IKorvaneLR* services = object_->m_pCameraServices;
  ASSERT_NE(services, nullptr);
  ASSERT_EQ(services->SetAppStartLiveView(false, kRunningNone), 0);
  ASSERT_TRUE(services->IsAppStartLiveView());
  // Drops whatever starting live view has recorded, so the writes and captures below come from the
  // series.
  camera_->clear_journal();
  control_->StartShooting(0, 0, 1, 1);
  ASSERT_TRUE(WaitForEnd());
  control_->TerminateIntervalShooting();
  EXPECT_EQ(heard_.Codes().back(), kIntervalCompleted);
  // The 0x8002 passed in is the value assumed until a write is seen; a series that left the focus
  // mode alone would give 0x8002 here.
  EXPECT_EQ(ValuesAtCaptures(kFocusMode, 0x8002), (std::vector<int64_t>{0x8001}));
  // Exactly two writes: one to single AF and one back.
  EXPECT_EQ(Writes(kFocusMode), (std::vector<int64_t>{0x8001, 0x8002}));
  EXPECT_EQ(std::get<int64_t>(*camera_->property_value(kFocusMode)), 0x8002);
  EXPECT_TRUE(services->IsAppStartLiveView());
  services->SetAppStopLiveView(kRunningNone);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, IntervalInContinuousAF, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
