/*
 * Moves control between the camera (1) and the computer (2) and keeps the title bar and camera
 * panel in line with it. SetAppCameraPriorityMode notes the live view flags, hands over to
 * SwitchToPC or SwitchToCamera, records the resulting mode, puts the flags back if the switch
 * failed, and ends in EndSwitch. Those three helpers use m_pCamera unchecked, relying on the test
 * at the start of that call. Update resets the mode when the camera is lost and reads it again on
 * connection. KVTCtrlPriority sets the mode directly, without those steps.
 */
#include "controllers/kvt_ctrl_title.h"

#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

constexpr long kCameraPriority = 1;
constexpr long kPCPriority = 2;
constexpr long kForceModeTimeoutMs = 5000;
constexpr long kZoomOutTimeoutMs = 10000;
// The title controller's own function code for the live-view stop before camera priority.
constexpr RunningFunction kRunningPrioritySwitch = static_cast<RunningFunction>(2);

std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

IKorvaneLR* ServicesOf(CKVCamera* camera) { return camera != nullptr ? camera->m_pCameraServices : nullptr; }

}  // namespace

KVTCtrlTitlePain::KVTCtrlTitlePain() : KVTController(KVTKind_TitlePain) {
  m_bShowCtrl = 1;  // the title bar is always shown
  if (m_pCamera != nullptr) m_pCamera->ReSetAppCameraPriorityMode();
}

KVTCtrlTitlePain::~KVTCtrlTitlePain() {
  if (m_pCameraController != nullptr) m_pCameraController->Release();
}

void KVTCtrlTitlePain::SetCameraController(KVTBase* controller) {
  // The new controller is referenced before the old one is released, so setting the same one again
  // cannot drop its last reference in between.
  if (controller != nullptr) controller->AddRef();
  if (m_pCameraController != nullptr) m_pCameraController->Release();
  m_pCameraController = controller;
}

bool KVTCtrlTitlePain::WantsComputerForLiveView() {
  // Asked once a camera has opened: what the last loss left is used up here.
  const bool ranAtLoss = m_bLiveviewAtLoss.exchange(false);
  return ranAtLoss && m_pCamera != nullptr && m_pCamera->IsCameraConnect() &&
         m_pCamera->IsPriorityModeIntegrationSupport() && m_lCurrentMode != kPCPriority &&
         !KVTCtrlLiveview::GetInstance()->isLiveviewRunning();
}

void KVTCtrlTitlePain::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_CAMERA_DISCONNECTED) {
    if (m_pCamera != nullptr) {
      m_pCamera->ClearAllcache();
      m_lCurrentMode = kCameraPriority;
      m_pCamera->ReSetAppCameraPriorityMode();
      if (IKorvaneLR* services = ServicesOf(m_pCamera)) {
        // Read before the next call overwrites the live view flags; WantsComputerForLiveView uses
        // it after the camera returns.
        m_bLiveviewAtLoss = services->IsAppStartLiveView();
        services->SetAppLiveViewMode(false, false);
      }
    } else {
      m_lCurrentMode = kCameraPriority;
    }
  } else if (event == KVT_EVENTTYPE_CAMERA_CONNECTED && m_pCamera != nullptr) {
    m_lCurrentMode = m_pCamera->GetAppCameraPriorityMode(1, 1);
  }
  CallView(event);
}

