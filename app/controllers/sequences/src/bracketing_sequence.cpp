// The bracketing series on the worker thread: the camera put into a fixed state (computer priority,
// live view stopped and zoomed out, single AF, manual exposure and focus), the exposure and focus
// steps each with one release, and everything put back, however the series ended.
#include <cstdlib>
#include <exception>
#include <limits>
#include <system_error>

#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

// These two go to and come from the priority-mode calls. The series runs only in
// kComputerPriority; kCameraPriority is what the end of BKTShoot_Exec writes back on a seamless
// camera.
constexpr long kComputerPriority = 2;
constexpr long kCameraPriority = 1;
constexpr long kFocusModeManual = 1;
constexpr long kFocusModeAFS = 0x8001;
constexpr long kFocusModeAFC = 0x8002;
constexpr long kAEModeManual = 1;
constexpr long kDynamicRangeAuto = 0xFFFF;
constexpr long kDynamicRangeStandard = 100;
constexpr long kReleaseFullPress = 0x104;
constexpr long kReleaseFocusPress = 0x9100;
constexpr long kReleaseAFOff = 1;
constexpr long kReleaseRetryMs = 1000;
constexpr long kWriteTimeoutMs = 32000;
constexpr long kSwitchTimeoutMs = 10000;
constexpr long kFocusModeTimeoutMs = 500;
constexpr long kShotTimeoutMs = 32000;
constexpr long kAnalysisPauseMs = 1500;

// The value of a key in the camera object's cached condition, or -1.
long CachedConditionLong(CKVCamera& camera, const char* name) {
  // The entry goes in with a null value so that the map names the key to be read. A failed status
  // or a value that is not a long both give -1, which equals none of the focus mode constants, so
  // a caller comparing modes simply finds no match.
  DevicePropMap map;
  map[name] = static_cast<void*>(nullptr);
  camera.GetDeviceProp(&map, 1, kRunningNone);
  DevicePropValue& value = map[name];
  return value.m_lStatus == 0 && value.m_nType == kPropLong ? value.LongValue() : -1;
}

// Reads from a condition the caller has already fetched, so several keys taken this way belong to
// the same moment. A value of another type gives -1; unlike CachedConditionLong, the entry's
// status is not looked at.
long ConditionLong(CKVCamera& camera, const char* name, KVCAMERA_CONDITION& condition) {
  DevicePropValue value;
  camera.GetDevicePropFromCameraCondition(&value, name, &condition);
  return value.m_nType == kPropLong ? value.LongValue() : -1;
}

// A one-entry write through the camera object's common writer; true when it was taken.
bool WriteCommon(CKVCamera& camera, const char* name, long value, long timeoutMs) {
  DevicePropMap map;
  DevicePropValue& entry = map[name];
  entry.clearData();
  entry.setLogValue(value);
  camera.SetDevicePropCommon(&map, 0, timeoutMs);
  // The outcome is taken from the entry's own status after the call; the call's return value is
  // not used.
  return entry.m_lStatus == 0;
}

// A capability list's range; false for none or an empty list (whose maximum wraps to all bits).
bool ListRange(KVTController& ctrl, const char* name, unsigned long* min, unsigned long* max) {
  *min = 0;
  *max = std::numeric_limits<unsigned long>::max();
  // The result of the call is not tested either. Both outputs are preset above, so if the call
  // leaves them alone the maximum is still all ones, and the one comparison below covers a missing
  // list and an empty one.
  ctrl.GetCapInfoRange(name, min, max);
  return *max != std::numeric_limits<unsigned long>::max();
}

// The focusing press of an exposure series holds the camera's AF lock; it is let go however the
// series ends. The focus stays where it landed: the series has switched to manual focus by then.
class HeldFocusPress {
 public:
  explicit HeldFocusPress(CKVCamera& camera) : m_camera(camera) {}
  // Does nothing unless Press() succeeded, so the object can be declared before it is known
  // whether a press is needed. Being a destructor, it runs on early returns and on exceptions
  // thrown by the series alike.
  ~HeldFocusPress() {
    if (!m_held) return;
    long status = 0;
    // No events of its own: the series' 105 and 106 frame it.
    const long result = m_camera.Shoot(kReleaseAFOff, &status, 1, 0, kReleaseRetryMs);
    if (result != 0) debugmsg("ExposureBracketing: AF lock of the focusing press not let go [%ld]", result);
    DevicePropValue reread;
    m_camera.GetDeviceProp("ReleaseStatus", &reread, 1);
  }
  // Not copyable: a copy would carry m_held with it and let the same press go a second time.
  HeldFocusPress(const HeldFocusPress&) = delete;
  HeldFocusPress& operator=(const HeldFocusPress&) = delete;
  void Press() {
    long status = 0;
    // A failed press leaves m_held false, so nothing is let go later. The failure is not reported
    // to the caller, and the series goes on to switch to manual focus.
    m_held = m_camera.Shoot(kReleaseFocusPress, &status, 0, 0, kShotTimeoutMs, false) == 0;
  }

