/*
 * Keeps a time-lapse interval and shot count, runs the series through m_interval and passes its
 * events on to one delegate. Setup connects the controller to the release button and the interval
 * timer; Shoot then copies the settings and starts the series, and IntervalTimerCallback carries
 * the timer's events to the delegate. The hour, minute and second setters and the restore end by
 * recomputing the ranges from which the cell lists are built. Two mutexes split the state:
 * m_fields guards the settings and ranges, m_delegateLock the delegate and the record of its
 * running calls.
 */
#include "controllers/sequences/kvt_ctrl_timelapse.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "controllers/kvt_ctrl_camera.h"
#include "port/runloop.h"

namespace {

constexpr long kCameraPriority = 1;
constexpr int kFewestShots = 1;
constexpr int kLastMinute = 59;
constexpr int kLastSecond = 59;
constexpr int kMainLoopSliceMs = 10;

// Sixteen bytes hold the longest int, 11 characters with its sign, and the closing null. For 5,
// "%2d" gives a space and 5, "%02d" gives 05.
std::string Format(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Both ends are included, as in toVectorValues, so names and values built from the same range
// match by index.
std::vector<std::string> toVectorNames(int first, int last, const char* format) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back(Format(format, n));
  return names;
}

std::vector<long> toVectorValues(int first, int last) {
  std::vector<long> values;
  for (int n = first; n <= last; ++n) values.push_back(n);
  return values;
}

// The ranges are derived from the initial settings at once, so the lists are usable before a
// setter or a restore has run.
KVTCtrlTimelapse::KVTCtrlTimelapse() : KVTController(KVTKind_Timelapse) { ApplyRangeRule(); }

// Takes the off path so that the interval timer no longer holds a pointer to this object.
KVTCtrlTimelapse::~KVTCtrlTimelapse() { Setup(false); }

void KVTCtrlTimelapse::Setup(signed char on) {
  KVTCtrlCamera* camera = KVTCtrlCamera::GetInstance();
  if (on) {
    camera->RegisterShooting(this);
    m_interval.AddDelegate(this, &KVTCtrlTimelapse::IntervalTimerCallback, this);
  } else {
    camera->RegisterShooting(nullptr);
    // The delegate is removed before the series is terminated, so the ending is not reported back
    // through IntervalTimerCallback.
    m_interval.RemoveDelegate(this);
    m_interval.TerminateIntervalShooting();
  }
}

unsigned KVTCtrlTimelapse::IntervalTimerCallback(int event, void* user) {
  auto* self = static_cast<KVTCtrlTimelapse*>(user);
  // The camera layer is back in standby before anyone hears that the series is over.
  if (event == kIntervalCompleted || event == kIntervalEnded) timelapse_Stop();
  Delegate delegate;
  void* delegateUser;
  const std::thread::id caller = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> g(self->m_delegateLock);
    // Copied under the lock but called after it is released, so the delegate may itself call
    // AddDelegate or RemoveDelegate without blocking on the mutex.
    delegate = self->m_delegate;
    delegateUser = self->m_delegateUser;
    if (delegate == nullptr) return 0;
    // Recorded under the same lock as the copy: a removal either sees this call and can wait for
    // it, or has already changed the delegate before it was read.
    self->m_delegateCalls.push_back(caller);
  }
  // The call is counted until it has returned, so that a removal can wait for it.
  struct CallEnd {
    KVTCtrlTimelapse* self;
    std::thread::id caller;
    ~CallEnd() {
      std::lock_guard<std::mutex> g(self->m_delegateLock);
      auto& calls = self->m_delegateCalls;
      // Erases a single entry, so if the same thread has a nested call, the outer one stays
      // counted until it returns too.
      calls.erase(std::find(calls.begin(), calls.end(), caller));
      self->m_delegateCallsEnded.notify_all();
    }
  } end{self, caller};
  delegate(event, delegateUser);
  return 0;
}

void KVTCtrlTimelapse::AddDelegate(Delegate callback, void* userData) {
  std::unique_lock<std::mutex> g(m_delegateLock);
  const void* before = m_delegateUser;
  m_delegate = callback;
  m_delegateUser = userData;
  // The delegate replaced or removed is called no more once this returns.
  if (before != nullptr && before != userData) WaitForDelegateCalls(g);
}

void KVTCtrlTimelapse::RemoveDelegate() { AddDelegate(nullptr, nullptr); }

