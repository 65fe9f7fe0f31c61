/*
 * Runs a series of timed shots on its own thread and reports progress to registered delegates.
 * StartShooting stops a running series, resets the counters and starts the thread, which prepares
 * live view, zoom, priority and focus mode, runs the shot loop, and then undoes those changes.
 * Events are sent on that thread, so a delegate may ask for a stop but cannot join it. The
 * counters can be read from other threads for display; the stop flag has its own lock and
 * condition, separate from the locks for the thread handle and the delegate list.
 */
#include "tether/interval_event_control.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "port/clock.h"

namespace {

constexpr long kComputerPriority = 2;
constexpr long kCameraPriority = 1;
constexpr long kFocusModeAFS = 0x8001;
constexpr long kFocusModeAFC = 0x8002;
constexpr long kFocusModeTimeoutMs = 500;
constexpr long kSwitchTimeoutMs = 10000;
constexpr long kShotTimeoutMs = 32000;
constexpr long kReleaseFullPress = 0x104;
constexpr long kWakeMs = 500;

long long WholeSecondsSince(port::Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::seconds>(port::clock().now() - start).count();
}

// The camera's focus mode, read from the camera: the cached condition need not hold it (it is read
// with the priority just taken), or -1.
long CameraFocusMode(CKVCamera& camera) {
  DevicePropValue value;
  camera.GetDeviceProp("FocusMode", &value, 0);
  return value.m_lStatus == 0 && value.m_nType == kPropLong ? value.LongValue() : -1;
}

}  // namespace

// Larger units bring the smaller ones along even at zero: 3725 gives "1 h 2 m 5 s", 3600 gives "1
// h 0 m 0 s" and 59 gives "59 s".
std::string FormatIntervalRemainTime(long long seconds) {
  const int h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds % 3600 / 60),
            s = static_cast<int>(seconds % 60);
  char text[64];
  if (h > 0)
    std::snprintf(text, sizeof text, "%d h %d m %d s", h, m, s);
  else if (m > 0)
    std::snprintf(text, sizeof text, "%d m %d s", m, s);
  else
    std::snprintf(text, sizeof text, "%d s", s);
  return text;
}

std::string FormatIntervalShootCount(int count, int repeat) {
  char text[32];
  if (repeat == CIntervalEventControl::kEndless)
    std::snprintf(text, sizeof text, "%d", count);
  else
    std::snprintf(text, sizeof text, "%d/%d", count, repeat);
  return text;
}

CIntervalEventControl::CIntervalEventControl() : m_pCamera(CKVCamera::GetInstance()) {}

CIntervalEventControl::~CIntervalEventControl() {
  StopThread();
  // Only a delegate on the interval thread, destroying its own control, gets here with the thread
  // still joinable: it is this very thread, which returns from the series without the object.
  std::lock_guard<std::mutex> g(m_threadLock);
  if (m_thread.joinable()) m_thread.detach();
}

// The key identifies a delegate: adding it again replaces callback and user in place and keeps its
// turn in the calling order.
void CIntervalEventControl::AddDelegate(void* key, Callback callback, void* user) {
  std::lock_guard<std::mutex> g(m_delegateLock);
  for (Delegate& d : m_delegates) {
    if (d.key == key) {
      d.callback = callback;
      d.user = user;
      return;
    }
  }
  m_delegates.push_back({key, callback, user});
}

void CIntervalEventControl::RemoveDelegate(void* key) {
  std::lock_guard<std::mutex> g(m_delegateLock);
  for (auto it = m_delegates.begin(); it != m_delegates.end(); ++it) {
    if (it->key == key) {
      m_delegates.erase(it);
      return;
    }
  }
}

unsigned CIntervalEventControl::sendEvent(int code) {
  std::vector<Delegate> delegates;
  {
    // Called without the lock held, so a delegate may add or remove delegates.
    std::lock_guard<std::mutex> g(m_delegateLock);
    // A delegate removed while this copy is being walked can still be called from it, so its user
    // pointer must last until then.
    delegates.assign(m_delegates.begin(), m_delegates.end());
  }
  unsigned result = 0;
  for (const Delegate& d : delegates)
    if (d.callback != nullptr) result = d.callback(code, d.user);
  return result;
}

