// The navigator controller: registration with the live view, events with the last-frame copy, and
// the forwarders to the live-view controller. The frame geometry is in liveview_nav_geometry.cpp.
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"

#include <algorithm>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
// Gives the navigator view its own copy of the last whole frame, and answers nearly everything
// else by asking the shared live-view controller, which is looked up anew here on each call.
// Update copies or clears that frame and refreshes the cached properties before it calls the view,
// so the view finds the new state. The copy and its length are guarded by lastFrameLock, and the
// source frame by the live view's own frame lock. When both are needed, the frame lock comes
// first.
KVTCtrlLiveview& Liveview() { return *KVTCtrlLiveview::GetInstance(); }

// The live-view controller's frame lock, held for a scope.
class FrameLock {
 public:
  explicit FrameLock(KVTCtrlLiveview& liveview) : liveview_(liveview) {
    liveview_.LiveViewImageDataEnterCriticalSection();
  }
  ~FrameLock() { liveview_.LiveViewImageDataLeaveCriticalSection(); }
  // A copied lock would leave the critical section twice for one entry.
  FrameLock(const FrameLock&) = delete;
  FrameLock& operator=(const FrameLock&) = delete;

 private:
  KVTCtrlLiveview& liveview_;
};
}  // namespace

KVTCtrlLiveviewNav::KVTCtrlLiveviewNav() : KVTController(kKind) {
  // The selected flag is shared by all navigators, so a new one starts with it off. This and the
  // cleared copy come before registration, as events may arrive as soon as the live view knows
  // this object.
  LiveSelected().store(false);
  ClearLastNavImgData();
  KVTCtrlLiveview& liveview = Liveview();
  liveview.RegisterLiveviewNavControl(this);
  liveview.RegisterLiveviewNavLink(this);
}

// Builds a navigator that the live view does not know and that leaves the shared selected flag
// alone.
KVTCtrlLiveviewNav::KVTCtrlLiveviewNav(Unregistered) : KVTController(kKind) { ClearLastNavImgData(); }

KVTCtrlLiveviewNav::~KVTCtrlLiveviewNav() {
  // The live view keeps only the newest navigator: forget this one if it still is.
  // Both wait for a call to this one under way on another thread.
  KVTCtrlLiveview& liveview = Liveview();
  liveview.m_pLiveviewNav.Unregister(this);
  liveview.m_pNavLink.Unregister(this);
}

// Takes the frame lock and then lastFrameLock, and keeps both until the bytes and their length are
// stored. Code that needs both must take them in this order, or two threads could block each
// other.
void KVTCtrlLiveviewNav::CopyLastFrame() {
  KVTCtrlLiveview& liveview = Liveview();
  FrameLock frame(liveview);
  // The frame's own length, never more than the copy holds.
  const long length = std::clamp(*liveview.GetLiveImageDataSize(), 0L, kLastFrameSize);
  KorvaneLRLockGuard guard(lastFrameLock);
  std::memcpy(lastFrame, liveview.GetLiveImageData(), static_cast<std::size_t>(length));
  lastFrameSize = length;
}

void KVTCtrlLiveviewNav::Update(long event, void*) {
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
      // While zoomed in the sub-screen keeps showing the last whole picture.
      if (zoomValue == 100) CopyLastFrame();
      break;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED:
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED:
      // Disconnecting, or starting or stopping live view, ends the stream the copy came from, so
      // the old picture is dropped.
      ClearLastNavImgData();
      break;
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      if (CKVCamera* camera = CKVCamera::GetInstance()) {
        KorvaneLRLockGuard guard(m_csValues);
        camera->GetDeviceProp(&m_mapValues, 1, kRunningNone);
      }
      break;
    default:
      break;
  }
  // Every event is passed on, including those not handled above, and last, so that the view reads
  // the updated copy and values.
  CallViewCallback(event);
}

void KVTCtrlLiveviewNav::EnableCtrl() {
  KVTController::EnableCtrl();
  CallViewCallback(KVT_EVENTTYPE_VIEW_CONTROL_ENABLE);
}

void KVTCtrlLiveviewNav::DisableCtrl() {
  KVTController::DisableCtrl();
  CallViewCallback(KVT_EVENTTYPE_VIEW_CONTROL_DISABLE);
}

// The open mode without a navigator gives 0 before the base class is asked. With no camera or no
// services the base class decides.
long KVTCtrlLiveviewNav::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->m_pCameraServices != nullptr &&
      camera->m_pCameraServices->GetOpenExCameraMode() == kOpenModeWithoutNavigator)
    return 0;
  return KVTController::isActive(appPriorityMode, info);
}

// The special cases come first: 0 for a common camera, then 14 while the transparent bright frame
// is on. Otherwise the cached property is returned, or -1 if its status is not 0 or its type is
// not long.
long KVTCtrlLiveviewNav::GetImageSize() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsCommonCamera()) return 0;
  if (camera != nullptr && camera->IsTransparentBrightframeOn()) return 14;
  // The lookup enters the key, so the next refresh reads it.
  KorvaneLRLockGuard guard(m_csValues);
  // A reference into the map, so the lock above has to last until the value has been read.
  DevicePropValue& size = m_mapValues["ImageSize"];
  return size.m_lStatus == 0 && size.m_nType == kPropLong ? size.LongValue() : -1;
}

long KVTCtrlLiveviewNav::GetLastLiveImageDataSize() {
  KorvaneLRLockGuard guard(lastFrameLock);
  return lastFrameSize;
}

