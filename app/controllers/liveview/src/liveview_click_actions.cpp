// What a click on the live image does to the camera's autofocus: the preparation (controls
// disabled, live view stopped, the camera's zoom taken out), the focus-area move, focusing or
// shooting at the clicked area, and the finishing step that puts zoom and live view back and
// enables the controls again. Every path of modes 0 to 2 ends in the finishing step, so 106
// always follows 105. The focus-bracketing pick (mode 3) is in liveview_click_bracketing.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/liveview_focus_bracketing_link.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kClickWriteTimeoutMs = 10000;
constexpr long kZoomRestoreTimeoutMs = 10000;
constexpr long kAngleAreaTimeoutMs = 5000;
constexpr long kPlainAreaTimeoutMs = 1000;
constexpr long kReleaseTimeoutMs = 10000;
constexpr long kLiveViewStartTimeoutMs = 10000;
constexpr RunningFunction kRunningFocusBKT = static_cast<RunningFunction>(2);

// Release codes of a focusing click: the first call, then the second.
struct FocusRelease {
  long first, second;
};
constexpr FocusRelease kManualFocusRelease{0xA000, 0x10};
constexpr FocusRelease kVorelSingleAFRelease{0x9100, 0x1};
constexpr FocusRelease kSingleAFRelease{0x9300, 0x20};
constexpr long kShootReleaseBase = 0x104;
constexpr long kShootReleaseHalfPressBit = 0x200;
// The orientations a model with the current-angle read keeps a focus area for, in writing order.
constexpr long kAreaAngles[] = {0, 1, 2, 4};

IKorvaneLR* Services(CKVCamera& camera) { return camera.m_pCameraServices; }

// Missing camera services count as a live view that is not started, so the finishing steps go on
// to call StartLiveView.
bool AppLiveViewStarted(CKVCamera& camera) {
  IKorvaneLR* services = Services(camera);
  return services != nullptr && services->IsAppStartLiveView();
}

}  // namespace

// Returns true when the click action may go on. After a failed preparation the finishing step has
// already run and the controls are enabled again, so the caller must not finish a second time.
// Without a camera nothing is sent at all.
bool KVTCtrlLiveview::PreProcessingClickOperation(LiveViewDispClickOpeMode mode, long focusAreaSize) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_DISABLE);
  // 1 stands for no zoom to put back. It is set before the mode is looked at, so a
  // focus-bracketing click, which leaves below without touching the zoom, does not keep a value
  // from an earlier click.
  m_lSavedThroughImageZoom = 1;
  m_lSavedFocusAreaSize = focusAreaSize;
  if (mode == kClickFocusBracketing) {
    auto held = m_pSequentialShooting.Hold();
    auto* picker = held.as<KVTLiveviewFocusBracketingLink>();
    const bool startedByDialog = picker != nullptr && picker->IsLiveViewStartFromFocusBKT();
    // The plain running code is used only when the camera has seamless live view and the picker
    // did not start the live view itself; the other cases pass kRunningFocusBKT.
    camera->StopLiveView(0, camera->IsLiveviewSeanlessSupport() && !startedByDialog ? kRunningNone : kRunningFocusBKT);
    return true;
  }
  camera->SetAFSettingStatus(true);
  if (!ClickActionPreProcessing(m_lSavedThroughImageZoom)) {
    // Finished as a focus-area move whatever the mode was: the shoot mode is set later, in
    // ClickActionInvokeShooting, so there is none to reset yet.
    PostProcessingClickOperation(kClickMoveFocusArea, true);
    return false;
  }
  return true;
}

