// The AF setting changes of the focus controller. On models without seamless live view a zoomed live
// view runs the camera's own AF settings (single point on the wide grid): a change stops live view,
// zooms out, puts the user's settings back, applies the change, keeps the user's settings again,
// switches back to the live-view settings and restores zoom and live view.
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "controllers/settings/settings_liveview.h"

namespace {
constexpr long kWriteTimeoutMs = 5000;
constexpr long kAreaWriteTimeoutMs = 10000;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kShortZoomTimeoutMs = 1000;
constexpr long kAFFrameSizeStart = 0x406;
constexpr long kAFFrameSizeEnd = 0x407;

// Marks an AF setting change as running in the camera object for a scope.
class AFSettingChange {
 public:
  // Lasts for one scope, so every way out of the block clears the flag. SetAFMode closes that
  // block before its final Refresh, which therefore runs with the flag already off.
  explicit AFSettingChange(CKVCamera& camera) : camera_(camera) { camera_.SetAFSettingStatus(true); }
  ~AFSettingChange() { camera_.SetAFSettingStatus(false); }
  // A copy would clear the flag when it was destroyed, while the original's change was still
  // running.
  AFSettingChange(const AFSettingChange&) = delete;
  AFSettingChange& operator=(const AFSettingChange&) = delete;

 private:
  CKVCamera& camera_;
};
}  // namespace

long KVTCtrlFocusSetting::LongStatus(DevicePropMap& map, const char* key) {
  return static_cast<long>(map[key].m_lStatus);
}

// Sends value and parameter together in one entry. The result is read from the same map, because
// SetDeviceProp reports each key's outcome in its entry's status.
long KVTCtrlFocusSetting::WriteAppended(const char* key, long value, long parameter, signed char notify, long timeoutMs) {
  DevicePropMap map;
  DevicePropValue& entry = map[key];
  entry.clearData();
  entry.setLogValue(value);
  entry.m_vecParam.push_back(parameter);
  m_pCamera->SetDeviceProp(&map, notify, timeoutMs, true);
  return LongStatus(map, key);
}

long KVTCtrlFocusSetting::WriteFocusArea(const SDK_FocusArea& area, signed char notify, long timeoutMs) {
  DevicePropMap map;
  SDK_FocusArea copy = area;
  map["FocusArea"] = copy;
  m_pCamera->SetDeviceProp(&map, notify, timeoutMs, true);
  return LongStatus(map, "FocusArea");
}

// The common fallback when a zoom or a live-view start fails. It resets both sides, the live-view
// controller's percentage to 100 and the camera's factor to 1, so that the two cannot disagree.
void KVTCtrlFocusSetting::ZoomReset() {
  settings_liveview::SetZoomValue(100, true, true, true, kRunningNone);
  m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
}

// Expects live view stopped and the zoom at 1, as the callers leave them. Switching the mode and
// making the AF settings uniform come first, and if either fails no area, zoom or start is
// attempted. The area is the one read before the stop, written again because restoring the user's
// settings may have moved it.
void KVTCtrlFocusSetting::ReturnToZoomedLiveView(long zoom, const SDK_FocusArea& area) {
  if (!m_pCamera->SetLiveViewMode() || m_pCamera->UniformAFSettings() != 0) return;
  WriteFocusArea(area, 0, kWriteTimeoutMs);
  if (m_pCamera->SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone) != 0) {
    ZoomReset();
  } else if (m_pCamera->StartLiveView(kZoomTimeoutMs, 0, kRunningNone) != 0) {
    settings_liveview::StopLiveView(1, 1, 1, 0, kRunningNone);
    ZoomReset();
  }
}

