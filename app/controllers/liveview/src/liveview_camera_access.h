#pragma once
// Small pieces the live-view controller's sources share: the polling section held for a scope and
// the typed reads of one property through the camera object's cache.
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "camera/device_prop_value.h"
#include "camera/kv_camera.h"

namespace liveview {

inline constexpr long kAppZoomUnit = 100000000;
inline constexpr long kZoomTimeoutMs = 10000;
inline constexpr long kFocusAreaTimeoutMs = 5000;
// The live image assumed when the model's belt table has no row for it.
inline constexpr long kDefaultLiveWidth = 640, kDefaultLiveHeight = 480;

// Leaves the polling section on every way out of a scope that entered it.
class PollingSection {
 public:
  PollingSection(CKVCamera& camera, bool enter) : camera_(camera), entered_(enter) {
    if (entered_) camera_.EnterCriticalSectionForPolling();
  }
  ~PollingSection() {
    if (entered_) camera_.LeaveCriticalSectionForPolling();
  }
  PollingSection(const PollingSection&) = delete;
  PollingSection& operator=(const PollingSection&) = delete;

 private:
  CKVCamera& camera_;
  bool entered_;
};

// Whether a caller that wants the polling section must take it (the camera object is not inside it).
inline bool PollingSectionFree(CKVCamera& camera) { return camera.m_bPollingActive.load() == 0; }

// One property read from the camera object's cache, with the parameters given.
inline DevicePropValue& ReadOne(CKVCamera& camera, DevicePropMap& map, const char* name,
                                const std::vector<long>& params = {}) {
  DevicePropValue& request = map[name];
  request.m_vecParam = params;
  camera.GetDeviceProp(&map, true, kRunningNone);
  return map[name];
}

inline std::optional<long> ReadLong(CKVCamera& camera, const char* name, const std::vector<long>& params = {}) {
  DevicePropMap map;
  DevicePropValue& value = ReadOne(camera, map, name, params);
  if (value.m_lStatus != 0 || value.m_nType != kPropLong) return std::nullopt;
  return value.LongValue();
}

inline std::optional<SDK_FocusArea> ReadFocusArea(CKVCamera& camera, const std::vector<long>& params = {}) {
  DevicePropMap map;
  DevicePropValue& value = ReadOne(camera, map, "FocusArea", params);
  if (value.m_lStatus != 0 || value.m_nType != kPropFocusArea) return std::nullopt;
  return *value.FocusAreaValue();
}

// The named outputs of a parameterised model-table row; empty when the row is not valid.
inline std::optional<DevicePropValue::LongMap> ReadRow(CKVCamera& camera, const char* name,
                                                       const std::vector<long>& params) {
  DevicePropMap map;
  DevicePropValue& value = ReadOne(camera, map, name, params);
  if (value.m_lStatus != 0 || value.m_nType != kPropMapLong) return std::nullopt;
  return *value.MapLongValue();
}

inline long RowValue(const DevicePropValue::LongMap& row, const char* column, long fallback = 0) {
  auto it = row.find(column);
  return it != row.end() ? it->second : fallback;
}

// Two belts of a model-table row added, or none when a broken row's values overflow.
inline std::optional<long> BeltsAdded(long first, long second) {
  long sum = 0;
  if (__builtin_add_overflow(first, second, &sum)) return std::nullopt;
  return sum;
}

// What is left of a live size without its two belts, or none when a broken row overflows.
inline std::optional<long> SizeWithoutBelts(long size, long first, long second) {
  const auto belts = BeltsAdded(first, second);
  long left = 0;
  if (!belts || __builtin_sub_overflow(size, *belts, &left)) return std::nullopt;
  return left;
}

// Half of a model-table range as a bound on a point: a broken row's negative range holds the point
// at 0, a range beyond any int bounds it at the int limit.
inline int HalfRange(long range) { return static_cast<int>(std::clamp(range / 2, 0L, long{INT_MAX})); }

// The AF grid's columns and rows from the model's "AFAreaPoint" row; empty when the row is not valid.
inline std::optional<std::pair<long, long>> AFPointGrid(CKVCamera& camera, long focusPoint, long afMode, long aspectX,
                                                        long aspectY, long size) {
  const auto row = ReadRow(camera, "AFAreaPoint", {focusPoint, afMode, aspectX, aspectY, size});
  if (!row) return std::nullopt;
  return std::make_pair(RowValue(*row, "AFAREA_POINT_X"), RowValue(*row, "AFAREA_POINT_Y"));
}

// Writes "FocusArea" through the full writer, with the orientation as its parameter when given;
// true when its entry succeeded.
inline bool WriteFocusArea(CKVCamera& camera, SDK_FocusArea area, long timeoutMs, signed char notify,
                           std::optional<long> angle = std::nullopt) {
  DevicePropMap map;
  DevicePropValue& entry = map["FocusArea"];
  entry = area;
  if (angle) entry.m_vecParam = {*angle};
  camera.SetDeviceProp(&map, notify, timeoutMs, true);
  return map["FocusArea"].m_lStatus == 0;
}

}  // namespace liveview
