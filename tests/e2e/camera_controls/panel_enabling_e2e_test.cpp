// Which of the shooting panel's controls accept input, over the real chain to a model with function
// locks: exposure modes, the camera's function locks, a running power zoom; the lock queries read
// the polled condition only.
#include "camera_controls_fixture.h"
#include "release_status_gate.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kAEMode = 0x500E;
constexpr uint16_t kFunctionLock = 0xD136;
constexpr uint16_t kCategoryLock1 = 0xD36F, kCategoryLock2 = 0xD370, kCategoryLock3 = 0xD306;
// "FunctionLock": nothing locked, everything, or by the three categories.
constexpr int64_t kUnlocked = 0, kAllLocked = 2, kByCategory = 3;

class PanelEnabling : public PanelChain {
 protected:
  // The panel enabled with the computer in charge, no function locked, in the given exposure mode.
  void Start(int64_t aeMode) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("Elvar"));
    ASSERT_TRUE(SetProperty(kAEMode, aeMode));
    ASSERT_NO_FATAL_FAILURE(Locks(kUnlocked, 0, 0, 0));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    Enable();
  }
  void Locks(int64_t all, int64_t one, int64_t two, int64_t three) {
    ASSERT_TRUE(SetProperty(kFunctionLock, all));
    ASSERT_TRUE(SetProperty(kCategoryLock1, one));
    ASSERT_TRUE(SetProperty(kCategoryLock2, two));
    ASSERT_TRUE(SetProperty(kCategoryLock3, three));
    Changed();
  }
  // Every request the camera has answered so far.
  uint64_t Requests() const {
    uint64_t n = 0;
    for (uint32_t code = 0; code <= 0xFFFF; ++code) n += camera_->operation_count(static_cast<uint16_t>(code));
    return n;
  }
  void Refresh() {
    panel_->setControlEnable(panel_->isCtrlEnable);
    panel_->setControlEnableByCommandStatus(panel_->popBtnAEMode->property("tag").toLongLong());
    panel_->setFocusButtonsEnable(panel_->isCtrlEnable);
    Settle();
  }
};

// Exposure modes, without locks and with the computer in charge.
TEST_P(PanelEnabling, ProgramModeDisablesShutterAndAperture) {
  struct Row {
    int64_t mode;
    bool shutter, aperture;
  };
  const Row rows[] = {{6, false, false}, {4, true, false}, {3, false, true}, {1, true, true}};
  ASSERT_NO_FATAL_FAILURE(Start(1));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    ASSERT_TRUE(SetProperty(kAEMode, r.mode));
    Changed();
    ASSERT_TRUE(Until([&] { return panel_->popBtnAEMode->property("tag").toLongLong() == r.mode; }));
    Refresh();
    EXPECT_EQ(panel_->popBtnShutterSpeed->isEnabled(), r.shutter);
    EXPECT_EQ(panel_->popBtnAperture->isEnabled(), r.aperture);
    EXPECT_TRUE(panel_->popBtnISO->isEnabled());
    EXPECT_TRUE(panel_->exposureSlider->isEnabled());
    const char* names[] = {"", "M", "", "A", "S", "", "P"};
    if (GetParam() == Link::Usb) {
      EXPECT_TRUE(Screenshot(panel_, QString("camera_controls_mode_%1").arg(names[r.mode])));
    }
  }
}

// Category lock 1: bit 0x1 guards the aperture (and focus mode) in the general enabling, bit 0x2
// the aperture by exposure mode; "FunctionLock" 2 locks every control.
TEST_P(PanelEnabling, FunctionLocksDisableTheirControls) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  Refresh();
  ASSERT_TRUE(panel_->popBtnAperture->isEnabled());
  ASSERT_TRUE(panel_->popBtnFocusMode->isEnabled());

  ASSERT_NO_FATAL_FAILURE(Locks(kByCategory, 0x1, 0, 0));
  panel_->setControlEnable(true);
  panel_->setFocusButtonsEnable(true);
  Settle();
  EXPECT_FALSE(panel_->popBtnAperture->isEnabled()) << "general enabling, bit 0x1";
  EXPECT_FALSE(panel_->popBtnFocusMode->isEnabled());
  panel_->setControlEnableByCommandStatus(1);
  EXPECT_TRUE(panel_->popBtnAperture->isEnabled()) << "enabling by mode reads bit 0x2";

  ASSERT_NO_FATAL_FAILURE(Locks(kByCategory, 0x2, 0, 0));
  panel_->setControlEnable(true);
  panel_->setFocusButtonsEnable(true);
  EXPECT_TRUE(panel_->popBtnAperture->isEnabled());
  EXPECT_TRUE(panel_->popBtnFocusMode->isEnabled());
  panel_->setControlEnableByCommandStatus(1);
  EXPECT_FALSE(panel_->popBtnAperture->isEnabled()) << "enabling by mode, bit 0x2";

  ASSERT_NO_FATAL_FAILURE(Locks(kAllLocked, 0, 0, 0));
  Refresh();
  for (QWidget* w : std::initializer_list<QWidget*>{
           panel_->popBtnAEMode, panel_->popBtnShutterSpeed, panel_->popBtnAperture, panel_->popBtnISO,
           panel_->exposureSlider, panel_->popBtnWhitebalance, panel_->btnWhiteBalanceTune, panel_->popBtnFocusMode,
           panel_->btnAF, panel_->btnMFMoveLeft1, panel_->btnMFMoveRight3, panel_->btnAEL, panel_->btnAFL}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_FALSE(w->isEnabled());
  }
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(panel_, "camera_controls_all_locked"));
  }
}

