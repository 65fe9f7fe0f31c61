// The zoom percentage and the camera-side zoom that goes with it: the setters, the camera's
// through-image zoom, following a zoom or focus area the camera reports, and the zoom slider.
#include <algorithm>
#include <memory>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"
#include "platform/debuglog.h"

using liveview::PollingSection;

namespace {
// Slider positions count from 1 while this table counts from 0, so position 4 is entry 3, which is
// 400. The table is used when the camera offers no zoom list.
constexpr int kFixedSlider[] = {100, 160, 250, 400, 600, 1000};
constexpr long kFixedSliderCount = 6;

// The two orders in which the setters tell the switch-and-zoom controller, their own view (only
// while live view is stopped and when asked) and the navigator of a new zoom.
void NotifyControlsFirst(KVTCtrlLiveview& lv, bool running, bool announce) {
  lv.m_pSwitchAndZoom.Call([](KVTBase& sz) { sz.Update(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr); });
  if (!running && announce) lv.UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr);
  // The navigator is handed what the controller holds now, not the zoom that was asked for, so
  // after a refused zoom it goes back to the kept value.
  lv.m_pNavLink.Call([&](KVTLiveviewNavigatorLink& nav) { nav.SetZoomValue(lv.GetZoomValue()); });
  lv.NavUpdate();
}

void NotifyNavigatorFirst(KVTCtrlLiveview& lv, bool running, bool announce) {
  lv.m_pNavLink.Call([&](KVTLiveviewNavigatorLink& nav) { nav.SetZoomValue(lv.GetZoomValue()); });
  lv.NavUpdate();
  lv.m_pSwitchAndZoom.Call([](KVTBase& sz) { sz.Update(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr); });
  if (!running && announce) lv.UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr);
}

// The range is centred on zero: if HalfRange gives 80, a value of 100 becomes 80 and -100 becomes
// -80. The half must not be negative, since std::clamp needs its lower bound at or below its upper
// one.
void Clamp(int& value, long range) {
  const int half = liveview::HalfRange(range);
  value = std::clamp(value, -half, half);
}
}  // namespace

// Looks the percentage up in the camera's "Zoom" table. Either output may be null. On false
// neither is written, so a caller that goes on regardless must preset them, as SetCameraZoom does.
bool KVTCtrlLiveview::ConvertZoomValue(int zoom, long* throughZoom, long* appZoom) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const auto row = liveview::ReadRow(*camera, "Zoom", {zoom});
  if (!row) return false;
  if (throughZoom) *throughZoom = liveview::RowValue(*row, "THROUGH_ZOOM", 1);
  if (appZoom) *appZoom = liveview::RowValue(*row, "APP_ZOOM", liveview::kAppZoomUnit);
  return true;
}

double KVTCtrlLiveview::GetAppZoom() {
  long app = 0;
  if (!ConvertZoomValue(m_nZoomValue.load(), nullptr, &app)) return 1.0;
  return static_cast<double>(app) / liveview::kAppZoomUnit;
}

bool KVTCtrlLiveview::IsCameraZooming() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->IsCameraZooming(m_nZoomValue.load());
}

void KVTCtrlLiveview::SetForceEqualZoom(bool on, bool disableControls) {
  debugmsg("KVTCtrlLiveview::SetForceEqualZoom value=[%d]", on ? 1 : 0);
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SetForceEqualZoom(on, disableControls);
}

// Common road of the four public setters. It remembers the display point, zooms the camera if live
// view runs, then either keeps the new percentage or puts the point back, and calls notify last in
// both cases. stopAndRestart wraps the zoom in a live view stop and start. With live view stopped
// the percentage is just stored and the result is 0.
template <typename Notify>
long KVTCtrlLiveview::ZoomSetter(int zoom, bool block, bool stopAndRestart, bool lockAlways, bool lockPolling,
                                 RunningFunction cameraFunction, RunningFunction seamlessFunction, Notify notify) {
  const DisplayPointPair saved = EditDisplayPoint([&](int& x, int& y) {
    m_SavedDisplayPoint[0] = x;  // the edit runs under the point's lock
    m_SavedDisplayPoint[1] = y;
    if (zoom == 100) x = y = 0;
  });
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool running = camera != nullptr && isLiveviewRunning();
  long result = 0;
  if (!running) {
    m_nZoomValue.store(zoom);
  } else {
    {
      // Taken before the polling section, so two zooms take them in one order.
      CKVCamera::LiveViewRestartHold hold(*camera, stopAndRestart, liveview::kZoomTimeoutMs);
      PollingSection polling(*camera, (lockAlways || lockPolling) && liveview::PollingSectionFree(*camera));
      bool stopped = false;
      // Asked again because running was read before the hold was taken. stopped records that this
      // call did the stopping, so live view is started again below even when the zoom fails, and
      // is not started if it was not stopped here.
      if (stopAndRestart && isLiveviewRunning()) {
        camera->StopLiveView(0, cameraFunction);
        stopped = true;
      }
      if (camera->IsLiveviewSeanlessSupport()) {
        result = SetCameraZoom(zoom, block, true, seamlessFunction);
      } else {
        // The zoom tool's road keeps the user's AF mode; the others force single point for the zoom.
        const bool tool = !stopAndRestart && !lockAlways;
        const bool prepared = tool ? SetAFSettingsForZoomTool(zoom) : SetAFSettingsForLiveview(zoom);
        result = prepared ? SetCameraZoom(zoom, block, true, kRunningNone) : -1;
      }
      if (stopped) camera->StartLiveView(0, 0, cameraFunction);
    }
    if (result != 0) {
      StoreDisplayPoint(saved, false);
    } else {
      // Stored only after success: SetCameraZoom reads m_nZoomValue as the previous percentage, so
      // storing earlier would make it see the new zoom on both sides of the change.
      m_nZoomValue.store(zoom);
    }
  }
  notify(running);
  return result;
}

