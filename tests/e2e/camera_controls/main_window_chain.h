#pragma once
// The running main window over the simulated camera (the common model unless named), with the application's
// main menu, its camera-operation column and its settings column, brought up by the application's own
// start (its service, camera object, polling threads and windows).
#include <QTest>
#include <atomic>
#include <filesystem>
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
#include "shell/tether_run_start.h"
#include "shell/tether_service_factory.h"
#include "shell/title_controls_view.h"
#include "tether/tether_service.h"
#include "tether/tether_task.h"

namespace camctl_e2e {

class MainWindowChain : public PanelChain {
 protected:
  // The pictures the service has saved, wherever the settings put them under the home folder.
  int PicturesSaved() const {
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".JPG" || extension == ".RWQ")) ++n;
    }
    return n;
  }
  void SetUp() override {
    PanelChain::SetUp();
    *StartingModeRetention::GetInstance() = 1;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(
        GetParam(), ChainModel(), [&](sim::CameraConfig& config) { AdjustCamera(config); }, ChainBehaviours()));
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings(ChainLinkSettings()));
    SetModulePath((app_->Resources() / "KorvaneLR_Pro.bundle").c_str());
    // The bundle stays loaded for the process (see the view chain's teardown), past the service's end.
    ASSERT_TRUE(CKVCamera::LoadSDK());
    menu_ = std::make_unique<MenuHost>();
    StatusMenuController::Options options;
    options.window.animate = false;
    options.forceWindowMenu = true;
    // Started as the application starts it: its own service, the camera object that service makes,
    // both polling threads and the windows; under the camera's state lock, so that no event
    // reaches the test's delegate before it is added.
    camera_->with_state([&](sim::CameraState&) {
      shell::TetherRun run = shell::StartTetherRun(*menu_->task(), &shell::CreateTetherTaskService, options, menu_->bar());
      seam_ = std::move(run.camera);
      shell_ = std::move(run.shell);
      menu_->task()->withTetherService([&](TetherTaskService& service) { host_ = service.HostRequestService(); });
      if (host_ != nullptr && host_->camera() != nullptr) {
        object_.reset(host_->camera());
        object_->AddDelegate(&heard_, e2e::Heard::Callback, &heard_);
      }
      return 0;
    });
    ASSERT_TRUE(shell_ && object_) << "the run starts";
    ASSERT_TRUE(Until([&] { return heard_.Count(kEventCameraOpened) == 1; }));
  }
  void TearDown() override {
    StopServiceThreads();
    if (menu_) menu_->setSources(nullptr, nullptr);
    shell_.reset();
    Pump();
    seam_.reset();
    PanelChain::TearDown();
  }
  // The camera object is the service's: it goes with the service, while the camera is still served.
  void EndCameraObject() override {
    if (!object_) return;
    object_->RemoveDelegate(&heard_);
    static_cast<void>(object_.release());
    menu_->task()->setTetherService(nullptr);
  }
  // Stops the service's threads while the main loop turns: a thread may be waiting for main (a
  // delegate's call, or a lock held by a worker that waits for main), as the application's main
  // loop answers such waits until its threads have stopped.
  void StopServiceThreads() {
    std::atomic<bool> stopped{false};
    if (host_ == nullptr) return;
    std::thread stopper([&] {
      host_->StopThreads();
      stopped = true;
    });
    EXPECT_TRUE(Until([&] { return stopped.load(); }, 120)) << "the service's threads end";
    stopper.join();
  }
  // The simulated camera's model; the common one unless a suite names another.
  virtual std::string ChainModel() const { return ModelNameFor("KV0022"); }
  // What a suite changes in the simulated camera and in what it does.
  virtual void AdjustCamera(sim::CameraConfig&) const {}
  virtual sim::commands::Settings ChainBehaviours() const { return {}; }
  // The user's settings the run starts with, beside the link's (none: the first-use values).
  virtual port::plist::Dictionary ChainLinkSettings() const { return {}; }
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
  // then, any other its priority buttons; a check still on its way, or the window's own connection
  // notice a second after it opened, would give the camera priority again), and the switch has
  // ended: the computer has priority, the button is back and every 105 has had its 106.
  void PassControlToComputer() {
    TitleControlsView* title = Settings()->titleControsView();
    CameraOperationController* column = Column();
    const bool integration = object_->IsPriorityModeIntegrationSupport();
    ASSERT_TRUE(Until([&] {
      const bool checked = integration ? column->cameraControlsView()->cameraControlBaseView->isVisible()
                                       : title->btnPCPriority()->isVisible();
      return checked && title->btnPCPriority()->isEnabled() && title->priorityChecksDone() > 0 &&
             !title->priorityCheckUnderWay() && !shell_->appBaseWindowController()->isConnectNoticePending();
    })) << "the title has set the opened camera's priority";
    QTest::mouseClick(title->btnPCPriority(), Qt::LeftButton);
    ASSERT_TRUE(Until([&] {
      return object_->GetAppCameraPriorityMode(0, 0) == 2 && title->btnPCPriority()->isEnabled() &&
             heard_.Count(kEventControlsAllowed) == heard_.Count(kEventControlsBlocked);
    })) << "the switch to the computer ends";
  }

  // The application's own tether service, which the delegate owns; null until the run starts.
  CImageCaptureTetherService* host_ = nullptr;
  std::unique_ptr<MenuHost> menu_;  // outlives the window, as the application's does
  std::unique_ptr<KVCameraShellCamera> seam_;  // the seam over the process's camera object
  std::unique_ptr<StatusMenuController> shell_;
};

}  // namespace camctl_e2e
