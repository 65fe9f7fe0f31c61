// The screen controls' display: the switch, the enabling of the zoom and tool groups, and the
// events of the panel's controller.
#include <QLabel>

#include "camctl/screen_controls_view.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "port/appkit/button.h"
#include "shell/c_button.h"
#include "shell/ui_utility.h"

namespace {

constexpr long kRestrictedOpenMode = 6;
constexpr long kComputerPriority = 2;
constexpr long kReleaseBusyBit = 0x100;

enum : long {
  kEventAFAreaOn = 0x402,
  kEventAFAreaOff = 0x403,
  kEventPickingOn = 0x10001,
  kEventPickingOff = 0x10002,
  kEventControlsOff = 0x80000069,
  kEventControlsOn = 0x8000006A,
  kEventBufferStatus = 111,
  kEventNavResize = 0x102,
};

const QString kSelectedTitle = "color: white;";
const QString kOtherTitle = "color: rgb(170, 170, 170);";

bool PickingEndPoint() {
  auto held = KVTCtrlLiveview::GetInstance()->m_pSequentialShooting.Hold();
  auto* picker = held.as<KVTLiveviewFocusBracketingLink>();
  return picker != nullptr && picker->isSpoitMode();
}

// A null camera answers false in all three helpers, so callers pass GetInstance() straight in and
// treat no camera as not connected, not movie and not restricted.
bool Connected(CKVCamera* camera) { return camera != nullptr && camera->IsCameraConnect(); }
bool Movie(CKVCamera* camera) { return camera != nullptr && camera->IsMovieMode(); }
bool Restricted(CKVCamera* camera) {
  return camera != nullptr && camera->m_pCameraServices != nullptr &&
         camera->m_pCameraServices->GetOpenExCameraMode() == kRestrictedOpenMode;
}

}  // namespace

// The label shows the percent passed in (150 gives "x 1.5"), while the slider takes the
// controller's index as it stands when the posted block runs.
void ScreenControlsView::changeZoomVal(int percent) {
  PostToMain([this, percent] {
    if (KVTCtrlLiveViewSwitchAndZoom* c = Controller()) zoomSlider->setValue(c->GetZoomSliderIndex());
    scaleFactor->setText(QString::asprintf("x %.1f", percent / 100.0));
  });
}

// Must run on the main thread. A state other than 1 means preview. The choice is also stored in
// LiveSelected, which startLive and the preview press write too. Without a connected camera only
// the live button is disabled; the preview button keeps the enabling it had.
void ScreenControlsView::changeLiveButtonState(int state) {
  const bool live = state == 1;
  btnChangeLiveview->setState(live ? 1 : 0);
  btnChangeLiveview->setStyleSheet(live ? kSelectedTitle : kOtherTitle);
  btnChangePreview->setState(live ? 0 : 1);
  btnChangePreview->setStyleSheet(live ? kOtherTitle : kSelectedTitle);
  KVTCtrlLiveviewNav::LiveSelected().store(live);
  CKVCamera* camera = CKVCamera::GetInstance();
  if (!Connected(camera)) {
    btnChangeLiveview->SetEnabled(false);
    return;
  }
  // A picking session locks the switch only while live view is running.
  const bool picking = PickingEndPoint() && KVTCtrlLiveview::GetInstance()->isLiveviewRunning();
  const bool enable = !picking && !Movie(camera);
  btnChangeLiveview->SetEnabled(enable);
  btnChangePreview->SetEnabled(enable);
}

// Serialises enabling steps that ask for further ones. In restricted mode, setControlEnable(true)
// runs applyControlEnable, whose setButtonEnable(false) makes the queue two long and returns at
// once. The loop then runs it second, so the disabling has the last word.
void ScreenControlsView::RunEnabling(std::function<void()> step) {
  enablings_.push_back(std::move(step));
  if (enablings_.size() > 1) return;
  // The running step stays at the front while it runs, so one asked meanwhile queues behind it.
  while (!enablings_.empty()) {
    std::function<void()> next = std::move(enablings_.front());
    next();
    // Removed only after the step has run: popped earlier, a nested request would find the queue
    // empty and run in the middle of the unfinished step.
    enablings_.pop_front();
  }
}

void ScreenControlsView::setControlEnable(bool enable) {
  RunEnabling([this, enable] { applyControlEnable(enable); });
}

void ScreenControlsView::setButtonEnable(bool enable) {
  RunEnabling([this, enable] { applyButtonEnable(enable); });
}

