// The application shell over the real chain against the simulated tethering camera, offscreen on
// both links: a standalone start shows the main window, the status picture follows the camera
// object, and the title pane names the camera with its connection until it goes; the application
// started twice by its own start-up finds its window's frame and an opened group again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "application_run.h"
#include "bundle_host.h"
#include "camera/kv_camera.h"
#include "platform/modules.h"
#include "platform/utilities.h"
#include "port/appkit.h"
#include "port/appkit/alert.h"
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

// The simulated tethering camera on the test's link, with the main queue on Qt and the texts.
class ShellLinks : public BundleHostTest, public ::testing::WithParamInterface<Link> {
 protected:
  void StartCamera() {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
    link_ = GetParam();
    sim::CameraConfig config = sim::tether::TetherCameraConfig(ModelNameFor("KV0022"));
    config.big_object_bytes = 0;
    StartLinks(config);
    tether_ = std::make_unique<sim::tether::TetherBehaviours>(sim::tether::InstallTetherBehaviours(*camera_));
    WriteLinkSettings({});
  }

  std::unique_ptr<sim::tether::TetherBehaviours> tether_;
};

class ShellChain : public ShellLinks {
 protected:
  void SetUp() override {
    StartCamera();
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

// The application started by its own start-up, quit from its menu and started again, under one
// home: what the first run left of its main window is there in the second.
class ApplicationStarts : public ShellLinks {
 protected:
  void SetUp() override {
    StartCamera();
    // The application finds its bundle where a run finds it.
    ::setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 0);
    // The quit question is answered "Quit".
    port::appkit::Alert::SetResponder([](const port::appkit::Alert&) { return port::appkit::kAlertFirstButtonReturn; });
  }
  void TearDown() override {
    run_.reset();
    Pump();
    port::appkit::Alert::SetResponder(nullptr);
    BundleHostTest::TearDown();
  }
  static void Pump() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  bool Until(const std::function<bool()>& done) { return WaitUntil(done, 30, [] { Pump(); }); }
  AppBaseWindowController* Window() { return run_->shell()->appBaseWindowController(); }
  SettingListViewController* Settings() {
    return static_cast<SettingListViewController*>(Window()->settingListViewController());
  }
  bool Expanded(KVTKind kind) {
    return Settings()->settingLisDetailtView()->rowForItem(kSettingListValueFlag | kind) >= 0;
  }
  // Started, with the camera named in the title pane.
  void Start() {
    run_ = ApplicationRun::Launch();
    ASSERT_NE(run_, nullptr);
    ASSERT_NE(Window(), nullptr) << "a standalone start shows the main window";
    TitleControlsView* title = Settings()->titleControsView();
    const std::string suffix = GetParam() == Link::Usb ? "(USB)" : "(NETWORK)";
    ASSERT_TRUE(Until([&] { return title->productionNamelabel()->text().endsWith(QString::fromStdString(suffix)); }));
  }
  void Quit() {
    run_->chooseQuit();
    ASSERT_TRUE(Until([&] { return run_->quitAsked(); })) << "the run never asked to end";
    run_.reset();
    Pump();
  }

  std::unique_ptr<ApplicationRun> run_;
};

TEST_P(ApplicationStarts, TheWindowsFrameAndAnOpenedGroupAreThereAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  AppBaseWindow* window = Window()->window();
  const QRect opened = window->geometry();
  // A place of the user's, lower and shorter. The test display is narrower than the window's least
  // width, so across it the frame is clamped to the display at every start: the height and the
  // vertical place are the user's own.
  const QRect display = window->screen()->availableGeometry();
  window->setGeometry(QRect(opened.x(), display.y() + 27, opened.width(), display.height() / 2 + 100));
  Pump();
  ASSERT_NE(window->geometry().top(), opened.top());
  ASSERT_NE(window->geometry().height(), opened.height());
  // The first group the column shows, opened with the mouse.
  SettingListOutlineView* outline = Settings()->settingLisDetailtView();
  ASSERT_TRUE(Until([&] { return outline->numberOfRows() > 0; }));
  const std::uint32_t header = *outline->itemAtRow(0);
  ASSERT_NE(header & kSettingListHeaderFlag, 0u);
  const auto kind = static_cast<KVTKind>(header & ~kSettingListHeaderFlag);
  ASSERT_FALSE(Expanded(kind));
  QTest::mouseClick(outline->rowViewAtRow(0, false)->CellView(), Qt::LeftButton, {}, QPoint(40, 10));
  ASSERT_TRUE(Until([&] { return Expanded(kind); }));
  const QRect left = window->geometry();
  ASSERT_NO_FATAL_FAILURE(Quit());

  ASSERT_NO_FATAL_FAILURE(Start());
  const QRect again = Window()->window()->geometry();
  EXPECT_EQ(again.top(), left.top()) << "the frame the first run left";
  EXPECT_EQ(again.height(), left.height());
  EXPECT_TRUE(Until([&] { return Expanded(kind); })) << "the group opened in the first run";
  ASSERT_NO_FATAL_FAILURE(Quit());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ApplicationStarts, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