// Takes what the camera holds now as the user's AF settings, then writes the live-view ones over
// them. The read must come before the write, or single point on the wide grid would be kept as the
// user's choice. Without running live view only this middle part happens, with no stop, zoom or
// restart.
void KVTCtrlFocusSetting::updateUserSettings() {
  if (m_pCamera == nullptr) return;
  const bool live = LiveViewStarted();
  // Stays 1 when the zoom read fails, has another type or lacks THROUGH_ZOOM. Both zoom writes
  // below are then skipped.
  long target = 1;
  bool zoomFailed = false;
  if (live) {
    m_pCamera->StopLiveView(0, kRunningNone);
    DevicePropMap read;
    read["Zoom"].m_vecParam.push_back(settings_liveview::ZoomPercent());
    m_pCamera->GetDeviceProp(&read, 1, kRunningNone);
    DevicePropValue& zoom = read["Zoom"];
    if (zoom.m_lStatus == 0 && zoom.m_nType == kPropMapLong) {
      const auto& names = *zoom.MapLongValue();
      auto it = names.find("THROUGH_ZOOM");
      if (it != names.end()) target = it->second;
    }
    // A failure here is only remembered, so the settings are still collected. It leads to
    // ZoomReset at the end, once live view has restarted.
    if (target != 1) zoomFailed = m_pCamera->SetThroughImageZoom(1, false, false, kShortZoomTimeoutMs, kRunningNone) != 0;
  }
  KVCAMERA_CONDITION condition;
  std::memset(&condition, 0, sizeof condition);
  m_pCamera->GetCameraCondition(&condition, 0, 0, kRunningNone);
  const bool modeValid = condition.AFModeStatus[0] == 0;
  const bool pointsValid = condition.NumberFocusPointStatus == 0;
  // Each field of the condition has its own status, and one that is not 0 leaves the user's
  // earlier value in place.
  if (condition.FocusAreaStatus[0] == 0) {
    SDK_FocusArea area = condition.FocusArea[0];
    // A zone position read on the 25X grid is halved before it is kept: (10, 7) becomes (5, 3) by
    // integer division. The size in value[2] is not scaled. Both mode and point count must be
    // valid, since together they decide whether to halve.
    if (modeValid && pointsValid && condition.AFMode[0] == kAFZone &&
        condition.NumberFocusPoint == m_pCamera->GetFocusPoint25X()) {
      area.value[0] /= 2;
      area.value[1] /= 2;
    }
    m_pCamera->SetUserFocusAreaValue(area);
  }
  if (modeValid) m_pCamera->m_lUserAFMode.store(condition.AFMode[0]);
  if (pointsValid) m_pCamera->m_lUserNumberFocusPoint.store(condition.NumberFocusPoint);

  DevicePropMap liveSettings;
  // Only settings that differ from the live-view ones are sent. A user already on single point
  // with the 25X count gives an empty map and no camera write.
  if (m_pCamera->m_lUserAFMode.load() != kAFSingle) liveSettings["AFMode"] = kAFSingle;
  const long wide = m_pCamera->GetFocusPoint25X();
  if (m_pCamera->m_lUserNumberFocusPoint.load() != wide) liveSettings["NumberFocusPoint"] = wide;
  if (!liveSettings.empty()) m_pCamera->SetDeviceProp(&liveSettings, 0, kWriteTimeoutMs, true);

  if (!live) return;
  // The call stands before the || so that the zoom is attempted even when the earlier one failed.
  // The other order would short-circuit and skip it.
  if (target != 1)
    zoomFailed = m_pCamera->SetThroughImageZoom(target, false, false, kShortZoomTimeoutMs, kRunningNone) != 0 || zoomFailed;
  if (m_pCamera->StartLiveView(0, 0, kRunningNone) != 0) {
    settings_liveview::StopLiveView(1, 1, 1, 0, kRunningNone);
    ZoomReset();
  } else if (zoomFailed) {
    ZoomReset();
  }
}

