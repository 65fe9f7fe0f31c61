#pragma once
// The image-quality cell as the settings column makes it, over the real chain to the simulated
// camera, offscreen on either link: the column opened at the image-quality group, the camera
// polled and its changes reported, and a script that acts on a modal window while its run lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "controllers/kvt_container.h"
#include "port/appkit/alert.h"
#include "controllers/settings/kvt_ctrl_image_quality_settings.h"
#include "imagequality/setting_list_value_image_quality_settings.h"
#include "settings/setting_list_view_controller.h"
#include "sim/families/family_models.h"
#include "shell/kv_camera_shell_camera.h"
#include "list_polling.h"
#include "view_chain.h"

namespace image_quality_e2e {

using Cell = SettingListValueImageQualitySettings;
using port::appkit::PopUpButton;

constexpr long kComputerPriority = 2;
// The camera's colour/monochrome pair: warm-cool and magenta-green.
constexpr uint16_t kWarmCool = 0xD104;
constexpr uint16_t kMagentaGreen = 0xD031;

inline bool LabelEnabled(const QLabel* label) {
  return label->palette().color(QPalette::WindowText) ==
         QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// Acts on whatever modal window is up while its run lasts: step(window) runs on each turn of the
// run's loop until it answers true. After `seconds` the window is closed whatever step says, so a
// run always ends; timedOut() tells.
class ModalScript {
 public:
  explicit ModalScript(std::function<bool(QWidget* modal)> step, int seconds = 30)
      : step_(std::move(step)), until_(std::chrono::steady_clock::now() + std::chrono::seconds(seconds)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    timer_.start();
  }
  bool timedOut() const { return timedOut_; }
  bool done() const { return done_; }

 private:
  void Turn() {
    QWidget* modal = QApplication::activeModalWidget();
    if (std::chrono::steady_clock::now() > until_) {
      timedOut_ = true;
      timer_.stop();
      if (modal) modal->close();
      return;
    }
    if (modal && !busy_) {
      busy_ = true;  // a step may turn the loop itself
      done_ = step_(modal);
      busy_ = false;
      if (done_) timer_.stop();
    }
  }

  std::function<bool(QWidget*)> step_;
  std::chrono::steady_clock::time_point until_;
  QTimer timer_;
  bool busy_ = false, done_ = false, timedOut_ = false;
};

class ImageQualityCell : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // A model that describes its own choices.
  virtual std::string Model() const { return "Elvar"; }
  // The simulated camera's description, before it starts.
  virtual void Adjust(sim::CameraConfig& config) { (void)config; }

  void SetUp() override {
    ViewChainTest::SetUp();
    // The model's own module beside the camera-mode one, as the application ships them all: the
    // camera-mode module lacks the newer families' image-quality functions.
    const std::optional<int> family = sim::families::FamilyOfModel(Model());
    ASSERT_TRUE(family) << Model();
    char module[32];
    std::snprintf(module, sizeof module, "KV%04dAPI.bundle", *family);
    if (*family != 22) extra_modules_ = {module};
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), Model(), [this](sim::CameraConfig& c) { Adjust(c); }));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    list_.reset();
    Pump();
    seam_.reset();
    ViewChainTest::TearDown();
  }

  // The column as the main window makes it, the image-quality group opened, the camera polled once.
  void OpenCell() {
    list_ = std::make_unique<SettingListViewController>(seam_.get(), ScreenSpace());
    QWidget* view = list_->view();
    view->resize(316, 1100);
    view->show();
    list_->restorePropertys();
    list_->stopProcessing(true);
    Notify(KVT_EVENTTYPE_CAMERA_CONNECTED);
    auto* outline = list_->settingLisDetailtView();
    ASSERT_TRUE(Until([&] { return outline->rowForItem(kSettingListHeaderFlag | KVTKind_ImageQualitySettings) >= 0; }));
    if (outline->rowForItem(kSettingListValueFlag | KVTKind_ImageQualitySettings) < 0) {
      auto* header = outline->rowViewAtRow(outline->rowForItem(kSettingListHeaderFlag | KVTKind_ImageQualitySettings), false);
      ASSERT_NE(header, nullptr);
      QTest::mouseClick(header->CellView(), Qt::LeftButton, {}, QPoint(40, 10));
    }
    auto* row = outline->rowViewAtRow(outline->rowForItem(kSettingListValueFlag | KVTKind_ImageQualitySettings), false);
    ASSERT_NE(row, nullptr);
    cell_ = dynamic_cast<Cell*>(row->CellView());
    ASSERT_NE(cell_, nullptr);
    controller_ = dynamic_cast<KVTCtrlImageQualitySettings*>(cell_->kvtController());
    ASSERT_EQ(static_cast<KVTBase*>(controller_), list_->settingContainer()->find(KVTKind_ImageQualitySettings));
    // Shown, as the main window marks an opened group: its keys are polled.
    controller_->setShowCtrl(1);
    ASSERT_NO_FATAL_FAILURE(PollAndReport());
    // Enabled is not enough: the enabling can come before the camera's list (a pop-up with no items
    // does not open).
    PopUpButton* quality = Pop(Cell::popBtnImageQuality);
    ASSERT_TRUE(Until([&] { return quality->isEnabled() && quality->NumberOfItems() > 0; }));
  }
  // An event as the camera object raises it, on a thread of its own.
  void Notify(long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      list_->notifyEvent(event, nullptr);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  // One polling pass of the camera object, then its change report.
  void PollAndReport() {
    ASSERT_NO_FATAL_FAILURE(e2e::PollListKeys(*list_, *object_));
    Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
  }
  PopUpButton* Pop(Cell::PopUp p) const { return cell_->popUp(p); }

  e2e::NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<SettingListViewController> list_;
  Cell* cell_ = nullptr;
  KVTCtrlImageQualitySettings* controller_ = nullptr;
};

inline std::string LinkOf(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace image_quality_e2e