// The bytes and the length are cleared under one lock, so a reader taking that lock does not find
// a length that belongs to erased data.
void KVTCtrlLiveviewNav::ClearLastNavImgData() {
  KorvaneLRLockGuard guard(lastFrameLock);
  std::memset(lastFrame, 0, sizeof lastFrame);
  lastFrameSize = 0;
}

// ---- forwarders ----

unsigned char* KVTCtrlLiveviewNav::GetLiveImageData() { return Liveview().GetLiveImageData(); }
// The pointer leads to the live view's own length, which can change with the next frame. Read it
// together with the bytes while holding the frame lock, as CopyLastFrame does.
long* KVTCtrlLiveviewNav::GetLiveImageDataSize() { return Liveview().GetLiveImageDataSize(); }
unsigned char* KVTCtrlLiveviewNav::GetLiveImageDataForZoomX1() { return Liveview().GetLiveImageDataForZoomX1(); }
long* KVTCtrlLiveviewNav::GetLiveImageDataSizeForZoomX1() { return Liveview().GetLiveImageDataSizeForZoomX1(); }

unsigned char* KVTCtrlLiveviewNav::GetPostImageData() {
  long size = 0;
  // Passing 0 for copy lends the record's own bytes, so this call too needs a matching
  // ReleasePostImageData. The length is dropped here; GetPostImageSize gives it.
  return Liveview().GetPostImageData(&size, 0);
}

unsigned char* KVTCtrlLiveviewNav::GetPostImageData(long* size, signed char copy) {
  return Liveview().GetPostImageData(size, copy);
}

void KVTCtrlLiveviewNav::ReleasePostImageData(unsigned char* data) { Liveview().ReleasePostImageData(data); }
long KVTCtrlLiveviewNav::GetPostImageSize() { return Liveview().GetPostImageSize(); }
long KVTCtrlLiveviewNav::GetPostImageOrientation() { return Liveview().GetPostImageOrientation(); }
int KVTCtrlLiveviewNav::GetRotateStat() { return Liveview().GetRotateStat(); }
int KVTCtrlLiveviewNav::GetDisplayPointX() { return Liveview().GetDisplayPointX(); }
int KVTCtrlLiveviewNav::GetDisplayPointY() { return Liveview().GetDisplayPointY(); }
int KVTCtrlLiveviewNav::GetMovablePointX() { return Liveview().m_nMovablePointX; }
int KVTCtrlLiveviewNav::GetMovablePointY() { return Liveview().m_nMovablePointY; }
int KVTCtrlLiveviewNav::GetZoomFocusPointX() { return Liveview().GetZoomFocusPointX(); }
int KVTCtrlLiveviewNav::GetZoomFocusPointY() { return Liveview().GetZoomFocusPointY(); }
int KVTCtrlLiveviewNav::GetZoomValue() { return Liveview().GetZoomValue(); }
bool KVTCtrlLiveviewNav::IsAFAreaOn() { return Liveview().m_bAFAreaOn.load(); }
bool KVTCtrlLiveviewNav::IsPreviewImage() { return Liveview().IsPreviewImage(); }
bool KVTCtrlLiveviewNav::IsLiveviewRunning() { return Liveview().isLiveviewRunning(); }

bool KVTCtrlLiveviewNav::IsAppStartLiveView() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_pCameraServices != nullptr && camera->m_pCameraServices->IsAppStartLiveView();
}

// Each entry needs a matching leave from the caller, on every path out. Code within this file uses
// FrameLock for that.
void KVTCtrlLiveviewNav::LiveViewImageDataEnterCriticalSection() { Liveview().LiveViewImageDataEnterCriticalSection(); }
void KVTCtrlLiveviewNav::LiveViewImageDataLeaveCriticalSection() { Liveview().LiveViewImageDataLeaveCriticalSection(); }
long KVTCtrlLiveviewNav::GetSliderIndexNum() { return Liveview().GetSliderIndexNum(); }
int KVTCtrlLiveviewNav::GetSliderIndexZoom(int index) { return Liveview().GetSliderIndexZoom(index); }
int KVTCtrlLiveviewNav::GetZoomSliderIndex() { return Liveview().GetZoomSliderIndex(); }

long KVTCtrlLiveviewNav::SetZoomValue_Liveview(int percent, bool block) {
  return Liveview().SetZoomValue(percent, block, true, true, kRunningNone);
}

long KVTCtrlLiveviewNav::SetDisplayPoint(int x, int y) { return Liveview().SetDisplayPoint(x, y, false, true); }

bool KVTCtrlLiveviewNav::GetValidateImageSize(double width, double height, double* outWidth, double* outHeight,
                                              bool keep) {
  return Liveview().GetValidateImageArea(width, height, outWidth, outHeight, keep);
}

bool KVTCtrlLiveviewNav::GetFrameTransArea(float viewWidth, float viewHeight, float* x, float* y, float* width,
                                           float* height) {
  return Liveview().GetFrameTransArea(viewWidth, viewHeight, x, y, width, height);
}

// The slider is disabled only for a common camera with live selected; with no camera the answer is
// false.
bool KVTCtrlLiveviewNav::IsNavSliderDisable() {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->IsCommonCamera() && LiveSelected().load();
}

// The camera is asked only if it supports the seamless live view and live is selected. In every
// other case, including no camera, zooming is allowed.
bool KVTCtrlLiveviewNav::IsEnableZoomControl() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport() && LiveSelected().load())
    return camera->IsEnableCameraZoom();
  return true;
}
