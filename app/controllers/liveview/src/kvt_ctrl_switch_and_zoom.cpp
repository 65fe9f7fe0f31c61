// The screen-controls panel's controller over the live-view controller and the camera object.
#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_camera_link.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"

namespace {
// Turns the screen-controls panel's requests into calls on the live-view controller and into
// events sent through the camera object; without a camera object those events are dropped.
// Starting, stopping and setting the zoom run between a controls-disabled and a controls-enabled
// event. stsLiveView records the outcome of start and stop, is saved as an attribute and is handed
// on when rotating. Tool switches go to the live view first and then through Update to the view's
// callback.
void SendCameraEvent(long event) {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(event);
}

// Sends controls-disabled now and controls-enabled when the scope ends, whatever path it takes.
class ControlsBlocked {
 public:
  ControlsBlocked() { SendCameraEvent(kEventControlsBlocked); }
  ~ControlsBlocked() { SendCameraEvent(kEventControlsAllowed); }
  // A copy would send its own controls-enabled event when destroyed, possibly while the first
  // scope is still running.
  ControlsBlocked(const ControlsBlocked&) = delete;
  ControlsBlocked& operator=(const ControlsBlocked&) = delete;
};
}  // namespace

// A null live view is replaced by the singleton, so the registration below and the forwarding
// methods work on the same pointer.
KVTCtrlLiveViewSwitchAndZoom::KVTCtrlLiveViewSwitchAndZoom(KVTCtrlLiveview* liveview)
    : KVTController(kKind), m_pLiveview(liveview != nullptr ? liveview : KVTCtrlLiveview::GetInstance()) {
  m_pLiveview->RegisterZoomControl(this);
}

KVTCtrlLiveViewSwitchAndZoom::~KVTCtrlLiveViewSwitchAndZoom() = default;

// Only the event number reaches the view; the data pointer is dropped, and nothing happens while
// no callback is set.
void KVTCtrlLiveViewSwitchAndZoom::Update(long event, void*) {
  if (HasCallback()) CallViewCallback(event, 0, nullptr);
}

bool KVTCtrlLiveViewSwitchAndZoom::LiveSelected() const { return m_pLiveview->NavLiveSelected(); }

void KVTCtrlLiveViewSwitchAndZoom::PropertyRegisterSetList() {
  KVTController::PropertyRegisterSetList();
  PropertyRegisterAdd(kPropBool, "stsLiveView", &stsLiveView, sizeof stsLiveView, PropertyRegister::kLifetimeFile);
}

void KVTCtrlLiveViewSwitchAndZoom::EnableCtrl() {
  KVTBase::EnableCtrl();
  CallViewCallback(static_cast<long>(0x8000006AL));
}

void KVTCtrlLiveViewSwitchAndZoom::DisableCtrl() {
  KVTBase::DisableCtrl();
  CallViewCallback(static_cast<long>(0x80000069L));
}

void KVTCtrlLiveViewSwitchAndZoom::SetPriorityModePC() { SendCameraEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC); }

void KVTCtrlLiveViewSwitchAndZoom::SetPriorityModeCamera() {
  SendCameraEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_CAMERA);
}

long KVTCtrlLiveViewSwitchAndZoom::StartLiveView() {
  // Lives until the return, so controls are enabled again only after the flag has been stored, on
  // failure as well as on success.
  ControlsBlocked blocked;
  const long result = m_pLiveview->StartLiveView(0);
  // Zero means started. Another result goes back to the caller and leaves the flag as it was.
  if (result == 0) stsLiveView.store(true);
  return result;
}

long KVTCtrlLiveViewSwitchAndZoom::StopLiveView() {
  ControlsBlocked blocked;
  const long result = m_pLiveview->StopLiveView(1, 1, 1, 0, static_cast<RunningFunction>(2));
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool connected = camera != nullptr && camera->IsCameraConnect();
  // A failed stop counts as a failure only while the camera is still connected; the flag then
  // stays set. With the camera gone there is nothing left to stop, so a nonzero result still
  // clears the flag, hides the camera control if one is installed, and returns 0.
  if (result != 0 && connected) return result;
  stsLiveView.store(false);
  if (result != 0) {
    if (KVTLiveviewCameraLink* cameraControl = KVTLiveviewCameraLink::Installed()) cameraControl->HideCtrl();
  }
  EndFocusBracketingPick();
  return 0;
}

