#pragma once
// The main window of a standalone run over the real chain against the simulated tethering camera,
// offscreen: the application's main menu with its items bound to the delegate as in a run, the
// delegate given to the windows, and the shell that shows the main window with that menu in its bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <atomic>
#include <thread>

#include "application_menu.h"
#include "platform/utilities.h"
#include "port/dispatch.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "view_chain.h"

namespace camera_status_e2e {

constexpr uint16_t kExposureTime = 0x500D, kFNumber = 0x5007, kExposureIndex = 0x500F, kExposureBias = 0x5010;

class ApplicationChain : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ChainModel()));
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
    options.task = application_->task();
    application_->setCamera(seam_.get());
    shell_ = std::make_unique<StatusMenuController>(options);
    application_->setShell(shell_.get());
    application_->updateMenuState();
  }
  void TearDown() override {
    if (application_) application_->setShell(nullptr), application_->setCamera(nullptr);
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
  // The simulated camera's model; the common one unless a suite names another.
  virtual std::string ChainModel() const { return ModelNameFor("KV0022"); }

  e2e::NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<ApplicationMenu> application_;
  std::unique_ptr<StatusMenuController> shell_;
};

inline std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace camera_status_e2e