long KVTCtrlLiveview::SetZoomValue(int zoom, bool block, bool announce, bool lockPolling, RunningFunction function) {
  const long result = ZoomSetter(zoom, block, true, false, lockPolling, function, function,
                                 [&](bool running) { NotifyControlsFirst(*this, running, announce); });
  // Cleared whether the zoom worked or not, and after the listeners were told. The two setters
  // that notify the navigator first leave this flag alone.
  m_bZoomRequesting.store(false);
  return result;
}

long KVTCtrlLiveview::SetZoomValueForTool(int zoom, bool block, bool announce, bool lockPolling) {
  const long result = ZoomSetter(zoom, block, false, false, lockPolling, kRunningNone, kRunningNone,
             [&](bool running) { NotifyControlsFirst(*this, running, announce); });
  m_bZoomRequesting.store(false);
  return result;
}

long KVTCtrlLiveview::SetZoomValueToNav(int zoom, bool block, bool announce) {
  return ZoomSetter(zoom, block, true, true, true, kRunningNone, kRunningNone,
                    [&](bool running) { NotifyNavigatorFirst(*this, running, announce); });
}

long KVTCtrlLiveview::SetZoomValueToSwitchAndZoom(int zoom, bool block, bool announce) {
  return ZoomSetter(zoom, block, false, true, true, kRunningNone, kRunningNone,
                    [&](bool running) { NotifyNavigatorFirst(*this, running, announce); });
}

// Moves the display point to suit the new zoom, then sends the through-image zoom. Returns -1
// without a camera, 0 with nothing done when IsDrisk holds, else the camera's own result.
// m_nZoomValue is left for the caller to store.
long KVTCtrlLiveview::SetCameraZoom(int zoom, bool block, bool takeFocusArea, RunningFunction function) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  if (camera->IsDrisk()) return 0;
  long through = 1, app = liveview::kAppZoomUnit;
  ConvertZoomValue(zoom, &through, &app);
  m_dAppZoom = static_cast<double>(app / liveview::kAppZoomUnit);

  const int previous = m_nZoomValue.load();
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  if (zoom == 100) {
    StoreDisplayPoint({0, 0}, false);
  } else if (zoom > 100) {
    if (const auto area = liveview::ReadFocusArea(*camera)) {
      // Going from 100 to 400 takes the point from the camera's focus area if takeFocusArea is
      // set; going from 400 to 600 keeps the point already held. With seamless live view the
      // camera's area is taken in both cases.
      if (seamless || (previous == 100 && takeFocusArea))
        StoreDisplayPoint({static_cast<int>(area->value[0]), static_cast<int>(area->value[1])}, false);
      const long imageSize = GetImageSize();
      if (imageSize == -1) return -1;
      long rangeX = 0, rangeY = 0;
      GetZoomAFAreaRangeProp(imageSize, zoom, &rangeX, &rangeY);
      bool clamped = false;
      EditDisplayPoint([&](int& x, int& y) {
        const int beforeX = x, beforeY = y;
        Clamp(x, rangeX);
        Clamp(y, rangeY);
        clamped = beforeX != x || beforeY != y;
      });
      // The focus area is sent back only where the camera itself zooms at the new percentage, and
      // then only if clamping moved the point or the camera was not yet zooming at the old one.
      if (!seamless && camera->IsCameraZooming(zoom) && (clamped || !camera->IsCameraZooming(previous)))
        SetFocusAreaForLiveview();
      m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr); });
    }
  }
  const bool running = isLiveviewRunning();
  const long result = camera->SetThroughImageZoom(through, running, block, liveview::kZoomTimeoutMs, function);
  if (result != 0) return result;
  m_lThroughImageZoom.store(through);
  return 0;
}

