// The camera controller's release-seamless roads over the real chain, on a model that takes
// release-seamless shooting from the camera's functions: the single shot under the camera's
// priority, and the burst held open until the camera or the user ends it.
#include "controller_fixture.h"

namespace ctrl_e2e {
namespace {

constexpr uint16_t kPriority = 0xD207;
constexpr uint16_t kDriveMode = sim::commands::kDriveMode;
constexpr uint16_t kExtendedCapture = sim::commands::kCaptureFunction32;
constexpr int64_t kSingle = 1, kContinuous = 2;
constexpr const char* kSeamlessModel = "Zelko";

class SeamlessShooting : public ControllerTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam(), {}, kSeamlessModel));
    ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  }
  void SetDriveMode(int64_t mode) {
    ASSERT_TRUE(camera_->set_property_value(kDriveMode, mode));
    Poll();
    camera_->clear_journal();
    heard_.Clear();
    view_.Take();
  }
  // The priority and drive-mode writes and the extended releases, in order (the camera object's own
  // priority switch reads the focus range in manual focus on its way).
  std::vector<Entry> ShotSteps() const { return Steps({kPriority, kDriveMode, kExtendedCapture}); }
  // An extended release as the camera received it: its code written, then the capture run.
  static std::vector<Entry> Release(std::initializer_list<int64_t> codes) {
    std::vector<Entry> out;
    for (int64_t code : codes) {
      Entry written = Write(kExtendedCapture, code);
      out.push_back(written);
      written.kind = Kind::Capture;
      written.code = 0;  // an extended capture carries its code as its value
      out.push_back(written);
    }
    return out;
  }
  static std::vector<Entry> Joined(std::initializer_list<std::vector<Entry>> parts) {
    std::vector<Entry> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  }
  void OpenBurst() {
    ASSERT_NO_FATAL_FAILURE(SetDriveMode(kContinuous));
    ASSERT_TRUE(ctrl_->IsBurstShootSupport());
    ASSERT_EQ(ctrl_->Shoot(), 0);
    ASSERT_TRUE(ctrl_->IsBurstShooting());
    camera_->clear_journal();
    view_.Take();
  }
};

TEST_P(SeamlessShooting, SingleShotUnderTheCamerasPriority) {
  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 500, false, kRunningNone), 0);
  ASSERT_NO_FATAL_FAILURE(SetDriveMode(kSingle));
  EXPECT_EQ(ctrl_->Shoot(), 0);
  // The camera's priority for the shot, the whole press, the computer's priority back.
  EXPECT_EQ(ShotSteps(), Joined({{Write(kPriority, 1)}, Release({0x10000, 0x20000, 1}), {Write(kPriority, 2)}}));
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_TRUE(ctrl_->IsShootStandby());
  EXPECT_EQ(tether_->commands->counters().capturesMade, 1u);
}

TEST_P(SeamlessShooting, BurstStaysOpenUntilTheCameraEndsIt) {
  ASSERT_NO_FATAL_FAILURE(SetDriveMode(kContinuous));
  ASSERT_EQ(ctrl_->Shoot(), 0);
  EXPECT_EQ(ShotSteps(), Release({0x10000, 0x20000}));
  EXPECT_TRUE(ctrl_->IsBurstShooting());
  EXPECT_TRUE(tether_->commands->counters().burstOpen);
  EXPECT_EQ(heard_.Frames(), "105");

  camera_->clear_journal();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);  // bit 8 still set
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ctrl_->IsBurstShooting());

  SetReleaseStatus(0);  // the camera ended the burst on its own
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(ShotSteps(), Release({2, 1}));  // both stages let go
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_PROPERTY_CHANGED);
  EXPECT_FALSE(ctrl_->IsBurstShooting());
  EXPECT_FALSE(tether_->commands->counters().burstOpen);
}

TEST_P(SeamlessShooting, DisconnectEndsTheBurstBeforeTheReset) {
  ASSERT_NO_FATAL_FAILURE(OpenBurst());
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  EXPECT_EQ(ShotSteps(), Release({2, 1}));
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_CAMERA_DISCONNECTED}));
  EXPECT_FALSE(tether_->commands->counters().burstOpen);
  EXPECT_EQ(tether_->commands->counters().bursts, 1u);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SeamlessShooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace ctrl_e2e