// Only a running, zoomed live view on a model without seamless support has to be suspended for the
// change. In all other cases the mode is written directly and the method returns before the
// closing steps.
void KVTCtrlFocusSetting::SetFocusMode(unsigned long value) {
  if (m_pCamera == nullptr) return;
  const long zoom = m_pCamera->m_lThroughImageZoom.load();
  const bool running = settings_liveview::IsRunning();
  const bool seamless = m_pCamera->IsLiveviewSeanlessSupport();
  // Set once live view is stopped and the user's settings are back on the camera. From then on a
  // failure may not return early, because zoom and live view still have to be resumed.
  bool restored = false;
  bool wrote = false;
  bool uniformFailed = false;
  SDK_FocusArea area{};
  long status = 0;
  bool backToLive = false;
  if (running && zoom != 1 && !seamless) {
    m_pCamera->StopLiveView(0, kRunningNone);
    m_pCamera->SetThroughImageZoom(1, false, false, kShortZoomTimeoutMs, kRunningNone);
    // Without the user's focus area the mode is not written. Status -1 carries the failure past
    // the write to the restart and the refresh at the end.
    if (!m_pCamera->SetUserFocusArea(area, wrote)) {
      status = -1;
      backToLive = true;
    } else {
      m_pCamera->RestoreAFSettingsAll(false);
      restored = true;
    }
  }
  if (!backToLive) {
    if (!HasCapsRecord("FocusMode")) {
      if (!restored) {
        Refresh();
        return;
      }
      status = -1;
    } else {
      status = WriteProp("FocusMode", static_cast<long>(value), 1, kWriteTimeoutMs);
      // With nothing suspended a failed write ends here, and only -1 triggers a refresh.
      if (status != 0 && !restored) {
        if (status == -1) Refresh();
        return;
      }
      if (status == 0) {
        if (m_pCamera->IsUseCameraCapInfoSupport()) {
          KorvaneLRLockGuard guard(m_csValues);
          m_pCamera->UpdateDevicePropMapWithKey(m_mapValues, "FocusMode");
        }
        if (!seamless) KVTCtrlCamera::GetInstance()->SetTemporaryFocusPoint25X(false, false);
        if (!restored) return;
        // For wide tracking the user's area is sent before the settings are collected. Setting
        // wrote makes the saved area go back to the camera afterwards.
        if (m_pCamera->m_lUserAFMode.load() == kAFWideTracking) {
          m_pCamera->SetFocusAreaToCamera(m_pCamera->GetUserFocusArea());
          wrote = true;
        }
        m_pCamera->CheckLiveviewAFSettings();
        updateUserSettings();
        // Has to follow updateUserSettings, which reads the camera's area as the user's. Written
        // earlier, the live-view area would be kept as the user's.
        if (wrote) m_pCamera->SetFocusAreaToCamera(area);
        uniformFailed = m_pCamera->UniformAFSettings() != 0;
      }
    }
  }
  // Reached only when live view was suspended above, whether or not the mode was written.
  const bool zoomFailed = m_pCamera->SetThroughImageZoom(zoom, false, false, kShortZoomTimeoutMs, kRunningNone) != 0;
  if (m_pCamera->StartLiveView(0, 0, kRunningNone) != 0) {
    settings_liveview::StopLiveView(1, 1, 1, 0, kRunningNone);
    ZoomReset();
  } else if (uniformFailed || zoomFailed) {
    ZoomReset();
  }
  if (status == -1) Refresh();
}

