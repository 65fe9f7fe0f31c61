// "doCapture": a normal shot, a bulb or long-press exposure opened and closed, each on a thread of
// its own so the request queue never waits; the thread answers the request once the camera has
// taken or refused the release.
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/debuglog.h"
#include "tether/host_sender.h"
#include "tether/tether_service.h"

namespace {
// Release modes without and with the release-seamless path.
constexpr long kFirstPress = 0x200, kFirstPressEx = 0x10000;
constexpr long kSecondPress = 0x500, kSecondPressEx = 0x20000;
constexpr long kLetGo = 4, kLetGoEx = 1;
constexpr long kEndExposure = 12, kEndExposureEx = 3;
constexpr long kNormalShotEx = 0x30003;
// Zero must stay free of meaning here: the bulb procedures use 0 for "no priority switch needed"
// next to these two values.
constexpr long kPriorityCamera = 1, kPriorityComputer = 2;
constexpr long kAFTimeoutMs = 10000;
constexpr long kZoomTimeoutMs = 10000;
constexpr long kPressBudgetMs = 1000;
constexpr long kPrioritySwitchMs = 500;
constexpr long kPriorityRestoreMs = 15000;
constexpr long kLiveViewStartMs = 10000;
constexpr long kShootBudgetMs = 10000;
constexpr int kDisplayedZoomReset = 100;

// Live view stopped on the interface's side, the displayed zoom and the camera's back at 1.
void ResetLiveViewZoom(CKVCamera& camera, bool stopLiveView, bool givePriorityBack) {
  // The instance may be null, so both uses are guarded; the camera's own zoom is still set to 1 at
  // the end without it.
  KVTCtrlLiveview* liveView = KVTCtrlLiveview::GetInstance();
  if (stopLiveView && liveView) liveView->StopLiveView(1, 1, 1, 0, kRunningNone);
  // The priority is handed back only on cameras with the integrated priority mode, and before the
  // zoom calls.
  if (givePriorityBack && camera.IsPriorityModeIntegrationSupport())
    camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
  if (liveView) liveView->SetZoomValue(kDisplayedZoomReset, true, true, true, 0);
  camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
}

// A capture request's answer, given once and written from the request queue like every reply; a
// thread that ends without having answered refuses.
class AnswerOnce {
 public:
  explicit AnswerOnce(std::function<void(bool)> answer) : m_answer(std::move(answer)) {}
  // If an answer was already given this does nothing, so an early return in a thread procedure is
  // enough to refuse the request.
  ~AnswerOnce() { (*this)(false); }
  AnswerOnce(const AnswerOnce&) = delete;
  AnswerOnce& operator=(const AnswerOnce&) = delete;
  void operator()(bool taken) {
    // The first answer wins and later ones are dropped. The flag is a plain bool, so an instance
    // must be used from one thread only; releaseAnswered() keeps to that by comparing thread ids.
    if (m_given) return;
    m_given = true;
    // The callback is copied into the queued closure, because the closure may run after this
    // object and its thread are gone.
    RunOnRequestQueue([answer = m_answer, taken] { answer(taken); });
  }

 private:
  std::function<void(bool)> m_answer;
  bool m_given = false;
};

// A press of an exposure: the release-seamless path has a release call and codes of its own.
long Press(CKVCamera& camera, bool seamless, long mode, long modeEx, signed char noRetry, signed char sendEvents,
           long budgetMs) {
  // Both codes are passed in and one is ignored. The first press, for example, goes out as 0x10000
  // through ShootEx on the seamless path and as 0x200 through Shoot otherwise. Zero means the
  // camera took the press.
  return seamless ? camera.ShootEx(modeEx, nullptr, noRetry, sendEvents, budgetMs)
                  : camera.Shoot(mode, nullptr, noRetry, sendEvents, budgetMs);
}
}  // namespace