// Follows a zoom made at the camera: picks the first percentage in the cached list with that
// through-image zoom and no application zoom on top. If the current percentage already matches, or
// no entry does, nothing changes and no listener is told.
void KVTCtrlLiveview::UpdateForChangedThroughZoom(long throughZoom) {
  long current = 0;
  if (!ConvertZoomValue(m_nZoomValue.load(), &current, nullptr) || current == throughZoom) return;
  std::vector<long> percentages;
  {
    // The values are copied so that the lock is not held during the table lookups and listener
    // calls below.
    KorvaneLRLockGuard g(m_csCaps);
    auto it = m_mapCaps.find("Zoom");
    if (it == m_mapCaps.end() || it->second == nullptr) return;
    percentages = it->second->m_vecValue;
  }
  for (long percentage : percentages) {
    long through = 0, app = 0;
    if (!ConvertZoomValue(static_cast<int>(percentage), &through, &app)) continue;
    if (through != throughZoom || app != liveview::kAppZoomUnit) continue;
    m_nZoomValue.store(static_cast<int>(percentage));
    m_dAppZoom = 1.0;
    m_pNavLink.Call([&](KVTLiveviewNavigatorLink& nav) { nav.SetZoomValue(static_cast<int>(percentage)); });
    NavUpdate();
    m_pSwitchAndZoom.Call([](KVTBase& sz) { sz.Update(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr); });
    UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_THROUGH_ZOOM, nullptr);
    return;
  }
}

void KVTCtrlLiveview::UpdateForChangedFocusArea(SDK_FocusArea* area, long imageSize) {
  if (area == nullptr) return;
  long rangeX = 0, rangeY = 0;
  GetZoomAFAreaRangeProp(imageSize, m_nZoomValue.load(), &rangeX, &rangeY);
  bool changed = false;
  EditDisplayPoint([&](int& x, int& y) {
    const int beforeX = x, beforeY = y;
    x = static_cast<int>(area->value[0]);
    y = static_cast<int>(area->value[1]);
    Clamp(x, rangeX);
    Clamp(y, rangeY);
    changed = beforeX != x || beforeY != y;
  });
  // The comparison is made after clamping, so an area reported beyond the range does not count as
  // a move when the point already sits at that edge.
  if (!changed) return;
  calcNaviSize();
  m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr); });
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
}

// ---- the zoom slider ----

namespace {
// The camera's "Zoom" values from the controller's capability cache, fetched when it has none.
std::vector<long> CachedZoomList(DeviceCapMap& caps, KorvaneLRCriticalSection& lock) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || !camera->IsCameraConnect()) return {};
  KorvaneLRLockGuard g(lock);
  // A reference to the map slot, so the fetched record stays cached for later calls. A fetch that
  // gives null leaves null there, and the next call tries again.
  DeviceCapInfo*& record = caps["Zoom"];
  if (record == nullptr) {
    long error = 0;
    record = camera->GetCameraCapsInfo("Zoom", &error, 0, 0);
  }
  return record != nullptr ? record->m_vecValue : std::vector<long>{};
}
}  // namespace

long KVTCtrlLiveview::GetSliderIndexNum() {
  const auto list = CachedZoomList(m_mapCaps, m_csCaps);
  return list.empty() ? kFixedSliderCount : static_cast<long>(list.size());
}

int KVTCtrlLiveview::GetSliderIndexZoom(int index) {
  const auto list = CachedZoomList(m_mapCaps, m_csCaps);
  if (!list.empty())
    return index >= 1 && static_cast<std::size_t>(index) <= list.size() ? static_cast<int>(list[index - 1]) : 100;
  return index >= 2 && index <= kFixedSliderCount ? kFixedSlider[index - 1] : 100;
}

// A connected camera's table row names the position, or 1 if the column is absent. Without a row
// the fixed table is searched: 250 is entry 2 and gives position 3.
int KVTCtrlLiveview::GetZoomSliderIndex() {
  const int zoom = m_nZoomValue.load();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsCameraConnect()) {
    if (const auto row = liveview::ReadRow(*camera, "Zoom", {zoom}))
      return static_cast<int>(liveview::RowValue(*row, "ZOOM_SLIDER_INDEX", 1));
  }
  for (int i = 1; i < kFixedSliderCount; ++i)
    if (kFixedSlider[i] == zoom) return i + 1;
  return 1;
}
