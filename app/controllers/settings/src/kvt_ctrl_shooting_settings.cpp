/*
 * Keeps the drive mode, crop mode and related shooting settings in step with the camera and writes
 * changes back. A property event makes Update reload the capability and value maps from which the
 * getters answer. While priority is 2 on a camera with seamless release, the drive mode comes from
 * the user drive mode of the camera object instead. SetDriveMode picks between a plain write and
 * SetAppDriveMode, which hands priority to the camera for the write. m_bAppDriveModeWrite marks
 * that time, so that Update leaves the user drive mode alone.
 */
#include "controllers/settings/kvt_ctrl_shooting_settings.h"

#include "camera/kv_camera.h"
#include "controllers/settings/settings_liveview.h"
#include "platform/debuglog.h"

namespace {
constexpr long kWriteTimeoutMs = 5000;
constexpr long kCameraPriority = 1;
constexpr long kPCPriority = 2;
constexpr const char* kDriveMode = "DriveMode";
}  // namespace

KVTCtrlShootingSettings::KVTCtrlShootingSettings() : KVTSettingsController(KVTKind_ShootingSettings) {}

void KVTCtrlShootingSettings::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && m_pCamera != nullptr) {
    {
      KorvaneLRLockGuard guard(m_csCaps);
      // Without cap info support the map is emptied first, so that entries from an earlier read do
      // not linger.
      if (!m_pCamera->IsUseCameraCapInfoSupport()) m_mapCaps.clear();
      m_pCamera->GetDeviceCaps(&m_mapCaps, 1, kRunningNone, 0);
      m_pCamera->GetShootingSettingsCaps(&m_mapCaps);
    }
    {
      KorvaneLRLockGuard guard(m_csValues);
      m_mapValues.clear();
      m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
    }
    // Read after the value lock is released, as CachedLong takes it itself. A missing crop mode
    // counts as 0, so with a last mode of 0 a failed read causes no zoom reset.
    const long cropValue = CachedLong("CropMode");
    const long crop = cropValue == -1 ? 0 : cropValue;
    if (!m_pCamera->IsMovieMode() && !m_pCamera->IsForceEqualZoom() && crop != m_lLastCropMode) {
      // Remembered before the zoom call, so that a further event with the same crop mode, say 2
      // after 2, does not reset the zoom again.
      m_lLastCropMode = crop;
      settings_liveview::SetZoomValue(100, true, true, false, kRunningNone);
    }
    // With camera priority the cached value is copied to the user drive mode, so the getters start
    // from the same mode once priority is 2 and they change source.
    if (!m_bAppDriveModeWrite && PriorityMode() == kCameraPriority && m_pCamera->IsReleaseSeamlessSupport() &&
        m_pCamera->IsDriveModeSupport()) {
      const long drive = CachedLong(kDriveMode);
      if (drive != -1) m_pCamera->SetUserDriveMode(drive);
    }
  }
  Forward(event);
}

long KVTCtrlShootingSettings::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  return ActiveForPriority(appPriorityMode, info);
}

void KVTCtrlShootingSettings::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  RegisterKeys(schedule, {"DriveMode", "SportsFinderMode", "MeteringMode", "ISMode", "CropMode", "DigitalTeleconverter"});
}

// The getters and SetDriveMode choose their source by this one test and must keep sharing it. It
// also covers a null camera, so after true they use m_pCamera without another check.
bool KVTCtrlShootingSettings::AppDriveModeApplies() {
  return m_pCamera != nullptr && m_pCamera->IsReleaseSeamlessSupport() && PriorityMode() == kPCPriority;
}

long KVTCtrlShootingSettings::GetDriveMode() {
  if (!AppDriveModeApplies()) return CachedLong(kDriveMode);
  long value = -1;
  m_pCamera->GetUserDriveModeValue(value);
  return value;
}

std::string KVTCtrlShootingSettings::GetDriveModeStr() {
  if (!AppDriveModeApplies()) return CachedText(kDriveMode);
  std::string name;
  m_pCamera->GetUserDriveModeName(name);
  return name;
}