// Called with m_lSavedThroughImageZoom by reference, so the zoom is already recorded for the
// finishing step if a later step fails. The zoom is read before it is set to 1; the other order
// would lose it.
bool KVTCtrlLiveview::ClickActionPreProcessing(long& savedZoom) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  camera->StopLiveView(0, kRunningNone);
  savedZoom = camera->m_lThroughImageZoom.load();
  if (!camera->IsDrisk() && savedZoom != 1)
    camera->SetThroughImageZoom(1, false, false, kZoomRestoreTimeoutMs, kRunningNone);
  // The AF settings are brought back only on a camera that was zoomed and has no seamless live
  // view; otherwise the preparation is complete here.
  if (savedZoom == 1 || camera->IsLiveviewSeanlessSupport()) return true;
  ValidateZoneBackupFocusArea();
  return camera->RestoreAFSettingsAll(false) == 0;
}

// Returns the status of the zoom write, with 0 also for no camera or nothing to restore. The
// focus-area writes further down do not change that result. prepareAF is false from
// ClickActionPostProcessing, which has set the live view mode itself by then.
long KVTCtrlLiveview::RestoreClickZoom(long savedZoom, bool prepareAF) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || savedZoom == 1) return 0;
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (prepareAF && !seamless) camera->SetLiveViewMode();
  const long status = camera->SetThroughImageZoom(savedZoom, false, false, kZoomRestoreTimeoutMs, kRunningNone);
  if (status != 0 || seamless) return status;
  // The zoomed live view follows the display point: it goes back as the focus area.
  const DisplayPointPair point = DisplayPointNow();
  // The display point supplies only x and y; the size is the one handed to
  // PreProcessingClickOperation at the start of the click.
  SDK_FocusArea area{{point.x, point.y, m_lSavedFocusAreaSize}};
  DevicePropMap map;
  if (camera->IsCurrentAngleSupport()) {
    for (long angle : kAreaAngles) {
      char key[32];
      // The angle is padded to four digits, so angle 4 gives the key "0004:FocusArea". The four
      // entries carry the same area and go out in one write.
      std::snprintf(key, sizeof key, "%04ld:FocusArea", angle);
      DevicePropValue& entry = map[key];
      entry = area;
      entry.m_vecParam = {angle};
    }
    camera->SetDeviceProp(&map, 1, kAngleAreaTimeoutMs, true);
  } else {
    map["FocusArea"] = area;
    camera->SetDeviceProp(&map, 0, kPlainAreaTimeoutMs, true);
  }
  return status;
}

// Takes both zooms back together: 100 is scale 1 for the displayed image, and 1 is the camera's
// own unzoomed value. Resetting one alone would leave the view and the camera at different
// magnifications.
void KVTCtrlLiveview::FallBackToUnzoomed() {
  SetZoomValue(100, true, true, true, kRunningNone);
  if (CKVCamera* camera = CKVCamera::GetInstance())
    camera->SetThroughImageZoom(1, false, false, kZoomRestoreTimeoutMs, kRunningNone);
}

// Puts back the AF settings, then the zoom, then live view, and returns true only when each step
// that was needed succeeded. It neither clears the AF setting status nor enables the controls; its
// callers do that.
bool KVTCtrlLiveview::ClickActionPostProcessing(long savedZoom) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  if (!camera->IsLiveviewSeanlessSupport() && savedZoom != 1) {
    if (!SetLiveViewMode()) return false;
    if (camera->UniformAFSettings() != 0) return false;
  }
  const long zoomStatus = RestoreClickZoom(savedZoom, false);
  if (!AppLiveViewStarted(*camera)) {
    if (camera->StartLiveView(kLiveViewStartTimeoutMs, 0, kRunningNone) != 0) {
      StopLiveView(1, 0, 1, 0, kRunningNone);
      FallBackToUnzoomed();
      return false;
    }
  }
  // The zoom result is judged last, so live view is started even when the camera refused the zoom,
  // and the view then falls back to unzoomed.
  if (zoomStatus == 0) return true;
  FallBackToUnzoomed();
  return false;
}

