// Shooting from the release button: a registered sequence, a single picture, or a bulb exposure or
// burst that stays open until ShootStop. Around every shot live view is stopped, the camera is
// unzoomed and, where the camera needs it, the priority mode is switched; all of it is put back.
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/kvt_shooting_sequence.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/debuglog.h"
#include "shortcut_busy.h"

namespace {
constexpr long kPriorityCamera = 1;
constexpr long kPriorityPC = 2;
constexpr long kPriorityTimeoutMs = 500;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kAFSwitchTimeoutMs = 10000;
constexpr long kPressRetryMs = 1000;

// Release modes.
constexpr long kReleaseSingle = 0x104;
constexpr long kReleaseSingleEx = 0x30003;
constexpr long kReleaseHalfPress = 0x200;
constexpr long kReleaseBulbFullPress = 0x500;
constexpr long kReleaseGiveUp = 4;
constexpr long kReleaseHalfPressEx = 0x10000;
constexpr long kReleaseFullPressEx = 0x20000;
constexpr long kReleaseGiveUpEx = 1;
constexpr long kReleaseEnd = 12;
constexpr long kReleaseEndEx = 3;

KVTShootingSequence* SequenceOf(KVTController* ctrl) { return dynamic_cast<KVTShootingSequence*>(ctrl); }
}  // namespace

// What one shot decided at its start and must undo on its way out.
struct KVTCtrlCamera::ShotContext {
  bool seamlessLive = false;
  bool seamlessRelease = false;
  bool network = false;
  bool live = false;
  bool readImageHeld = false;  // the read-image section of a release-seamless shot on a network
  long savedZoom = 1;
  long stopError = 0;
  long afError = 0;
};

void KVTCtrlCamera::ClearShortcutBusy() { ClearShortcutManagerBusy(); }

void KVTCtrlCamera::ReleaseReadImageOnStoppedReader(ShotContext& shot) {
  if (!shot.readImageHeld) return;
  IKorvaneLR* services = Services();
  if (services != nullptr && services->GetAbortReadImage()) debugmsg("Restart ReadImage Thread.");
  // Left whatever the mark says: the section was entered for this shot and must not stay held.
  m_pCamera->LeaveCriticalSectionForPollingReadImage();
  shot.readImageHeld = false;
}

void KVTCtrlCamera::LeaveShotSections(ShotContext& shot) {
  if (shot.seamlessRelease) {
    ReleaseReadImageOnStoppedReader(shot);
    m_pCamera->LeaveCriticalSectionForPollingReleaseSeamless();
  } else {
    m_pCamera->LeaveCriticalSectionForPolling();
  }
}

void KVTCtrlCamera::BeginSequence(CKVCamera& camera, IKorvaneLR& services) {
  services.SetShootMode(kShootSequential, true);
  m_controlsFrame.Open(camera);
}

void KVTCtrlCamera::EndSequence(CKVCamera& camera, IKorvaneLR& services) {
  services.SetShootMode(kShootNone, true);
  m_controlsFrame.Close(camera);
}

long KVTCtrlCamera::ShootSequence(bool bulb) {
  CKVCamera& camera = *m_pCamera;
  // No series is stepped through a bulb exposure. A series that does not start (a bulb shutter,
  // the last series' worker still ending) ends its shooting state here, as a finished one does.
  bool started = false;
  if (!bulb) {
    KVTShootingSequence* sequence = SequenceOf(m_pShootingController.load());
    started = sequence != nullptr && sequence->Shoot() == 0;
  }
  if (!started) EndSequence(camera, *Services());
  ClearShortcutBusy();
  camera.LeaveCriticalSectionForPolling();
  return 0;
}

