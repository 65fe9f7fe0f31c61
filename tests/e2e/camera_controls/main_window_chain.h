#pragma once
// The running main window over the simulated camera (the common model unless named), with the application's
// main menu, its camera-operation column and its settings column.
#include <memory>

#include "camctl/camera_operation_controller.h"
#include "camera_controls_fixture.h"
#include "menu_host.h"
#include "platform/utilities.h"
#include "settings/setting_list_view_controller.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell/title_controls_view.h"

namespace camctl_e2e {

class MainWindowChain : public PanelChain {
 protected:
  void SetUp() override {
    PanelChain::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ChainModel()));
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({}));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    menu_ = std::make_unique<MenuHost>();
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&service_);
      object_->AddDelegate(&heard_, e2e::Heard::Callback, &heard_);
      seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
      StatusMenuController::Options options;
      options.camera = seam_.get();
      options.task = menu_->task();
      options.window.animate = false;
      options.forceWindowMenu = true;
      options.mainMenu = menu_->bar();
      shell_ = std::make_unique<StatusMenuController>(options);
      return 0;
    });
    menu_->setSources(seam_.get(), shell_.get());
    ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraOpened) == 1; }));
  }
  void TearDown() override {
    if (menu_) menu_->setSources(nullptr, nullptr);
    shell_.reset();
    Pump();
    seam_.reset();
    PanelChain::TearDown();
  }
  // The simulated camera's model; the common one unless a suite names another.
  virtual std::string ChainModel() const { return ModelNameFor("KV0022"); }
  CameraOperationController* Column() {
    return dynamic_cast<CameraOperationController*>(shell_->appBaseWindowController()->cameraOperationController());
  }
  SettingListViewController* Settings() {
    return static_cast<SettingListViewController*>(shell_->appBaseWindowController()->settingListViewController());
  }

  std::unique_ptr<MenuHost> menu_;  // outlives the window, as the application's does
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<StatusMenuController> shell_;
};

}  // namespace camctl_e2e