 private:
  CKVCamera& m_camera;
  bool m_held = false;
};

// A null exception stands for the catch (...) handlers, which have no object to ask for a text.
void LogException(const char* where, const std::exception* e) {
  debugmsg("KVTCtrlSequentialShooting::%s: %s", where, e != nullptr ? e->what() : "unknown exception");
}

}  // namespace

// Does one of two things. While the worker runs it only raises a flag, and the series ends at its
// next check between shots. Otherwise it passes the stop to the camera controller, and the worker
// itself relies on that branch when it has finished.
void KVTCtrlSequentialShooting::StopShoot() {
  if (m_bRunning)
    m_bStopRequest = true;
  else
    KVTCtrlCamera::GetInstance()->ShootStop(false);
}

// Returns 0 once the worker thread exists, which says nothing about how the series turns out, and
// -1 when a worker is already active or no thread could be created.
long KVTCtrlSequentialShooting::BKTShoot_Start() {
  // The worker marks itself running only once it holds the worker mutex; until then the active
  // mark keeps a second press from starting a second worker.
  if (m_bRunning || m_bWorkerActive.exchange(true)) return -1;
  // JoinWorker takes the same lock, so m_workerThread is never joined in one thread while it is
  // replaced in another. Assigning to a std::thread that is still joinable would end the process,
  // hence the join first.
  std::lock_guard<std::mutex> g(m_workerThreadLock);
  if (m_workerThread.joinable()) m_workerThread.join();  // the last worker has ended
  // Cleared before the thread exists, so that a stop left over from the last series cannot end the
  // new one at its first check.
  m_bStopRequest = false;
  try {
    m_workerThread = std::thread([this] { BKTShoot_ThreadExec(this); });
  } catch (const std::system_error& e) {
    LogException("BKTShoot_Start", &e);
    // No worker exists that could clear the mark at its end. Left set, it would make each later
    // start return -1.
    m_bWorkerActive = false;
    return -1;
  }
  return 0;
}

// Waits for the worker to end, if there is one. The thread id is compared because a call from the
// worker itself would otherwise have the thread wait for its own end.
void KVTCtrlSequentialShooting::JoinWorker() {
  std::lock_guard<std::mutex> g(m_workerThreadLock);
  if (m_workerThread.joinable() && m_workerThread.get_id() != std::this_thread::get_id()) m_workerThread.join();
}

unsigned long KVTCtrlSequentialShooting::BKTShoot_ThreadExec(void* controller) {
  auto* self = static_cast<KVTCtrlSequentialShooting*>(controller);
  // Held until the function returns, so the series and the closing steps below never overlap with
  // those of another worker.
  std::lock_guard<std::mutex> run(self->m_workerMutex);
  self->m_bRunning = true;
  // Nothing may leave the thread: an exception there ends the process.
  try {
    self->BKTShoot_Exec();
  } catch (const std::exception& e) {
    LogException("BKTShoot_Exec", &e);
  } catch (...) {
    LogException("BKTShoot_Exec", nullptr);
  }
  // Must come before StopShoot(): with the mark still set, that call would only raise the stop
  // flag and the camera controller would not be told.
  self->m_bRunning = false;
  try {
    self->StopShoot();  // not running any more: the camera controller ends its shooting state
  } catch (const std::exception& e) {
    LogException("StopShoot", &e);
  } catch (...) {
    LogException("StopShoot", nullptr);
  }
  // Cleared only after the camera controller has ended its shooting state, so until then
  // BKTShoot_Start refuses a new series. A start that comes during RegisterShooting() below is
  // accepted, but waits in its join for this thread to end.
  self->m_bWorkerActive = false;
  try {
    self->RegisterShooting();  // what the switches chose while the series held the release button
  } catch (const std::exception& e) {
    LogException("RegisterShooting", &e);
  } catch (...) {
    LogException("RegisterShooting", nullptr);
  }
  return 0;
}

