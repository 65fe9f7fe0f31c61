// The compact camera-status window over the real chain against the simulated tethering camera,
// offscreen on both links: opened from the main window's View menu, it names the camera and shows
// its exposure as the camera reports it, says "NO" once the camera goes, and closes safely while the
// camera object is broadcasting to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <atomic>
#include <thread>

#include "platform/utilities.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell/tenvora_camera_status.h"
#include "application_menu.h"
#include "view_chain.h"

namespace {

constexpr uint16_t kExposureTime = 0x500D, kFNumber = 0x5007, kExposureIndex = 0x500F, kExposureBias = 0x5010;

class CameraStatusChain : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ModelNameFor("KV0022")));
    ASSERT_TRUE(camera_->set_property_value(kExposureTime, int64_t{7812}));  // 1/125 s
    ASSERT_TRUE(camera_->set_property_value(kFNumber, int64_t{560}));
    ASSERT_TRUE(camera_->set_property_value(kExposureIndex, int64_t{400}));
    ASSERT_TRUE(camera_->set_property_value(kExposureBias, int64_t{-1333}));  // a stop and a third under
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
    // The application's main menu, its items bound to the delegate as in a run, and the shell: a
    // standalone start shows the main window with that menu in its bar.
    application_ = ApplicationMenu::Create();
    StatusMenuController::Options options;
    options.camera = seam_.get();
    options.window.animate = false;
    options.forceWindowMenu = true;
    options.mainMenu = application_->bar();
    shell_ = std::make_unique<StatusMenuController>(options);
    application_->setShell(shell_.get());
  }
  void TearDown() override {
    if (application_) application_->setShell(nullptr);
    shell_.reset();
    Pump();
    // The seam outlives the camera work the window started on the global queue.
    std::atomic<bool> finished{false};
    std::thread joiner([&finished] {
      port::dispatch::StopGlobalQueues();
      finished = true;
    });
    EXPECT_TRUE(Until([&] { return finished.load(); }, 120));
    joiner.join();
    Pump();
    application_.reset();
    seam_.reset();
    ViewChainTest::TearDown();
  }
  QAction* StatusItem() { return application_->cameraStatusItem(); }

  e2e::NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<ApplicationMenu> application_;
  std::unique_ptr<StatusMenuController> shell_;
};

TEST_P(CameraStatusChain, OpenedFromTheViewMenuItNamesTheCameraUntilItGoes) {
  ASSERT_TRUE(shell_->isShowProUI());
  QAction* item = StatusItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), ui::Text("MENU_VIEW_CAMERASTATUS"));
  QMenu* view = application_->viewMenu();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(shell_->appBaseWindowController()->window()->menuBar()->actions().contains(view->menuAction()))
      << "the View menu is in the main window's bar";
  item->trigger();
  Tenvora_CameraStatus* status = shell_->cameraStatus();
  ASSERT_NE(status, nullptr);
  item->trigger();
  EXPECT_EQ(shell_->cameraStatus(), status) << "asked twice, one window";
  EXPECT_TRUE(status->window()->isVisible());

  const QString name = "KORVANE " + QString::fromStdString(ModelNameFor("KV0022"));
  ASSERT_TRUE(Until([&] { return status->txtModelName()->text() == name; })) << status->txtModelName()->text().toStdString();
  ASSERT_TRUE(Until([&] { return status->txtF()->text() == "5.6"; })) << status->txtF()->text().toStdString();
  EXPECT_EQ(status->txtSS()->text(), "1/125");
  EXPECT_EQ(status->txtISO()->text(), "400");
  EXPECT_TRUE(status->txtCompValI()->isVisible());
  EXPECT_EQ(status->txtCompValI()->text(), "1");
  EXPECT_EQ(status->txtCompValN()->text(), "1");
  EXPECT_EQ(status->txtCompValD()->text(), "3");
  EXPECT_EQ(status->signPicture(), 1);
  EXPECT_TRUE(Screenshot(status->window(), "camera_status_connected"));

  Unplug();
  ASSERT_TRUE(Until([&] { return status->txtModelName()->text() == "NO"; }));
  EXPECT_EQ(status->txtF()->text(), "");
  EXPECT_TRUE(status->imgCaptured()->pixmap().isNull());
}

TEST_P(CameraStatusChain, ClosesWhileTheCameraObjectBroadcastsToIt) {
  StatusItem()->trigger();
  Tenvora_CameraStatus* status = shell_->cameraStatus();
  ASSERT_NE(status, nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::thread broadcaster([&] {
    while (!stop) {
      object_->SendCallbackMessage(111);
      ++sent;
    }
  });
  ASSERT_TRUE(Until([&] { return sent > 20; }));
  status->btnExit()->click();
  EXPECT_EQ(shell_->cameraStatus(), nullptr);
  const int before = sent;
  // The window goes once the loop is back, its callback removed while broadcasts go on.
  ASSERT_TRUE(Until([&] { return sent > before + 20; }));
  stop = true;
  broadcaster.join();
  Pump();
  EXPECT_EQ(shell_->cameraStatus(), nullptr);
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) { return info.param == Link::Usb ? "Usb" : "Network"; }
INSTANTIATE_TEST_SUITE_P(BothLinks, CameraStatusChain, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
