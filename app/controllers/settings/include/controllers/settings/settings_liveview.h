#pragma once
// The one place where the settings-group controllers reach the live-view controller and the AF-area
// geometry (the AF-area controller's).
#include "access/korvanelr_objects.h"
#include "camera/camera_records.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

class KVTBase;

namespace settings_liveview {

bool IsRunning();
int ZoomPercent();
long SetZoomValue(int percent, bool applyToCamera, bool updateControls, bool updateNavigator, RunningFunction fn);
long StartLiveView(long timeoutMs);
long StopLiveView(signed char notify, signed char unused, signed char enterPolling, long timeoutMs, RunningFunction fn);
void Deliver(long event);
void RegisterFocusSetting(KVTBase* control);
// Clears the registration when it is still control's.
void UnregisterFocusSetting(KVTBase* control);

// What a suspension keeps for the resumption: the live-view controller's record.
using SuspendInfo = LiveviewSuspendInfo;
void SuspendLiveview(SuspendInfo& info, RunningFunction fn);
void ResumeLiveview(SuspendInfo& info, RunningFunction fn);

// The AF-area request stays pending until ShowOnAFArea has shown the frame.
void RequestAFArea();
void SetAFMode(long mode);
bool SetLiveViewMode();
void ShowOnAFArea();
void ShowOffAFArea();
void ResetAFAreaState();
void SetForceEqualZoom(bool on, bool disableControls);

// AF-area geometry: the live image's aspect; the range a zone frame of a size may take and the
// position moved into it. False (nothing moved) while no geometry is known.
struct AFRange {
  long minX = 0, maxX = 0, minY = 0, maxY = 0;
};
void GetAspectRatio(float& width, float& height);
bool GetAFAreaRange(long focusPoint, long afMode, long width, long height, long size, AFRange* range);
bool GetAFAreaRangeForZoneCustom(long size, long width, long height, AFRange* range);
void FixZoneAreaSize(long& h, long& v, long size, const AFRange& range);
bool GetAFAreaZoneSize(long zone, long* width, long* height);

}  // namespace settings_liveview