void CIntervalEventControl::StartShooting(int hours, int minutes, int seconds, int repeat) {
  // The owner stops a series before starting the next; one still running is stopped here so that
  // no two threads share the counters.
  StopThread();
  std::lock_guard<std::mutex> g(m_threadLock);
  if (m_thread.joinable()) return;  // asked from the interval thread itself, which cannot stop itself
  if (m_pCamera == nullptr) m_pCamera = CKVCamera::GetInstance();  // made before the camera object
  m_interval = static_cast<long long>(hours) * 3600 + static_cast<long long>(minutes) * 60 + seconds;
  // Zero remaining time makes the first shot due at once rather than after one interval.
  m_remainTime = 0;
  m_repeatCount = repeat;
  m_shootCount = 0;
  {
    std::lock_guard<std::mutex> stop(m_stopLock);
    // StopThread has just set this flag; left set, it would end the new series at its first wait.
    m_stopRequested = false;
  }
  m_thread = std::thread([this] { IntervalShootingThreadProc(); });
}

void CIntervalEventControl::TerminateIntervalShooting() { StopThread(); }

void CIntervalEventControl::StopThread() {
  {
    std::lock_guard<std::mutex> g(m_stopLock);
    m_stopRequested = true;
  }
  m_stopWake.notify_all();
  // Joined outside the handle's lock, so a stop from another thread never waits on this one; the
  // interval thread itself (a delegate) cannot join itself and leaves its handle for the next stop.
  std::thread running;
  {
    std::lock_guard<std::mutex> g(m_threadLock);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) running = std::move(m_thread);
  }
  if (running.joinable()) running.join();
}

// Returns true if a stop was asked for. The predicate lets a stop asked for before the wait count
// too, and the request is cleared here, so it ends one wait only.
bool CIntervalEventControl::WaitForStop(long ms) {
  std::unique_lock<std::mutex> lock(m_stopLock);
  const bool stopped =
      port::clock().wait_for(m_stopWake, lock, std::chrono::milliseconds(ms), [this] { return m_stopRequested; });
  m_stopRequested = false;
  return stopped;
}

void CIntervalEventControl::getFormatRemainTime(std::string& text) const {
  text = FormatIntervalRemainTime(m_remainTime.load());
}

void CIntervalEventControl::getFormatShootCount(std::string& text) const {
  text = FormatIntervalShootCount(m_shootCount.load(), m_repeatCount.load());
}

bool CIntervalEventControl::SetFocusMode(long mode) {
  DevicePropMap map;
  DevicePropValue& entry = map["FocusMode"];
  entry.clearData();
  entry.setLogValue(mode);
  m_pCamera->SetDevicePropCommon(&map, 0, kFocusModeTimeoutMs);
  return entry.m_lStatus == 0;
}

bool CIntervalEventControl::TakeShot() {
  if (m_pCamera->IsDrisk()) {
    // The two kinds of camera use different Shoot overloads; 0 means success in both.
    int status = 0;
    return m_pCamera->Shoot(&status, 0, 0, kShotTimeoutMs, true) == 0;
  }
  long status = 0;
  return m_pCamera->Shoot(kReleaseFullPress, &status, 0, 0, kShotTimeoutMs, true) == 0;
}

// The interval runs from the start of one shot to the start of the next. With a 5 s interval and a
// shot that takes 2 s, 3 s remain; the loop then wakes every kWakeMs, and the next shot is due
// when the remaining time reaches 0. A shot longer than the interval makes the next one due
// without a pause.
void CIntervalEventControl::RunShotLoop() {
  const bool endless = m_repeatCount.load() == kEndless;
  auto start = port::clock().now();
  for (;;) {
    bool due = true;
    if (m_remainTime.load() > 0) {
      const long long remain = std::max(0LL, m_interval.load() - WholeSecondsSince(start));
      // The loop wakes more often than once a second; only a changed whole second is reported.
      if (remain != m_remainTime.load()) {
        m_remainTime = remain;
        sendEvent(kIntervalProgress);
      }
      due = remain == 0;
    }
    if (due) {
      sendEvent(kIntervalProgress);
      sendEvent(kIntervalShotStarting);
      start = port::clock().now();
      const bool shot = TakeShot();
      sendEvent(kIntervalShotTaken);
      const int count = m_shootCount.load() + 1;
      // An endless series stops counting at the cap, which keeps the counter bounded.
      m_shootCount = endless && count > kEndlessCountCap ? kEndlessCountCap : count;
      m_remainTime = std::max(0LL, m_interval.load() - WholeSecondsSince(start));
      sendEvent(kIntervalProgress);
      if (!shot) {
        debugmsg("CIntervalEventControl::IntervalShootingThreadProc shot failed");
        return;
      }
    }
    if (!endless && m_shootCount.load() >= m_repeatCount.load()) return;
    // Even with no time left the stop flag is checked, so back-to-back shots can be interrupted
    // between them.
    if (WaitForStop(m_remainTime.load() > 0 ? kWakeMs : 0)) return;
  }
}

