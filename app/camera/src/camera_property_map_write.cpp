// Writing a property map: every entry in key order, each retried while the camera is busy, with
// shooting blocked, the backup lock held, live view stopped and the live-view zoom at 1 around it.
#include <initializer_list>

#include "camera/camera_retry.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "platform/debuglog.h"

namespace {

constexpr long kApiStartLiveView = 0x3301;
constexpr long kApiStopLiveView = 0x3302;
constexpr long kApiGetThroughImageZoom = 0x3328;
constexpr long kCameraPriority = 1;

// Keys are compared by the hash of what GetOrgKeyName makes of them, not by their raw text. An
// empty map holds nothing and gives false.
bool Holds(DevicePropMap& map, std::initializer_list<const char*> names) {
  for (auto& [key, value] : map) {
    const std::uint64_t hash = to_int(DevicePropMap::GetOrgKeyName(key.c_str()));
    for (const char* name : names)
      if (hash == to_int(name)) return true;
  }
  return false;
}

// One key outside the list is enough for false. An empty map gives true, which is why
// CheckLiveViewStopCommand tests for an empty map first.
bool HoldsOnly(DevicePropMap& map, std::initializer_list<const char*> names) {
  for (auto& [key, value] : map) {
    const std::uint64_t hash = to_int(DevicePropMap::GetOrgKeyName(key.c_str()));
    bool listed = false;
    for (const char* name : names) listed = listed || hash == to_int(name);
    if (!listed) return false;
  }
  return true;
}

// Shooting and controls blocked for a scope (events 105 and 106), on every path out.
class ControlsBlocked {
 public:
  ControlsBlocked(CKVCamera& camera, bool notify) : camera_(camera), notify_(notify) {
    if (notify_) camera_.SendCallbackMessage(kEventControlsBlocked);
  }
  ~ControlsBlocked() {
    if (notify_) camera_.SendCallbackMessage(kEventControlsAllowed);
  }
  ControlsBlocked(const ControlsBlocked&) = delete;
  ControlsBlocked& operator=(const ControlsBlocked&) = delete;

 private:
  CKVCamera& camera_;
  bool notify_;
};

}  // namespace

// A map with just "FocusArea" is written with live view running, except on the bodies named in the
// last line. "FocusArea" together with "Aperture" stops it.
bool CKVCamera::CheckLiveViewStopCommand(DevicePropMap* map) {
  if (map->empty()) return false;
  if (!HoldsOnly(*map, {"FocusArea"})) return true;
  return IsCantSetFocusAreaInLiveview() || IsDrisk();
}

// True means that the zoom has to be 1 during the write. On a seamless body a map of only the
// listed keys keeps the current zoom.
bool CKVCamera::CheckThroughZoomTempSettingCommand(DevicePropMap* map) {
  if (!IsLiveviewSeanlessSupport()) return true;
  return !HoldsOnly(*map, {"Aperture", "ShutterSpeed", "Sensitivity", "ExposureBias", "FocusArea"});
}

// Asked together with the check above, but answers whether the old zoom is set again after the
// write. On a seamless body only the two listed keys bring it back.
bool CKVCamera::CheckThroughZoomBackSettingCommand(DevicePropMap* map) {
  if (!IsLiveviewSeanlessSupport()) return true;
  return Holds(*map, {"WBTune", "ColorMonochrome"});
}

// True only if the force-mode call was made here and gave 0. A map that itself writes 1 to
// "ForceMode" is left out, so the mode is not forced ahead of its own entry.
bool CKVCamera::SetStandbyShootForSetDeviceProp(DevicePropMap* map) {
  if (!m_pCameraServices || m_pCameraServices->GetAppCameraPriorityMode(false, true) != kCameraPriority) return false;
  auto force = map->find("ForceMode");
  if (force != map->end() && force->second.m_nType == kPropLong && force->second.LongValue() == 1) return false;
  if (IsLiveviewSeanlessSupport()) return false;
  return m_pZSDKAPI && m_pZSDKAPI->KLR_SetForceMode(1) == 0;
}

// Moves a written key up in the polling schedule, along with the keys listed as directly dependent
// on it. Dependents of dependents are not followed. The lock guards m_KeyMap, so the caller should
// not need to hold it.
void CKVCamera::PromoteWrittenKey(const std::string& key) {
  const std::uint64_t hash = to_int(key);
  KorvaneLRLockGuard lock(m_csCamera);
  m_KeyMap.UpgradeExecWaitCount(hash, 0);
  for (const KeyDependence& d : CameraKeyMapDependenceList())
    if (to_int(d.key) == hash) m_KeyMap.UpgradeExecWaitCount(to_int(d.dependent), 0);
}

