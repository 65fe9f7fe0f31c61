// Priority mode: camera priority (1) or computer priority (2), switched through the camera-services
// object with the default time-out, the capability cache reloaded and event 119 raised after a switch.
#include "camera/kv_camera.h"
#include "platform/debuglog.h"

namespace {

constexpr long kCameraPriority = 1;
constexpr long kComputerPriority = 2;
constexpr long kCameraPriorityTimeoutWithIntegrationMs = 500;
constexpr long kTempPriorityTimeoutMs = 500;
constexpr long kHideMenuTimeoutMs = 5000;
constexpr long kEventPriorityModeSet = 119;
// Lets a caller have kRunningNone passed on to the switch without taking the early return that
// kRunningNone itself gets in SetTempPCPriorityMode.
constexpr RunningFunction kRunningPassedAsNone = static_cast<RunningFunction>(7);

}  // namespace

long CKVCamera::GetAppCameraPriorityMode(signed char readCamera, signed char store) {
  IKorvaneLR* services = m_pCameraServices;
  return services ? services->GetAppCameraPriorityMode(readCamera != 0, store != 0) : -1;
}

// Returns the services object's result, 0 for a switch that worked, or -1 when there is no
// services object. While the slider flag is set, a switch that worked neither reloads the
// capabilities nor raises the event.
long CKVCamera::SetAppCameraPriorityMode(long mode, long timeoutMs, bool restoreOnFailure, RunningFunction function) {
  const bool integration = IsPriorityModeIntegrationSupport();
  // Only camera priority gets this default: mode 1 with time-out 0 is sent with 500 on an
  // integration body, while mode 2 with time-out 0 is sent with 0.
  if (mode == kCameraPriority && timeoutMs == 0 && integration) timeoutMs = kCameraPriorityTimeoutWithIntegrationMs;
  debugmsg("CKVCamera::SetAppCameraPriorityMode(timeout=%ld) start", timeoutMs);
  // False only for a camera that is both connected and common; a connected camera of another kind
  // still gets true.
  const bool extraStep = !(IsCameraConnect() && IsCommonCamera());
  IKorvaneLR* services = m_pCameraServices;
  const long result = services ? services->SetAppCameraPriorityMode(mode, timeoutMs, extraStep) : -1;
  const bool onSlider = m_bPriorityModeChangeRequiredOnSlider.load(std::memory_order_relaxed) != 0;
  if (result == 0 && !onSlider) {
    ReloadCapsAfterPrioritySwitch(function);
    RaiseEvent(kEventPriorityModeSet);
  } else if (mode == kCameraPriority && integration && restoreOnFailure && services) {
    services->ReSetAppCameraPriorityMode();
  }
  debugmsg("CKVCamera::SetAppCameraPriorityMode() end lRet = [%ld]", result);
  return result;
}

// Returns 0 once "ForceMode" has been written in camera priority, otherwise the mode it found: 2
// in computer priority, -1 without a services object.
long CKVCamera::HideCameraMenu() {
  const long mode = GetAppCameraPriorityMode(0, 1);
  if (mode != kCameraPriority) return mode;
  WriteLongProp("ForceMode", 1, kHideMenuTimeoutMs);  // leaves the camera's own menu; its status is not reported
  return 0;
}

// True means that this call made the switch. False covers a body without integration, computer
// priority already set, the early return below and a failed switch.
bool CKVCamera::SetTempPCPriorityMode(RunningFunction function) {
  if (!IsPriorityModeIntegrationSupport() || GetAppCameraPriorityMode(0, 1) == kComputerPriority) return false;
  HideCameraMenu();
  // Must stay ahead of the next line. The value 7 turns into kRunningNone there, and in the other
  // order it would also return here on a seamless body.
  if (function == kRunningNone && IsLiveviewSeanlessSupport()) return false;
  if (function == kRunningPassedAsNone) function = kRunningNone;
  if (SetAppCameraPriorityMode(kComputerPriority, kTempPriorityTimeoutMs, false, function) == 0) return true;
  debugmsg("CKVCamera::SetTempPCPriorityMode: SetAppCameraPriorityMode error");
  return false;
}

// False also when the camera already is in camera priority, so true tells the caller that the mode
// really changed here.
bool CKVCamera::SetTempCameraPriorityMode() {
  if (GetAppCameraPriorityMode(0, 1) == kCameraPriority) return false;
  HideCameraMenu();
  if (SetAppCameraPriorityMode(kCameraPriority, kTempPriorityTimeoutMs, false, kRunningNone) == 0) return true;
  debugmsg("CKVCamera::SetTempCameraPriorityMode: SetAppCameraPriorityMode error");
  return false;
}

void CKVCamera::ReSetAppCameraPriorityMode() {
  if (IKorvaneLR* services = m_pCameraServices) services->ReSetAppCameraPriorityMode();
}

bool CKVCamera::IsLiveviewSeanlessSupportAndRunnningAnotherFunction(RunningFunction function) {
  return function == kRunningNone && IsLiveviewSeanlessSupport();
}