void KVTCtrlLiveViewSwitchAndZoom::EndFocusBracketingPick() {
  // Without a sequential-shooting controller no end point is being picked.
  {
    // The inner block ends the hold on the picker before the pick-end event goes out, so the
    // handlers of that event do not run while it is held.
    auto held = m_pLiveview->m_pSequentialShooting.Hold();
    auto* picker = held.as<KVTLiveviewFocusBracketingLink>();
    // With no picker, or one that is not picking, the method returns here and no pick-end event is
    // sent.
    if (picker == nullptr || !picker->isSpoitMode()) return;
    picker->SetFocusBKTBtnEndPoint1On(false);
    picker->SetFocusBKTBtnEndPoint2On(false);
  }
  m_pLiveview->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_END, nullptr);
}

bool KVTCtrlLiveViewSwitchAndZoom::IsZoomControlHidden() {
  CKVCamera* camera = CKVCamera::GetInstance();
  // Hidden only when all three hold: a camera object exists, it is a common model, and live view
  // is selected.
  return camera != nullptr && camera->IsCommonCamera() != 0 && LiveSelected();
}

bool KVTCtrlLiveViewSwitchAndZoom::IsEnableZoomControl() {
  CKVCamera* camera = CKVCamera::GetInstance();
  // The camera decides only for a seamless model with live view selected; in the other cases,
  // including no camera object, the control stays enabled.
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport() && LiveSelected()) return camera->IsEnableCameraZoom();
  return true;
}

void KVTCtrlLiveViewSwitchAndZoom::SetZoomValue(int percent) {
  ControlsBlocked blocked;
  m_pLiveview->SetZoomValue(percent, false, false, true, kRunningNone);
}

// Differs from SetZoomValue above in that it asks the camera first, sends no controls events and
// returns the live view's result. A 0 can also mean that there was no camera or that it cannot
// zoom, so it does not prove that the zoom changed.
long KVTCtrlLiveViewSwitchAndZoom::Zoom(int percent) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || !camera->CanZoom()) return 0;
  return m_pLiveview->SetZoomValue(percent, true, true, true, kRunningNone);
}

int KVTCtrlLiveViewSwitchAndZoom::GetZoomValue() { return m_pLiveview->GetZoomValue(); }
long KVTCtrlLiveViewSwitchAndZoom::GetSliderIndexNum() { return m_pLiveview->GetSliderIndexNum(); }
int KVTCtrlLiveViewSwitchAndZoom::GetSliderIndexZoom(int index) { return m_pLiveview->GetSliderIndexZoom(index); }
int KVTCtrlLiveViewSwitchAndZoom::GetZoomSliderIndex() { return m_pLiveview->GetZoomSliderIndex(); }
// Passes the flag kept by start and stop, not the live view's current selection that LiveSelected
// asks for.
void KVTCtrlLiveViewSwitchAndZoom::DoRotate() { m_pLiveview->Rotate(stsLiveView.load()); }

void KVTCtrlLiveViewSwitchAndZoom::SetRotateStat(bool liveSelected) {
  // The rotation setting is read and handed straight back; the second argument is inverted, so
  // liveSelected == true arrives as false.
  m_pLiveview->SetRotateStat(m_pLiveview->GetRotateSetting(), !liveSelected);
}

long KVTCtrlLiveViewSwitchAndZoom::GetPostImageOrientation() { return m_pLiveview->GetPostImageOrientation(); }

void KVTCtrlLiveViewSwitchAndZoom::ZoomInTool(bool on) {
  // The live view changes its tool before the panel's view hears of it, so a callback that queries
  // the live view finds the new state. The other two tools keep the same order.
  on ? m_pLiveview->ZoomInToolOn() : m_pLiveview->ZoomInToolOff();
  Update(on ? KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_ON : KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_OFF, nullptr);
}

void KVTCtrlLiveViewSwitchAndZoom::ZoomOutTool(bool on) {
  on ? m_pLiveview->ZoomOutToolOn() : m_pLiveview->ZoomOutToolOff();
  Update(on ? KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_ON : KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_OFF, nullptr);
}

void KVTCtrlLiveViewSwitchAndZoom::HandTool(bool on) {
  on ? m_pLiveview->HandToolOn() : m_pLiveview->HandToolOff();
  Update(on ? KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_ON : KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_OFF, nullptr);
}