// Set on the shoot thread for its one-call shot; taken away before the answer it points at goes.
class CImageCaptureTetherService::ReleaseAnswerScope {
 public:
  // Must be constructed on the thread that makes the shot, since its id is what releaseAnswered()
  // later compares with.
  ReleaseAnswerScope(CImageCaptureTetherService& service, std::function<void(bool)> answer) : m_service(service) {
    std::lock_guard lock(m_service.m_releaseAnswerLock);
    m_service.m_releaseAnswerThread = std::this_thread::get_id();
    m_service.m_releaseAnswer = std::move(answer);
  }
  // The stored callback refers to a local of the shoot procedure, so it is cleared under the lock
  // before that local goes out of scope.
  ~ReleaseAnswerScope() {
    std::lock_guard lock(m_service.m_releaseAnswerLock);
    m_service.m_releaseAnswerThread = {};
    m_service.m_releaseAnswer = nullptr;
  }
  ReleaseAnswerScope(const ReleaseAnswerScope&) = delete;
  ReleaseAnswerScope& operator=(const ReleaseAnswerScope&) = delete;

 private:
  CImageCaptureTetherService& m_service;
};

// Lets code running deep inside the shot pass the release result on before the shot call returns.
// Calls from other threads, or with no scope active, change nothing. A result of 0 answers "taken"
// and any other value refuses.
void CImageCaptureTetherService::releaseAnswered(long result) {
  // The callback runs with this lock held, so it must not come back into code that takes the same
  // lock; the one installed here just queues the answer.
  std::lock_guard lock(m_releaseAnswerLock);
  if (m_releaseAnswer && m_releaseAnswerThread == std::this_thread::get_id()) m_releaseAnswer(result == 0);
}

bool CImageCaptureTetherService::CaptureThread::running() const { return m_running.load(); }

// The earlier thread is joined first, because assigning to a std::thread that is still joinable
// terminates the process. The callers check running() under m_captureLock beforehand, so this join
// waits for no more than the last steps of a finished body.
void CImageCaptureTetherService::CaptureThread::start(std::function<void()> body) {
  join();
  // Set before the thread exists, not by the thread itself, so a request arriving right after
  // start() already sees it as running.
  m_running = true;
  m_handedOver = false;
  m_thread = std::thread([this, body = std::move(body)] {
    // Marks this OS thread as the one working for this object, which lets
    // markHandedOverIfCurrent() recognise calls made from inside the body.
    t_current = this;
    body();
    m_running = false;
  });
}

thread_local const CImageCaptureTetherService::CaptureThread* CImageCaptureTetherService::CaptureThread::t_current =
    nullptr;

// May be called from whatever thread hands images over; only a call made on this object's own
// thread sets the flag that startCapture() looks at.
void CImageCaptureTetherService::CaptureThread::markHandedOverIfCurrent() {
  if (t_current == this) m_handedOver = true;
}

void CImageCaptureTetherService::CaptureThread::join() {
  // A thread never started, or joined before, is not joinable, so joining twice is harmless.
  if (m_thread.joinable()) m_thread.join();
}

// m_stop has to be set before this call: a request that gets the lock afterwards then finds
// capturesStopped() true and starts nothing. The capture bodies must not take m_captureLock, since
// this waits for them while holding it.
void CImageCaptureTetherService::joinCaptureThreads() {
  // Under the request's lock: a request may be joining or starting one of these at this moment.
  std::lock_guard captures(m_captureLock);
  m_shootThread.join();
  m_bulbStartThread.join();
  m_bulbEndThread.join();
}

bool CImageCaptureTetherService::capturesStopped() {
  // startCapture() calls this with m_captureLock held, so the order is m_captureLock first, then
  // m_threadLock; taking them the other way round elsewhere could deadlock.
  std::lock_guard lock(m_threadLock);
  return m_stop;
}

