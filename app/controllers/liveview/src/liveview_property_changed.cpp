// Event 101: the live view's capabilities refilled, and the application following a zoom or focus
// area the camera changed by itself.
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr long kBrightFrameImageSize = 14;
}

void KVTCtrlLiveview::RefreshLiveviewCaps() {
  CKVCamera* camera = CKVCamera::GetInstance();
  KorvaneLRLockGuard g(m_csCaps);
  m_mapCaps.clear();
  for (const char* name : {"Zoom", "ViveAngleRatio"}) {
    long error = 0;
    m_mapCaps[name] = camera != nullptr ? camera->GetCameraCapsInfo(name, &error, 0, 0) : nullptr;
  }
}

void KVTCtrlLiveview::OnPropertyChanged() {
  if (m_bAFAreaOn.load() || m_bCWBOn.load()) return;
  RefreshLiveviewCaps();
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (camera->IsLiveviewSeanlessSupport()) {
    if (!isLiveviewRunning()) return;
    DevicePropMap map;
    map["ThroughImageZoom"];
    map["FocusArea"];
    map["ImageSize"];
    camera->GetDeviceProp(&map, true, kRunningNone);
    DevicePropValue& through = map["ThroughImageZoom"];
    if (through.m_lStatus == 0 && through.m_nType == kPropLong && !camera->IsForceEqualZoom()) {
      camera->m_lThroughImageZoom.store(through.LongValue());
      UpdateForChangedThroughZoom(through.LongValue());
    }
    DevicePropValue& area = map["FocusArea"];
    DevicePropValue& size = map["ImageSize"];
    if (area.m_lStatus == 0 && area.m_nType == kPropFocusArea && size.m_lStatus == 0 && size.m_nType == kPropLong) {
      const long imageSize = camera->IsTransparentBrightframeOn() ? kBrightFrameImageSize : size.LongValue();
      UpdateForChangedFocusArea(area.FocusAreaValue(), imageSize);
    }
    return;
  }
  // A zoom step or a shot of ours under way moves the camera's zoom itself (a shot zooms out for
  // its picture and back): only with none of them is a zoom of 1 the camera's own leaving.
  const CKVCamera::LiveViewRestartHold noneOfOurs(*camera);
  if (!noneOfOurs.held()) return;
  long through = 1;
  if (camera->GetThroughImageZoom(&through) != 0) through = 1;
  // A camera that left its zoom by itself takes the application back to 100 %.
  if (isLiveviewRunning() && through == 1 && m_lThroughImageZoom.load() != 1)
    SetZoomValue(100, true, true, false, kRunningNone);
}