// Refreshes the values before saving them: first the camera's condition is fetched, then
// m_mapValues is refilled, and only then are the single settings read. Without the refill the
// series could put back settings older than those it found.
void KVTCtrlSequentialShooting::BackUpcameraSetting(CAMERASETTINGS& saved) {
  if (m_pCamera == nullptr) return;
  KVCAMERA_CONDITION condition;
  m_pCamera->GetCameraCondition(&condition, 0, 0, kRunningIntervalShooting);
  {
    // The lock covers the refill only and is released before the reads below.
    KorvaneLRLockGuard values(m_csValues);
    m_pCamera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
  }
  saved.ShutterSpeed = GetPropValueLong("ShutterSpeed");
  saved.Aperture = GetPropValueLong("Aperture");
  saved.AEMode = GetPropValueLong("AEMode");
  saved.DynamicRange = GetPropValueLong("DynamicRange");
  saved.FocusMode = GetPropValueLong("FocusMode");
  saved.Sensitivity = GetPropValueLong("Sensitivity");
  saved.ExposureBias = GetPropValueLong("ExposureBias");
}

// Runs prepare, series, restore in that order. What was changed is kept in locals (zoom, tempPC,
// liveView, af, saved), and the closing part undoes just what those say was changed. The early
// return on the priority mode comes before live view, zoom or any setting has been touched.
void KVTCtrlSequentialShooting::BKTShoot_Exec() {
  if (m_pCamera == nullptr) return;
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR* services = camera.m_pCameraServices;
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  // A seamless camera's zoom is noted up front. For the others it counts as 1 until live view has
  // stopped, and is read then.
  long zoom = seamless ? camera.m_lThroughImageZoom.load() : 1;
  const bool tempPC = camera.SetTempPCPriorityMode(kRunningIntervalShooting);
  if (camera.GetAppCameraPriorityMode(0, 1) != kComputerPriority) return;  // nothing changed, no shot

  CAMERASETTINGS saved;
  BackUpcameraSetting(saved);
  const bool liveView = services != nullptr && services->IsAppStartLiveView();
  if (liveView) camera.StopLiveView(0, kRunningIntervalShooting);
  if (!camera.IsDrisk() && camera.m_lThroughImageZoom.load() != 1) {
    zoom = camera.m_lThroughImageZoom.load();
    camera.SetThroughImageZoom(1, false, false, kSwitchTimeoutMs, kRunningIntervalShooting);
  }
  // Marks the case where a non-seamless camera was zoomed in with live view running. It needs the
  // AF mode switched around the zoom change, both here and when things are put back.
  const bool zoomedLive = zoom != 1 && !seamless && liveView;
  if (zoomedLive) camera.SetAFUserMode(kSwitchTimeoutMs);

  const long af = CachedConditionLong(camera, "FocusMode");
  bool run = true;
  if (af == kFocusModeAFC) {
    // If the camera refuses the change the whole series is skipped, with no setting written back
    // since none was altered. Priority, zoom and live view are still put back below.
    run = WriteCommon(camera, "FocusMode", kFocusModeAFS, kFocusModeTimeoutMs);
    debugmsg(run ? "KVTCtrlSequentialShooting::BKTShoot_Exec SetFocusMode AF-S"
                 : "KVTCtrlSequentialShooting::BKTShoot_Exec SetFocusMode AF-S error");
  }
  if (run) {
    m_nShotsTaken = 0;
    // Zero also tells the focus series that no exposure series has planned a count before it.
    m_nShotsPlanned = 0;
    // A series that fails on its way still has the camera's settings put back.
    try {
      // Exposure bracketing comes first when both switches are on, since it then runs a whole
      // focus series for each exposure itself.
      if (m_bExposureBKTOn)
        ExposureBKTSettingShootStart(saved);
      else if (m_bFocusBKTOn)
        FocusBKTSettingShootStart(saved);
    } catch (const std::exception& e) {
      LogException("BKTShoot_Exec series", &e);
    } catch (...) {
      LogException("BKTShoot_Exec series", nullptr);
    }
    // The exposure series raises this hold and never lowers it. Clearing it here, after the
    // handlers, covers a finished, stopped, failed or throwing series.
    m_bRefreshHold = false;
    // "Sensitivity" is saved but never written back: the series does not change it.
    SetPropValueLong("AEMode", saved.AEMode, kWriteTimeoutMs);
    SetPropValueLong("DynamicRange", saved.DynamicRange, kWriteTimeoutMs);
    SetPropValueLong("ShutterSpeed", saved.ShutterSpeed, kWriteTimeoutMs);
    SetPropValueLong("Aperture", saved.Aperture, kWriteTimeoutMs);
    SetPropValueLong("ExposureBias", saved.ExposureBias, kWriteTimeoutMs);
    // By now the series function has returned and its HeldFocusPress has let go of the AF lock, so
    // the focus mode changes with no press held.
    SetPropValueLong("FocusMode", saved.FocusMode, kWriteTimeoutMs);
    if (af == kFocusModeAFC) {
      debugmsg(WriteCommon(camera, "FocusMode", kFocusModeAFC, kFocusModeTimeoutMs)
                   ? "KVTCtrlSequentialShooting::BKTShoot_Exec SetFocusMode AF-C"
                   : "KVTCtrlSequentialShooting::BKTShoot_Exec SetFocusMode AF-C error");
    }
  }

  // A seamless camera goes back to camera priority before live view resumes; for the others this
  // is the last step of all, done through the services.
  if (tempPC && seamless) camera.SetAppCameraPriorityMode(kCameraPriority, 0, true, kRunningIntervalShooting);
  if (zoomedLive) {
    camera.SetAFLiveViewMode(kSwitchTimeoutMs);
    camera.SetThroughImageZoom(zoom, false, false, kSwitchTimeoutMs, kRunningIntervalShooting);
    camera.SetAFLiveViewMode(kSwitchTimeoutMs);
    if (services != nullptr) services->SetAppLiveViewMode(true, true);
  } else if (seamless) {
    // Nothing is left to put back here: the zoom and live view need live view to have been on, and
    // the last step below is for cameras that are not seamless.
    if (!liveView) return;
    if (services != nullptr) {
      services->SetThroughImageZoom(zoom);
      services->SetAppLiveViewMode(true, true);
    }
  } else {
    if (zoom != 1) camera.SetThroughImageZoom(zoom, false, false, kSwitchTimeoutMs, kRunningIntervalShooting);
    if (liveView) {
      if (zoom != 1) camera.SetAFLiveViewMode(kSwitchTimeoutMs);
      if (services != nullptr) services->SetAppLiveViewMode(true, true);
    }
  }
  if (tempPC && !seamless && services != nullptr) services->ReSetAppCameraPriorityMode();
}