void KVTCtrlTitlePain::EnableCtrl() {
  m_nProcessing = 0;
  CallView(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

// The title bar stays usable while a command runs: the processing flag is left alone.
void KVTCtrlTitlePain::DisableCtrl() { CallView(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE); }

void KVTCtrlTitlePain::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (m_bShowCtrl == 0) return;
  for (const char* key : {"ForceMode", "FocusMode", "FunctionLock", "FunctionCategoryLock1", "FunctionCategoryLock2"})
    keys->insert(key, false);
}

long KVTCtrlTitlePain::SwitchToPC() {
  DevicePropMap map;
  map.try_emplace("ForceMode").first->second.setLogValue(1);
  m_pCamera->SetDeviceProp(&map, 0, kForceModeTimeoutMs, true);
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();
  if (m_pCamera->IsReleaseSeamlessSupport() && !seamless) {
    if (m_pCamera->IsDriveModeSupport()) m_pCamera->SaveUserDriveMode(true);
    if (m_pCamera->IsModeDialSupport()) m_pCamera->SaveUserModeCaps();
  }
  // With seamless live view no explicit mode change is made; the caller then asks the camera which
  // mode it is in.
  if (seamless) return 0;
  long r = m_pCamera->SetAppCameraPriorityMode(kPCPriority, 0, false, kRunningNone);
  // Once the camera reports PC priority, the focus mode result replaces r. If that change fails,
  // camera priority is requested again and -1 is returned, which the caller treats as a failed
  // switch.
  if (m_pCamera->GetAppCameraPriorityMode(0, 1) == kPCPriority) {
    r = m_pCamera->SetFocusModeAFSByAFC();
    if (r != 0) {
      r = -1;
      m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
    }
  }
  return r;
}

long KVTCtrlTitlePain::SwitchToCamera(long mode, bool setMode, bool seamless) {
  long r = 0;
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  if (liveview->isLiveviewRunning()) {
    // Cleared before the stop and set again if the stop fails. That error is kept in r, and the
    // zoom-out below still runs before it is returned.
    KVTCtrlLiveviewNav::LiveSelected() = false;
    const long stopped = liveview->StopLiveView(1, 1, 1, 0, kRunningPrioritySwitch);
    if (stopped != 0) {
      KVTCtrlLiveviewNav::LiveSelected() = true;
      r = stopped;
    }
  }
  if (!m_pCamera->IsDrisk() && !seamless) {
    // Not inside a capability read's zoom-out: the zoom read there would be its 1, and its putting
    // back of the camera's zoom would leave the camera zoomed while the window shows x1.0.
    const CKVCamera::LiveViewRestartHold hold(*m_pCamera, true, kZoomOutTimeoutMs);
    long zoom = 1;
    if (m_pCamera->GetThroughImageZoom(&zoom) == 0 && zoom != 1)
      m_pCamera->SetThroughImageZoom(1, false, false, kZoomOutTimeoutMs, kRunningNone);
  }
  if (r != 0) return r;
  if (!seamless) {
    r = m_pCamera->SetFocusModeAFCFromAFS();
    if (r != 0) return r;
  }
  if (m_pCamera->IsPriorityModeIntegrationSupport()) m_pCamera->HideCameraMenu();
  // With setMode false the other steps are done but the mode itself is not written.
  if (setMode && !seamless) r = m_pCamera->SetAppCameraPriorityMode(mode, 0, false, kRunningNone);
  return r;
}

long KVTCtrlTitlePain::SetAppCameraPriorityMode(long mode, bool withEvents, bool setMode) {
  if (m_pCamera == nullptr) return -1;  // nobody to switch, nobody to tell
  if (withEvents) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  IKorvaneLR* services = ServicesOf(m_pCamera);
  // Both flags are noted before the switch, which may stop live view, so that the failure branch
  // can hand back what held at the start.
  const bool lvOn = services != nullptr && services->IsAppStartLiveView();
  const bool lvRestart = services != nullptr && services->IsAppReStartLiveView();
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();

  long result = -1;
  // Starts as failed, so a camera that is not connected goes through the failure branch and
  // returns -1.
  bool failed = true;
  if (m_pCamera->IsCameraConnect()) {
    const long r = mode == kPCPriority ? SwitchToPC() : SwitchToCamera(mode, setMode, seamless);
    if (r == 0) {
      m_lCurrentMode = seamless ? m_pCamera->GetAppCameraPriorityMode(0, 1) : mode;
      if (mode == kPCPriority) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET);
      result = 0;
      failed = false;
    } else {
      m_lCurrentMode = m_pCamera->GetAppCameraPriorityMode(0, 1);
      // Only -1 counts as a failed switch. If the live view stop returned 5, the result is 5, the
      // mode is read from the camera again, and the failure branch is skipped; with -1 that branch
      // puts the live view flags back.
      failed = r == -1;
      result = r;
    }
  }
  if (failed) {
    const bool running = m_pCamera->IsPriorityModeIntegrationSupport() ? true : lvOn;
    if (services != nullptr) services->SetAppLiveViewMode(running, lvRestart);
    if (running && lvRestart) KVTCtrlLiveview::GetInstance()->Update(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED, nullptr);
    result = -1;
  }
  EndSwitch(withEvents);
  return result;
}