void CImageCaptureTetherService::startCapture(const CaptureAnswer& answer) {
  // The host hears "ok" only for a release the camera took; anything that cannot start is refused
  // here, and a release the camera refuses is refused by its thread.
  auto refuse = [&answer] { answer(false); };
  // The thread gets its own copy of the answer, because the reference passed to startCapture()
  // need not outlive the call.
  auto take = [this, &answer](CaptureThread& thread, void (CImageCaptureTetherService::*proc)(const CaptureAnswer&)) {
    thread.start([this, proc, answer] { (this->*proc)(answer); });
  };
  // Looked at under the lock the end of the run joins the threads under: a request that finds the
  // captures going on starts its thread before that join, never after it.
  std::lock_guard captures(m_captureLock);
  // A camera not yet bound has no profile to choose the shot's path by.
  if (m_Camera == nullptr || capturesStopped() || !m_Camera->IsOpenedCameraBound()) return refuse();
  IKorvaneLR* services = m_Camera->m_pCameraServices;
  if (services == nullptr) return refuse();
  // A shot whose images the host has heard of has only its tidying left (the zoom and live view put
  // back): the host may ask again at once, and that request waits for the tidying, not refused. Not
  // with a fatal error pending: the tidying raises it and waits for the main thread, which may be
  // waiting for this queue as the run ends.
  if (m_shootThread.handedOver() && !m_fatalPending) m_shootThread.join();
  // The same request opens and closes a long exposure. BulbStartThreadProc leaves the mode at
  // kShootBulb or kShootBurst, so the next request lands in that case and goes to the closing
  // thread.
  switch (services->GetShootMode()) {
    case kShootSequential:
      debugmsg("busy:ShootMode Sequential!!");
      return refuse();
    case kShootBulb:
    case kShootBurst:
      // Covers the short time in which the closing thread has started but has not yet moved the
      // mode on to kShootNormalRelease.
      if (m_bulbEndThread.running()) return refuse();
      return take(m_bulbEndThread, &CImageCaptureTetherService::BulbEndThreadProc);
    case kShootNormalRelease:
      // The running shot was told "ok": a request refused meanwhile does not cancel it.
      debugmsg("busy:ShootMode Normal!!");
      return refuse();
    default:
      break;
  }
  if (!services->IsCanShoot()) {
    debugmsg("busy:can not shoot!!");
    return refuse();
  }
  const bool seamless = m_Camera->IsReleaseSeamlessSupport();
  if (seamless && !m_Camera->UpdateCacheForShoot()) {
    debugmsg("busy:can not update cache for shoot!!");
    return refuse();
  }
  if (m_Camera->IsBulbSupport() || (seamless && m_Camera->IsBurstShootMode(false))) {
    // The closing thread counts too: it resets the shoot mode before its last steps, so the mode
    // alone does not show that it has finished.
    if (m_bulbEndThread.running() || m_bulbStartThread.running()) return refuse();
    return take(m_bulbStartThread, &CImageCaptureTetherService::BulbStartThreadProc);
  }
  // A shot still on its way (its thread started, the shoot mode not yet set) takes no second one.
  if (m_shootThread.running()) return refuse();
  take(m_shootThread, &CImageCaptureTetherService::ShootThreadProc);
}

