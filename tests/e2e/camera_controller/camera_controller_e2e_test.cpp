// The camera controller's shooting and lock-release roads over the real chain against the simulated
// tethering camera: what the camera received, in order, and what the view and the camera object's
// delegates heard.
#include "controller_fixture.h"
#include "sim/tether/camera_controls.h"

namespace ctrl_e2e {
namespace {

constexpr uint16_t kPriority = 0xD207;
constexpr uint16_t kShutterSpeed = 0x500D;
constexpr int64_t kBulb = sim::commands::kBulbSpeedAllOnes;

class Shooting : public ControllerTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override { Start(GetParam()); }
  // Shutter at bulb, seen by the camera object's next condition pass.
  void SetBulb() {
    ASSERT_TRUE(camera_->set_property_value(kShutterSpeed, kBulb));
    Poll();
    ASSERT_TRUE(ctrl_->IsBulbShootSupport());
  }
};

TEST_P(Shooting, SinglePictureOnACameraWithoutReleaseSeamless) {
  ASSERT_FALSE(object_->IsReleaseSeamlessSupport());
  EXPECT_EQ(ctrl_->Shoot(), 0);
  // The camera object takes the computer's priority for the release (the bundle gives it back once
  // it has read the image).
  EXPECT_EQ(Steps({kPriority}), (std::vector<Entry>{Write(kPriority, 2), Capture(0x200), Capture(0x304)}));
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_EQ(Services().GetShootMode(), kShootNone);
  EXPECT_FALSE(ctrl_->IsWillRestartLiveviewFromShoot());
}

TEST_P(Shooting, BulbOpensUntilShootStopEndsIt) {
  SetBulb();
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_EQ(Steps({kPriority}), (std::vector<Entry>{Write(kPriority, 2), Capture(0x200), Capture(0x500)}));
  EXPECT_TRUE(ctrl_->IsBulbShooting());
  EXPECT_EQ(heard_.Frames(), "105");  // the controls stay blocked while the exposure is open

  camera_->clear_journal();
  EXPECT_EQ(ctrl_->ShootStop(1), 0);
  EXPECT_EQ(Steps({kPriority}), (std::vector<Entry>{Capture(0x000C), Write(kPriority, 1)}));
  EXPECT_EQ(heard_.Frames(), "105 105 106 106");
  // The end release's 108 makes the view complete the exposure.
  EXPECT_GE(heard_.Count(kEventReleaseReturned), 1);
  EXPECT_EQ(Services().GetShootMode(), kShootNormalRelease);
  ctrl_->SetBulbShootCompleted(1);
  EXPECT_TRUE(ctrl_->IsShootStandby());
}

TEST_P(Shooting, AFailedFullPressGivesUpAndRestores) {
  SetBulb();
  tether_->commands->refuse_releases(1, 0x0500);
  EXPECT_EQ(ctrl_->Shoot(), -1);
  const std::vector<Entry> steps = Steps({kPriority});
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps.front(), Write(kPriority, 2));
  EXPECT_EQ(steps[1], Capture(0x200));
  // The full press, tried again within its second (the camera object lets the half press go after
  // each refusal), then the give-up release and the priority back.
  EXPECT_EQ(steps[2], Capture(0x500));
  for (std::size_t i = 2; i + 2 < steps.size(); ++i)
    EXPECT_TRUE(steps[i] == Capture(0x500) || steps[i] == Capture(0x0004)) << i;
  EXPECT_EQ(steps[steps.size() - 2], Capture(0x0004));
  EXPECT_EQ(steps.back(), Write(kPriority, 1));
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_TRUE(ctrl_->IsShootStandby());
}

TEST_P(Shooting, PropertyChangeEndsTheBulbOnlyOnceTheCameraClosedIt) {
  SetBulb();
  ASSERT_EQ(ctrl_->Shoot(), 0);
  camera_->clear_journal();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);  // bit 10 still set
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ctrl_->IsBulbShooting());

  // A read that fails answers every bit set, which ends nothing.
  camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetDevicePropValue, 0, 0});
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  camera_->clear_faults();
  EXPECT_TRUE(Captures().empty());
  EXPECT_TRUE(ctrl_->IsBulbShooting());

  SetReleaseStatus(0);  // the camera ended the exposure on its own
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{0x000C}));
  EXPECT_EQ(view_.Take().back(), KVT_EVENTTYPE_PROPERTY_CHANGED);
}