void ScreenControlsView::applyControlEnable(bool enable) {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool e = enable && !Movie(camera);
  if (c->IsZoomControlHidden()) {
    KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
    // The comma keeps both calls under the if. The tool is switched off in the controller as well
    // as on its button, so none stays active once its group is hidden.
    if (live->m_bZoomInTool.load()) btnZoomIn->setState(0), c->ZoomInTool(false);
    if (live->m_bZoomOutTool.load()) btnZoomOut->setState(0), c->ZoomOutTool(false);
    if (live->m_bHandTool.load()) btnHandTool->setState(0), c->HandTool(false);
    zoomView->hide();
    toolView->hide();
    btnChangeLiveview->SetEnabled(e);
    btnChangePreview->SetEnabled(e);
    for (QWidget* w : std::initializer_list<QWidget*>{btnZoomMinus, btnZoomPlus, zoomSlider, btnRotate, btnZoomX1,
                                                      btnZoomIn, btnZoomOut, btnHandTool})
      w->setEnabled(false);
  } else {
    zoomView->show();
    toolView->show();
    // While an end point is picked, the zoom buttons and slider are off; rotate, btnZoomX1 and the
    // three tools still follow e below.
    if (PickingEndPoint() && KVTCtrlLiveview::GetInstance()->isLiveviewRunning()) {
      for (QWidget* w :
           std::initializer_list<QWidget*>{btnChangeLiveview, btnChangePreview, btnZoomMinus, btnZoomPlus, zoomSlider})
        w->setEnabled(false);
    } else {
      for (QWidget* w : std::initializer_list<QWidget*>{btnChangeLiveview, btnChangePreview, btnZoomMinus, btnZoomPlus})
        w->setEnabled(e);
      zoomSlider->setEnabled(e && c->IsEnableZoomControl());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{btnRotate, btnZoomX1, btnZoomIn, btnZoomOut, btnHandTool})
      w->setEnabled(e);
  }
  // When enabling, the connection decides for the switch: without a camera both halves end up
  // disabled, even though the zoom and tool buttons were just enabled.
  if (e) {
    const bool connected = Connected(camera);
    btnChangeLiveview->SetEnabled(connected);
    btnChangePreview->SetEnabled(connected);
  }
  // Queued, not nested: it runs after this step and overrides what was enabled above, and it also
  // hides the zoom group.
  if (Restricted(camera)) setButtonEnable(false);
}

void ScreenControlsView::applyButtonEnable(bool enable) {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  // Through the buttons' own enabling: one already so still tells the menu item bound to it (a
  // panel laid out with a camera there changes nothing, and the zoom and hand items would never
  // learn their buttons).
  for (QWidget* w : std::initializer_list<QWidget*>{btnChangeLiveview, btnChangePreview, btnZoomMinus, btnZoomPlus,
                                                    btnZoomX1, btnRotate, btnZoomIn, btnZoomOut, btnHandTool})
    UIUtility::setEnableWithUITarget(enable, w);
  scaleFactor->setEnabled(enable);
  // The slider needs more than the request: a controller that currently allows zoom control.
  zoomSlider->setEnabled(enable && c != nullptr && c->IsEnableZoomControl());
  // Hidden in one case only, a disable in restricted mode; an ordinary disable leaves the group
  // visible but grey.
  zoomView->setVisible(enable || !Restricted(CKVCamera::GetInstance()));
}

// Cameras with seamless release are left out because KVT_EVENTTYPE_PROPERTY_CHANGED settles their
// controls from the release status. For the others, the controls come on when nothing is waiting
// in the buffer and the controller is not processing.
void ScreenControlsView::updateBufferCapacity() {
  CKVCamera* camera = CKVCamera::GetInstance();
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (camera == nullptr || c == nullptr || camera->IsReleaseSeamlessSupport()) return;
  long waiting = 0, total = 0;
  camera->GetBufferCapacity(&waiting, &total);
  if (waiting == 0) setControlEnable(!c->GetIsProcessing());
  else setControlEnable(false);
}

// Merges bursts of buffer events. The first event raises the count from 0 to 1 and posts this run;
// later ones only add to it. Events arriving before the store are covered by the coming read. One
// arriving during the read makes the count 2, so the exchange returns 2 and the loop reads again,
// and no change is missed.
void ScreenControlsView::RunBufferReads() {
  do {
    bufferReads_.store(1);
    updateBufferCapacity();
  } while (bufferReads_.exchange(0) > 1);
}

