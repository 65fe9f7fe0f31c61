// The screen controls in the running main window over the real chain: the window's gate for the zoom
// shortcuts lets in the crop step (crop mode on) and the model's own steps the screen controls ask, and
// on the common protocol the zoom and tool groups go while live view is selected.
#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "main_window_chain.h"
#include "shell/app_base_window_controller.h"
#include "shell/c_button.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kCropModeCode = 0xD16F;

struct GateRow {
  int function;
  bool allowed;
};

class ZoomShortcutGate : public MainWindowChain {
 protected:
  void Check(const std::vector<GateRow>& rows, bool wenda) {
    CKVCamera* kv = CKVCamera::GetInstance();
    ASSERT_NE(kv, nullptr);
    AppBaseWindowController* window = shell_->appBaseWindowController();
    // The column has read the camera's steps once the unmagnified one shows.
    ASSERT_TRUE(Until([&] { return window->IsShortcutAllowed(13); }));
    ASSERT_TRUE(kv->IsCropModeSupport());
    // Crop mode on, and one condition pass that reads it, as the polling thread makes.
    ASSERT_TRUE(SetProperty(kCropModeCode, 1));
    DeviceKeyMap keys = object_->GetCmaerakeyMap();
    keys.insert("CropMode", true);
    object_->SetCmaerakeyMap(keys);
    Poll();
    ASSERT_TRUE(kv->IsCropModeOn());
    ASSERT_EQ(kv->IsWenda(), wenda);
    for (const GateRow& r : rows) EXPECT_EQ(window->IsShortcutAllowed(r.function), r.allowed) << r.function;
  }
};

class CropModeGate : public ZoomShortcutGate {
 protected:
  std::string ChainModel() const override { return "Vesko"; }
};

class WendaGate : public ZoomShortcutGate {
 protected:
  std::string ChainModel() const override { return "Wenda"; }
};

// Crop steps 130, 200, 660, 1310, 1970 in place of 160, 250, 800, 1600, 2400; no 1200 among them.
TEST_P(CropModeGate, LetsInTheCropStepsTheScreenControlsAsk) {
  Check({{14, true}, {15, true}, {18, true}, {21, true}, {22, true}, {20, false}}, false);
}

// Wenda's own crop steps 680 and 1400 at the sixth and ninth shortcuts; no 1970 either.
TEST_P(WendaGate, LetsInTheModelsOwnCropSteps) {
  Check({{16, true}, {18, true}, {21, true}, {22, false}}, true);
}

class CommonProtocolControls : public MainWindowChain {
 protected:
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MainWindowChain::TearDown();
  }
};

// A tool that was on is turned off with its button and the zoom buttons are disabled while live view
// is selected; with preview selected both groups come back.
TEST_P(CommonProtocolControls, HideZoomAndToolsWhileLiveIsSelected) {
  ASSERT_TRUE(CKVCamera::GetInstance()->IsCommonCamera());
  ScreenControlsView* screen = Column()->screenControlsView();
  ASSERT_NE(screen, nullptr);
  KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
  for (bool liveSelected : {true, false}) {
    SCOPED_TRACE(liveSelected);
    // The tool is taken with preview selected: with live selected, any buffer read on its way would
    // turn it off again before the test looks.
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    screen->btnHandTool->setState(1);
    screen->didPushHandTool();
    ASSERT_TRUE(Until([&] { return live->m_bHandTool.load(); }));
    KVTCtrlLiveviewNav::LiveSelected().store(liveSelected);
    screen->setControlEnable(true);
    EXPECT_EQ(screen->zoomView->isHidden(), liveSelected);
    EXPECT_EQ(screen->toolView->isHidden(), liveSelected);
    EXPECT_EQ(live->m_bHandTool.load(), !liveSelected);
    EXPECT_EQ(screen->btnHandTool->state(), liveSelected ? 0 : 1);
    EXPECT_EQ(screen->btnZoomX1->isEnabled(), !liveSelected);
    // With live selected the enabling turned the tool off itself; a second off pressed then would
    // run on a worker after the next row's on.
    if (!liveSelected) {
      screen->btnHandTool->setState(0);
      screen->didPushHandTool();
      ASSERT_TRUE(Until([&] { return !live->m_bHandTool.load(); }));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CommonProtocolControls, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, CropModeGate, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, WendaGate, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
