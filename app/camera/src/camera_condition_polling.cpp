// One condition pass: the cache, the bulk read, the bundle's exposure block and one read per due key
// of the schedule, in a time budget, yielding to property writers.
#include <chrono>
#include <cstring>

#include "camera/bulk_getting_properties.h"
#include "camera/kv_camera.h"
#include "platform/debuglog.h"
#include "platform/handles.h"
#include "port/clock.h"
#include "zsdk/zsdk_entry_points.h"

namespace {

constexpr long kDefaultGetCommandIntervalMs = 300;
constexpr long kUsbBudgetMs = 100;
constexpr long kNetworkBulkBudgetMs = 500;
constexpr long kNetworkBudgetMs = 5000;
constexpr unsigned long kReleaseShooting = 0x100;
constexpr RunningFunction kRunningReleaseCheck = static_cast<RunningFunction>(6);

long long NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(port::clock().now().time_since_epoch()).count();
}

// The time a pass spends on keys with a wait limit, counted per key from t0.
class PassBudget {
 public:
  PassBudget(long budgetMs, bool bulk, bool pacing, std::function<void()> pause)
      : budgetMs_(budgetMs), bulk_(bulk), pacing_(pacing), pause_(std::move(pause)) {}

  bool Spent() const { return spentMs_ >= budgetMs_; }
  void StartKey(bool counted) {
    counted_ = counted;
    t0_ = NowMicroseconds();
  }
  void EndKey() { Add(); }
  // Between two camera calls of one key (only with bulk getting on).
  void BetweenCalls() {
    if (!bulk_) return;
    Add();
    if (pacing_) pause_();
    t0_ = NowMicroseconds();
  }

 private:
  void Add() {
    if (counted_) spentMs_ += static_cast<long>((NowMicroseconds() - t0_) / 1000);
  }
  long budgetMs_;
  bool bulk_;
  bool pacing_;
  std::function<void()> pause_;
  long spentMs_ = 0;
  long long t0_ = 0;
  bool counted_ = false;
};

}  // namespace

void CKVCamera::SleepForWifiGetCommand() {
  const long interval = m_IntervalWifi[5];
  Sleep(static_cast<unsigned long long>(interval < 0 ? kDefaultGetCommandIntervalMs : interval));
}

long CKVCamera::ConditionPassBudgetMs(bool bulk) {
  ZSDK_DeviceInformation info{};
  if (GetDeviceInfo(&info) == 0) {
    const char* framework = info.strPTPVersion;
    if (std::strncmp(framework, "ET", 2) == 0 || std::strncmp(framework, "IP", 2) == 0)
      return bulk ? kNetworkBulkBudgetMs : kNetworkBudgetMs;
  }
  return kUsbBudgetMs;
}

int CKVCamera::GetCameraCondition(KVCAMERA_CONDITION* record, signed char fromCache, signed char scheduled,
                                  RunningFunction fn) {
  const RunningFunction capsFn = fn == kRunningReleaseCheck ? kRunningNone : fn;
  CopyCondition(record);
  if (fromCache == 1 || m_bExiting) return 0;

  const bool wifi = IsWifiConnected();
  const bool liveView = m_pCameraServices && m_pCameraServices->IsAppStartLiveView();
  const bool pacing = liveView && scheduled && wifi;
  const bool bulk = m_pCameraServices && m_pCameraServices->GetBulkGettingProperties();
  if (bulk) {
    ExecBulkGettingProperties(record, scheduled);
    if (IsSetDevicePropProcessing()) return -2;
    if (pacing) SleepForWifiGetCommand();
  }
  if (!m_pfnGetCameraCondition || m_pfnGetCameraCondition(&m_hKorvaneLR, &record->base, scheduled != 0) != 0) return -1;

  PassBudget budget(ConditionPassBudgetMs(bulk), bulk, pacing, [this] { SleepForWifiGetCommand(); });
  DeviceKeyMap pass;
  bool modePolled;
  {
    KorvaneLRLockGuard lock(m_csCamera);
    m_KeyMap.CountDownWaiting();
    pass = m_KeyMap;
    modePolled = m_bModeKeyPolled != 0;
  }
  for (const DeviceKeyItem& item : pass) {
    if (IsSetDevicePropProcessing()) return -2;
    const bool top = IsHighestPriorityBySupport(item);
    if (scheduled) {
      if (item.count > 0) continue;
      if (item.limit != 0 && budget.Spent() && !top) continue;  // keeps count 0 and its place
    }
    if (bulk && CKVCameraBulkGettingProperties::IsExistProperty(item.name.c_str())) {
      ResetExecWaitCount(item);
      continue;
    }
    budget.StartKey(item.limit != 0 && !top);
    const bool paced = ReadConditionKey(*record, item.hash, [&budget] { budget.BetweenCalls(); });
    budget.EndKey();
    ResetExecWaitCount(item);
    if (bulk) {
      if (IsSetDevicePropProcessing()) return -2;
      if (paced && pacing) SleepForWifiGetCommand();
    }
  }
  if (IsSetDevicePropProcessing()) return -2;

  KVCAMERA_CONDITION cached;
  CopyCondition(&cached);
  bool changed = record->AEMode != cached.AEMode || (IsModeDialSupport() && record->Mode != cached.Mode);
  const ShootMode shootMode = m_pCameraServices ? m_pCameraServices->GetShootMode() : kShootNone;
  if (changed && bulk && shootMode != kShootSequential) {
    long status = 0;
    const bool shooting =
        wifi && m_pZSDKAPI && m_pZSDKAPI->KLR_GetReleaseStatus(&status) == 0 && (status & kReleaseShooting);
    if (shooting) debugmsg("GetCameraCondition isStatusShooing");
    auto keepCachedModes = [&] {
      record->AEMode = cached.AEMode;
      record->Mode = cached.Mode;
      changed = false;
    };
    if (scheduled && (!modePolled || shooting)) keepCachedModes();
    if (fn == kRunningReleaseCheck && wifi) {
      debugmsg("GetCameraCondition CheckShooting");
      keepCachedModes();
    }
  }
  if (RefreshCapabilitiesAfterPass(*record, cached, changed, wifi, scheduled != 0, shootMode, capsFn) == -2) return -2;

  StoreCondition(*record);
  if (bulk) m_pCameraServices->SetCameraConditionCopy(record->base);
  return 0;
}