long KVTCtrlCamera::Shoot() {
  if (m_pCamera == nullptr || Services() == nullptr) return -1;
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR& services = *Services();
  ShotContext shot;
  shot.seamlessLive = camera.IsLiveviewSeanlessSupport();
  shot.seamlessRelease = camera.IsReleaseSeamlessSupport() && camera.IsExistCacheDriveMode();
  shot.network = camera.IsWifiConnected();

  if (IsSequentialShootingSupport()) {
    camera.EnterCriticalSectionForPolling();
    BeginSequence(camera, services);
    return ShootSequence(camera.IsBulbSupport());
  }
  services.SetShootMode(kShootNormalRelease, true);

  if (shot.seamlessRelease) {
    // The image section before the polling locks, in the order every polling section takes them.
    if (shot.network) {
      camera.EnterCriticalSectionForPollingReadImage();
      shot.readImageHeld = true;
    }
    camera.EnterCriticalSectionForPollingReleaseSeamless();
    if (!camera.UpdateCacheForShoot()) {
      debugmsg("Error UpdateCacheForShoot.");
      ReleaseReadImageOnStoppedReader(shot);
      services.SetShootMode(kShootNone, true);
      camera.LeaveCriticalSectionForPollingReleaseSeamless();
      return -1;
    }
  } else {
    camera.EnterCriticalSectionForPolling();
  }

  if (camera.IsDrisk()) {
    int output = 0;
    const long result = camera.Shoot(&output, 1, 1, 0, 1);
    services.SetShootMode(kShootNone, true);
    ClearShortcutBusy();
    LeaveShotSections(shot);
    return result;
  }

  m_controlsFrame.Open(camera);
  // Whatever road the shot leaves by, the controls come back, unless an open bulb exposure or
  // burst keeps them blocked until ShootStop.
  ControlsBlockedFrame::Scope controls(m_controlsFrame, camera);
  // Held like a zoom's from the stop of live view until the zoom is set back and the restart marked,
  // so a condition pass meanwhile does not take live view for off and reset the zoom under the shot.
  // Only if free now: this thread holds the polling section, which a zoom holding it waits for.
  const CKVCamera::LiveViewRestartHold restartHold(camera);
  shot.live = services.IsAppStartLiveView();
  m_bLiveviewStoppedForShoot = shot.live;
  if (shot.live) shot.stopError = camera.StopLiveView(0, kRunningNone);
  shot.savedZoom = camera.m_lThroughImageZoom.load();
  m_lSavedThroughImageZoom = shot.savedZoom;
  if (shot.savedZoom != 1) camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
  if (shot.live && shot.savedZoom != 1 && !shot.seamlessLive) shot.afError = camera.SetAFUserMode(kAFSwitchTimeoutMs);

  const bool bulb = camera.IsBulbSupport();
  const bool burst = shot.seamlessRelease && camera.IsBurstShootMode(true);
  if (!bulb && !burst) return ShootSinglePicture(shot);
  const long result = ShootBulbOrBurst(shot);
  if (result == 0) controls.HandOver();
  return result;
}

long KVTCtrlCamera::ShootSinglePicture(ShotContext& shot) {
  CKVCamera& camera = *m_pCamera;
  if (camera.IsShootCancelSupport(true)) ClearShortcutBusy();
  long result = -1;
  long output = 0;
  if (!shot.seamlessRelease) {
    result = camera.Shoot(kReleaseSingle, &output, 1, 0, 0);
  } else {
    bool switched = false;
    if (camera.GetAppCameraPriorityMode(0, 1) != kPriorityCamera) {
      if (camera.SetAppCameraPriorityMode(kPriorityCamera, kPriorityTimeoutMs, false, kRunningNone) == 0) {
        camera.SetFocusModeAFCFromAFS();
        switched = true;
      } else {
        debugmsg("BulbShoot: SetAppCameraPriorityMode error");
      }
    }
    bool changed = false;
    long oldDriveMode = 0xFFFF;
    if (camera.SetTempDriveModeForShoot(changed, oldDriveMode, true) == 0) {
      result = camera.ShootEx(kReleaseSingleEx, &output, 1, 0, 0);
      if (changed) camera.ResetTempDriveModeForShoot(oldDriveMode);
    }
    if (switched) {
      if (!shot.seamlessLive) {
        camera.SetAppCameraPriorityMode(kPriorityPC, kPriorityTimeoutMs, false, kRunningNone);
      } else {
        camera.SetAppCameraPriorityMode(kPriorityPC, 0, false, kRunningNone);
        camera.SetFocusModeAFSByAFC();
      }
    }
    ReleaseReadImageOnStoppedReader(shot);
  }
  RestoreAfterSinglePicture(shot);
  LeaveShotSections(shot);
  return result;
}

void KVTCtrlCamera::RestoreAfterSinglePicture(ShotContext& shot) {
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR& services = *Services();
  if (services.GetShootMode() == kShootNormalRelease) {
    const bool zoomed = shot.savedZoom != 1 && !shot.seamlessLive;
    if (shot.live && zoomed) shot.afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
    long zoomError = 0;
    if (shot.afError == 0) {
      if (zoomed) zoomError = camera.SetThroughImageZoom(shot.savedZoom, false, false, kZoomTimeoutMs, kRunningNone);
      if (shot.live) {
        services.SetAppLiveViewMode(true, true);
        m_bLiveviewStoppedForShoot = false;
      }
    } else {
      m_bLiveviewStoppedForShoot = false;
      KVTCtrlLiveview::GetInstance()->StopLiveView(1, 1, 1, 0, kRunningNone);
      if (camera.IsPriorityModeIntegrationSupport())
        camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
    }
    if ((zoomError != 0 || shot.afError != 0) && !shot.seamlessLive) {
      KVTCtrlLiveview::GetInstance()->SetZoomValue(100, true, true, true, 0);
      camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
    }
    services.SetShootMode(kShootNone, true);
  }
  // 106 answers the 105 of this shot whatever changed the shoot mode meanwhile.
  m_controlsFrame.Close(camera);
}