// Takes one normal shot and puts the camera back as it was. Polling is held off and the shoot mode
// set first, then zoom, live view and priority are prepared, the shot is released, and the changes
// are undone. The seamless path uses ShootEx and needs camera priority; the other uses Shoot.
void CImageCaptureTetherService::ShootThreadProc(const CaptureAnswer& answer) {
  AnswerOnce answered(answer);
  debugmsg("ShootThreadProc start");
  // Returning here without an answer refuses the request through the destructor of AnswerOnce.
  // Nothing has been locked or changed yet, so there is nothing to undo.
  if (m_bMovieMode != 0) {
    debugmsg("ShootThreadProc end movie mode");
    return;
  }
  CKVCamera& camera = *m_Camera;
  IKorvaneLR* services = camera.m_pCameraServices;
  const bool seamless = camera.IsReleaseSeamlessSupport();
  const bool network = camera.IsWifiConnected();
  {
    CKVCamera::BackupLock shooting(camera, kBackupCsShooting);
    // Tracks whether the read-image section is still held, since it can be left at two places
    // below and must be left exactly once.
    bool readImagePaused = false;
    if (!seamless) {
      camera.EnterCriticalSectionForPolling();
    } else {
      camera.EnterCriticalSectionForPollingReleaseSeamless();
      if (network) {
        camera.EnterCriticalSectionForPollingReadImage();
        readImagePaused = true;
      }
    }
    // From here on startCapture() refuses further requests by the mode, until it is set back to
    // kShootNone.
    services->SetShootMode(kShootNormalRelease, true);
    const bool liveView = services->IsAppStartLiveView();
    long zoom = 1;
    // If the read fails there is no zoom to return to, and the shot is made without touching the
    // zoom.
    const bool zoomRead = camera.GetThroughImageZoom(&zoom) == 0;
    if (!seamless) {
      // The shot's images are handed over inside the shot: the host hears its answer first.
      ReleaseAnswerScope early(*this, [&answered](bool taken) { answered(taken); });
      if (liveView) camera.StopLiveView(0, kRunningNone);
      int status = 0;
      if (camera.IsDrisk() || !zoomRead || zoom == 1) {
        // When releaseAnswered() has already answered during Shoot, this answer is ignored;
        // otherwise the return value decides.
        answered(camera.Shoot(&status, 0, 1, kShootBudgetMs) == 0);
        if (liveView) services->SetAppLiveViewMode(true, true);
      } else {
        // The shot is made at zoom 1 and the earlier value is put back afterwards: a zoom read as
        // 5 goes 5, 1, shot, 5. The AF mode is switched as well only if live view was on.
        camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
        bool afLost = false;
        if (liveView) {
          camera.SetAFUserMode(kAFTimeoutMs);
          answered(camera.Shoot(&status, 0, 1, kShootBudgetMs) == 0);
          // If the live view AF mode cannot be restored, live view is stopped and the zoom stays
          // at 1; afLost then skips the normal restoring below.
          if (camera.SetAFLiveViewMode(kAFTimeoutMs) != 0) {
            ResetLiveViewZoom(camera, true, true);
            afLost = true;
          }
        } else {
          answered(camera.Shoot(&status, 0, 1, kShootBudgetMs) == 0);
        }
        if (!afLost) {
          const bool zoomBack = camera.SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone) == 0;
          if (liveView) services->SetAppLiveViewMode(true, true);
          // Live view stays on here; the displayed zoom and the camera's are both reset so that
          // they agree again.
          if (!zoomBack) ResetLiveViewZoom(camera, false, false);
        }
      }
      debugmsg("ShootThread status=[%d]", status);
    } else {
      if (liveView) services->SetAppStopLiveView(kRunningNone);
      bool afMarked = false;
      const bool zoomChange = !camera.IsDrisk() && zoomRead && zoom != 1;
      if (zoomChange) {
        camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
        if (liveView && !camera.IsLiveviewSeanlessSupport()) {
          camera.SetAFUserMode(kAFTimeoutMs);
          afMarked = true;
        }
      }
      bool priorityMarked = false;
      // A failed switch is only logged and the shot is still tried. priorityMarked is set only
      // after a switch that worked, so the restoring below undoes nothing that was not changed
      // here.
      if (camera.GetAppCameraPriorityMode(0, 1) != kPriorityCamera) {
        if (camera.SetAppCameraPriorityMode(kPriorityCamera, kPrioritySwitchMs, false, kRunningNone) != 0) {
          debugmsg("BulbShoot: SetAppCameraPriorityMode error");
        } else {
          camera.SetFocusModeAFCFromAFS();
          priorityMarked = true;
        }
      }
      bool driveChanged = false;
      long driveMode = 0;
      // A nonzero result means no shot is made. driveChanged tells whether the drive mode has to
      // be put back after the shot.
      if (camera.SetTempDriveModeForShoot(driveChanged, driveMode, true) == 0) {
        answered(camera.ShootEx(kNormalShotEx, nullptr, 0, 0, kShootBudgetMs, true) == 0);
        if (driveChanged) camera.ResetTempDriveModeForShoot(driveMode);
      }
      // Refuses when the drive mode could not be prepared; after a ShootEx call the answer has
      // been given and this does nothing.
      answered(false);
      // An aborted image read gets its section back at once, before the slower restoring of
      // priority and AF. Clearing the flag keeps the section from being left a second time further
      // down.
      if (readImagePaused && services->GetAbortReadImage()) {
        debugmsg("Restart ReadImage Thread.");
        camera.LeaveCriticalSectionForPollingReadImage();
        readImagePaused = false;
      }
      if (priorityMarked) {
        camera.SetAppCameraPriorityMode(kPriorityComputer, kPrioritySwitchMs, false, kRunningNone);
        camera.SetFocusModeAFSByAFC();
      }
      if (afMarked) {
        camera.SetAFLiveViewMode(kAFTimeoutMs);
        camera.SetThroughImageZoom(zoom, false, false, kZoomTimeoutMs, kRunningNone);
      }
      if (liveView) services->SetAppLiveViewMode(true, true);
    }
    // Reset while the polling sections are still held, so polling resumes with the shoot mode
    // already back at kShootNone.
    services->SetShootMode(kShootNone, true);
    if (readImagePaused) camera.LeaveCriticalSectionForPollingReadImage();
    if (!seamless)
      camera.LeaveCriticalSectionForPolling();
    else
      camera.LeaveCriticalSectionForPollingReleaseSeamless();
  }
  // Runs after the block above has released the shooting lock and the polling sections, so waiting
  // here does not hold them.
  raisePendingFatalError();
  // Sent after a normal shot as well as after a closed bulb exposure.
  camera.SendCallbackMessage(kEventBulbEnded);
  debugmsg("ShootThreadProc end");
}