// The counterpart of PreProcessingClickOperation for modes 0 to 2. A move is handed to
// ClickActionPostProcessing, while focusing and shooting restore the zoom here and differ in how
// live view returns: focusing starts it if needed, shooting only sets the application's live view
// mode through the services.
void KVTCtrlLiveview::PostProcessingClickOperation(LiveViewDispClickOpeMode mode, bool sendEnableEvent) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (mode == kClickMoveFocusArea) {
    ClickActionPostProcessing(m_lSavedThroughImageZoom);
  } else {
    const long zoomStatus = RestoreClickZoom(m_lSavedThroughImageZoom, true);
    // A refused zoom and a failed start share this flag, so the fallback runs once even when both
    // happen.
    bool fallBack = zoomStatus != 0;
    if (mode == kClickFocus) {
      if (!AppLiveViewStarted(*camera) && camera->StartLiveView(kLiveViewStartTimeoutMs, 0, kRunningNone) != 0) {
        StopLiveView(1, 0, 1, 0, kRunningNone);
        fallBack = true;
      }
    } else if (IKorvaneLR* services = Services(*camera)) {
      services->SetAppLiveViewMode(true, true);
    }
    if (fallBack) FallBackToUnzoomed();
  }
  camera->SetAFSettingStatus(false);
  if (mode == kClickShoot)
    if (IKorvaneLR* services = Services(*camera)) services->SetShootMode(kShootNone, true);
  // Sent last, so the controls come back only after zoom, live view, AF status and shoot mode have
  // been dealt with.
  if (sendEnableEvent) camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
}

// Writes the clicked area and keeps the display point in step with it. It does its own finishing
// instead of calling PostProcessingClickOperation, so each exit after the camera check has to
// clear the AF setting status and send the enable event if asked.
bool KVTCtrlLiveview::ClickActionChangeFocusArea(SDK_FocusArea& area, bool sendEnableEvent) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  // The same lock is taken by ClickActionMoveFocusArea, and it is held through the finishing work,
  // so two area changes cannot interleave.
  KorvaneLRLockGuard guard(m_csFocusAreaChange);
  if (!CheckValidateFocusArea(area, false)) {
    ClickActionPostProcessing(m_lSavedThroughImageZoom);
    camera->SetAFSettingStatus(false);
    if (sendEnableEvent) camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
    return false;
  }
  const long angle = camera->GetDefaultAngle();
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  bool accepted = false;
  if (camera->IsDrisk()) {
    accepted = liveview::WriteFocusArea(*camera, area, kClickWriteTimeoutMs, 0, angle);
    if (accepted) camera->BackupAFSettingsAll(false);
  } else if (!seamless && camera->IsThroughZooming(m_nZoomValue.load())) {
    // Kept before the write so that a refused area can put the display point back where it was.
    SaveDisplayPoint();
    DevicePropValue afMode;
    afMode.m_vecParam = {angle};
    camera->GetDeviceProp("AFMode", &afMode, 0);
    accepted = liveview::WriteFocusArea(*camera, area, kClickWriteTimeoutMs, 0);
    if (!accepted) {
      RestoreSavedDisplayPoint();
    } else {
      // The status and type are tested before LongValue is read; an AF mode that could not be read
      // therefore counts as not single point.
      const bool singlePointOnWideGrid = camera->m_lUserNumberFocusPoint.load() == camera->GetFocusPoint25X() &&
                                         afMode.m_lStatus == 0 && afMode.m_nType == kPropLong &&
                                         afMode.LongValue() == camera::kAFModeSinglePoint;
      if (singlePointOnWideGrid) {
        // On the wide grid one cell is one display point, so the area's position is taken over
        // unchanged.
        StoreDisplayPoint({static_cast<int>(area.value[0]), static_cast<int>(area.value[1])}, false);
      } else if (camera->IsThroughZooming(m_nZoomValue.load())) {
        // Here one cell spans two display points, so area (3, -2) becomes display point (6, -4).
        StoreDisplayPoint({static_cast<int>(2 * area.value[0]), static_cast<int>(2 * area.value[1])}, false);
      }
      camera->BackupAFSettingsAll(false);
    }
  } else {
    accepted = liveview::WriteFocusArea(*camera, area, kClickWriteTimeoutMs, 0, angle);
    if (accepted && !seamless) camera->BackupAFSettingsAll(false);
  }
  // A refused area is not reported as a change.
  bool result = accepted;
  // The finishing call stands on the left of the && on purpose: with the operands swapped, a
  // refused area would skip it and leave live view stopped.
  if (!m_bAFAreaOn.load()) result = ClickActionPostProcessing(m_lSavedThroughImageZoom) && result;
  ClampDisplayPointToMovableRange();
  if (accepted) updateNaviOffSet(false);
  camera->SetAFSettingStatus(false);
  if (sendEnableEvent) camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  return result;
}

