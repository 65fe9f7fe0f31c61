#include "controllers/settings/settings_liveview.h"

#include <algorithm>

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

void Deliver(long event) { Liveview()->Update(event, nullptr); }

void RegisterFocusSetting(KVTBase* control) { Liveview()->RegisterFocusSettingControl(control); }

void UnregisterFocusSetting(KVTBase* control) { Liveview()->m_pFocusSetting.compare_exchange_strong(control, nullptr); }

void SuspendLiveview(SuspendInfo& info, RunningFunction fn) { Liveview()->SuspendLiveview(info, fn); }

void ResumeLiveview(SuspendInfo& info, RunningFunction fn) { Liveview()->ResumeLiveview(info, fn); }

void RequestAFArea() { Liveview()->m_bAFAreaRequested.store(true); }

void SetAFMode(long mode) { Liveview()->SetAFMode(mode); }

bool SetLiveViewMode() { return Liveview()->SetLiveViewMode(); }

void ShowOnAFArea() { Liveview()->ShowOnAFArea(); }

void ShowOffAFArea() { Liveview()->ShowOffAFArea(); }

void ResetAFAreaState() { Liveview()->ResetAFAreaState(); }

void SetForceEqualZoom(bool on, bool disableControls) { Liveview()->SetForceEqualZoom(on, disableControls); }

void GetAspectRatio(float& width, float& height) {
  KVTCtrlLiveview* liveview = Liveview();
  width = liveview->m_fAsspectX;
  height = liveview->m_fAsspectY;
}

bool GetAFAreaRange(long, long, long, long, long, AFRange*) { return false; }

bool GetAFAreaRangeForZoneCustom(long, long, long, AFRange*) { return false; }

void FixZoneAreaSize(long& h, long& v, long, const AFRange& range) {
  h = std::clamp(h, std::min(range.minX, range.maxX), std::max(range.minX, range.maxX));
  v = std::clamp(v, std::min(range.minY, range.maxY), std::max(range.minY, range.maxY));
}

bool GetAFAreaZoneSize(long, long*, long*) { return false; }

}  // namespace settings_liveview
