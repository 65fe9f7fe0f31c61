// The camera controller itself: the one instance, event handling, the polled keys, the saved
// attributes, the shooting-state queries and the exposure-compensation capability refresh.
#include "controllers/kvt_ctrl_camera.h"

#include <cstring>
#include <mutex>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
// Keeps two threads from both finding no instance and building one. The pointer is atomic as well
// because the constructor and destructor change it without taking this lock.
std::mutex g_instanceLock;
std::atomic<KVTCtrlCamera*> g_instance{nullptr};

constexpr long kPriorityPC = 2;
constexpr RunningFunction kRunningConditionCheck = static_cast<RunningFunction>(6);

constexpr const char* kPolledKeys[] = {
    "CommandDialStatus", "ShutterSpeed", "BulbShoot", "Aperture", "Sensitivity", "WBMode", "WBTune",
    "WBColorTemp", "ExposureBias", "Mode", "AEMode", "MeteringMode", "FocusMode", "DynamicRange",
    "ReleaseStatus", "FocusPos", "InterlockAEAFArea", "Copyright", "UserComment", "FocusSizeSingle",
    "FocusSizeZone", "CustomWBSize", "CustomWBMode1", "CustomWBMode2", "CustomWBMode3", "CustomWBMode4",
    "CustomWBMode5", "CapRelease", "FocusLimiterMode", "FocusLimiter", "FocusLimiterPos", "FocusScaleUnit",
    "DriveMode", "LensZoomPosCapability", "LensZoomPos", "LensZoomSpeed", "CapLensZoomOperation"};
// Adding or removing a polled key means changing this count too.
static_assert(std::size(kPolledKeys) == 37);
}  // namespace

KVTCtrlCamera::KVTCtrlCamera() : KVTController(kKind) {
  KVTCtrlCamera* none = nullptr;
  // The process's instance is the one the live view asks about shots and lost cameras, and the
  // AF-area controller about the picked white-balance area.
  if (g_instance.compare_exchange_strong(none, this)) {
    KVTLiveviewCameraLink::Install(this);
    KVTCtrlAFArea::RegisterCustomWBAreaSource(this);
  }
}

KVTCtrlCamera::~KVTCtrlCamera() {
  KVTLiveviewCameraLink::Remove(this);
  KVTCtrlAFArea::UnregisterCustomWBAreaSource(this);
  // A failed exchange overwrites its first argument, hence the local copy. g_instance is cleared
  // only when it points to this object, after which GetInstance builds a new one.
  KVTCtrlCamera* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

KVTCtrlCamera* KVTCtrlCamera::GetInstance() {
  std::lock_guard<std::mutex> guard(g_instanceLock);
  if (KVTCtrlCamera* existing = g_instance.load()) return existing;
  return new KVTCtrlCamera;  // records itself
}

IKorvaneLR* KVTCtrlCamera::Services() { return m_pCamera != nullptr ? m_pCamera->m_pCameraServices : nullptr; }

// Gives -1 when there is no camera or no service object, so callers need no null checks of their
// own.
long KVTCtrlCamera::CurrentShootMode() {
  IKorvaneLR* services = Services();
  return services != nullptr ? static_cast<long>(services->GetShootMode()) : -1;
}

// State is brought up to date before the views are told, so a view that reads back during Notify
// gets the new values. Events not listed here are dropped.
void KVTCtrlCamera::Update(long event, void*) {
  switch (event) {
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
      HandleDisconnected();
      Notify(event);
      return;
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
      RefillCaches();
      Notify(event);
      return;
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      RefreshOnPropertyChanged();
      return;
    case 107:
    case 108:
    case 109:
    case 111:
    case 118:
    case KVT_EVENTTYPE_LOCK_CHANGED:
    case KVT_EVENTTYPE_VIEW_CWB_CANCELLED:
      Notify(event);
      return;
    case KVT_EVENTTYPE_CAMERA_COMMAND_START:
      if (!FocusLimiterCommandCondition()) return;
      // While this is set, RefreshOnPropertyChanged leaves the focus limiter state alone; the end
      // event clears it and rereads. A pinned panel holds back the notification but not the flag.
      m_bCameraCommandRunning = true;
      if (!m_bFocusLimiterPanelPinned) Notify(event);
      return;
    case KVT_EVENTTYPE_CAMERA_COMMAND_END:
      if (!FocusLimiterCommandCondition()) return;
      m_bCameraCommandRunning = false;
      RereadFocusLimiter(true);
      if (!m_bFocusLimiterPanelPinned) Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_SHOW);
      return;
    case KVT_EVENTTYPE_LENS_ZOOM_START:
      SendForceShowLensZoomPosOn();
      return;
    case KVT_EVENTTYPE_LENS_ZOOM_END:
      SendForceShowLensZoomPosOff();
      return;
    case KVT_EVENTTYPE_VIEW_HIDE_CONTROLS:
      HideCtrl();
      return;
    default:
      return;
  }
}

