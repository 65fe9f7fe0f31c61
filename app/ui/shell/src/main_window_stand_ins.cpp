#include "shell/main_window_stand_ins.h"

#include <algorithm>

#include "camctl/camera_controls_view.h"
#include "controllers/kvt_container.h"
#include "controllers/kvt_ctrl_camera.h"
#include "liveview/focus_limiter_view.h"
#include "liveview/lens_zoom_pos_view.h"
#include "settings/setting_list_view_controller.h"

namespace {

// The camera controller hears every event below 256 and the view notices its mask shares.
constexpr long kCameraControllerMask = 0x7F;
constexpr long kCameraEvents[] = {2,   7,   100, 101, 102, 103, 105, 106, 108, 111, 115, 116, 118, 120,
                                  121, 122, 0x80000005, 0x80000069, 0x8000006A};

// The live view above, the shooting panel at the bottom in the size class that fits the width.
class OperationArea : public QWidget {
 public:
  OperationArea(QWidget* live, QPointer<CameraControlsView>* controls, QPointer<LensZoomPosView>* lensZoomPos,
                QPointer<FocusLimiterView>* focusLimiter)
      : live_(live), controls_(controls), lensZoomPos_(lensZoomPos), focusLimiter_(focusLimiter) {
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
    const int liveHeight = std::max(0, height() - panelHeight);
    if (live_) live_->setGeometry(0, 0, width(), liveHeight);
    // The lens strips float over the bottom of the live view, the compact ones in a narrow column.
    const long windowType = width() >= CameraControlsView::kBaseWidth[1] ? 0 : LensZoomPosView::kCompact;
    for (QWidget* strip : {static_cast<QWidget*>(lensZoomPos_->data()), static_cast<QWidget*>(focusLimiter_->data())}) {
      if (!strip) continue;
      if (auto* zoom = dynamic_cast<LensZoomPosView*>(strip)) zoom->resize(windowType);
      if (auto* limiter = dynamic_cast<FocusLimiterView*>(strip)) limiter->resize(windowType);
      strip->move((width() - strip->width()) / 2, std::max(0, liveHeight - strip->height() - 8));
      strip->raise();
    }
  }

 private:
  QPointer<QWidget> live_;
  QPointer<CameraControlsView>* controls_;
  QPointer<LensZoomPosView>* lensZoomPos_;
  QPointer<FocusLimiterView>* focusLimiter_;
};

// A strip the shooting panel drives; Qt owns it as the column's child, made after the panel so it
// goes after it.
template <class Strip, class View>
std::shared_ptr<Strip> Unowned(View* view) {
  return std::shared_ptr<Strip>(view, [](Strip*) {});
}

}  // namespace

CameraOperationStandIn::CameraOperationStandIn() : container_(new KVTContainerCameraOperation) {}

CameraOperationStandIn::~CameraOperationStandIn() { container_->Release(); }

QWidget* CameraOperationStandIn::view() {
  if (view_) return view_;
  auto* view = new OperationArea(live_.view(), &controls_, &lensZoomPos_, &focusLimiter_);
  view->setObjectName("CameraOperationView");
  view->setAttribute(Qt::WA_StyledBackground, true);
  view->setStyleSheet("#CameraOperationView { background-color: rgb(24, 24, 24); }");
  controls_ = MakeView<CameraControlsView>(view);
  container_->RegisterObject(controls_->kvtController(), kCameraControllerMask, 1);
  controls_->initializeController();
  lensZoomPos_ = MakeView<LensZoomPosView>(view);
  lensZoomPos_->initializeController();
  lensZoomPos_->setDelegate(controls_);
  focusLimiter_ = MakeView<FocusLimiterView>(view);
  focusLimiter_->initializeController();
  controls_->setLensZoomPosView(Unowned<LensZoomPosStrip>(lensZoomPos_.data()));
  controls_->setFocusLimiterView(Unowned<FocusLimiterStrip>(focusLimiter_.data()));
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