// Opens a long exposure and, on success, ends with it still open. The shoot mode, m_savedZoom and
// m_savedPriorityMode are left behind for BulbEndThreadProc, which restores from them. On failure
// this procedure undoes its own changes.
void CImageCaptureTetherService::BulbStartThreadProc(const CaptureAnswer& answer) {
  AnswerOnce answered(answer);
  debugmsg("BulbStartThreadProc start");
  CKVCamera& camera = *m_Camera;
  IKorvaneLR* services = camera.m_pCameraServices;
  const bool bulb = camera.IsBulbSupport();
  const bool seamlessLiveView = camera.IsLiveviewSeanlessSupport();
  const bool seamless = camera.IsReleaseSeamlessSupport();
  const bool integrated = camera.IsPriorityModeIntegrationSupport();
  const bool network = camera.IsWifiConnected();
  const ShootMode openMode = bulb ? kShootBulb : kShootBurst;
  CKVCamera::BackupLock shooting(camera, kBackupCsShooting);
  KorvaneLRLockGuard bulbLock(camera.m_csPolling[kLockBulb]);
  bool readImagePaused = false;
  if (seamless) {
    camera.EnterCriticalSectionForPollingReleaseSeamless();
    if (network) {
      camera.EnterCriticalSectionForPollingReadImage();
      readImagePaused = true;
    }
  }
  services->SetShootMode(openMode, true);
  m_savedPriorityMode = camera.GetAppCameraPriorityMode(0, 1);
  long zoom = 1;
  if (camera.GetThroughImageZoom(&zoom) == 0) m_savedZoom = zoom;
  // Read before live view is stopped below, because the failure path needs to know whether it was
  // on.
  const bool liveView = services->IsAppStartLiveView();
  camera.m_bPriorityChangedForBulb = 0;

  bool proceed = true;
  // The seamless path needs camera priority and the other needs computer priority. With a saved
  // mode of 2, seamless gives target 1 and the other path gives 0, meaning no switch; with a saved
  // mode of 1 it is 0 and 2.
  const long target = seamless ? (m_savedPriorityMode == kPriorityComputer ? kPriorityCamera : 0)
                               : (m_savedPriorityMode == kPriorityCamera ? kPriorityComputer : 0);
  if (target != 0) {
    if (integrated) camera.HideCameraMenu();
    // Without the priority no press is made. The request is refused when answered goes out of
    // scope, and the polling sections are still left at the end.
    if (camera.SetAppCameraPriorityMode(target, kPrioritySwitchMs, false, kRunningNone) != 0) {
      debugmsg("BulbStartThreadProc: SetAppCameraPriorityMode error");
      services->SetShootMode(kShootNone, true);
      proceed = false;
    } else {
      camera.m_bPriorityChangedForBulb = 1;
      if (!integrated) camera.SendCallbackMessage(kEventPriorityForBulb);
      if (seamless) camera.SetFocusModeAFCFromAFS();
    }
  }
  if (proceed) {
    long afResult = 0;
    bool afSwitched = false;
    if (services->IsAppStartLiveView()) {
      camera.StopLiveView(0, kRunningNone);
      services->SetAppLiveViewMode(services->IsAppStartLiveView(), true);
    }
    if (!seamlessLiveView && m_savedZoom != 1) {
      camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
      if (liveView) {
        afResult = camera.SetAFUserMode(kAFTimeoutMs);
        afSwitched = true;
      }
    }
    const long first = Press(camera, seamless, kFirstPress, kFirstPressEx, 0, 0, kPressBudgetMs);
    // The second press is tried only after the first was taken; -1 stands for "not tried" and
    // counts as a failure.
    const long second = first == 0 ? Press(camera, seamless, kSecondPress, kSecondPressEx, 0, 0, kPressBudgetMs) : -1;
    answered(first == 0 && second == 0);
    if (first == 0 && second == 0) {
      camera.SendCallbackMessage(kEventControlsBlocked);
      services->SetShootMode(openMode, true);
    } else {
      // The first press was taken but the second was not, so the first has to be released again.
      if (first == 0) Press(camera, seamless, kLetGo, kLetGoEx, 0, 0, kPressBudgetMs);
      camera.SendCallbackMessage(kEventControlsAllowed);
      services->SetShootMode(kShootNone, true);
      if (liveView && m_savedZoom != 1 && !seamlessLiveView) {
        long status = 0;
        camera.GetCameraReleaseStatus(&status);
        afResult = camera.SetAFLiveViewMode(kAFTimeoutMs);
        afSwitched = true;
      }
      long zoomResult = 0;
      // The zoom is left alone if the AF mode could not be restored, as the full reset below then
      // sets it to 1.
      if ((!afSwitched || afResult == 0) && !seamlessLiveView)
        zoomResult = camera.SetThroughImageZoom(m_savedZoom, false, false, kZoomTimeoutMs, kRunningNone);
      long startResult = 0;
      if (services->IsAppReStartLiveView()) startResult = camera.StartLiveView(kLiveViewStartMs, 0, kRunningNone);
      // A failed AF mode or live view start stops live view completely; a failed zoom alone only
      // resets the zoom values.
      if ((afSwitched && afResult != 0) || startResult != 0) ResetLiveViewZoom(camera, true, true);
      else if (zoomResult != 0) ResetLiveViewZoom(camera, false, false);
      // Goes back to the opposite of the target chosen above, and only if the switch really
      // happened.
      if (camera.m_bPriorityChangedForBulb) restoreBulbPriority(seamless ? kPriorityComputer : kPriorityCamera);
    }
  }
  if (seamless) {
    if (readImagePaused && services->GetAbortReadImage()) {
      debugmsg("Restart ReadImage Thread.");
      camera.LeaveCriticalSectionForPollingReadImage();
      readImagePaused = false;
    }
    if (readImagePaused) camera.LeaveCriticalSectionForPollingReadImage();
    camera.LeaveCriticalSectionForPollingReleaseSeamless();
  }
  debugmsg("BulbStartThreadProc end");
}

