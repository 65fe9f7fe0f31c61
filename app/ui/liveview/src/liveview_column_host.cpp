/*
 * Owns the pane that holds the live view and passes camera events on to the controllers. Frame
 * events go through a serial queue, while the others are handled at once on the calling thread.
 * The shared running_ flag gates both paths: exitProc clears it, after which new events are
 * dropped and queued frames do nothing.
 */
#include "liveview/liveview_column_host.h"

#include <QResizeEvent>

#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "liveview_interaction/af_area.h"

namespace {
constexpr long kRestrictedOpenMode = 6;
constexpr long kStartTimeoutMs = 10000;

// Without a camera or its services the mode counts as not restricted.
bool RestrictedMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_pCameraServices != nullptr &&
         camera->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
}
}  // namespace

// The pane lays the live view out whenever its size changes.
class LiveviewPane : public QWidget {
 public:
  explicit LiveviewPane(LiveviewColumnHost* host) : host_(host) { setObjectName("LiveviewPane"); }
  // The pane is a widget in someone else's hierarchy and may outlive the host; clearing the
  // pointer keeps a late resize from calling a destroyed host.
  void Detach() { host_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (host_ != nullptr) host_->Layout(false);
  }

 private:
  LiveviewColumnHost* host_;
};

LiveviewColumnHost::LiveviewColumnHost(bool startOnConnect)
    : liveQueue_(port::dispatch::CreateSerialQueue("liveview-frames")), startOnConnect_(startOnConnect) {}

void LiveviewColumnHost::ReleaseControl::operator()(KVTCtrlAFArea* control) const { control->Release(); }

LiveviewColumnHost::~LiveviewColumnHost() {
  exitProc();
  if (auto* pane = static_cast<LiveviewPane*>(pane_.data())) pane->Detach();
}

QWidget* LiveviewColumnHost::view() {
  if (pane_) return pane_;
  auto* pane = new LiveviewPane(this);
  pane_ = pane;
  liveView_ = MakeView<Liveview>(pane);
  liveGuard_ = liveView_;
  liveView_->initializeProperty();
  // The AF-area overlay beside the live view, over its image; its controller hears the camera's
  // settings changes from here.
  AFArea* afArea = MakeView<AFArea>(liveView_);
  liveView_->setAFAreaView(afArea);
  KVTCtrlAFArea* control = afArea->AFAreaController();
  // This reference is given back by ReleaseControl when afAreaControl_ lets go of the controller.
  control->AddRef();
  afAreaControl_.reset(control);
  return pane_;
}

void LiveviewColumnHost::Layout(bool) {
  if (!liveGuard_ || !pane_) return;
  // The order matters: setScreenDisplayPane measures the widget's new size, and setImagePos
  // centres the image using the size computed there.
  liveView_->setGeometry(pane_->rect());
  liveView_->initPanelLiveview(&paneProperty_);
  liveView_->setScreenDisplayPane(0);
  (void)liveView_->getImageViewSize();
  liveView_->setImagePos({0, 0});
  laidOut_ = true;
}

void LiveviewColumnHost::notifyEvent(long event, void* param) {
  if (!running_->load()) return;
  if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
    // One frame at a time, in order, off the camera's thread.
    std::shared_ptr<std::atomic<bool>> running = running_;
    // The block holds its own share of the flag and not the host, so it can still check it
    // whatever happens to the host. It runs after notifyEvent has returned, so param is not
    // carried along.
    liveQueue_->Async([running] {
      if (running->load()) KVTCtrlLiveview::GetInstance()->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    });
    return;
  }
  Deliver(event, param);
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && afAreaControl_) afAreaControl_->Update(event, param);
}

void LiveviewColumnHost::Deliver(long event, void* param) {
  KVTCtrlLiveview* controller = KVTCtrlLiveview::GetInstance();
  controller->Update(event, param);
  if ((event == KVT_EVENTTYPE_CAMERA_DISCONNECTED || event == KVT_EVENTTYPE_CAMERA_CONNECTED ||
       event == KVT_EVENTTYPE_PROPERTY_CHANGED) &&
      RestrictedMode()) {
    // The controller has already handled the event, so these three features end up off even if
    // that had just turned them on.
    for (long off : {long(KVT_EVENTTYPE_OVERLAY_HIDE), long(KVT_EVENTTYPE_WHITEBLACKWARN_OFF),
                     long(KVT_EVENTTYPE_GUIDELINE_HIDE)})
      if (Liveview* view = liveView()) view->update(off);
  }
  // Live view starts by itself only on a connect event, when the host was created for it and the
  // mode is not restricted.
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED && startOnConnect_ && !RestrictedMode())
    controller->StartLiveView(kStartTimeoutMs);
}

void LiveviewColumnHost::hideLiveView(bool hide) {
  // As in the calls below, nothing happens while there is no live view.
  if (Liveview* view = liveView()) view->hideLiveView(hide);
}
void LiveviewColumnHost::backupRotation() {
  if (Liveview* view = liveView()) view->backupRotation();
}
void LiveviewColumnHost::restoreRotation() {
  if (Liveview* view = liveView()) view->restoreRotation();
}
void LiveviewColumnHost::savePropertys() {
  if (Liveview* view = liveView()) view->propertyRegisterSave();
}
void LiveviewColumnHost::restorePropertys() {
  if (Liveview* view = liveView()) view->propertyRegisterRestore();
}

void LiveviewColumnHost::exitProc() {
  // The exchange lets only the first call through, so the destructor may call this again after an
  // explicit stop. The flag falls before the queue is released, so waiting frames are skipped and
  // the join is short.
  if (!running_->exchange(false)) return;
  if (Liveview* view = liveView()) view->resetDelegate();
  // Runs what it holds (each block sees the stop and returns), then joins.
  liveQueue_.reset();
}