// Called with m_delegateLock held and returns with it held; the waits release it in between, as
// CallEnd needs it to take a call off the list.
void KVTCtrlTimelapse::WaitForDelegateCalls(std::unique_lock<std::mutex>& held) {
  const std::thread::id self = std::this_thread::get_id();
  // A delegate removing itself from its own call would wait for itself.
  if (std::find(m_delegateCalls.begin(), m_delegateCalls.end(), self) != m_delegateCalls.end()) return;
  auto ended = [&] { return m_delegateCalls.empty(); };
  // Off the main thread a plain wait is enough, since the main loop keeps running meanwhile.
  if (!port::IsMainThread()) {
    m_delegateCallsEnded.wait(held, ended);
    return;
  }
  // The call under way may be waiting for the main thread itself.
  while (!m_delegateCallsEnded.wait_for(held, std::chrono::milliseconds(kMainLoopSliceMs), ended)) {
    // Unlocked while the main loop runs, because work done there may need this mutex. The wait
    // gives up every 10 ms to let such work through, then checks again.
    held.unlock();
    port::RunMainLoopSlice(0);
    held.lock();
  }
}

void KVTCtrlTimelapse::Update(long event, void*) { CallViewCallback(event); }

long KVTCtrlTimelapse::isActive(long priorityMode, ZSDK_DeviceInformation* info) {
  if (priorityMode == kCameraPriority) return 0;
  KVTBase::isActive(priorityMode, info);
  return 1;
}

void KVTCtrlTimelapse::PropertyRegisterSetList() {
  KVTBase::PropertyRegisterSetList();
  PropertyRegisterAdd(kPropInt32, "hour", &m_nHour, sizeof m_nHour, PropertyRegister::kLifetimeFile);
  PropertyRegisterAdd(kPropInt32, "min", &m_nMin, sizeof m_nMin, PropertyRegister::kLifetimeFile);
  PropertyRegisterAdd(kPropInt32, "sec", &m_nSec, sizeof m_nSec, PropertyRegister::kLifetimeFile);
  PropertyRegisterAdd(kPropInt32, "count", &m_nCount, sizeof m_nCount, PropertyRegister::kLifetimeFile);
  PropertyRegisterAdd(kPropBool, "isEnable", &m_bEnable, sizeof m_bEnable, PropertyRegister::kLifetimeFile);
}

void KVTCtrlTimelapse::PropertyRegisterRestore() {
  KVTBase::PropertyRegisterRestore();
  std::lock_guard<std::mutex> g(m_fields);
  // The file is outside input: a negative interval would shoot back to back.
  ClampRestoredSettings();
  ApplyRangeRule();
}

// Expects m_fields to be held, and must not lock it again as the mutex is not recursive. At the
// longest hour, minutes and seconds drop to 0; an interval of 0:00:00 becomes 0:00:01.
void KVTCtrlTimelapse::ClampRestoredSettings() {
  m_nHour = std::clamp(m_nHour, 0, kLongestHours);
  m_nMin = std::clamp(m_nMin, 0, kLastMinute);
  m_nSec = std::clamp(m_nSec, 0, kLastSecond);
  if (m_nHour == kLongestHours) {
    m_nMin = 0;
    m_nSec = 0;
  } else if (m_nHour == 0 && m_nMin == 0 && m_nSec == 0) {
    m_nSec = 1;
  }
  // The endless marker is kept as it is; other counts are brought into 1 to kMostShots.
  if (m_nCount != CIntervalEventControl::kEndless) m_nCount = std::clamp(m_nCount, kFewestShots, kMostShots);
}

long KVTCtrlTimelapse::Shoot() {
  int hours, minutes, seconds, count;
  {
    // The four values are copied under one lock so that they belong together, and it is released
    // before the start so that whatever the start triggers can read the settings.
    std::lock_guard<std::mutex> g(m_fields);
    hours = m_nHour, minutes = m_nMin, seconds = m_nSec, count = m_nCount;
  }
  m_interval.StartShooting(hours, minutes, seconds, count);
  return 0;
}

void KVTCtrlTimelapse::timelapse_Terminate() { m_interval.TerminateIntervalShooting(); }

// Hours go first because setHour may overwrite the seconds. For 0:00:30 with the minutes already
// 0, setHour puts the seconds at 1 and setSec then sets 30; in the reverse order the 30 would be
// lost.
void KVTCtrlTimelapse::timelapse_Start(int hours, int minutes, int seconds, int count) {
  setHour(hours);
  setMin(minutes);
  setSec(seconds);
  setCount(count);
  Shoot();
}

void KVTCtrlTimelapse::timelapse_Stop() { KVTCtrlCamera::GetInstance()->ShootStop(false); }

