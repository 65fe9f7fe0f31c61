#include "shell/main_window_stand_ins.h"

#include <algorithm>

#include "camctl/camera_controls_view.h"
#include "controllers/kvt_container.h"
#include "controllers/kvt_ctrl_camera.h"
#include "settings/setting_list_view_controller.h"

namespace {

// The camera controller hears every event below 256 and the view notices its mask shares.
constexpr long kCameraControllerMask = 0x7F;
constexpr long kCameraEvents[] = {2,   7,   100, 101, 102, 103, 105, 106, 108, 111, 115, 116, 118, 120,
                                  121, 122, 0x80000005, 0x80000069, 0x8000006A};

// The live view above, the shooting panel at the bottom in the size class that fits the width.
class OperationArea : public QWidget {
 public:
  OperationArea(QWidget* live, QPointer<CameraControlsView>* controls) : live_(live), controls_(controls) {
    live->setParent(this);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    CameraControlsView* panel = *controls_;
    int panelHeight = 0;
    if (panel) {
      const auto sizeClass = width() >= CameraControlsView::kBaseWidth[0]   ? CameraControlsView::kWide
                             : width() >= CameraControlsView::kBaseWidth[1] ? CameraControlsView::kMiddle
                                                                             : CameraControlsView::kNarrow;
      panel->setShootControlPane(sizeClass);
      panelHeight = panel->height();
      panel->move((width() - panel->width()) / 2, height() - panelHeight);
    }
    if (live_) live_->setGeometry(0, 0, width(), std::max(0, height() - panelHeight));
  }

 private:
  QPointer<QWidget> live_;
  QPointer<CameraControlsView>* controls_;
};

}  // namespace

CameraOperationStandIn::CameraOperationStandIn() : container_(new KVTContainerCameraOperation) {}

CameraOperationStandIn::~CameraOperationStandIn() { container_->Release(); }

QWidget* CameraOperationStandIn::view() {
  if (view_) return view_;
  auto* view = new OperationArea(live_.view(), &controls_);
  view->setObjectName("CameraOperationView");
  view->setAttribute(Qt::WA_StyledBackground, true);
  view->setStyleSheet("#CameraOperationView { background-color: rgb(24, 24, 24); }");
  controls_ = MakeView<CameraControlsView>(view);
  container_->RegisterObject(controls_->kvtController(), kCameraControllerMask, 1);
  controls_->initializeController();
  view_ = view;
  return view_;
}

CameraControlsView* CameraOperationStandIn::cameraControlsView() const { return controls_.data(); }

void CameraOperationStandIn::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  container_->GetReferenceCameraPropKeys(keys);
  CameraControlsView::GetReferenceCameraPropKeys(keys);
}

void CameraOperationStandIn::exitProc() {
  live_.exitProc();
  if (controls_) controls_->resetDelegate();
}

void CameraOperationStandIn::notifyEvent(long event, void* param) {
  live_.notifyEvent(event, param);
  for (long e : kCameraEvents)
    if (e == event) {
      container_->Update(event, param);
      return;
    }
}


MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens) {
  MainWindowColumns columns;
  columns.settings = std::make_unique<SettingListViewController>(camera, screens);
  columns.operation = std::make_unique<CameraOperationStandIn>();
  return columns;
}