long KVTCtrlCamera::ShootBulbOrBurst(ShotContext& shot) {
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR& services = *Services();
  camera.m_bTempPriorityForShoot = 0;
  long output = 0;
  if (shot.seamlessRelease) {
    if (camera.GetAppCameraPriorityMode(0, 1) != kPriorityCamera) {
      camera.HideCameraMenu();
      if (camera.SetAppCameraPriorityMode(kPriorityCamera, kPriorityTimeoutMs, false, kRunningNone) != 0) {
        debugmsg("BulbShoot: SetAppCameraPriorityMode error");
        return FailBulbOrBurst(shot);
      }
      camera.SetFocusModeAFCFromAFS();
      camera.m_bTempPriorityForShoot = 1;
    }
    if (camera.ShootEx(kReleaseHalfPressEx, &output, 0, 0, kPressRetryMs) != 0) {
      debugmsg("BulbShoot: RELEASE_BULBS1_ON error");
      return FailBulbOrBurst(shot);
    }
    if (camera.ShootEx(kReleaseFullPressEx, &output, 0, 0, kPressRetryMs) != 0) {
      debugmsg("BulbShoot: RELEASE_S2ON error");
      camera.ShootEx(kReleaseGiveUpEx, &output, 0, 0, kPressRetryMs);
      m_bRestartLiveviewAtStop = shot.live;
      return FailBulbOrBurst(shot);
    }
  } else {
    if (camera.GetAppCameraPriorityMode(0, 1) != kPriorityPC && !shot.seamlessLive) {
      camera.HideCameraMenu();
      if (camera.SetAppCameraPriorityMode(kPriorityPC, kPriorityTimeoutMs, false, kRunningNone) != 0) {
        debugmsg("BulbShoot: SetAppCameraPriorityMode error");
        return FailBulbOrBurst(shot);
      }
      camera.m_bTempPriorityForShoot = 1;
    }
    if (camera.Shoot(kReleaseHalfPress, &output, 0, 0, kPressRetryMs) != 0) {
      debugmsg("BulbShoot: RELEASE_BULBS1_ON error");
      return FailBulbOrBurst(shot);
    }
    if (camera.Shoot(kReleaseBulbFullPress, &output, 0, 0, kPressRetryMs) != 0) {
      debugmsg("BulbShoot: RELEASE_S2ON error");
      camera.Shoot(kReleaseGiveUp, &output, 0, 0, kPressRetryMs);
      m_bRestartLiveviewAtStop = shot.live;
      return FailBulbOrBurst(shot);
    }
  }
  services.SetShootMode(camera.IsBurstShootMode(true) ? kShootBurst : kShootBulb, true);
  m_bRestartLiveviewAtStop = shot.live;
  ClearShortcutBusy();
  // Live view, zoom and priority stay as they are until ShootStop.
  LeaveShotSections(shot);
  return 0;
}

long KVTCtrlCamera::FailBulbOrBurst(ShotContext& shot) {
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR& services = *Services();
  if (camera.m_bTempPriorityForShoot.load() != 0) {
    if (shot.seamlessRelease) {
      camera.SetAppCameraPriorityMode(kPriorityPC, 0, false, kRunningNone);
      camera.SetFocusModeAFSByAFC();
    } else {
      camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
    }
  }
  const bool zoomed = shot.savedZoom != 1 && !shot.seamlessLive;
  bool failed = false;
  if (shot.live) {
    const long afError = zoomed ? camera.SetAFLiveViewMode(kAFSwitchTimeoutMs) : 0;
    long startError = 0;
    if (afError == 0) {
      if (zoomed && camera.SetThroughImageZoom(shot.savedZoom, false, false, kZoomTimeoutMs, kRunningNone) != 0)
        failed = true;
      startError = camera.StartLiveView(0, 0, kRunningNone);
    }
    if (afError != 0 || startError != 0) {
      failed = true;
      KVTCtrlLiveview::GetInstance()->StopLiveView(1, 1, 1, 0, kRunningNone);
      if (camera.IsPriorityModeIntegrationSupport())
        camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
    }
  }
  if (failed && !shot.seamlessLive) {
    KVTCtrlLiveview::GetInstance()->SetZoomValue(100, true, true, true, 0);
    camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
  }
  services.SetShootMode(kShootNone, true);
  m_controlsFrame.Close(camera);
  ClearShortcutBusy();
  LeaveShotSections(shot);
  return -1;
}

