// The screen controls' actions and keyboard shortcuts: live and preview, zoom, rotation and tools.
// Camera work runs on global queues and clears the shortcut busy flag when it is done.
#include <QLabel>

#include "camctl/screen_controls_view.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "controllers/liveview/zoom_step.h"
#include "panel_shortcuts.h"
#include "platform/debuglog.h"
#include "port/appkit/button.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "shell/zoom_shortcuts.h"
#include "ui/texts.h"

namespace {

constexpr long kCameraPriority = 1;
constexpr int kShortcutZoomIn = 11, kShortcutZoomOut = 12, kShortcutHandTool = 27, kShortcutFitOnScreen = 28;
constexpr int kShortcutRightRotate = 29, kShortcutLiveviewPreview = 30;
constexpr int kFirstShortcut = 11, kLastShortcut = 30;

// Whether a focus-bracketing end point is being picked on the live image.
bool PickingEndPoint() {
  auto held = KVTCtrlLiveview::GetInstance()->m_pSequentialShooting.Hold();
  auto* picker = held.as<KVTLiveviewFocusBracketingLink>();
  return picker != nullptr && picker->isSpoitMode();
}

void SendCameraEvent(long event) {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(event);
}

}  // namespace

void ScreenControlsView::Background(Work work) {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) {
    ClearPanelShortcutBusy();
    return;
  }
  c->AddRef();
  inFlight_->fetch_add(1);
  port::dispatch::GlobalQueue()->Async([c, post = MainQueuePoster(), work = std::move(work), inFlight = inFlight_] {
    work(*c, post);
    c->Release();
    inFlight->fetch_sub(1);
    port::dispatch::WakeWaiters();
  });
}

void ScreenControlsView::startLive(KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post) {
  KVTCtrlLiveviewNav::LiveSelected().store(true);
  const bool started = c.StartLiveView() == 0;
  post([this, started] {
    changeLiveButtonState(started ? 1 : 0);
    if (started && Controller()) Controller()->SetRotateStat(true);
  });
}

void ScreenControlsView::didPushChangeLiveView(QWidget* sender) {
  if (sender == btnChangeLiveview) {
    if (KVTCtrlLiveview::GetInstance()->isLiveviewRunning()) {
      changeLiveButtonState(1);
      ClearPanelShortcutBusy();
      return;
    }
    std::shared_ptr<Flags> flags = flags_;
    Background([this, flags](KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post) {
      c.SetZoomValue(100);
      CKVCamera* camera = CKVCamera::GetInstance();
      if (camera != nullptr && camera->GetAppCameraPriorityMode(0, 1) == kCameraPriority) {
        // The start goes on when the computer has priority (0x200F); the title pane clears the
        // busy flag once its priority change ends.
        flags->isWaitForPriorityChanged.store(true);
        c.SetPriorityModePC();
        return;
      }
      startLive(c, post);
      ClearPanelShortcutBusy();
    });
    return;
  }
  if (sender != btnChangePreview) return;
  // Preview chosen: no live view is waited for any more.
  flags_->isWaitForPriorityChanged.store(false);
  KVTCtrlLiveViewSwitchAndZoom* controller = Controller();
  if (!KVTCtrlLiveview::GetInstance()->isLiveviewRunning()) {
    changeLiveButtonState(0);
    if (controller) controller->SetRotateStat(false);
    ClearPanelShortcutBusy();
    return;
  }
  Background([this](KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post) {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    const bool stopped = c.StopLiveView() == 0;
    CKVCamera* camera = CKVCamera::GetInstance();
    if (stopped && camera != nullptr && camera->IsPriorityModeIntegrationSupport()) {
      // The busy flag is left to the priority change.
      c.SetPriorityModeCamera();
      c.SetRotateStat(false);
      return;
    }
    if (!stopped) post([this] { changeLiveButtonState(0); });
    c.SetRotateStat(false);
    ClearPanelShortcutBusy();
  });
}

void ScreenControlsView::didPushRotateButton() {
  Background([](KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster&) {
    c.DoRotate();
    ClearPanelShortcutBusy();
  });
}

void ScreenControlsView::didPushZoomX1() {
  // One request at a time: a second press while one runs is dropped.
  if (flags_->isProcessingZoomX1.exchange(true)) return;
  std::shared_ptr<Flags> flags = flags_;
  Background([this, flags, step = liveview::ZoomStep::Begin()](KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster& post) {
    tellIfZoomRefused(c, c.Zoom(100), post);
    ClearPanelShortcutBusy();
    flags->isProcessingZoomX1.store(false);
  });
}

void ScreenControlsView::toolPushed(CToggleButton* pushed, void (KVTCtrlLiveViewSwitchAndZoom::*tool)(bool)) {
  const bool on = pushed->state() == 1;
  if (on)
    for (CToggleButton* other : {btnZoomIn, btnZoomOut, btnHandTool})
      if (other != pushed) other->setState(0);
  Background([tool, on](KVTCtrlLiveViewSwitchAndZoom& c, const MainPoster&) { (c.*tool)(on); });
}

void ScreenControlsView::didPushZoomIn() { toolPushed(btnZoomIn, &KVTCtrlLiveViewSwitchAndZoom::ZoomInTool); }
void ScreenControlsView::didPushZoomOut() { toolPushed(btnZoomOut, &KVTCtrlLiveViewSwitchAndZoom::ZoomOutTool); }
void ScreenControlsView::didPushHandTool() {
  toolPushed(btnHandTool, &KVTCtrlLiveViewSwitchAndZoom::HandTool);
  ClearPanelShortcutBusy();
}

