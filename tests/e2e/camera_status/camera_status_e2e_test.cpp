// The compact camera-status window over the real chain against the simulated tethering camera,
// offscreen on both links: opened from the main window's View menu, it names the camera and shows
// its exposure as the camera reports it, says "NO" once the camera goes, and closes safely while the
// camera object is broadcasting to it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <thread>

#include "application_chain.h"
#include "shell/c_button.h"
#include "shell/tenvora_camera_status.h"

namespace {

using camera_status_e2e::ApplicationChain;
using camera_status_e2e::kExposureBias;
using camera_status_e2e::kExposureIndex;
using camera_status_e2e::kExposureTime;
using camera_status_e2e::kFNumber;
using camera_status_e2e::LinkName;

class CameraStatusChain : public ApplicationChain {
 protected:
  QAction* StatusItem() { return application_->cameraStatusItem(); }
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
  // Changed on the camera, the shown values follow the next condition poll, as the service's
  // condition thread makes it.
  ASSERT_TRUE(camera_->set_property_value(kFNumber, int64_t{800}));
  ASSERT_TRUE(camera_->set_property_value(kExposureIndex, int64_t{1600}));
  std::thread([&] {
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    object_->SendCallbackMessage(kEventConditionChanged);
  }).join();
  ASSERT_TRUE(Until([&] { return status->txtF()->text() == "8.0" && status->txtISO()->text() == "1600"; }))
      << status->txtF()->text().toStdString() << " " << status->txtISO()->text().toStdString();
  EXPECT_TRUE(status->txtF()->isVisible());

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

INSTANTIATE_TEST_SUITE_P(BothLinks, CameraStatusChain, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
