/*
 * Forwards calls to the live view and AF area singletons, so that callers such as the drive mode
 * write do not deal with those classes themselves. It keeps no state of its own. The range
 * functions also convert between AFRangePoint and AFRange.
 */
#include "controllers/settings/settings_liveview.h"

#include <algorithm>

#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace settings_liveview {
namespace {

KVTCtrlLiveview* Liveview() { return KVTCtrlLiveview::GetInstance(); }
}  // namespace

bool IsRunning() { return Liveview()->isLiveviewRunning(); }

int ZoomPercent() { return Liveview()->GetZoomValue(); }

long SetZoomValue(int percent, bool applyToCamera, bool updateControls, bool updateNavigator, RunningFunction fn) {
  return Liveview()->SetZoomValue(percent, applyToCamera, updateControls, updateNavigator, fn);
}

long StartLiveView(long timeoutMs) { return Liveview()->StartLiveView(timeoutMs); }

long StopLiveView(signed char notify, signed char unused, signed char enterPolling, long timeoutMs, RunningFunction fn) {
  return Liveview()->StopLiveView(notify, unused, enterPolling, timeoutMs, fn);
}

// The event carries no data: the second argument is null.
void Deliver(long event) { Liveview()->Update(event, nullptr); }

void RegisterFocusSetting(KVTBase* control) { Liveview()->RegisterFocusSettingControl(control); }

void UnregisterFocusSetting(KVTBase* control) { Liveview()->m_pFocusSetting.Unregister(control); }

// info carries the state from here to ResumeLiveview, so a caller passes the same object to both.
void SuspendLiveview(SuspendInfo& info, RunningFunction fn) { Liveview()->SuspendLiveview(info, fn); }

void ResumeLiveview(SuspendInfo& info, RunningFunction fn) { Liveview()->ResumeLiveview(info, fn); }

// Sets a flag and returns; no AF area work is done in this call.
void RequestAFArea() { Liveview()->m_bAFAreaRequested.store(true); }

void SetAFMode(long mode) { Liveview()->SetAFMode(mode); }

bool SetLiveViewMode() { return Liveview()->SetLiveViewMode(); }

void ShowOnAFArea() { Liveview()->ShowOnAFArea(); }

void ShowOffAFArea() { Liveview()->ShowOffAFArea(); }

void ResetAFAreaState() { Liveview()->ResetAFAreaState(); }

void SetForceEqualZoom(bool on, bool disableControls) { Liveview()->SetForceEqualZoom(on, disableControls); }

void GetAspectRatio(float& width, float& height) { KVTCtrlAFArea::GetInstance()->GetAsspectRatio(width, height); }

namespace {
// Copies by member name, so the reading side does not depend on the member order of AFRangePoint.
AFRange FromRangePoint(const AFRangePoint& r) { return AFRange{r.minX, r.maxX, r.minY, r.maxY}; }
}  // namespace

// False means that no range was obtained and leaves *range as it was. A null range is allowed, for
// a caller who wants the yes or no alone.
bool GetAFAreaRange(long focusPoint, long afMode, long width, long height, long size, AFRange* range) {
  AFRangePoint point{};
  if (!KVTCtrlAFArea::GetInstance()->GetAFAreaRange(focusPoint, afMode, width, height, size, &point)) return false;
  if (range != nullptr) *range = FromRangePoint(point);
  return true;
}

// Follows the rules of GetAFAreaRange, but size comes first here; the three numbers are all long,
// so a swapped order still compiles.
bool GetAFAreaRangeForZoneCustom(long size, long width, long height, AFRange* range) {
  AFRangePoint point{};
  if (!KVTCtrlAFArea::GetInstance()->GetAFAreaRangeForZoneCustom(size, width, height, &point)) return false;
  if (range != nullptr) *range = FromRangePoint(point);
  return true;
}

void FixZoneAreaSize(long& h, long& v, long size, const AFRange& range) {
  KVTCtrlAFArea::GetInstance()->FixZoneAreaSize(h, v, size, AFRangePoint{range.maxX, range.minX, range.maxY, range.minY});
}

bool GetAFAreaZoneSize(long zone, long* width, long* height) {
  return KVTCtrlAFArea::GetInstance()->GetAFAreaZoneSize(zone, width, height);
}

}  // namespace settings_liveview