// Limits each axis to half its movable extent by integer division: an extent of 25 allows -12 to
// 12, and 0 pins the point to the centre. The absolute values keep the lower bound from exceeding
// the upper one, which std::clamp requires.
void KVTCtrlLiveview::ClampDisplayPointToMovableRange() {
  int movableX = 0, movableY = 0;
  GetMovableFocusPoint(&movableX, &movableY);
  EditDisplayPoint([&](int& x, int& y) {
    x = std::clamp(x, -std::abs(movableX / 2), std::abs(movableX / 2));
    y = std::clamp(y, -std::abs(movableY / 2), std::abs(movableY / 2));
  });
}

// The simpler move: it leaves the display point alone and runs the finishing step whether or not
// the area was written. The result tells only whether the camera took the area, not whether zoom
// and live view came back.
bool KVTCtrlLiveview::ClickActionMoveFocusArea(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  KorvaneLRLockGuard guard(m_csFocusAreaChange);
  bool accepted = false;
  if (CheckValidateFocusArea(area, false)) {
    accepted = liveview::WriteFocusArea(*camera, area, kClickWriteTimeoutMs, 0, camera->GetDefaultAngle());
    if (accepted && !camera->IsLiveviewSeanlessSupport()) camera->BackupAFSettingsAll(false);
  }
  ClickActionPostProcessing(m_lSavedThroughImageZoom);
  camera->SetAFSettingStatus(false);
  camera->SendCallbackMessage(KVT_EVENTTYPE_CONTROL_ENABLE);
  return accepted;
}

// Moves the camera's focus to the area before a focusing or shooting release: on a camera without
// seamless live view through the user settings, else by writing the area.
bool KVTCtrlLiveview::MoveFocusForRelease(CKVCamera& camera, const SDK_FocusArea& area) {
  if (camera.IsLiveviewSeanlessSupport()) return liveview::WriteFocusArea(camera, area, kClickWriteTimeoutMs, 0);
  // The area must be stored first, because SetAFUserMode is given only a timeout and no area.
  camera.SetUserFocusAreaValue(area);
  return camera.SetAFUserMode(kClickWriteTimeoutMs) == 0;
}

// Mirrors MoveFocusForRelease with the area kept from before the click. The statuses are ignored,
// since the click has already failed by the time this runs.
void KVTCtrlLiveview::RestoreFocusAfterRelease(CKVCamera& camera, const SDK_FocusArea& kept) {
  if (camera.IsLiveviewSeanlessSupport()) {
    liveview::WriteFocusArea(camera, kept, kClickWriteTimeoutMs, 0);
    return;
  }
  camera.SetUserFocusAreaValue(kept);
  camera.SetAFUserMode(kClickWriteTimeoutMs);
}