std::vector<std::string> KVTCtrlShootingSettings::GetDriveModeDeviceCapNames() {
  if (!AppDriveModeApplies()) return CapNames(kDriveMode);
  std::vector<std::string> names;
  m_pCamera->GetUserDriveModeCapsNames(names);
  return names;
}

std::vector<long> KVTCtrlShootingSettings::GetDriveModeDeviceCapValues() {
  if (!AppDriveModeApplies()) return CapValues(kDriveMode);
  std::vector<long> values;
  m_pCamera->GetUserDriveModeCapsValue(values);
  return values;
}

// Needs a camera, which AppDriveModeApplies has checked. The result is the status of the write
// itself, or -1 when the focus or priority step before it fails and nothing is written.
long KVTCtrlShootingSettings::SetAppDriveMode(long value) {
  // Lock set 7 keeps the condition polling and the other backup-lock users out while priority is
  // with the camera; the guard releases it on every path.
  debugmsg("%s EnterCriticalSectionForBackup", "SetDriveMode");
  long status = -1;
  m_bAppDriveModeWrite = true;
  {
  CKVCamera::BackupLock lock(*m_pCamera, kBackupCsEverything);
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  settings_liveview::SuspendInfo info;
  const bool running = settings_liveview::IsRunning();
  if (running) settings_liveview::SuspendLiveview(info, kRunningNone);
  bool resume = true;
  const bool focusOk = PriorityMode() != kPCPriority || m_pCamera->SetFocusModeAFCFromAFS() == 0;
  if (focusOk && m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone) == 0) {
    status = WriteProp(kDriveMode, value, 0, kWriteTimeoutMs);
    // Kept at once: a view reading while the priority goes back to the computer would otherwise
    // show the mode the camera had before. The write flag keeps a refresh of camera priority from
    // overwriting it with a cached value older than the write.
    if (status == 0) m_pCamera->SetUserDriveMode(value);
    bool back = m_pCamera->SetAppCameraPriorityMode(kPCPriority, 0, false, kRunningNone) == 0;
    if (PriorityMode() == kPCPriority) {
      if (m_pCamera->SetFocusModeAFSByAFC() != 0) {
        m_pCamera->SetAppCameraPriorityMode(kCameraPriority, 0, false, kRunningNone);
        back = false;
      } else {
        back = true;
      }
    } else {
      back = false;
    }
    // Without the priority back, the live view is told that it has stopped and is not resumed
    // below.
    if (!back && running) {
      settings_liveview::Deliver(KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED);
      resume = false;
    }
  }
  // Once more with the priority back, over any refresh of the moment in between.
  if (status == 0) m_pCamera->SetUserDriveMode(value);
  m_bAppDriveModeWrite = false;
  if (running && resume) settings_liveview::ResumeLiveview(info, kRunningNone);
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  }
  debugmsg("%s LeaveCriticalSectionForBackup", "SetDriveMode");
  return status;
}

void KVTCtrlShootingSettings::SetDriveMode(unsigned long value) {
  long status = -1;
  if (AppDriveModeApplies()) {
    status = SetAppDriveMode(static_cast<long>(value));
    // The views read again what the moment of camera priority may have shown them.
    if (status == 0) Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  } else {
    if (!HasCapsRecord(kDriveMode)) {
      Refresh();
      return;
    }
    status = WriteProp(kDriveMode, static_cast<long>(value), 1, kWriteTimeoutMs);
  }
  AfterWrite(kDriveMode, status);
}

void KVTCtrlShootingSettings::SetCropMode(unsigned long value) {
  // The zoom goes back to 100 before the crop mode is written; at 100 already, no zoom command is
  // sent.
  if (settings_liveview::ZoomPercent() != 100) settings_liveview::SetZoomValue(100, true, true, true, kRunningNone);
  SetChecked("CropMode", value);
}