// Reached on every path that has a camera, so a disabling event sent at the start is matched. It
// decides by m_lCurrentMode, which must be settled before the call.
void KVTCtrlTitlePain::EndSwitch(bool withEvents) {
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_PROPERTY_CHANGED);
  if (m_pCameraController != nullptr) {
    if (m_pCamera->IsCameraConnect() &&
        (m_lCurrentMode == kPCPriority || m_pCamera->IsPriorityModeIntegrationSupport()))
      m_pCameraController->EnableCtrl();
    else
      m_pCameraController->HideCtrl();
  }
  if (withEvents) m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

long KVTCtrlTitlePain::GetAppCameraPriorityMode() {
  return m_pCamera != nullptr ? m_pCamera->GetAppCameraPriorityMode(1, 1) : -1;
}

long KVTCtrlTitlePain::GetDeviceInfo(ZSDK_DeviceInformation* info) {
  return m_pCamera != nullptr ? m_pCamera->GetDeviceInfo(info) : -1;
}

bool KVTCtrlTitlePain::IsCameraConnect() { return m_pCamera != nullptr && m_pCamera->IsCameraConnect(); }

std::string KVTCtrlTitlePain::GetCameraNameWithFramework() {
  if (!IsCameraConnect()) return {};
  ZSDK_DeviceInformation info;
  // Zeroed so that fields KeptDeviceInfo leaves alone read as empty text.
  std::memset(&info, 0, sizeof info);
  m_pCamera->KeptDeviceInfo(&info);
  std::string name = FieldText(info.strManufacturer, sizeof info.strManufacturer) + " " +
                     FieldText(info.strProductName, sizeof info.strProductName);
  const std::string framework = FieldText(info.strPTPVersion, sizeof info.strPTPVersion);
  // A name of "A B" becomes "A B(USB)" for USB and "A B(NETWORK)" for IP or ETHER; other text adds
  // nothing.
  if (framework == "USB")
    name += "(USB)";
  else if (framework == "IP" || framework == "ETHER")
    name += "(NETWORK)";
  return name;
}

void KVTCtrlTitlePain::GetBufferCapacity(long* first, long* second) {
  if (m_pCamera != nullptr) m_pCamera->GetBufferCapacity(first, second);
}

// The count is the first of the two capacities, or 0 without a camera.
long KVTCtrlTitlePain::GetShootNum() {
  long first = 0, second = 0;
  GetBufferCapacity(&first, &second);
  return first;
}

KVTCtrlPriority::KVTCtrlPriority() : KVTController(KVTKind_Priority) {}

void KVTCtrlPriority::Update(long event, void*) {
  if (event != KVT_EVENTTYPE_PROPERTY_CHANGED) return;
  if (m_pCamera != nullptr) {
    IKorvaneLR* services = ServicesOf(m_pCamera);
    // While live view is started, the capabilities are left as they were and only the values are
    // read. The guard in this block ends with it, so the capability lock is released before the
    // value lock is taken and the two are not nested here.
    if (services == nullptr || !services->IsAppStartLiveView()) {
      KorvaneLRLockGuard guard(m_csCaps);
      m_mapCaps.clear();
      m_pCamera->GetDeviceCaps(&m_mapCaps, 1, kRunningNone, 0);
    }
    KorvaneLRLockGuard guard(m_csValues);
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
  }
  CallView(event);
}

long KVTCtrlPriority::GetPriority() { return m_pCamera != nullptr ? m_pCamera->GetAppCameraPriorityMode(0, 1) : -1; }

long KVTCtrlPriority::SetPriorityPC() {
  return m_pCamera != nullptr ? m_pCamera->SetAppCameraPriorityMode(kPCPriority, 0, false, kRunningNone) : -1;
}

long KVTCtrlPriority::SetPriorityCamera() {
  return m_pCamera != nullptr ? m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone) : -1;
}
