// The shooting panel's value menus over the real chain: the fillers' unchanged test, the focus-mode
// menu on a model without seamless live view, and the panel's three layouts.
#include <QPointer>

#include "camera_controls_fixture.h"

namespace camctl_e2e {
namespace {

constexpr long kAFS = 0x8001, kAFC = 0x8002, kManual = 1;

class PanelMenus : public PanelChain {
 protected:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    Enable();
  }
  static std::vector<long> Tags(const port::appkit::PopUpButton* p) {
    std::vector<long> tags;
    for (int i = 0; i < p->NumberOfItems(); ++i) tags.push_back(static_cast<long>(p->TagOfItem(i)));
    return tags;
  }
};

// An unchanged list keeps its items; the same values in another order, or an empty name, rebuild it;
// a current value of -1 (bulb) selects no number.
TEST_P(PanelMenus, ShutterSpeedListsAreRebuiltWhenAnyTagMoves) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CPopUpButton* ss = panel_->popBtnShutterSpeed;
  const std::vector<std::string> names = {"1/60", "1/125", "1/250"};
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, names, {60, 125, 250}, "1/125", 125, panel_);
  EXPECT_EQ(Tags(ss), (std::vector<long>{60, 125, 250}));
  EXPECT_EQ(ss->TitleOfSelectedItem(), "1/125");
  QAction* first = ss->ItemAtIndex(0);
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, names, {60, 125, 250}, "1/250", 250, panel_);
  EXPECT_EQ(ss->ItemAtIndex(0), first) << "unchanged: the items stay";
  EXPECT_EQ(ss->TitleOfSelectedItem(), "1/250");

  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, {"1/250", "1/125", "1/60"}, {250, 125, 60}, "1/125", 125,
                                                       panel_);
  EXPECT_EQ(Tags(ss), (std::vector<long>{250, 125, 60})) << "reordered: rebuilt";
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, {"1/500", "", "1/30"}, {500, 125, 30}, "1/30", 30, panel_);
  EXPECT_EQ(Tags(ss), (std::vector<long>{500, 30})) << "an empty name makes no item";
  // Names and values of different lengths: only their common length is used.
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, {"1/250", "1/125", "1/60", "1/30"}, {250, 125}, "1/125",
                                                       125, panel_);
  EXPECT_EQ(Tags(ss), (std::vector<long>{250, 125}));

  const std::string bulb = ui::Text("KVCamera_ShutterSpeed_BULB").toStdString();
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, names, {60, 125, 250}, bulb, -1, panel_);
  EXPECT_EQ(ss->IndexOfSelectedItem(), -1) << "bulb selects no number";
  EXPECT_TRUE(ss->isEnabled());
  panel_->setCameraValueInfosToPopUpButtonShutterSpeed(ss, {}, {}, "1/125", 125, panel_);
  EXPECT_EQ(ss->NumberOfItems(), 1);
  EXPECT_FALSE(ss->isEnabled()) << "only the current value, disabled";
}

// A model without seamless live view leaves AF-C out of its focus-mode menu (nothing selected when
// the camera is in AF-C); after closing, models that keep their own lists show it again.
TEST_P(PanelMenus, FocusModeMenuLeavesAFCOutOnANonSeamlessModel) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_FALSE(object_->IsLiveviewSeanlessSupport());
  ASSERT_FALSE(object_->IsUseCameraCapInfoSupport());
  CPopUpButton* fm = panel_->popBtnFocusMode;
  panel_->updateMenuForFocusMode(fm, {"AF-S", "AF-C", "MF"}, {kAFS, kAFC, kManual}, kAFC);
  EXPECT_EQ(Tags(fm), (std::vector<long>{kAFS, kManual}));
  EXPECT_EQ(fm->IndexOfSelectedItem(), -1);
  panel_->updateMenuForFocusMode(fm, {"AF-S", "AF-C", "MF"}, {kAFS, kAFC, kManual}, kManual);
  EXPECT_EQ(fm->TitleOfSelectedItem(), "MF");

  const std::vector<long> camera = panel_->camera()->GetFocusModeDeviceCapValues();
  ASSERT_NE(std::find(camera.begin(), camera.end(), kAFC), camera.end());
  fm->SelectItemAtIndex(-1);
  panel_->MenuDidClose(fm->Menu());
  ASSERT_TRUE(Until([&] { return static_cast<std::size_t>(fm->NumberOfItems()) == camera.size(); }));
  EXPECT_EQ(fm->SelectedItem() ? fm->SelectedItem()->data().toLongLong() : 0, kAFC) << "AF-C back and shown";
}

// On a camera that describes its own lists, a busy answer to the capability re-read of an opening
// value menu keeps the list the menu had, the same items; the next opening reads it again.
TEST_P(PanelMenus, ABusyCapabilityReadKeepsTheListAValueMenuHad) {
  ASSERT_NO_FATAL_FAILURE(OpenPanel("Zelko"));
  ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
  Enable();
  ASSERT_TRUE(object_->IsUseCameraCapInfoSupport());
  constexpr uint16_t kSensitivity = 0x500F;
  CPopUpButton* iso = panel_->popBtnISO;
  ASSERT_TRUE(Until([&] { return iso->NumberOfItems() > 0; }));
  const std::vector<long> tags = Tags(iso);
  const QPointer<QAction> first = iso->ItemAtIndex(0);
  camera_->add_fault({.kind = sim::OperationFaultKind::Busy, .operation = sim::ptp::op::GetDevicePropDesc,
                      .times = 1, .parameter = kSensitivity});
  iso->Open();
  ASSERT_TRUE(Until([&] { return camera_->pending_faults().empty(); }));
  Settle();
  EXPECT_EQ(Tags(iso), tags);
  EXPECT_EQ(iso->ItemAtIndex(0), first.data()) << "the list was rebuilt";
  iso->CancelTracking();
  Settle();

  // Not busy, the opening reads the camera's list again.
  const std::size_t reads = camera_->operation_count(sim::ptp::op::GetDevicePropDesc);
  iso->Open();
  Settle();
  EXPECT_GT(camera_->operation_count(sim::ptp::op::GetDevicePropDesc), reads);
  EXPECT_GT(iso->NumberOfItems(), 1);
  iso->CancelTracking();
  Settle();
}

// The three layouts of the column's widths.
TEST_P(PanelMenus, ThreeLayouts) {
  if (GetParam() != Link::Usb) GTEST_SKIP() << "one set of pictures is enough";
  ASSERT_NO_FATAL_FAILURE(Start());
  const char* names[] = {"wide", "middle", "narrow"};
  for (int c = 0; c < 3; ++c) {
    panel_->setShootControlPane(static_cast<CameraControlsView::SizeClass>(c));
    EXPECT_EQ(panel_->size(), QSize(CameraControlsView::kBaseWidth[c], CameraControlsView::kBaseHeight[c]));
    for (QWidget* p : {panel_->shutterSpeedView, panel_->whiteBalanceView, panel_->buttonAFView, panel_->lockAndShootView})
      EXPECT_TRUE(panel_->rect().contains(p->geometry())) << names[c] << " " << p->objectName().toStdString();
    EXPECT_TRUE(Screenshot(panel_, QString("camera_controls_layout_%1").arg(names[c])));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelMenus, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
