// The application shell over the real chain against the simulated tethering camera, offscreen on
// both links: a standalone start shows the main window, the status picture follows the camera
// object, and the title pane names the camera with its connection until it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/appkit.h"
#include "screenshot.h"
#include "shell/flat_controls.h"
#include "shell/kv_camera_shell_camera.h"
#include "settings/setting_list_view_controller.h"
#include "shell/status_menu_controller.h"
#include "shell/title_controls_view.h"
#include "sim/tether/tether_camera.h"
#include "ui/texts.h"

namespace {

class NoImages : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

class ShellChain : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    WriteLinkSettings({});
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    *StartingModeRetention::GetInstance() = 1;
    // The shell is in place before the camera can answer, as at a real start.
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
      StatusMenuController::Options options;
      options.camera = seam_.get();
      options.window.animate = false;
      options.forceWindowMenu = true;
      shell_ = std::make_unique<StatusMenuController>(options);
      return 0;
    });
  }
  void TearDown() override {
    shell_.reset();
    Pump();
    seam_.reset();
    object_.reset();
    // The bundle stays loaded: it installed its own main-queue hooks on this process's Qt
    // application, whose end would call into it.
    BundleHostTest::TearDown();
  }
  static void Pump() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  bool Until(const std::function<bool()>& done) { return WaitUntil(done, 30, [] { Pump(); }); }
  TitleControlsView* Title() {
    auto* settings = static_cast<SettingListViewController*>(shell_->appBaseWindowController()->settingListViewController());
    return settings->titleControsView();
  }

  NoImages service_;
  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
  std::unique_ptr<CKVCamera> object_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<StatusMenuController> shell_;
};

TEST_P(ShellChain, StandaloneWindowNamesTheCameraUntilItGoes) {
  ASSERT_NE(shell_->appBaseWindowController(), nullptr);
  EXPECT_TRUE(shell_->isShowProUI());
  ASSERT_TRUE(Until([&] { return shell_->statusImageName() == "StatusItem-Image"; }));
  TitleControlsView* title = Title();
  ASSERT_NE(title, nullptr);
  const std::string suffix = GetParam() == Link::Usb ? "(USB)" : "(NETWORK)";
  const bool named = Until([&] { return title->productionNamelabel()->text().endsWith(QString::fromStdString(suffix)); });
  ASSERT_TRUE(named) << title->productionNamelabel()->text().toStdString();
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(SaveScreenshot(shell_->appBaseWindowController()->window(), "main_window_camera"));
  }

  Unplug();
  ASSERT_TRUE(Until([&] { return shell_->statusImageName() == "StatusItem-OffImage"; }));
  ASSERT_TRUE(Until([&] { return title->productionNamelabel()->text() == ui::Text("TITLEPAIN_PRODUCT_NAME_NO_CAMERA"); }));
  EXPECT_EQ(title->progressBufferStatus()->maximum(), 1);
  EXPECT_EQ(title->progressBufferStatus()->doubleValue(), 0);
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}
INSTANTIATE_TEST_SUITE_P(BothLinks, ShellChain, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