void ScreenControlsView::onZoomMinus() {
  if (zoomSlider->value() > 1) {
    zoomSlider->setValue(zoomSlider->value() - 1);
    didChangeZoom();
    return;
  }
  ClearPanelShortcutBusy();
}

void ScreenControlsView::onZoomPlus() {
  // The slider's range is the camera's zoom count, read on a worker (updateZoomSlider).
  if (Controller() != nullptr && zoomSlider->value() < zoomSlider->maximum()) {
    zoomSlider->setValue(zoomSlider->value() + 1);
    didChangeZoom();
    return;
  }
  ClearPanelShortcutBusy();
}

void ScreenControlsView::didChangeZoom() {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) {
    ClearPanelShortcutBusy();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{btnZoomMinus, btnZoomPlus, zoomSlider}) w->setEnabled(false);
  CKVCamera* camera = CKVCamera::GetInstance();
  const int position = camera != nullptr && camera->CanZoom() ? zoomSlider->value() : 1;
  Background([this, position, step = liveview::ZoomStep::Begin()](KVTCtrlLiveViewSwitchAndZoom& c,
                                                                  const MainPoster& post) {
    // The position's magnification may need the camera's zoom list: read here, not on main.
    const int percent = c.GetSliderIndexZoom(position);
    post([this, percent] { scaleFactor->setText(QString::asprintf("x %.1f", percent / 100.0)); });
    SendCameraEvent(kEventControlsBlocked);
    const long result =
        KVTCtrlLiveview::GetInstance()->SetZoomValue(percent, !PickingEndPoint(), true, true, kRunningNone);
    SendCameraEvent(kEventControlsAllowed);
    post([this] {
      for (QWidget* w : std::initializer_list<QWidget*>{btnZoomMinus, btnZoomPlus, zoomSlider}) w->setEnabled(true);
    });
    tellIfZoomRefused(c, result, post);
    ClearPanelShortcutBusy();
  });
}

void ScreenControlsView::tellIfZoomRefused(KVTCtrlLiveViewSwitchAndZoom& c, long result, const MainPoster& post) {
  if (result == 0) return;
  // Read here, on the worker: the kept zoom's slider place may need the camera's zoom list.
  const int keptIndex = c.GetZoomSliderIndex(), keptPercent = c.GetZoomValue();
  post([this, keptIndex, keptPercent] { tellZoomRefused(keptIndex, keptPercent); });
}

void ScreenControlsView::tellZoomRefused(int sliderIndex, int percent) {
  zoomSlider->setValue(sliderIndex);
  scaleFactor->setText(QString::asprintf("x %.1f", percent / 100.0));
  if (zoomRefusedNotice_) return;
  zoomRefusedNotice_ = std::make_unique<port::appkit::Alert>();
  zoomRefusedNotice_->SetAlertStyle(port::appkit::Alert::Style::kWarning);
  zoomRefusedNotice_->SetMessageText(ui::Text("LiveView_Zoom_Refused"));
  zoomRefusedNotice_->AddButton(ui::Text("BUTTON_OK"));
  QPointer<ScreenControlsView> self(this);
  // The notice goes once its box has closed, never inside the box's own signal.
  zoomRefusedNotice_->BeginSheetModal(window(), [self](long) {
    port::dispatch::MainQueue()->Async([self] {
      if (self) self->zoomRefusedNotice_.reset();
    });
  });
}

void ScreenControlsView::shortcutProcChangeZoom(int percent) {
  Background([this, percent, step = liveview::ZoomStep::Begin()](KVTCtrlLiveViewSwitchAndZoom& c,
                                                                 const MainPoster& post) {
    tellIfZoomRefused(c, c.Zoom(percent), post);
    ClearPanelShortcutBusy();
    debugmsg("Completed!!");
  });
}

long ScreenControlsView::ScreenControlsViewCallback(int function, void* data) {
  auto* view = static_cast<ScreenControlsView*>(data);
  // Only a function taken answers 1: the registry clears the busy flag itself when no panel took
  // one, and a yes for another panel's function (the area moves) would leave it set.
  if (view == nullptr || function < kFirstShortcut || function > kLastShortcut) return 0;
  switch (function) {
    case kShortcutZoomIn:
      if (view->btnZoomIn->state() == 0) {
        view->btnZoomIn->setState(1);
        view->didPushZoomIn();
      }
      view->onZoomPlus();
      return 1;
    case kShortcutZoomOut:
      if (view->btnZoomOut->state() == 0) {
        view->btnZoomOut->setState(1);
        view->didPushZoomOut();
      }
      view->onZoomMinus();
      return 1;
    case kShortcutHandTool:
      view->btnHandTool->setState(view->btnHandTool->state() == 1 ? 0 : 1);
      view->didPushHandTool();
      return 1;
    case kShortcutFitOnScreen: view->didPushZoomX1(); return 1;
    case kShortcutRightRotate: view->didPushRotateButton(); return 1;
    case kShortcutLiveviewPreview:
      view->didPushChangeLiveView(view->btnChangeLiveview->state() == 1 ? view->btnChangePreview : view->btnChangeLiveview);
      return 1;
    default: break;
  }
  CKVCamera* camera = CKVCamera::GetInstance();
  const long percent = ShortcutZoomPercent(function, camera != nullptr && camera->IsCropModeOn(),
                                           camera != nullptr && camera->IsWenda());
  // The area moves (23 to 26) are the live view's.
  if (percent == 0) return 0;
  view->shortcutProcChangeZoom(static_cast<int>(percent));
  return 1;
}