// The lock queries of the enabling read the last polled condition: thousands of them cost the
// camera nothing (its polling goes on meanwhile, far below one request a query).
TEST_P(PanelEnabling, LockQueriesSendTheCameraNoRequest) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  ASSERT_NO_FATAL_FAILURE(Locks(kByCategory, 0x1, 0x10, 0x20));
  EXPECT_TRUE(CameraControlsView::IsCategoryLock(0));
  EXPECT_FALSE(CameraControlsView::IsCategoryLock(1));
  EXPECT_TRUE(CameraControlsView::IsCategoryLock(7));
  EXPECT_TRUE(CameraControlsView::IsCategoryLock(14));
  EXPECT_FALSE(CameraControlsView::IsCategoryLock(-1));
  EXPECT_FALSE(CameraControlsView::IsCategoryLock(15));
  constexpr int kRounds = 200;
  const uint64_t before = Requests();
  for (int i = 0; i < kRounds; ++i) {
    for (int row = 0; row < 15; ++row) (void)CameraControlsView::IsCategoryLock(row);
    (void)panel_->IsAllLock(true);
  }
  EXPECT_LT(Requests() - before, static_cast<uint64_t>(kRounds));
}

// A running tele zoom keeps its speed button as it is; the wide one follows the enabling.
TEST_P(PanelEnabling, ARunningTeleZoomKeepsItsButton) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  Refresh();
  KVTCtrlCamera* ctrl = panel_->camera();
  panel_->btnLensZoomSpeedWide->SetEnabled(false);
  panel_->btnLensZoomSpeedTele->SetEnabled(false);
  ctrl->m_lLensZoomSpeedRunning = 2;
  panel_->setFocusButtonsEnable(true);
  EXPECT_TRUE(panel_->btnLensZoomSpeedWide->isEnabled());
  EXPECT_FALSE(panel_->btnLensZoomSpeedTele->isEnabled()) << "the zooming button is left as it was";
  ctrl->m_lLensZoomSpeedRunning = 0;
  panel_->setFocusButtonsEnable(true);
  EXPECT_TRUE(panel_->btnLensZoomSpeedTele->isEnabled());
}

// A refresh that read the controls' state before an enable or disable notice and ends after it
// leaves the state the notice set (this model releases seamlessly: the refresh reads whether the
// controls may be used).
TEST_P(PanelEnabling, ARefreshOlderThanTheLatestNoticeLeavesItsState) {
  struct Row {
    const char* what;
    bool enable;  // the notice that overtakes the refresh
  };
  const Row rows[] = {{"a disable overtakes a refresh that found the controls usable", false},
                      {"an enable overtakes a refresh that found them in use", true}};
  ASSERT_NO_FATAL_FAILURE(Start(1));
  ASSERT_TRUE(object_->IsReleaseSeamlessSupport());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.enable) {
      container_->DisableCtrl();
    } else {
      container_->EnableCtrl();
    }
    Settle();
    ASSERT_EQ(panel_->isCtrlEnable, !r.enable);
    {
      e2e::ReleaseStatusGate gate(*camera_);
      panel_->updateCameraSettingsDisplay(false);  // as a property change asks for it
      ASSERT_TRUE(Until([&] { return gate.Holding(); }));
      if (r.enable) {
        container_->EnableCtrl();
      } else {
        container_->DisableCtrl();
      }
      ASSERT_TRUE(Until([&] { return panel_->isCtrlEnable == r.enable; }));
    }
    Settle();
    EXPECT_EQ(panel_->isCtrlEnable, r.enable);
    EXPECT_EQ(panel_->popBtnAperture->isEnabled(), r.enable);
  }
}

// 105 and 106 arrive twice (the broadcast and the view notice): showing and hiding are idempotent.
TEST_P(PanelEnabling, RepeatedEnableAndDisableLeaveOneState) {
  ASSERT_NO_FATAL_FAILURE(Start(1));
  container_->EnableCtrl();
  Settle();
  EXPECT_TRUE(panel_->cameraControlBaseView->isVisible());
  EXPECT_TRUE(panel_->isCtrlEnable);
  container_->DisableCtrl();
  container_->DisableCtrl();
  EXPECT_TRUE(Until([&] { return !panel_->isCtrlEnable && !panel_->popBtnAperture->isEnabled(); }));
  EXPECT_TRUE(panel_->cameraControlBaseView->isVisible()) << "disabled, not hidden, while the computer is in charge";
  container_->EnableCtrl();
  EXPECT_TRUE(Until([&] { return panel_->isCtrlEnable && panel_->popBtnAperture->isEnabled(); }));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelEnabling, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
