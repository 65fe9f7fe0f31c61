// Live view, zoom and camera clock: the camera-services object starts and stops live view with
// retries until a time-out; zoom changes follow the release retry rule with a 200 ms pause.
#include <chrono>
#include <ctime>

#include "camera/camera_retry.h"
#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

constexpr long kSdkStartLiveView = 0x3301;
constexpr long kSdkStopLiveView = 0x3302;
constexpr long kSdkLiveViewImageSize = 0x3325;
constexpr long kSdkSetThroughImageZoom = 0x3327;
constexpr long kSdkGetThroughImageZoom = 0x3328;
constexpr long kSdkCameraDateTime = 0x4001;
constexpr long kSdkPowerZoomOperation = 0x2273;
constexpr long kLiveViewStartTimeoutWithIntegrationMs = 15000;
constexpr long kClockZoomTimeoutMs = 10000;
constexpr long kLensZoomKeepTryingMs = 5000;

}  // namespace

long CKVCamera::StartLiveView(long timeoutMs, signed char mfAssist, RunningFunction function) {
  if (timeoutMs == 0 && IsPriorityModeIntegrationSupport()) timeoutMs = kLiveViewStartTimeoutWithIntegrationMs;
  debugmsg("CKVCamera::StartLiveView(timeout=%ld) start", timeoutMs);
  IKorvaneLR* services = m_pCameraServices;
  long result = -1;
  if (services) {
    result = camera::RetryUntilSuccess([&] { return services->SetAppStartLiveView(mfAssist != 0, function); },
                                       timeoutMs);
  }
  if (result == 0 && (function != kRunningNone || !IsLiveviewSeanlessSupport())) {
    KorvaneLRLockGuard guard(m_csCamera);
    if (IsSportsFinder()) {
      PromotePollingKey("CropAreaFrameInfo");
      PromotePollingKey("SportsFinderMode");
    }
    if (IsMaskSettingSupport()) {
      PromotePollingKey("MaskSetting");
      PromotePollingKey("TransparentFrameInfo");
    }
  }
  debugmsg("CKVCamera::StartLiveView() end lRet = [%ld]", result);
  return result;
}

long CKVCamera::StopLiveView(long timeoutMs, RunningFunction function) {
  debugmsg("CKVCamera::StopLiveView(timeout=%ld) start", timeoutMs);
  IKorvaneLR* services = m_pCameraServices;
  long result = -1;
  if (services) {
    result = camera::RetryUntilSuccess([&] { return services->SetAppStopLiveView(function); }, timeoutMs);
  }
  debugmsg("CKVCamera::StopLiveView() end lRet = [%ld]", result);
  return result;
}

long CKVCamera::SetThroughImageZoomWithRetry(long zoom, long timeoutMs, RunningFunction function,
                                             signed char noForceModeRetry) {
  IKorvaneLR* services = m_pCameraServices;
  if (!services) return -1;
  camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), timeoutMs);
  rule.SetPauseMs(camera::kSlowRetryPauseMs);
  while (camera::KlrSetProp(m_pZSDKAPI, kSdkSetThroughImageZoom, zoom) != 0) {
    long error = 0;
    if (!ReadCameraError(&error)) return -1;
    // Without the force-mode retry a model with error analysis gives up at once, retryable or not.
    if (noForceModeRetry && IsErrorAnalyseAddictionSupport()) return -1;
    if (!rule.Again(error)) return -1;
  }
  m_lThroughImageZoom.store(zoom, std::memory_order_relaxed);
  if (function == kRunningIntervalShooting || !IsLiveviewSeanlessSupport()) services->SetThroughImageZoom(zoom);
  return 0;
}

long CKVCamera::SetThroughImageZoom(long zoom, bool stopLiveViewFirst, bool sendEvents, long timeoutMs,
                                    RunningFunction function) {
  IKorvaneLR* services = m_pCameraServices;
  if (sendEvents) SendCallbackMessage(kEventControlsBlocked);
  long result;
  if (stopLiveViewFirst) {
    StopLiveView(timeoutMs, function);
    result = SetThroughImageZoomWithRetry(zoom, timeoutMs, function, 0);
    const bool restart = !(function == kRunningNone && IsLiveviewSeanlessSupport());
    if (services) services->SetAppLiveViewMode(true, restart);
  } else {
    result = SetThroughImageZoomWithRetry(zoom, timeoutMs, function, 0);
  }
  if (sendEvents) SendCallbackMessage(kEventControlsAllowed);
  return result;
}

long CKVCamera::SetLiveViewImageSize(long size, bool* restarted) {
  // Never waits: the caller may hold the polling section a zoom under the hold is waiting for. Held
  // as a hold, a size another writer asks meanwhile is written when this one ends, not dropped.
  const LiveViewRestartHold bracket(*this);
  if (!bracket.held()) {
    m_lPendingLiveViewImageSize.store(size);
    if (restarted) *restarted = false;
    return 0;
  }
  return WriteLiveViewImageSize(size, restarted);
}