bool KVTCtrlLiveview::ClickActionInvokeFocusExecution(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  DevicePropMap map;
  DevicePropValue& focusMode = map["FocusMode"];
  DevicePropValue& afMode = map["AFMode"];
  camera->GetDeviceProp(&map, 1, kRunningNone);
  const bool read = focusMode.m_lStatus == 0 && focusMode.m_nType == kPropLong && afMode.m_lStatus == 0 &&
                    afMode.m_nType == kPropLong;
  bool result = false;
  if (read && CheckValidateFocusArea(area, false)) {
    // The focus mode just read is the last one known.
    m_lFocusMode = focusMode.LongValue();
    const bool wide = afMode.LongValue() == camera::kAFModeWide;
    // Read before MoveFocusForRelease overwrites the user area; it is what a failed release goes
    // back to.
    const SDK_FocusArea kept = camera->GetUserFocusArea();
    // Wide AF has no area to move, so it counts as moved, and nothing is restored for it
    // afterwards.
    bool moved = wide || MoveFocusForRelease(*camera, area);
    std::optional<FocusRelease> release;
    if (m_lFocusMode == camera::kFocusManual)
      release = kManualFocusRelease;
    else if (m_lFocusMode == camera::kAFModeSinglePoint)
      release = camera->IsVorel() ? kVorelSingleAFRelease : kSingleAFRelease;
    // A focus mode that matched neither case leaves release empty: nothing is sent to the camera,
    // the result stays false and the kept area is restored.
    if (moved && release) {
      const long first = camera->Shoot(release->first, nullptr, 1, 0, kReleaseTimeoutMs);
      // Sent even when the first call failed; the click succeeds only if both return 0.
      const long second = camera->Shoot(release->second, nullptr, 1, 0, kReleaseTimeoutMs);
      result = first == 0 && second == 0;
    }
    if (result && !camera->IsLiveviewSeanlessSupport()) camera->BackupAFSettingsAll(false);
    if (!result && !wide) RestoreFocusAfterRelease(*camera, kept);
  }
  PostProcessingClickOperation(kClickFocus, true);
  return result;
}

bool KVTCtrlLiveview::ClickActionInvokeShooting(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  // Set before anything else is asked of the camera; the finishing step for kClickShoot sets it
  // back to kShootNone.
  if (IKorvaneLR* services = Services(*camera)) services->SetShootMode(kShootNormalRelease, true);
  DevicePropMap map;
  DevicePropValue& releaseStatus = map["ReleaseStatus"];
  DevicePropValue& afMode = map["AFMode"];
  camera->GetDeviceProp(&map, 1, kRunningNone);
  // An AF mode that cannot be read counts as not wide, so the area is still moved, whereas the
  // focusing click gives up in that case.
  const bool wide = afMode.m_lStatus == 0 && afMode.m_nType == kPropLong && afMode.LongValue() == camera::kAFModeWide;
  bool result = false;
  if (CheckValidateFocusArea(area, false) && !camera->IsBulbSupport()) {
    const SDK_FocusArea kept = camera->GetUserFocusArea();
    if (!wide) MoveFocusForRelease(*camera, area);
    long released = 0;
    if (camera->IsDrisk()) {
      int status = 0;
      released = camera->Shoot(&status, 0, 0, 0, true);
    } else {
      const long status =
          releaseStatus.m_lStatus == 0 && releaseStatus.m_nType == kPropLong ? releaseStatus.LongValue() : 0;
      // Bit 0x8000 of the release status lands on 0x200 after the shift, so a status of 0x8000
      // releases with 0x304. A status without that bit, or one that could not be read and counts
      // as 0, releases with 0x104.
      released = camera->Shoot(((status >> 6) & kShootReleaseHalfPressBit) | kShootReleaseBase, nullptr, 0, 0, 0, true);
    }
    result = released == 0;
    if (result && !camera->IsLiveviewSeanlessSupport()) camera->BackupAFSettingsAll(false);
    // Only a failed release puts the old area back; after a successful one the clicked area stays
    // in force.
    if (!result && !wide) RestoreFocusAfterRelease(*camera, kept);
  }
  PostProcessingClickOperation(kClickShoot, true);
  return result;
}