// Used both when opening fails and after closing. The focus mode change made for the seamless path
// is undone whatever the priority call returned.
void CImageCaptureTetherService::restoreBulbPriority(long mode) {
  CKVCamera& camera = *m_Camera;
  const long result = camera.SetAppCameraPriorityMode(mode, kPriorityRestoreMs, false, kRunningNone);
  if (camera.IsReleaseSeamlessSupport()) camera.SetFocusModeAFSByAFC();
  // Matches the opening, which sends kEventPriorityForBulb only on cameras without the integrated
  // mode.
  if (camera.IsPriorityModeIntegrationSupport()) return;
  if (result != 0 && camera.m_pCameraServices != nullptr) camera.m_pCameraServices->ReSetAppCameraPriorityMode();
  camera.SendCallbackMessage(kEventPriorityForBulb);
}

// Closes the exposure left open by BulbStartThreadProc, then restores zoom, AF, live view and
// priority from the saved members.
void CImageCaptureTetherService::BulbEndThreadProc(const CaptureAnswer& answer) {
  AnswerOnce answered(answer);
  debugmsg("BulbEndThreadProc start");
  CKVCamera& camera = *m_Camera;
  IKorvaneLR* services = camera.m_pCameraServices;
  const bool seamless = camera.IsReleaseSeamlessSupport();
  const bool seamlessLiveView = camera.IsLiveviewSeanlessSupport();
  const bool integrated = camera.IsPriorityModeIntegrationSupport();
  {
    CKVCamera::BackupLock shooting(camera, kBackupCsShooting);
    if (seamless) camera.EnterCriticalSectionForPollingReleaseSeamless();
    // Replaces the bulb or burst mode, so another request during the closing is refused as busy
    // and not taken for a second closing.
    services->SetShootMode(kShootNormalRelease, true);
    const bool ended = Press(camera, seamless, kEndExposure, kEndExposureEx, 1, 1, 0) == 0;
    // A refused closing is told to the host, but the restoring below runs either way.
    answered(ended);
    if (!ended) debugmsg("Failure: Bulb shooting end.(ZSDK_RELEASE_N_S1OFF)");
    long afResult = 0;
    const bool restart = services->IsAppReStartLiveView();
    if (m_savedZoom != 1 && !seamlessLiveView) {
      if (restart) {
        long status = 0;
        camera.GetCameraReleaseStatus(&status);
        afResult = camera.SetAFLiveViewMode(kAFTimeoutMs);
      }
      // If the camera does not accept the zoom, the value is handed to the services object
      // instead.
      if (camera.SetThroughImageZoom(m_savedZoom, false, false, kZoomTimeoutMs, kRunningNone) != 0)
        services->SetThroughImageZoom(m_savedZoom);
    }
    if (restart) {
      if (afResult != 0) {
        if (KVTCtrlLiveview* liveView = KVTCtrlLiveview::GetInstance()) liveView->StopLiveView(1, 1, 1, 0, kRunningNone);
        if (integrated) camera.SetAppCameraPriorityMode(kPriorityCamera, 0, false, kRunningNone);
        if (!seamlessLiveView) camera.SetThroughImageZoom(1, false, false, kZoomTimeoutMs, kRunningNone);
      } else {
        camera.StartLiveView(kLiveViewStartMs, 0, kRunningNone);
      }
    }
    long restore = 0;
    // Mirrors the target choice at the opening: without seamless a saved 1 had been switched to 2
    // and returns to 1; with seamless a saved 2 returns to 2. In the other cases nothing was
    // switched and restore stays 0.
    if (!seamless && m_savedPriorityMode == kPriorityCamera) restore = kPriorityCamera;
    if (seamless && m_savedPriorityMode == kPriorityComputer) restore = kPriorityComputer;
    if (restore != 0) restoreBulbPriority(restore);
    // Set after the restoring, so no new exposure starts on a camera that is still being put back.
    services->SetShootMode(kShootNone, true);
    if (seamless) camera.LeaveCriticalSectionForPollingReleaseSeamless();
  }
  raisePendingFatalError();
  camera.SendCallbackMessage(kEventBulbEnded);
  debugmsg("BulbEndThreadProc end");
}