// Takes one of three roads: a plain write with seamless live view, a suspend and resume for a
// zoomed live view, and a direct write followed by a backup otherwise. The last two change nothing
// in manual focus. No road returns early, so the disable message is matched by the enable message
// at the end.
void KVTCtrlFocusSetting::SetAFMode(unsigned long requested) {
  if (m_pCamera == nullptr) return;
  const long value = static_cast<long>(requested);
  {
    AFSettingChange change(*m_pCamera);
    m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
    const long zoom = m_pCamera->m_lThroughImageZoom.load();
    if (m_pCamera->IsLiveviewSeanlessSupport()) {
      if (HasCapsRecord("AFMode") && WriteProp("AFMode", value, 1, kWriteTimeoutMs) == 0 && UseCameraCaps()) {
        KorvaneLRLockGuard guard(m_csValues);
        m_pCamera->UpdateDevicePropMapWithKey(m_mapValues, "AFMode");
      }
    } else if (LiveViewStarted() && zoom != 1) {
      if (value == kAFWideTracking) m_pCamera->SavePrevAFMode();
      if (GetFocusMode() != kFocusManual) {
        if (m_pCamera->IsCurrentAngleSupport()) {
          // Read before the stop and the restore, so that ReturnToZoomedLiveView can put the live
          // area back.
          const SDK_FocusArea area = getCurFocusArea();
          if (LiveViewStarted()) m_pCamera->StopLiveView(0, kRunningNone);
          m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
          // Restore, write, backup is a fixed order. The new mode is applied on top of the user's
          // settings, and the backup then keeps that combination instead of the live-view
          // settings.
          m_pCamera->RestoreAFSettingsAll(false);
          WriteAppended("AFMode", value, 0, 0, kWriteTimeoutMs);
          m_pCamera->BackupAFSettingsAll(false);
          ReturnToZoomedLiveView(zoom, area);
        } else {
          m_pCamera->m_lUserAFMode.store(value);
          updateUserSettings();
        }
        settings_liveview::SetAFMode(value);
      }
    } else {
      const long current = GetPropValueLong("AFMode");
      if (GetFocusMode() != kFocusManual) {
        KorvaneLRLockGuard guard(m_csValues);
        bool pointsOk = true;
        // Leaving single point for another mode first moves the camera to the 13X count, except
        // where IsDrisk() is true. Going from single to zone writes the count and then the mode,
        // while zone to wide tracking writes the mode alone. If the count is refused, the mode is
        // not written.
        if (value != kAFSingle && !m_pCamera->IsDrisk() && current == kAFSingle)
          pointsOk = WriteProp("NumberFocusPoint", m_pCamera->GetFocusPoint13X(), 0, kWriteTimeoutMs) == 0;
        if (pointsOk) {
          if (HasCapsRecord("AFMode")) {
            if (WriteProp("AFMode", value, 0, kWriteTimeoutMs) == 0) {
              m_pCamera->BackupAFSettingsAll(false);
              settings_liveview::SetAFMode(value);
            }
          } else {
            m_pCamera->BackupAFSettingsAll(false);
            settings_liveview::SetAFMode(value);
          }
        }
      }
    }
  }
  Refresh();
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

// Handles the AF-change flag by hand because a refresh in mid-course must run with the flag off.
// The enable message at the end is reached on all roads.
void KVTCtrlFocusSetting::SetNumberFocusPoint(unsigned long requested) {
  if (m_pCamera == nullptr) return;
  const long value = static_cast<long>(requested);
  m_pCamera->SetAFSettingStatus(true);
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  const long zoom = m_pCamera->m_lThroughImageZoom.load();
  auto refreshOutsideChange = [&] {
    m_pCamera->SetAFSettingStatus(false);
    Refresh();
  };
  if (m_pCamera->IsLiveviewSeanlessSupport()) {
    if (HasCapsRecord("NumberFocusPoint") && WriteProp("NumberFocusPoint", value, 1, kWriteTimeoutMs) == 0 &&
        UseCameraCaps()) {
      KorvaneLRLockGuard guard(m_csValues);
      m_pCamera->UpdateDevicePropMapWithKey(m_mapValues, "NumberFocusPoint");
    }
  } else if (LiveViewStarted() && zoom != 1) {
    // While zoomed, the count can change only in manual focus or with the user's mode at single
    // point. Otherwise nothing is written and only the refresh runs.
    if (CachedLong("FocusMode") == kFocusManual || m_pCamera->m_lUserAFMode.load() == kAFSingle) {
      const SDK_FocusArea area = getCurFocusArea();
      if (LiveViewStarted()) m_pCamera->StopLiveView(0, kRunningNone);
      m_pCamera->SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
      m_pCamera->RestoreAFSettingsAll(false);
      // The status is held back until live view has returned, so the refresh does not run in the
      // middle of the suspension.
      const long status = WriteProp("NumberFocusPoint", value, 0, kWriteTimeoutMs);
      m_pCamera->BackupAFSettingsAll(false);
      ReturnToZoomedLiveView(zoom, area);
      if (status == -1) refreshOutsideChange();
    } else {
      refreshOutsideChange();
    }
  } else {
    // A missing capability record counts as a refused write and takes the same refresh.
    const long status = HasCapsRecord("NumberFocusPoint") ? WriteProp("NumberFocusPoint", value, 0, kWriteTimeoutMs) : -1;
    if (status == -1) {
      refreshOutsideChange();
      // The refresh cleared the flag, and the backup below still belongs to the change.
      m_pCamera->SetAFSettingStatus(true);
    }
    m_pCamera->BackupAFSettingsAll(false);
  }
  m_pCamera->SetAFSettingStatus(false);
  m_pCamera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

// The start and end events enclose the write for this controller and for live view, and the end
// event is sent after a failed write too.
void KVTCtrlFocusSetting::SetFocusAreaSize(long size) {
  if (m_pCamera == nullptr) return;
  Update(kAFFrameSizeStart, nullptr);
  settings_liveview::Deliver(kAFFrameSizeStart);
  SDK_FocusArea area = getCurFocusArea();
  // The position is moved into the range of the new size before that size is stored, since the
  // position valid for the old frame may lie outside it.
  if (m_pCamera->m_lUserAFMode.load() == kAFZone) ValidateZoneAreaSize(area.value[0], area.value[1], size);
  area.value[2] = size;
  if (WriteFocusArea(area, 0, kAreaWriteTimeoutMs) == 0) {
    // With seamless support the area is read back, so the user's value is what the camera made of
    // the request. The area sent is used if the read fails or has another type.
    if (m_pCamera->IsLiveviewSeanlessSupport()) {
      DevicePropValue read;
      m_pCamera->GetDeviceProp("FocusArea", &read, 0);
      const bool readOk = read.m_lStatus == 0 && read.m_nType == kPropFocusArea;
      m_pCamera->SetUserFocusAreaValue(readOk ? *read.FocusAreaValue() : area);
    } else {
      m_pCamera->BackupAFSettingsAll(false);
    }
    m_pCamera->m_lRememberedZoneSize.store(-1);
  }
  Update(kAFFrameSizeEnd, nullptr);
  settings_liveview::Deliver(kAFFrameSizeEnd);
}

// Finds the range a zone frame of this size may take in the current image aspect and moves h and v
// into it. If no range is available, both stay as they were.
void KVTCtrlFocusSetting::ValidateZoneAreaSize(long& h, long& v, long size) {
  if (m_pCamera == nullptr) return;
  const int percent = settings_liveview::ZoomPercent();
  float w = 0, hh = 0;
  settings_liveview::GetAspectRatio(w, hh);
  // At 100 percent these modes replace the live image's aspect. When both are on, the later test
  // wins and 4:3 is used.
  if (m_pCamera->IsSportsFinderOn() && percent == 100) w = 3, hh = 2;
  if (m_pCamera->IsTransparentBrightframeOn() && percent == 100) w = 4, hh = 3;
  settings_liveview::AFRange range;
  bool ok = false;
  if (m_pCamera->IsGetAFZoneCustomSizeSupport() && m_pCamera->IsAFZoneCustom(size)) {
    ok = settings_liveview::GetAFAreaRangeForZoneCustom(size, static_cast<long>(w), static_cast<long>(hh), &range);
  } else {
    ok = settings_liveview::GetAFAreaRange(m_pCamera->GetFocusPoint13X(), kAFZone, static_cast<long>(w),
                                           static_cast<long>(hh), size, &range);
  }
  if (ok) settings_liveview::FixZoneAreaSize(h, v, size, range);
}