// Takes one picture by one of two release calls and returns 0 on success. The centre exposure and
// IsDrisk() cameras use the call that takes a shot number, the others a full press.
long KVTCtrlSequentialShooting::ShootOne(bool centre) {
  if (m_pCamera == nullptr) return -1;
  CKVCamera& camera = *m_pCamera;
  long result;
  if (centre || camera.IsDrisk()) {
    int shotNo = 0;
    result = camera.Shoot(&shotNo, 0, 0, kShotTimeoutMs, true);
  } else {
    long status = 0;
    result = camera.Shoot(kReleaseFullPress, &status, 0, 0, kShotTimeoutMs, true);
  }
  // The pause follows failed shots too, so the next write or release does not come sooner after an
  // error.
  if (camera.IsErrorAnalyseAddictionSupport()) port::sleep_ms(kAnalysisPauseMs);
  // Only successful shots count. The focus series compares this number with its own length, so
  // counting failures would change its total.
  if (result == 0) ++m_nShotsTaken;
  return result;
}

// Works with positions in the capability lists, not with values. A refused shutter speed skips the
// aperture, and the caller then takes no shot. A step that writes neither returns 0.
long KVTCtrlSequentialShooting::WriteExposurePositions(const bracketing::ExposureStep& step) {
  long status = 0;
  if (step.writeSs) status = SetCapInfoPos("ShutterSpeed", static_cast<unsigned long>(step.ss), kWriteTimeoutMs);
  if (status == 0 && step.writeAp)
    status = SetCapInfoPos("Aperture", static_cast<unsigned long>(step.ap), kWriteTimeoutMs);
  return status;
}