// Widgets are touched only in blocks posted to the main thread, so the handler itself does not
// depend on the thread it is called on. Without a controller, events are ignored.
void ScreenControlsView::update(long event) {
  KVTCtrlLiveViewSwitchAndZoom* c = Controller();
  if (c == nullptr) return;
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE: {
      std::shared_ptr<Flags> flags = flags_;
      PostToMain([this, flags] {
        // The first image turns the switch to live when something other than the panel started it.
        // The stopped flag keeps an image that arrives late from undoing a stop.
        if (btnChangeLiveview->state() == 1 || flags->isLiveviewStopped.load()) return;
        changeLiveButtonState(1);
        Background([](KVTCtrlLiveViewSwitchAndZoom&, const MainPoster&) {
          CKVCamera* camera = CKVCamera::GetInstance();
          if (camera == nullptr) return;
          if (camera->m_pCameraServices != nullptr) camera->m_pCameraServices->SetAppLiveViewMode(true, false);
          KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
          if (KVTBase* sequential = live->GetSequentialShootingControl())
            sequential->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED, nullptr);
          camera->SendCallbackMessage(KVT_EVENTTYPE_PROPERTY_CHANGED);
        });
      });
      return;
    }
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED: {
      std::shared_ptr<Flags> flags = flags_;
      PostToMain([this, flags] {
        updateZoomSlider();
        for (CToggleButton* tool : {btnZoomIn, btnZoomOut, btnHandTool}) tool->setState(0);
        zoomView->show();
        toolView->show();
        flags->isProcessingZoomX1.store(false);
        setButtonEnable(false);
        // Images received after a reconnection may turn the switch to live again.
        flags->isLiveviewStopped.store(false);
        // Live view the camera took with it starts again once it is back and the computer has
        // priority, as a Live press in camera priority waits for it.
        if (btnChangeLiveview->state() == 1) flags->isWaitForPriorityChanged.store(true);
        // Has to follow the test above, because it sets the live button to 0 and would hide that
        // live view had been on.
        changeLiveButtonState(0);
      });
      return;
    }
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
      PostToMain([this] {
        if (Restricted(CKVCamera::GetInstance())) setButtonEnable(false);
      });
      return;
    case KVT_EVENTTYPE_PROPERTY_CHANGED: {
      if (c->GetIsProcessing()) return;
      CKVCamera* camera = CKVCamera::GetInstance();
      if (camera != nullptr && Connected(camera) && camera->IsReleaseSeamlessSupport()) {
        long status = 0;
        // A failed status read counts as not busy. For example, 0x103 has the bit set and disables
        // the controls, while 0x003 does not.
        const bool busy = camera->GetCameraReleaseStatus(&status) && (status & kReleaseBusyBit) != 0;
        PostToMain([this, busy] {
          updateZoomSlider();
          KVTCtrlLiveViewSwitchAndZoom* now = Controller();
          // The controller is asked again, since processing may have begun between the event and
          // this block.
          setControlEnable(!busy && now != nullptr && !now->GetIsProcessing());
        });
        return;
      }
      PostToMain([this] {
        updateZoomSlider();
        CKVCamera* kv = CKVCamera::GetInstance();
        if (!Connected(kv)) {
          btnChangeLiveview->SetEnabled(false);
          return;
        }
        KVTCtrlLiveViewSwitchAndZoom* now = Controller();
        const bool blocked = Movie(kv) || Restricted(kv);
        btnChangeLiveview->SetEnabled(!blocked);
        btnChangePreview->SetEnabled(!blocked);
        setControlEnable(!blocked && now != nullptr && !now->GetIsProcessing());
      });
      return;
    }
    case kEventBufferStatus:
      if (bufferReads_.fetch_add(1) == 0) PostToMain([this] { RunBufferReads(); });
      return;
    case kEventNavResize: changeZoomVal(c->GetZoomValue()); return;
    case kEventAFAreaOn:
    case kEventPickingOn:
    case kEventControlsOff: PostToMain([this] { setControlEnable(false); }); return;
    case kEventAFAreaOff:
    case kEventPickingOff:
    case kEventControlsOn:
      PostToMain([this] {
        KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
        // The end of one mode does not enable the controls while another still needs them off: if
        // picking ends with m_bAFAreaOn set, they stay as they are.
        if (!live->m_bAFAreaOn.load() && !live->m_bCWBOn.load()) setControlEnable(true);
      });
      return;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED:
      flags_->isLiveviewStopped.store(false);
      PostToMain([this] { changeLiveButtonState(1); });
      return;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED:
      // Stored before posting, so an image block already queued on main sees the stop and leaves
      // the switch alone.
      flags_->isLiveviewStopped.store(true);
      PostToMain([this] { changeLiveButtonState(0); });
      return;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET: {
      // Second half of a Live press made in camera priority: didPushChangeLiveView set the flag,
      // asked for computer priority and returned. A Preview press clears the flag, and this event
      // then starts nothing.
      if (!flags_->isWaitForPriorityChanged.load()) return;
      CKVCamera* camera = CKVCamera::GetInstance();
      const bool computer = camera != nullptr && camera->GetAppCameraPriorityMode(0, 0) == kComputerPriority;
      if (computer || (camera != nullptr && camera->IsLiveviewSeanlessSupport())) startLive(*c, MainQueuePoster());
      // Cleared even if live view was not started, so one request is answered by one priority
      // change.
      flags_->isWaitForPriorityChanged.store(false);
      return;
    }
    default: return;
  }
}