TEST_P(Shooting, DisconnectStopsAnOpenExposureBeforeTheReset) {
  SetBulb();
  ASSERT_EQ(ctrl_->Shoot(), 0);
  camera_->clear_journal();
  view_.Take();
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  EXPECT_EQ(Captures(), (std::vector<uint16_t>{0x000C}));
  EXPECT_EQ(view_.Take(), (std::vector<long>{KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET, KVT_EVENTTYPE_CAMERA_DISCONNECTED}));

  camera_->clear_journal();
  ctrl_->SetBulbShootCompleted(1);
  ctrl_->Update(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);  // nothing runs: only the reset
  EXPECT_TRUE(Captures().empty());
}

TEST_P(Shooting, ZoomedLiveViewIsUnzoomedForTheShotAndRestored) {
  constexpr uint16_t kZoom = sim::tether::kThroughImageZoom;
  ASSERT_EQ(object_->StartLiveView(10000, 0, kRunningNone), 0);
  ASSERT_EQ(object_->SetThroughImageZoom(3, false, false, 10000, kRunningNone), 0);
  ASSERT_TRUE(Services().IsAppStartLiveView());
  camera_->clear_journal();
  EXPECT_EQ(ctrl_->Shoot(), 0);
  EXPECT_EQ(Steps({kPriority, kZoom}), (std::vector<Entry>{Write(kZoom, 1), Write(kPriority, 2), Capture(0x200),
                                                           Capture(0x304), Write(kZoom, 3)}));
  EXPECT_EQ(heard_.Frames(), "105 106");
  EXPECT_EQ(object_->m_lThroughImageZoom.load(), 3);
  // Live view is handed back to the camera-services object to restart once the shot is read.
  EXPECT_FALSE(ctrl_->IsWillRestartLiveviewFromShoot());
  EXPECT_TRUE(WaitUntil([&] { return Services().IsAppStartLiveView(); }, 30));
  object_->StopLiveView(10000, kRunningNone);
}

TEST_P(Shooting, ShootStopInStandbySendsNothing) {
  EXPECT_EQ(ctrl_->ShootStop(0), 0);
  EXPECT_TRUE(Captures().empty());
  EXPECT_EQ(heard_.Frames(), "");
}

INSTANTIATE_TEST_SUITE_P(BothLinks, Shooting, ::testing::Values(Link::Network, Link::Usb), LinkName);

// UnlockAFAELock: which locks the camera holds, the releases it gets and the answer.
struct UnlockRow {
  const char* name;
  int64_t status;
  bool failedRead;
  std::vector<uint16_t> releases;
  bool result;
};

class Unlock : public ControllerTest, public ::testing::WithParamInterface<UnlockRow> {
 protected:
  void SetUp() override { Start(Link::Network); }
};

TEST_P(Unlock, ReleasesEachLockHeld) {
  const UnlockRow& row = GetParam();
  SetReleaseStatus(row.status);
  Poll();
  if (row.failedRead) {
    // A pass that cannot read the camera leaves the camera object's cached values not valid.
    camera_->add_fault({sim::OperationFaultKind::Busy, sim::ptp::op::GetDevicePropValue, 0, 0});
    DevicePropMap all;
    object_->GetDeviceProp(&all, 0, kRunningNone);
    camera_->clear_faults();
  }
  camera_->clear_journal();
  heard_.Clear();
  EXPECT_EQ(ctrl_->UnlockAFAELock(), row.result);
  EXPECT_EQ(Captures(), row.releases);
  // Each release is framed by the camera object's own 105 and 106.
  std::string frames;
  for (std::size_t i = 0; i < row.releases.size(); ++i) frames += i == 0 ? "105 106" : " 105 106";
  EXPECT_EQ(heard_.Frames(), frames);
  if (!row.failedRead) {
    EXPECT_EQ(ctrl_->GetReleaseStatus(1, kRunningNone) & 0xC000, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Unlock,
    ::testing::Values(UnlockRow{"Neither", 0, false, {}, true}, UnlockRow{"AFLock", 0x8000, false, {0x0001}, true},
                      UnlockRow{"AELock", 0x4000, false, {0x0002}, true},
                      UnlockRow{"Both", 0xC000, false, {0x0001, 0x0002}, true},
                      UnlockRow{"FailedRead", 0xC000, true, {}, false}),
    [](const ::testing::TestParamInfo<UnlockRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ctrl_e2e