// The outcome is left in each entry's m_lStatus. A failed entry ends only its own loop, and the
// entries after it are still sent.
void CKVCamera::WriteEntries(DevicePropMap& map, long timeoutMs, const WriteOptions& options) {
  const camera::RetryQuestions questions{
      [this](long error, bool forced) {
        return m_pCameraServices != nullptr && m_pCameraServices->IsRetryWithErrorCode(error, forced);
      },
      [this](long error) {
        return m_pCameraServices != nullptr && m_pCameraServices->IsRetryBySetForceModeShoot(error);
      }};
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    camera::RetryRule retry(questions, timeoutMs);  // each entry has a time-out of its own
    // Runs again only when the entry was sent, its status is not 0, the camera's error could be
    // read and the retry rule agrees to another try.
    for (;;) {
      bool sent;
      try {
        sent = SendPropertyEntry(map, entry, options);
      } catch (const DevicePropValueError&) {
        // A value of the wrong kind for its key cannot be sent; the rest of the map still is.
        entry->second.m_lStatus = -1;
        break;
      }
      if (!sent) break;  // nothing went to the camera, so there is no camera error to retry on
      if (entry->second.m_lStatus == 0) {
        PromoteWrittenKey(DevicePropMap::GetOrgKeyName(entry->first.c_str()));
        break;
      }
      long api = 0, error = 0;
      if (!m_pZSDKAPI || m_pZSDKAPI->KLR_GetErrorNumber(&api, &error) != 0) break;
      if (!retry.Again(error)) break;
    }
  }
}

void CKVCamera::SetDeviceProp(DevicePropMap* map, signed char notify, long timeout, bool cacheMode) {
  // Declared outside the block that holds the backup lock, so the event that allows the controls
  // again is raised after that lock is released.
  ControlsBlocked blocked(*this, notify != 0);
  {
    BackupLock lock(*this, kBackupCsWrite);
    const bool stop = CheckLiveViewStopCommand(map);
    const bool tempZoom = CheckThroughZoomTempSettingCommand(map);
    const bool zoomBack = CheckThroughZoomBackSettingCommand(map);
    const bool seamless = IsLiveviewSeanlessSupport();

    bool stopped = false, restart = false;
    if (m_pCameraServices && m_pCameraServices->IsAppStartLiveView() && stop) {
      // Read before the mode is switched off, because the same answer is handed back when live
      // view is started again at the end.
      restart = m_pCameraServices->IsAppReStartLiveView();
      m_pCameraServices->SetAppLiveViewMode(false, false);
      stopped = true;
      // On a seamless body only the app's live-view mode changes. The camera gets neither the stop
      // call here nor the start call below.
      if (!seamless && camera::KlrSetProp(m_pZSDKAPI, kApiStopLiveView) != 0)
        debugmsg("SetDeviceProp - StopLiveView Failed.");
    }
    // The value 1 means that there is nothing to put back. If the camera reports 4, the zoom is
    // set to 1 and 4 is kept for after the write; if the read fails, this stays 1.
    long zoom = 1;
    if (!IsDrisk() && tempZoom) {
      long current = 1;
      if (camera::KlrGetProp(m_pZSDKAPI, kApiGetThroughImageZoom, &current) == 0 && current != 1) {
        SetThroughImageZoomWithRetry(1, timeout, kRunningNone, 0);
        zoom = current;
      }
    }
    const bool standby = SetStandbyShootForSetDeviceProp(map);
    {
      // The delay has to come before the writes, so that the keys PromoteWrittenKey moves up are
      // not delayed again. The lock covers just this step, since PromoteWrittenKey takes it for
      // each written key.
      KorvaneLRLockGuard schedule(m_csCamera);
      m_KeyMap.DelayExecWaitCount();
    }
    WriteEntries(*map, timeout, {true, cacheMode, standby});
    // The undo runs in reverse order: first the zoom, then live view, which was stopped before the
    // zoom was touched.
    if (!IsDrisk() && zoom != 1 && zoomBack) SetThroughImageZoomWithRetry(zoom, timeout, kRunningNone, 0);
    if (stopped) {
      m_pCameraServices->SetAppLiveViewMode(true, restart);
      if (!seamless) camera::KlrSetProp(m_pZSDKAPI, kApiStartLiveView);
    }
  }
}

// The short way to write a map: same events, standby step, polling delay and retries, but no
// backup lock, and live view and zoom stay as they are.
void CKVCamera::SetDevicePropCommon(DevicePropMap* map, signed char notify, long timeout) {
  ControlsBlocked blocked(*this, notify != 0);
  const bool standby = SetStandbyShootForSetDeviceProp(map);
  {
    KorvaneLRLockGuard schedule(m_csCamera);
    m_KeyMap.DelayExecWaitCount();
  }
  WriteEntries(*map, timeout, {false, true, standby});
}
