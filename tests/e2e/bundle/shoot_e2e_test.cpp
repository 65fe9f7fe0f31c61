// The bundle's one-call shot on the whole chain, both links: computer priority taken, AF-C switched
// to AF-S around the presses and restored, the presses the camera lists, and a busy camera.
#include <algorithm>

#include "bundle_host.h"
#include "sim/tether/tether_camera.h"

namespace {

using Entry = sim::JournalEntry;
using Kind = sim::JournalEntry::Kind;

constexpr uint16_t kFocusMode = 0x500A;
constexpr uint16_t kCameraBusy = 4;
constexpr uint16_t kSetDevicePropValue = 0x1016;

Entry Write(uint16_t code, int64_t value) { return {Kind::Write, code, value}; }
Entry Capture(uint16_t code) { return {Kind::Capture, code, {}}; }

class BundleShoot : public OpenBundleTest {
 protected:
  void SetUp() override {
    Open(sim::tether::TetherCameraConfig(ModelNameFor("KV0022")));
    camera_->clear_journal();
  }
  // The priority and focus writes and the captures, in the order the camera received them.
  std::vector<Entry> ShotSteps() const {
    std::vector<Entry> steps;
    for (const Entry& e : camera_->journal())
      if (e.kind == Kind::Capture || e.code == sim::tether::kPriorityMode || e.code == kFocusMode) steps.push_back(e);
    return steps;
  }
};

TEST_P(BundleShoot, ContinuousAfShotTakesPriorityAndShootsInSingleAf) {
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, int64_t{0x8002}));
  ASSERT_EQ(api_.Shoot(&handle_), kKLRSuccess);
  EXPECT_EQ(ShotSteps(), (std::vector<Entry>{Write(sim::tether::kPriorityMode, 2), Write(kFocusMode, 0x8001),
                                             Capture(0x0200), Capture(0x0304), Capture(0x0004),
                                             Write(kFocusMode, 0x8002)}));
  EXPECT_EQ(camera_->property_value(sim::tether::kPriorityMode), sim::PropValue(int64_t{2}));

  // Computer priority already held and single AF: only the presses.
  camera_->clear_journal();
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, int64_t{0x8001}));
  ASSERT_EQ(api_.Shoot(&handle_), kKLRSuccess);
  EXPECT_EQ(ShotSteps(), (std::vector<Entry>{Capture(0x0200), Capture(0x0304), Capture(0x0004)}));
}

// A camera answering busy to every setting (computer priority already held): switching AF-C to
// AF-S is retried, then the shot gives busy without a press. A refused press is a failed shot.
TEST_P(BundleShoot, BusyCameraGivesBusyWithoutAPress) {
  ASSERT_TRUE(camera_->set_property_value(sim::tether::kPriorityMode, int64_t{2}));
  ASSERT_TRUE(camera_->set_property_value(kFocusMode, int64_t{0x8002}));
  camera_->add_fault({sim::OperationFaultKind::Busy, kSetDevicePropValue, 0, 0});
  EXPECT_EQ(api_.Shoot(&handle_), kKLRBusy);
  camera_->clear_faults();
  EXPECT_EQ(ShotSteps(), std::vector<Entry>{});
  EXPECT_EQ(camera_->property_value(kFocusMode), sim::PropValue(int64_t{0x8002}));

  // Two busy answers: the switch is retried and the shot goes on.
  camera_->add_fault({sim::OperationFaultKind::Busy, kSetDevicePropValue, 0, 2});
  EXPECT_EQ(api_.Shoot(&handle_), kKLRSuccess);
  EXPECT_EQ(ShotSteps(), (std::vector<Entry>{Write(kFocusMode, 0x8001), Capture(0x0200), Capture(0x0304),
                                             Capture(0x0004), Write(kFocusMode, 0x8002)}));
  camera_->clear_faults();
  camera_->clear_journal();

  behaviours_->refuse_releases(kCameraBusy, 0x0304);
  EXPECT_EQ(api_.Shoot(&handle_), kKLRSdkFailed);
  behaviours_->accept_releases();
  EXPECT_EQ(ShotSteps(), (std::vector<Entry>{Write(kFocusMode, 0x8001), Capture(0x0200), Capture(0x0304),
                                             Capture(0x0004), Write(kFocusMode, 0x8002)}));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, BundleShoot, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