void CIntervalEventControl::IntervalShootingThreadProc() {
  // Without a camera, delegates still get a start and an end event, so a listener waiting for the
  // end is not left hanging.
  if (m_pCamera == nullptr) {
    sendEvent(kIntervalStarted);
    sendEvent(kIntervalEnded);
    return;
  }
  CKVCamera& camera = *m_pCamera;
  IKorvaneLR* services = camera.m_pCameraServices;
  const bool seamless = camera.IsLiveviewSeanlessSupport();
  sendEvent(kIntervalStarted);

  long zoom = 1;
  bool priorityTaken = false;
  if (seamless) {
    zoom = camera.m_lThroughImageZoom.load();
    priorityTaken = camera.SetTempPCPriorityMode(kRunningIntervalShooting);
  }
  const bool liveViewRan = services != nullptr && services->IsAppStartLiveView();
  if (liveViewRan) services->SetAppStopLiveView(kRunningIntervalShooting);
  if (!camera.IsDrisk() && camera.m_lThroughImageZoom.load() != 1) {
    // Kept before the switch to 1, so that the earlier zoom can be put back after the series.
    zoom = camera.m_lThroughImageZoom.load();
    camera.SetThroughImageZoom(1, false, false, kSwitchTimeoutMs, kRunningIntervalShooting);
  }
  const bool restoreZoom = liveViewRan && zoom != 1;
  if (!seamless) {
    if (restoreZoom) camera.SetAFUserMode(kSwitchTimeoutMs);
    priorityTaken = camera.SetTempPCPriorityMode(kRunningIntervalShooting);
  }

  // The mode in force is read back, whatever the switch reported: without computer priority no
  // shot is taken, but the steps below still restore the camera and send the closing event.
  const bool computerPriority = camera.GetAppCameraPriorityMode(0, 1) == kComputerPriority;
  bool cancelled = false;
  bool switchedToAFS = false;
  if (computerPriority && CameraFocusMode(camera) == kFocusModeAFC) {
    if (SetFocusMode(kFocusModeAFS)) {
      switchedToAFS = true;
      debugmsg("CIntervalEventControl::IntervalShootingThreadProc SetFocusMode AF-S");
    } else {
      // Failing to leave AF-C skips the shots, not the clean-up.
      cancelled = true;
      debugmsg("CIntervalEventControl::IntervalShootingThreadProc SetFocusMode AF-S error");
    }
  }
  if (computerPriority && !cancelled) RunShotLoop();

  if (switchedToAFS) {
    if (SetFocusMode(kFocusModeAFC))
      debugmsg("CIntervalEventControl::IntervalShootingThreadProc SetFocusMode AF-C");
    else
      debugmsg("CIntervalEventControl::IntervalShootingThreadProc SetFocusMode AF-C error");
  }
  // Only a priority this series took is given back.
  if (priorityTaken) {
    if (seamless)
      camera.SetAppCameraPriorityMode(kCameraPriority, 0, true, kRunningIntervalShooting);
    else
      camera.ReSetAppCameraPriorityMode();
  }
  if (restoreZoom) {
    if (seamless) {
      if (services != nullptr) services->SetThroughImageZoom(zoom);
    } else {
      camera.SetAFLiveViewMode(kSwitchTimeoutMs);
      camera.SetThroughImageZoom(zoom, false, false, kSwitchTimeoutMs, kRunningIntervalShooting);
    }
  }
  if ((restoreZoom || liveViewRan) && services != nullptr) services->SetAppLiveViewMode(true, true);

  // A series of 5 stopped after 3 shots ends with kIntervalEnded; one that reaches 5 ends with
  // kIntervalCompleted.
  sendEvent(m_shootCount.load() == m_repeatCount.load() ? kIntervalCompleted : kIntervalEnded);
}