void KVTCtrlCamera::EnableCtrl() {
  KVTController::EnableCtrl();
  Notify(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

void KVTCtrlCamera::DisableCtrl() {
  KVTController::DisableCtrl();
  Notify(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
}

void KVTCtrlCamera::HideCtrl() { Notify(KVT_EVENTTYPE_VIEW_HIDE_CONTROLS); }

void KVTCtrlCamera::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  // A hidden control adds no keys to the poll.
  if (keys == nullptr || m_bShowCtrl == 0) return;
  for (const char* key : kPolledKeys) keys->insert(key, false);
}

void KVTCtrlCamera::PropertyRegisterSetList() {
  KVTController::PropertyRegisterSetList();
  // sizeof has to cover the whole buffer, so both members must remain arrays; for a pointer it
  // would register just the pointer's size.
  PropertyRegisterAdd(kPropRawBytes, "m_LensInfo", m_LensInfo, sizeof m_LensInfo, PropertyRegister::kLifetimeRun);
  PropertyRegisterAdd(kPropRawBytes, "m_lFocusPos", m_lFocusPos, sizeof m_lFocusPos, PropertyRegister::kLifetimeRun);
}

// The capability lock is released before the value lock is taken, so the two are not nested here.
// Capabilities are cleared so that ones no longer reported disappear, while m_mapValues keeps its
// entries because its keys are the request.
void KVTCtrlCamera::RefillCaches() {
  if (m_pCamera == nullptr) return;
  {
    KorvaneLRLockGuard guard(m_csCaps);
    m_mapCaps.clear();
    m_pCamera->GetDeviceCaps(&m_mapCaps, 1, kRunningNone, 0);
  }
  KorvaneLRLockGuard guard(m_csValues);
  m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
}

// Stops a running series, bulb or burst exposure first, then resets the state tied to the lost
// camera. Views receive the focus limiter reset from here before the disconnect event that Update
// sends.
void KVTCtrlCamera::HandleDisconnected() {
  const long mode = CurrentShootMode();
  if (IsSequentialShooting() || mode == kShootBulb || mode == kShootBurst) ShootStop(1);
  m_bExposureDialActive = false;
  m_bSensitivityNegative = false;
  ResetFocusLimiter();
  m_bFocusLimiterPanelPinned = false;
  m_bFocusLimiterButtonsShown = false;
  // When IsCameraConnect is already false, this clears the temporary-grid flag and returns without
  // writing to the camera.
  SetTemporaryFocusPoint25X(false, false);
  ResetLensZoomToggleVisible();
  ResetLensZoomPos();
  ResetLensZoomSpeed();
  Notify(KVT_EVENTTYPE_VIEW_FOCUSLIMITER_RESET);
}

// Ends a bulb or burst exposure once the camera's release status no longer has the given bit. The
// lock spans both the read and the stop. m_pCamera must not be null; RefreshOnPropertyChanged
// checks it.
void KVTCtrlCamera::StopEndedExposure(long bit) {
  CKVCamera::BackupLock lock(*m_pCamera, kBackupCsCondition);
  // A failed read (-1) has every bit set and so ends nothing.
  if ((GetReleaseStatus(0, kRunningConditionCheck) & bit) == 0) ShootStop(0);
}

void KVTCtrlCamera::RefreshOnPropertyChanged() {
  if (m_pCamera != nullptr) {
    if (CurrentShootMode() == kShootBulb) StopEndedExposure(kReleaseStatusBulb);
    // The mode is read again because the bulb check above may just have stopped the shooting.
    if (CurrentShootMode() == kShootBurst) StopEndedExposure(kReleaseStatusBurst);
    // Has to come before UpdateExposureBiasCaps, which looks for its changes in the freshly read
    // m_mapValues.
    RefillCaches();
    // The wide grid lasts as long as an AF or AE lock; once the lock is gone it is taken back
    // here.
    if (m_pCamera->m_bTemporaryFocusPoint.load() != 0 && !m_pCamera->IsAFAELock(false)) {
      const int percent = KVTCtrlLiveview::GetInstance()->GetZoomValue();
      SetTemporaryFocusPoint25X(false, m_pCamera->IsCameraZooming(percent));
    }
    if (m_pCamera->IsFocusLimiterSupport() && !m_bCameraCommandRunning) RefreshFocusLimiterState();
    if (m_pCamera->IsUseCameraCapInfoSupport()) UpdateExposureBiasCaps();
    if (m_pCamera->IsElectricLensZoomSupport()) {
      UpdateLensZoomToggleVisible();
      SendTemporaryShowLensZoomPos();
    }
  }
  Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
}

// Reads the status through a one-entry request, leaving m_mapValues untouched. A missing camera or
// failed read gives -1.
long KVTCtrlCamera::GetReleaseStatus(signed char fromCamera, RunningFunction fn) {
  if (m_pCamera == nullptr) return -1;
  DevicePropMap request;
  DevicePropValue& entry = request["ReleaseStatus"];
  m_pCamera->GetDeviceProp(&request, fromCamera, fn);
  return request.CheckAllStatusOK() ? entry.LongValue() : -1;
}

bool KVTCtrlCamera::IsShootStandby() { return CurrentShootMode() == kShootNone; }
bool KVTCtrlCamera::IsNormalShooting() { return CurrentShootMode() == kShootNormalRelease; }
bool KVTCtrlCamera::IsBulbShooting() { return CurrentShootMode() == kShootBulb; }
bool KVTCtrlCamera::IsBurstShooting() { return CurrentShootMode() == kShootBurst; }

bool KVTCtrlCamera::IsSequentialShooting() {
  // Whatever the locks: a series from AF holds the AF lock of its own focusing press, and it still
  // runs (and must still be stopped) while one is on.
  return CurrentShootMode() == kShootSequential;
}

bool KVTCtrlCamera::IsSequentialShootingSupport() {
  if (m_pCamera == nullptr || m_pCamera->IsCommonCamera() || m_pCamera->IsAFAELock(false)) return false;
  return m_pShootingController.load() != nullptr;
}

// Goes by the kind of the registered controller, not by the current shoot mode.
bool KVTCtrlCamera::IsBrackingShooting() {
  KVTController* ctrl = m_pShootingController.load();
  return ctrl != nullptr && ctrl->GetKind() == KVTKind_SequentialShooting;
}

// Registering the same controller again sends no event, and null unregisters. No reference is
// added, so a controller must be unregistered before it is destroyed.
void KVTCtrlCamera::RegisterShooting(KVTController* ctrl) {
  if (m_pShootingController.exchange(ctrl) == ctrl) return;
  Update(KVT_EVENTTYPE_LOCK_CHANGED, nullptr);
}

long KVTCtrlCamera::GetFocusScaleUnit() { return GetPropValueLong("FocusScaleUnit"); }

void KVTCtrlCamera::ResetLensZoomToggleVisible() {
  m_bLensZoomToggleVisible = false;
  m_bLensZoomToggleOn = false;
}

void KVTCtrlCamera::ResetLensZoomSpeed() {
  m_lLensZoomSpeedRunning = 0;
  m_lLensZoomSliderState = 0;
  m_lLensZoomSliderStep = 0;
}

// Refreshes the capabilities when one of two conditions turns true, not for as long as it holds.
// With AEMode 1, sensitivity going from 400 to -1 triggers a refresh, -1 to -2 does not, and a
// return to 400 just rearms the check.
void KVTCtrlCamera::UpdateExposureBiasCaps() {
  if (m_pCamera == nullptr) return;
  bool changed = false;
  {
    // The pointers from GetPropValue point at cached entries, so the lock is held until the last
    // of them has been read.
    KorvaneLRLockGuard guard(m_csValues);
    if (m_pCamera->IsPriorityModeIntegrationSupport()) {
      if (DevicePropValue* dial = GetPropValue("CommandDialStatus")) {
        const _COMMAND_DIAL_STATUS* flags = dial->CommandDialStatusValue();
        const bool active = flags != nullptr && flags->value[1] == 1;
        changed = active && !m_bExposureDialActive;
        m_bExposureDialActive = active;
      }
    }
    DevicePropValue* aeMode = GetPropValue("AEMode");
    DevicePropValue* sensitivity = GetPropValue("Sensitivity");
    if (aeMode != nullptr && aeMode->LongValue() == 1 && sensitivity != nullptr) {
      const bool negative = sensitivity->LongValue() < 0;
      // Sets changed without ever clearing it, so a dial change found above is kept.
      if (negative && !m_bSensitivityNegative) changed = true;
      m_bSensitivityNegative = negative;
    }
  }
  if (!changed) return;
  // The camera updates its exposure-bias capabilities first, and the read below then copies them
  // into m_mapCaps. RefillCaches ran earlier in the same event, so its copy predates this update.
  m_pCamera->UpdateExposureBiasCaps();
  KorvaneLRLockGuard guard(m_csCaps);
  m_mapCaps.clear();
  m_pCamera->GetDeviceCaps(&m_mapCaps, 1, kRunningNone, 0);
}

// Focus limiter commands count when the camera has a limiter and either the priority mode is PC or
// it supports integrated priority modes.
bool KVTCtrlCamera::FocusLimiterCommandCondition() {
  if (m_pCamera == nullptr || !m_pCamera->IsFocusLimiterSupport()) return false;
  return m_pCamera->GetAppCameraPriorityMode(0, 1) == kPriorityPC || m_pCamera->IsPriorityModeIntegrationSupport();
}