// Brings the camera to a fixed exposure and focus, looks up where that exposure lies in the lists,
// plans the steps from there and walks through them. It undoes no settings on any return;
// BKTShoot_Exec does so with the same saved values.
long KVTCtrlSequentialShooting::ExposureBKTSettingShootStart(CAMERASETTINGS saved) {
  if (m_pCamera == nullptr) return -1;
  CKVCamera& camera = *m_pCamera;
  if (saved.DynamicRange == kDynamicRangeAuto) SetPropValueLong("DynamicRange", kDynamicRangeStandard, kWriteTimeoutMs);
  // Declared ahead of every later return, so a press made below is let go whichever way the
  // function is left.
  HeldFocusPress focusPress(camera);
  if (saved.FocusMode != kFocusModeManual) {
    // Focus once with a half press; the series then keeps that focus in manual focus.
    if (camera.IsDrisk()) {
      debugmsg("DUMMY Shooting.");
      int shotNo = 0;
      // No focus was found, so the series ends before its first picture.
      if (camera.DummyShoot(&shotNo, kShotTimeoutMs) != 0) return -1;
    } else {
      focusPress.Press();
    }
    SetPropValueLong("FocusMode", kFocusModeManual, kWriteTimeoutMs);
  }
  if (saved.Sensitivity < 0) {
    Update(KVT_EVENTTYPE_EXPOSUREBKT_ERROR, nullptr);  // automatic sensitivity would undo every step
    return -1;
  }
  SetPropValueLong("ExposureBias", 0, kWriteTimeoutMs);
  KVCAMERA_CONDITION condition;
  // Fetched after the bias has gone to zero and before the switch to manual mode, so the shutter
  // speed and aperture copied below are the camera's own choice without compensation. Fetched
  // later, they could be the manual mode's values.
  camera.GetCameraCondition(&condition, 0, 0, kRunningIntervalShooting);
  if (saved.AEMode != kAEModeManual) {
    // Manual exposure starts from the exposure the camera chose.
    SetPropValueLong("AEMode", kAEModeManual, kWriteTimeoutMs);
    SetPropValueLong("ShutterSpeed", ConditionLong(camera, "ShutterSpeed", condition), kWriteTimeoutMs);
    SetPropValueLong("Aperture", ConditionLong(camera, "Aperture", condition), kWriteTimeoutMs);
  }
  camera.GetCameraCondition(&condition, 0, 0, kRunningIntervalShooting);
  Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  m_bRefreshHold = true;
  // The lists are read again now that the mode is manual, because every position planned below is
  // an index into them.
  camera.GetCameraCaps(kRunningIntervalShooting, 0);

  bracketing::ExposureRanges r;
  unsigned long ssMin, ssMax, apMin, apMax;
  // The nearest entry will do, as the speed the camera chose need not be in the list.
  r.ssPos = GetCapInfoPosApprox("ShutterSpeed");
  const bool ssList = ListRange(*this, "ShutterSpeed", &ssMin, &ssMax);
  long ssMaxPos = static_cast<long>(ssMax);
  if (ssList) {
    // The lock is held while the record is used, not just while it is looked up, because the list
    // belongs to the shared cache. The adjusted position and maximum are both locals.
    KorvaneLRLockGuard caps(m_csCaps);
    if (DeviceCapInfo* record = CapsRecordLocked("ShutterSpeed"))
      bracketing::ExcludeShutterListEnd(record->m_vecValue, &r.ssPos, &ssMaxPos);
  }
  r.apPos = GetCapInfoPos("Aperture");
  const bool apList = ListRange(*this, "Aperture", &apMin, &apMax);
  // Without both lists there is nothing to index, and the maximum would still be the preset of all
  // ones.
  if (!ssList || !apList) {
    debugmsg("ExposureBracketing: no shutter-speed or aperture list, no series");
    return -1;
  }
  r.ssMin = static_cast<long>(ssMin);
  r.ssMax = ssMaxPos;
  r.apMin = static_cast<long>(apMin);
  r.apMax = static_cast<long>(apMax);
  // The planner gets the mode the user had set, not the manual mode the camera is in by now.
  const bracketing::ExposurePlan plan =
      bracketing::PlanExposureSeries(m_nShootOrder, m_nShootStep, m_nShootCnt, r, saved.AEMode);
  m_nShotsPlanned = plan.ShotCount();
  debugmsg("ExposureBracketing Shoot TotalCount [%d]", m_nShotsPlanned.load());
  // A stop that came during the preparation takes effect here, before the first shot.
  if (StopRequested()) return -1;

  // One exposure: a whole focus series when focus bracketing is on too.
  auto expose = [&](bool centre) { return m_bFocusBKTOn ? FocusBKTSettingShootStart(saved) : ShootOne(centre); };
  long result = 0;
  // This shot needs no write: the camera already stands at the positions the plan starts from.
  if (plan.centreFirst) {
    debugmsg("First Time Shoot START");
    result = expose(true);
  }
  for (const bracketing::ExposureStep& step : plan.steps) {
    // A stop leaves the result of the last exposure as it is, so a series ended here by request
    // can still return 0.
    if (result != 0 || StopRequested()) break;
    result = WriteExposurePositions(step);
    debugmsg("Loop [%2d] stepCounter [%3ld] ShutterSpeed [%2ld]  Aperture [%2ld]", step.index, step.counter, step.ss,
             step.ap);
    // A step may only move the exposure without a shot. A failed write skips the shot, and the
    // check at the top of the loop then ends the series.
    if (result == 0 && step.shoot) result = expose(false);
  }
  debugmsg("  ---------- Shoot FINISH ( %d, %d )", m_nShotsTaken.load(), m_nShotsPlanned.load());
  return result;
}