CKVCamera::LiveViewRestartHold::LiveViewRestartHold(CKVCamera& camera, bool hold, long timeoutMs) : camera_(camera) {
  if (hold) held_ = camera_.m_liveViewRestart.try_lock_for(std::chrono::milliseconds(timeoutMs));
  if (hold && !held_) debugmsg("LiveViewRestartHold - not held within %ld ms", timeoutMs);
}

CKVCamera::LiveViewRestartHold::LiveViewRestartHold(CKVCamera& camera)
    : camera_(camera), held_(camera.m_liveViewRestart.try_lock()) {}

CKVCamera::LiveViewRestartHold::~LiveViewRestartHold() {
  // An inner hold leaves a size asked meanwhile to the outermost one.
  if (!held_ || !camera_.m_liveViewRestart.unlock()) return;
  // A size asked meanwhile is written now, with live view restarted by the zoom.
  if (const long pending = camera_.m_lPendingLiveViewImageSize.exchange(0); pending != 0)
    camera_.SetLiveViewImageSize(pending, nullptr);
}

long CKVCamera::WriteLiveViewImageSize(long size, bool* restarted) {
  IKorvaneLR* services = m_pCameraServices;
  if (!services || !IsCameraConnect() || IsDrisk()) return 0;
  long result = 0;
  bool stopFailed = false;
  const bool running = services->IsAppStartLiveView();
  if (running) {
    result = camera::KlrSetProp(m_pZSDKAPI, kSdkStopLiveView);
    if (result != 0) {
      debugmsg("SetLiveViewImageSize - StopLiveView Failed.");
      stopFailed = true;
    }
  }
  if (!stopFailed) {
    result = camera::KlrSetProp(m_pZSDKAPI, kSdkLiveViewImageSize, size);
    if (result != 0) debugmsg("SetLiveViewImageSize - SetLiveViewImageSize Failed.");
  }
  bool wasRestarted = true;
  if (running && camera::KlrSetProp(m_pZSDKAPI, kSdkStartLiveView) != 0) {
    debugmsg("SetLiveViewImageSize - StartLiveView Failed.");
    wasRestarted = false;
  }
  if (restarted) *restarted = wasRestarted;
  return result;
}

int CKVCamera::SetForceEqualZoom(bool on, bool disableControls) {
  const int state = !on ? 0 : disableControls ? 1 : 2;
  m_nForceEqualZoom.store(state, std::memory_order_relaxed);
  return state;
}

bool CKVCamera::IsForceEqualZoom() { return m_nForceEqualZoom.load(std::memory_order_relaxed) != 0; }

bool CKVCamera::SetLensZoomOperation(long operation, long direction, long speed, bool keepTrying) {
  IKorvaneLR* services = m_pCameraServices;
  RaiseEvent(kEventBeforePowerZoom);
  camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), kLensZoomKeepTryingMs);
  rule.SetPauseMs(camera::kSlowRetryPauseMs);
  rule.SetStopWithoutForce(!keepTrying);
  long result;
  while ((result = camera::KlrSetProp(m_pZSDKAPI, kSdkPowerZoomOperation, operation, direction, speed)) != 0) {
    long error = 0;
    if (!services || !ReadCameraError(&error)) break;
    debugmsg("SetLensZoomOperation error[0x%08x]", static_cast<unsigned>(error));
    if (!rule.Again(error)) break;
  }
  RaiseEvent(kEventAfterPowerZoom);
  return result == 0;
}

long CKVCamera::SetCameraDateTime(const std::tm& time) {
  IKorvaneLR* services = m_pCameraServices;
  const bool seamless = IsLiveviewSeanlessSupport();
  const bool drisk = IsDrisk();
  const bool running = services && services->IsAppStartLiveView();
  // Its stop and restart wait for a zoom's instead of landing inside it.
  const LiveViewRestartHold bracket(*this, running && !seamless, kClockZoomTimeoutMs);
  if (running && !seamless) camera::KlrSetProp(m_pZSDKAPI, kSdkStopLiveView);
  long zoom = 1;
  if (!seamless && !drisk) {
    long read = 1;
    if (camera::KlrGetProp(m_pZSDKAPI, kSdkGetThroughImageZoom, &read) == 0) zoom = read;
    if (zoom != 1) SetThroughImageZoomWithRetry(1, kClockZoomTimeoutMs, kRunningNone, 0);
  }
  const long result = camera::KlrSetProp(m_pZSDKAPI, kSdkCameraDateTime, time.tm_year + 1900L, time.tm_mon + 1L,
                                         static_cast<long>(time.tm_mday), static_cast<long>(time.tm_hour),
                                         static_cast<long>(time.tm_min), static_cast<long>(time.tm_sec));
  if (!drisk && zoom != 1 && !seamless) SetThroughImageZoomWithRetry(zoom, kClockZoomTimeoutMs, kRunningNone, 0);
  if (running && !seamless) camera::KlrSetProp(m_pZSDKAPI, kSdkStartLiveView);
  return result;
}