void KVTCtrlTimelapse::setHour(int hours) {
  std::lock_guard<std::mutex> g(m_fields);
  m_nHour = hours;
  if (hours == kLongestHours) {
    m_nMin = 0;
    m_nSec = 0;
  } else if (hours == 0 && m_nMin == 0) {
    m_nSec = 1;  // whatever it was: the shortest interval is one second
  }
  ApplyRangeRule();
}

void KVTCtrlTimelapse::setMin(int minutes) {
  std::lock_guard<std::mutex> g(m_fields);
  m_nMin = minutes;
  // Unlike setHour, this keeps seconds that are not 0: from 0:05:20, minutes 0 leaves 20 seconds,
  // while from 0:05:00 it gives 1.
  if (minutes == 0 && m_nHour == 0 && m_nSec == 0) m_nSec = 1;
  ApplyRangeRule();
}

void KVTCtrlTimelapse::setSec(int seconds) {
  std::lock_guard<std::mutex> g(m_fields);
  m_nSec = seconds;
  ApplyRangeRule();
}

// The callers hold m_fields, apart from the constructor. At 0:00 the seconds run from 1 to 59, at
// 0:01 from 0 to 59, and at the longest hour minutes and seconds offer just 0.
void KVTCtrlTimelapse::ApplyRangeRule() {
  m_hourRange = {0, kLongestHours};
  if (m_nHour == kLongestHours) {
    m_minRange = {0, 0};
    m_secRange = {0, 0};
  } else {
    m_minRange = {0, kLastMinute};
    m_secRange = {m_nHour == 0 && m_nMin == 0 ? 1 : 0, kLastSecond};
  }
}

// Both ends are read under one lock, so they come from the same run of ApplyRangeRule.
void KVTCtrlTimelapse::getHourRange(int& lowest, int& highest) const {
  std::lock_guard<std::mutex> g(m_fields);
  lowest = m_hourRange.lowest;
  highest = m_hourRange.highest;
}

void KVTCtrlTimelapse::getMinRange(int& lowest, int& highest) const {
  std::lock_guard<std::mutex> g(m_fields);
  lowest = m_minRange.lowest;
  highest = m_minRange.highest;
}

void KVTCtrlTimelapse::getSecRange(int& lowest, int& highest) const {
  std::lock_guard<std::mutex> g(m_fields);
  lowest = m_secRange.lowest;
  highest = m_secRange.highest;
}

// Takes no lock because both ends are constants. The endless marker is offered separately, at the
// end of the count lists.
void KVTCtrlTimelapse::getNumberOfShootRange(int& lowest, int& highest) const {
  lowest = kFewestShots;
  highest = kMostShots;
}

std::vector<std::string> KVTCtrlTimelapse::GetHourCapNames() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorNames(m_hourRange.lowest, m_hourRange.highest, "%2d");
}
std::vector<long> KVTCtrlTimelapse::GetHourCapValues() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorValues(m_hourRange.lowest, m_hourRange.highest);
}
std::string KVTCtrlTimelapse::GetHourStr() const { return Format("%2d", getHour()); }

std::vector<std::string> KVTCtrlTimelapse::GetMinCapNames() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorNames(m_minRange.lowest, m_minRange.highest, "%02d");
}
std::vector<long> KVTCtrlTimelapse::GetMinCapValues() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorValues(m_minRange.lowest, m_minRange.highest);
}
std::string KVTCtrlTimelapse::GetMinStr() const { return Format("%02d", getMinute()); }

std::vector<std::string> KVTCtrlTimelapse::GetSecCapNames() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorNames(m_secRange.lowest, m_secRange.highest, "%02d");
}
std::vector<long> KVTCtrlTimelapse::GetSecCapValues() const {
  std::lock_guard<std::mutex> g(m_fields);
  return toVectorValues(m_secRange.lowest, m_secRange.highest);
}
std::string KVTCtrlTimelapse::GetSecStr() const { return Format("%02d", getSecond()); }

std::vector<std::string> KVTCtrlTimelapse::GetNumberOfShootCapNames() const {
  std::vector<std::string> names = toVectorNames(kFirstListedShots, kMostShots, "%d");
  // The endless entry goes last here and in the value list, which keeps the indexes matched; its
  // text is the marker's plain number, the same as GetNumberOfShootStr gives.
  names.push_back(Format("%d", CIntervalEventControl::kEndless));
  return names;
}
std::vector<long> KVTCtrlTimelapse::GetNumberOfShootCapValues() const {
  std::vector<long> values = toVectorValues(kFirstListedShots, kMostShots);
  values.push_back(CIntervalEventControl::kEndless);
  return values;
}
std::string KVTCtrlTimelapse::GetNumberOfShootStr() const { return Format("%d", getCount()); }