// Ignores the saved settings and reads the current ones, because within an exposure series the
// shutter speed and aperture have already been stepped away from what was saved.
long KVTCtrlSequentialShooting::FocusBKTSettingShootStart(CAMERASETTINGS) {
  if (m_pCamera == nullptr) return -1;
  CKVCamera& camera = *m_pCamera;
  // Both are read before the mode can change, so they can be written again once it is manual.
  // Inside an exposure series the mode is manual already and the stepped values are left alone.
  const long shutter = GetPropValueLong("ShutterSpeed");
  const long aperture = GetPropValueLong("Aperture");
  // Automatic sensitivity does not end a focus series as it does an exposure series; it only asks
  // for a dummy shot first.
  if (GetPropValueLong("Sensitivity") < 0) {
    debugmsg("DUMMY Shooting.");
    int shotNo = 0;
    if (camera.DummyShoot(&shotNo, kShotTimeoutMs) != 0) return -1;
  }
  if (GetPropValueLong("AEMode") != kAEModeManual) {
    SetPropValueLong("AEMode", kAEModeManual, kWriteTimeoutMs);
    SetPropValueLong("ShutterSpeed", shutter, kWriteTimeoutMs);
    SetPropValueLong("Aperture", aperture, kWriteTimeoutMs);
  }
  SetPropValueLong("ExposureBias", 0, kWriteTimeoutMs);
  if (GetPropValueLong("DynamicRange") == kDynamicRangeAuto)
    SetPropValueLong("DynamicRange", kDynamicRangeStandard, kWriteTimeoutMs);
  if (GetPropValueLong("FocusMode") != kFocusModeManual) SetPropValueLong("FocusMode", kFocusModeManual, kWriteTimeoutMs);

  bracketing::FocusPosCap cap;
  // Returning 0 counts as success, so an enclosing exposure series goes on to its next step
  // without a picture for this one.
  if (!CachedFocusCap(&cap) || !cap.IsUsable()) return 0;  // nothing to step through
  const bracketing::FocusSeries series = bracketing::PlanFocusSeries(cap, m_nEndPoint1, m_nEndPoint2, m_nUserFocusCnt);
  m_nFocusStart = static_cast<int>(series.stretch.start);
  m_nFocusEnd = static_cast<int>(series.stretch.end);
  m_nComputedFocusCnt = series.count;
  debugmsg("FocusBracketing Parameter -- before Correct [start - end]=[%ld, %ld]", series.stretch.start,
           series.stretch.end);
  debugmsg("FocusBracketing Parameter -- after Correct [start - end]=[%ld, %ld]", series.first,
           series.first + (series.count - 1) * series.intStep);
  debugmsg("FocusBracketing Parameter -- move step [double - int]=[%f, %d]", series.step,
           static_cast<int>(series.intStep));
  // Inside an exposure series the first focus series turns the exposure count into exposures x shots.
  if (m_nShotsPlanned == 0)
    m_nShotsPlanned = series.count;
  else if (m_nShotsTaken < series.count)
    m_nShotsPlanned = m_nShotsPlanned * series.count;
  debugmsg("FocusBracketing Shoot TotalCount [%d]", series.count);
  // With 3 exposures planned and 5 focus shots each, the first focus series raises the total from
  // 3 to 15. The second begins with 5 shots taken, 5 is not below 5, and the total stays 15.
  debugmsg("Bracketing Shooting Count [%d]", m_nShotsPlanned.load());

  long position = series.first;
  // Positions grow by the whole-number step: from 100 with a step of 20 and a count of 5 the shots
  // are at 100, 120, 140, 160 and 180.
  for (int i = 0; i < series.count; ++i, position += series.intStep) {
    // The -1 matters to an enclosing exposure series, which ends on any result other than 0.
    if (StopRequested()) return -1;
    if (const long status = WriteFocusPos(position); status != 0) return status;
    if (const long result = ShootOne(false); result != 0) return result;
    debugmsg("Shooting Count - Focus BKT : ( %d / %d)", m_nShotsTaken.load(), m_nShotsPlanned.load());
  }
  if (!m_bExposureBKTOn)
    debugmsg("  ---------- Shoot FINISH ( %d, %d )", m_nShotsTaken.load(), m_nShotsPlanned.load());
  return 0;
}

