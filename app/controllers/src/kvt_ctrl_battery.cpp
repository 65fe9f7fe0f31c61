/*
 * Keeps a cache of eight battery values and the battery capabilities, refreshed by camera events
 * and read by the getters. Values are guarded by m_csValues and capabilities by m_csCaps, and
 * neither lock is held when the view is called.
 */
#include "controllers/kvt_ctrl_battery.h"

#include "camera/kv_camera.h"

namespace {
constexpr const char* kBatteryKeys[] = {"Battery",     "BodyBatteryRatio", "Battery2",     "BodyBattery2Ratio",
                                        "BatteryGrip", "GripBatteryRatio", "BatteryGrip2", "GripBattery2Ratio"};
constexpr const char* kDisplayType = "BatteryDisplayType";
}  // namespace

KVTCtrlBattery::KVTCtrlBattery() : KVTController(KVTKind_Battery) {
  // The keys in the map are the request that Refill sends, so the entries must exist before the
  // first read.
  for (const char* key : kBatteryKeys) m_mapBatteryProps.try_emplace(key);
}

void KVTCtrlBattery::Refill(signed char fromCache) {
  KorvaneLRLockGuard guard(m_csValues);
  if (m_pCamera != nullptr && !m_mapBatteryProps.empty())
    m_pCamera->GetDeviceProp(&m_mapBatteryProps, fromCache, kRunningNone);
}

void KVTCtrlBattery::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_CAMERA_DISCONNECTED) {
    KorvaneLRLockGuard guard(m_csValues);
    // Dropping the keys also turns Refill into a no-op until the connect event puts them back.
    m_mapBatteryProps.clear();
  } else if (event == KVT_EVENTTYPE_CAMERA_CONNECTED) {
    {
      KorvaneLRLockGuard guard(m_csValues);
      for (const char* key : kBatteryKeys) m_mapBatteryProps.try_emplace(key);
    }
    Refill(1);
  } else if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    {
      KorvaneLRLockGuard guard(m_csCaps);
      m_mapCaps.clear();
      if (m_pCamera != nullptr) m_pCamera->GetBatteryCaps(&m_mapCaps);
    }
    Refill(1);
  }
  CallView(event);
  return;
}

void KVTCtrlBattery::UpdateBatteryInfo() { Refill(0); }

void KVTCtrlBattery::GetReferenceCameraPropKeys(DeviceKeyMap* schedule) {
  if (m_bShowCtrl == 0) return;
  schedule->insert("Battery", false);
  schedule->insert(kDisplayType, false);
}

// Missing, failed and non-long entries all give 0, which callers cannot tell from a real 0.
long KVTCtrlBattery::Cached(const char* key) {
  KorvaneLRLockGuard guard(m_csValues);
  auto it = m_mapBatteryProps.find(key);
  if (it == m_mapBatteryProps.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropLong) return 0;
  return it->second.LongValue();
}

// A cached -1 becomes 0, while 60 stays 60.
long KVTCtrlBattery::GripLevel(const char* key) {
  const long level = Cached(key);
  return level == -1 ? 0 : level;
}

long KVTCtrlBattery::GetBatteryDisplayType() {
  KorvaneLRLockGuard guard(m_csCaps);
  auto it = m_mapCaps.find(kDisplayType);
  if (it == m_mapCaps.end() || it->second == nullptr || it->second->m_vecValue.empty()) return 0;
  // The first listed capability value is taken as the display type; without one the result is 0.
  return it->second->m_vecValue.front();
}
