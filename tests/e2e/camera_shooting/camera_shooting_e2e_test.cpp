// The camera object's releases and AF orientations over the real chain against the simulated tethering camera, on both links. The model is one the
// profile factory gives the common profile: priority-mode integration, per-orientation AF and
// error analysis.
#include <atomic>
#include <functional>

#include "camera_chain.h"

namespace {

using e2e::Entry;
using e2e::Kind;

// Saves one image on the third look; can run one more release from inside the polling.
class PollingService : public ITetherService {
 public:
  int findAndProcessNewImages() override {
    if (onFind) onFind();
    return ++finds >= 3 ? 1 : 0;
  }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
  std::atomic<int> finds{0};
  std::function<void()> onFind;
};

class CameraShooting : public e2e::CameraChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenChain(GetParam(), service_));
    ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
    camera_->clear_journal();
  }

  PollingService service_;
};

TEST_P(CameraShooting, BundleShootReleasesCollectsTheImageAndRefusesASecondRelease) {
  long second = 0;
  std::size_t eventsBefore = 0, eventsAfter = 0;
  service_.onFind = [&] {
    if (service_.finds != 0) return;
    eventsBefore = heard_.Size();
    second = object_->Shoot(0x104, nullptr, 0, 1, 1000);
    eventsAfter = heard_.Size();
  };
  int status = 5;
  EXPECT_EQ(object_->Shoot(&status, 0, 1, 10000), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(service_.finds.load(), 3);
  EXPECT_EQ(second, -100);
  EXPECT_EQ(eventsAfter, eventsBefore);
  EXPECT_FALSE(Captures(Steps({})).empty());
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 1);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 1);
}

TEST_P(CameraShooting, AFOrientationsBackedUpAndMadeUniform) {
  // AF modes of orientations 0, 1, 2 and 4, and the focus area of the current one.
  const uint16_t afModes[] = {0x501C, 0xD02A, 0xD02B, 0xD02D};
  const int64_t modes[] = {0x8002, 0x8001, 0x8003, 0x8002};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(camera_->set_property_value(afModes[i], modes[i]));
  EXPECT_EQ(object_->BackupAFSettingsAll(false), 0);
  EXPECT_EQ(object_->GetAFModeAngle(1), 0x8001);
  EXPECT_EQ(object_->GetAFModeAngle(2), 0x8003);
  EXPECT_EQ(object_->GetAFModeAngle(4), 0x8002);
  EXPECT_EQ(object_->m_lUserAFMode.load(), 0x8002);  // the current orientation's
  // Wide/tracking was switched to single point for its area and back.
  EXPECT_EQ(camera_->property_value(0xD02B), sim::PropValue(int64_t{0x8003}));

  EXPECT_EQ(object_->UniformAFSettings(), 0);
  for (uint16_t code : afModes) EXPECT_EQ(camera_->property_value(code), sim::PropValue(int64_t{0x8002})) << code;
}

TEST_P(CameraShooting, MultipleExposureIsSingleForTheShotAndBack) {
  constexpr uint16_t kDriveMode = 0xD201;
  ASSERT_TRUE(camera_->set_property_value(kDriveMode, int64_t{5}));
  bool changed = false;
  long previous = 0;
  EXPECT_EQ(object_->SetTempDriveModeForShoot(changed, previous, false), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(previous, 5);
  EXPECT_EQ(camera_->property_value(kDriveMode), sim::PropValue(int64_t{4}));
  EXPECT_EQ(object_->ResetTempDriveModeForShoot(previous), 0);
  EXPECT_EQ(camera_->property_value(kDriveMode), sim::PropValue(int64_t{5}));
  EXPECT_EQ(Steps({kDriveMode}), (std::vector<Entry>{{Kind::Write, kDriveMode, int64_t{4}},
                                                     {Kind::Write, kDriveMode, int64_t{5}}}));
}

// The full-press release under priority integration, with the user's AF-C in the cached condition:
// computer priority, AF-S for the shot, the release, AF-C again, then the image collected. The
// simulator's shutter code is not in the application's speed table, so this also shows that such
// a shot waits for its image instead of being reported as not taken at the first look.
TEST_P(CameraShooting, FullPressWithCachedAFCFocusesForTheShotAndCollectsTheImage) {
  ASSERT_TRUE(camera_->set_property_value(0x500A, int64_t{0x8002}));
  DeviceKeyMap keys;
  keys.insert("FocusMode", false);
  object_->SetCmaerakeyMap(keys);
  KVCAMERA_CONDITION condition;
  object_->GetCameraCondition(&condition, 0, 0, kRunningNone);
  ASSERT_EQ(condition.FocusMode, 0x8002);
  camera_->clear_journal();

  long status = 0;
  ASSERT_EQ(object_->Shoot(0x104, &status, 0, 1, 10000), 0);
  EXPECT_EQ(service_.finds.load(), 3);
  std::vector<Entry> steps;
  for (const Entry& e : Steps({sim::tether::kPriorityMode, 0x500A}))
    if (steps.empty() || !(steps.back() == e)) steps.push_back(e);
  const std::vector<Entry> expected = {
      {Kind::Write, sim::tether::kPriorityMode, int64_t{2}}, {Kind::Write, 0x500A, int64_t{0x8001}},
      {Kind::Capture, 0x0200, {}},  {Kind::Capture, 0x0304, {}},
      {Kind::Write, 0x500A, int64_t{0x8002}}};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(camera_->property_value(0x500A), sim::PropValue(int64_t{0x8002}));
  EXPECT_EQ(heard_.Count(kEventControlsBlocked), 1);
  EXPECT_EQ(heard_.Count(kEventControlsAllowed), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraShooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