// Uses the same planner and the same order, step and count members as the real series, but takes
// the ranges as the caller gives them; the shutter list's end is not excluded here.
int KVTCtrlSequentialShooting::CalculateExposureBKTShootingCount(int ssPos, unsigned long ssMin, unsigned long ssMax,
                                                                 int apPos, unsigned long apMin, unsigned long apMax,
                                                                 long aeMode) {
  bracketing::ExposureRanges r{ssPos, static_cast<long>(ssMin), static_cast<long>(ssMax),
                               apPos, static_cast<long>(apMin), static_cast<long>(apMax)};
  return bracketing::PlanExposureSeries(m_nShootOrder, m_nShootStep, m_nShootCnt, r, aeMode).ShotCount();
}

// Returns the list index closest to the current value. A result of 0 can mean the first entry, but
// also a missing value, a value that is not a long, or no list.
long KVTCtrlSequentialShooting::GetCapInfoPosApprox(std::string name) {
  // The value is copied out first: the two cache locks are never held together, as other paths
  // take them in the other order.
  DevicePropValue value;
  {
    KorvaneLRLockGuard values(m_csValues);
    DevicePropValue* held = GetPropValue(name);
    if (held == nullptr || held->m_nType != kPropLong) return 0;
    value.setLogValue(held->LongValue());
  }
  KorvaneLRLockGuard caps(m_csCaps);
  auto it = m_mapCaps.find(name);
  return it != m_mapCaps.end() ? GetPropValueToIndexApprox(&value, it->second) : 0;
}

// Finds an exact match or else the nearest entry by plain difference, in a list of any order. With
// 10, 20, 40 and a wanted 24 the distances are 4 and 16, giving index 1; a wanted 30 is 10 from
// both, and the tie goes to the larger value, index 2.
long KVTCtrlSequentialShooting::GetPropValueToIndexApprox(DevicePropValue* value, DeviceCapInfo* caps) {
  if (value == nullptr || caps == nullptr || value->m_nType != kPropLong || caps->m_vecValue.empty()) return 0;
  const long wanted = value->LongValue();
  long below = -1, above = -1;
  for (std::size_t i = 0; i < caps->m_vecValue.size(); ++i) {
    const long v = caps->m_vecValue[i];
    if (v == wanted) return static_cast<long>(i);
    if (v < wanted && (below < 0 || v > caps->m_vecValue[below])) below = static_cast<long>(i);
    if (v > wanted && (above < 0 || v < caps->m_vecValue[above])) above = static_cast<long>(i);
  }
  if (below >= 0 && above >= 0)
    return caps->m_vecValue[above] - wanted <= wanted - caps->m_vecValue[below] ? above : below;
  // The wanted value lies beyond one end of the list, so only one neighbour was found: 50 against
  // 10, 20, 40 gives index 2.
  return above >= 0 ? above : below >= 0 ? below : 0;
}
