#pragma once
// The running main window over the simulated camera (the common model unless named), with the application's
// main menu, its camera-operation column and its settings column.
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "camctl/camera_operation_controller.h"
#include "camera_controls_fixture.h"
#include "menu_host.h"
#include "platform/utilities.h"
#include "settings/setting_list_items.h"
#include "settings/setting_list_view_controller.h"
#include "shell/kv_camera_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell/title_controls_view.h"
#include "tether/tether_service.h"

namespace camctl_e2e {

class MainWindowChain : public PanelChain {
 protected:
  void SetUp() override {
    PanelChain::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(
        GetParam(), ChainModel(), [&](sim::CameraConfig& config) { AdjustCamera(config); }, ChainBehaviours()));
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({}));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    ASSERT_TRUE(CKVCamera::LoadSDK());
    menu_ = std::make_unique<MenuHost>();
    camera_->with_state([&](sim::CameraState&) {
      object_ = std::make_unique<CKVCamera>(&HostService());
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
    // As the application runs it for its camera object: the condition thread, whose report of a
    // changed condition is what has the windows read the camera's settings again.
    host_.SetCamera(object_.get());
    host_.StartConditionThread();
  }
  void TearDown() override {
    StopServiceThreads();
    if (menu_) menu_->setSources(nullptr, nullptr);
    shell_.reset();
    Pump();
    seam_.reset();
    PanelChain::TearDown();
  }
  // Stops the service's threads while the main loop turns: a thread may be waiting for main (a
  // delegate's call, or a lock held by a worker that waits for main), as the application's main
  // loop answers such waits until its threads have stopped.
  void StopServiceThreads() {
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
      host_.StopThreads();
      stopped = true;
    });
    EXPECT_TRUE(Until([&] { return stopped.load(); }, 120)) << "the service's threads end";
    stopper.join();
  }
  // The host service the camera object is made with: one that takes no image off the camera unless a
  // suite brings the application's own.
  virtual ITetherService& HostService() { return service_; }
  // The simulated camera's model; the common one unless a suite names another.
  virtual std::string ChainModel() const { return ModelNameFor("KV0022"); }
  // What a suite changes in the simulated camera and in what it does.
  virtual void AdjustCamera(sim::CameraConfig&) const {}
  virtual sim::commands::Settings ChainBehaviours() const { return {}; }
  CameraOperationController* Column() {
    return dynamic_cast<CameraOperationController*>(shell_->appBaseWindowController()->cameraOperationController());
  }
  SettingListViewController* Settings() {
    return static_cast<SettingListViewController*>(shell_->appBaseWindowController()->settingListViewController());
  }
  SettingListOutlineView* Outline() { return Settings()->settingLisDetailtView(); }
  QWidget* CellAt(std::uint32_t item) {
    auto* row = Outline()->rowViewAtRow(Outline()->rowForItem(item), false);
    return row ? row->CellView() : nullptr;
  }
  // The settings column's group of that kind opened by a click on its header: its value cell.
  template <class Cell>
  Cell* OpenGroup(KVTKind kind) {
    const std::uint32_t value = kSettingListValueFlag | kind;
    EXPECT_TRUE(Until([&] { return CellAt(kSettingListHeaderFlag | kind) != nullptr; }));
    if (Outline()->rowForItem(value) < 0) {
      QWidget* header = CellAt(kSettingListHeaderFlag | kind);
      if (header == nullptr) return nullptr;
      QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(40, 10));
    }
    Cell* cell = nullptr;
    EXPECT_TRUE(Until([&] { return (cell = dynamic_cast<Cell*>(CellAt(value))) != nullptr; }));
    return cell;
  }
  // Control passes to the computer with the title pane's button once the title has set the
  // priority of the camera just opened (a camera with integrated switching shows its shooting panel
  // then, any other its priority buttons), and the switch has ended: the computer has priority, the
  // button is back and every 105 has had its 106.
  void PassControlToComputer() {
    TitleControlsView* title = Settings()->titleControsView();
    CameraOperationController* column = Column();
    const bool integration = object_->IsPriorityModeIntegrationSupport();
    ASSERT_TRUE(Until([&] {
      const bool checked = integration ? column->cameraControlsView()->cameraControlBaseView->isVisible()
                                       : title->btnPCPriority()->isVisible();
      return checked && title->btnPCPriority()->isEnabled();
    })) << "the title has set the opened camera's priority";
    QTest::mouseClick(title->btnPCPriority(), Qt::LeftButton);
    ASSERT_TRUE(Until([&] {
      return object_->GetAppCameraPriorityMode(0, 0) == 2 && title->btnPCPriority()->isEnabled() &&
             heard_.Count(kEventControlsAllowed) == heard_.Count(kEventControlsBlocked);
    })) << "the switch to the computer ends";
  }

  // The application's own tether service; only its condition thread runs unless a suite starts
  // the image thread too (and makes it the camera object's host service).
  CImageCaptureTetherService host_{nullptr};
  std::unique_ptr<MenuHost> menu_;  // outlives the window, as the application's does
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<StatusMenuController> shell_;
};

}  // namespace camctl_e2e