long KVTCtrlCamera::ShootStop(signed char cancel) {
  if (m_pCamera == nullptr || Services() == nullptr) return 0;
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR& services = *Services();
  const bool seamlessLive = camera.IsLiveviewSeanlessSupport();
  const bool seamlessRelease = camera.IsReleaseSeamlessSupport();

  const ShootMode mode = services.GetShootMode();
  // A series is told by its registration or by its own shooting state, never by the shooting state
  // alone: a release's return during the series may have set the state back to standby. The locks
  // do not count either: an exposure series from AF holds the AF lock of its focusing press, and
  // AE-L may be held on the body; neither may keep the series from stopping or its state from
  // ending. An open bulb exposure or burst is ended as such.
  const bool series = mode == kShootSequential ||
                      (mode != kShootBulb && mode != kShootBurst && m_pShootingController.load() != nullptr &&
                       !camera.IsCommonCamera());
  if (series) {
    KVTShootingSequence* sequence = SequenceOf(m_pShootingController.load());
    if (cancel && sequence != nullptr) {
      if (camera.IsShootCancelSupport(true)) camera.ShootCancel();
      sequence->StopShoot();  // the series ends its state after its last shot
      return 0;
    }
    EndSequence(camera, services);
    return 0;
  }
  if (mode != kShootBulb && mode != kShootBurst) return 0;

  services.SetShootMode(kShootNormalRelease, true);
  if (camera.IsShootCancelSupport(true)) ClearShortcutBusy();
  long output = 0;
  long result = 0;
  const bool tempPriority = camera.m_bTempPriorityForShoot.load() != 0;
  if (!seamlessRelease) {
    result = camera.Shoot(kReleaseEnd, &output, 1, 1, 0);
    if (tempPriority) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, true, kRunningNone);
  } else {
    camera.EnterCriticalSectionForPollingReleaseSeamless();
    result = camera.ShootEx(kReleaseEndEx, &output, 1, 1, 0);
    if (tempPriority) {
      camera.SetAppCameraPriorityMode(kPriorityPC, 0, true, kRunningNone);
      camera.SetFocusModeAFSByAFC();
    }
    camera.LeaveCriticalSectionForPollingReleaseSeamless();
  }

  const long zoom = m_lSavedThroughImageZoom;
  const bool restart = m_bRestartLiveviewAtStop;
  bool resume = restart;
  if (zoom != 1 && !seamlessLive) {
    long afError = 0;
    if (restart) {
      DevicePropValue status;
      camera.GetDeviceProp("ReleaseStatus", &status, 1);
      afError = camera.SetAFLiveViewMode(kAFSwitchTimeoutMs);
    }
    if (camera.SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone) != 0)
      services.SetThroughImageZoom(zoom);
    if (restart && afError != 0) {
      resume = false;
      m_bLiveviewStoppedForShoot = false;
      KVTCtrlLiveview::GetInstance()->StopLiveView(1, 1, 1, 0, kRunningNone);
      if (camera.IsPriorityModeIntegrationSupport())
        camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
      camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
    }
  }
  if (resume) {
    if (camera.IsCameraConnect()) services.SetAppLiveViewMode(true, true);
    m_bLiveviewStoppedForShoot = false;
  }
  // A bulb exposure the camera began itself had no 105 of ours; the view is told that it ended all
  // the same.
  if (!m_controlsFrame.Close(camera)) camera.SendCallbackMessage(kEventControlsAllowed);
  return result;
}

long KVTCtrlCamera::ShootCancel() {
  if (m_pCamera == nullptr) return -1;
  return m_pCamera->IsReleaseSeamlessSupport() ? m_pCamera->ShootExCancel() : m_pCamera->ShootCancel();
}

void KVTCtrlCamera::SetBulbShootCompleted(signed char reset) {
  if (IKorvaneLR* services = Services()) services->SetShootMode(kShootNone, reset != 0);
}

bool KVTCtrlCamera::IsBulbShootSupport() { return m_pCamera != nullptr && m_pCamera->IsBulbSupport(); }

bool KVTCtrlCamera::IsBurstShootSupport() {
  return m_pCamera != nullptr && m_pCamera->IsReleaseSeamlessSupport() && m_pCamera->IsBurstShootMode(true);
}

bool KVTCtrlCamera::IsShootCancelSupport() { return m_pCamera != nullptr && m_pCamera->IsShootCancelSupport(true); }
