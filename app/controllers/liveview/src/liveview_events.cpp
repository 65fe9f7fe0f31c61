// The event hub: the frame road, the captured image, the navigator copy, the forwarding of live-view
// switches and the common fan-out to the view, the navigator, the finder grid and the histogram.
#include <cstring>

#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {
constexpr long long kHistogramIntervalUs = 1000000;

bool ForwardedByOwnHandling(long event) {
  return event == KVT_EVENTTYPE_AFAREA_SHOW || event == KVT_EVENTTYPE_AFAREA_HIDE ||
         event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED || event == KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED;
}
}  // namespace

void KVTCtrlLiveview::Update(long event, void* data) { UpdateEvent(event, data); }

bool KVTCtrlLiveview::ReadFrame() {
  KorvaneLRLockGuard g(m_csLiveImage);
  std::memset(m_LiveImageData, 0, sizeof m_LiveImageData);
  long length = kLiveImageBufferSize;
  CKVCamera* camera = CKVCamera::GetInstance();
  const long result = camera != nullptr ? camera->ReadLiveViewImage(m_LiveImageData, &length) : -1;
  // A failed read keeps no length of its own: a bundle may have reported the size it could not fit.
  if (result != 0 || length <= 0 || length > kLiveImageBufferSize) length = 0;
  m_lLiveImageSize = length;
  return length != 0 && !m_bLiveviewStopped.load();
}

void KVTCtrlLiveview::Forward(std::initializer_list<LiveviewListenerSlot<KVTBase>*> targets, long event) {
  for (auto* target : targets) target->Call([event](KVTBase& control) { control.Update(event, nullptr); });
}

long KVTCtrlLiveview::UpdateEvent(long event, void* data) {
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
      if (!ReadFrame()) return 0;
      if (m_nPostImageOrientation.exchange(0) != 0) UpdateEvent(KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE, nullptr);
      break;
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED: {
      m_bLiveviewStopped.store(false);
      CKVCamera* camera = CKVCamera::GetInstance();
      if (camera != nullptr && camera->m_pCameraServices != nullptr) camera->m_pCameraServices->SetCanShoot(true);
      ClearPostImageData();
      SetZoomValue(100, false, true, true, kRunningNone);
      m_nRotateSetting = 3;
      m_nRotateStat = 3;
      Rotate(false);
      if (camera != nullptr) {
        camera->m_lThroughImageZoom.store(1);
        camera->SetForceEqualZoom(false, false);
      }
      ResetConnectionState();
      break;
    }
    case KVT_EVENTTYPE_CAMERA_CONNECTED:
      m_bLiveviewStopped.store(false);
      break;
    case KVT_EVENTTYPE_PROPERTY_CHANGED:
      OnPropertyChanged();
      break;
    case KVT_EVENTTYPE_IMAGECAPTURED:
      KeepPostImage(static_cast<CCameraData*>(data));
      if (GetPostImageSize() == 0) return 0;
      break;
    case KVT_EVENTTYPE_THROUGH_ZOOM_CHANGED:
      if (m_nZoomValue.load() == 100) {
        KorvaneLRLockGuard g(m_csLiveImage);
        std::memset(m_LiveImageDataForZoomX1, 0, sizeof m_LiveImageDataForZoomX1);
        const long length = m_lLiveImageSize >= 0 && m_lLiveImageSize <= kLiveImageBufferSize ? m_lLiveImageSize : 0;
        std::memcpy(m_LiveImageDataForZoomX1, m_LiveImageData, static_cast<std::size_t>(length));
        // The copy is handed on as its own frame length, never the padded buffer's.
        m_lLiveImageSizeForZoomX1 = length;
      }
      break;
    case KVT_EVENTTYPE_AFAREA_SHOW:
    case KVT_EVENTTYPE_AFAREA_HIDE:
      if (event == KVT_EVENTTYPE_AFAREA_SHOW) m_bAFAreaRequested.store(false);
      Forward({&m_pSwitchAndZoom, &m_pLiveviewNav, &m_pFocusSetting, &m_pSequentialShooting}, event);
      break;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED:
      m_bLiveviewStopped.store(false);
      Forward({&m_pLiveviewNav, &m_pFocusSetting, &m_pSequentialShooting, &m_pSwitchAndZoom}, event);
      break;
    case KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED: {
      long turns = GetPostImageOrientation();
      m_nPostImageOrientation.store(turns >= 0 && turns <= 3 ? static_cast<int>(turns) : 0);
      m_bLiveviewStopped.store(true);
      Forward({&m_pLiveviewNav, &m_pSwitchAndZoom, &m_pSequentialShooting}, event);
      break;
    }
    case KVT_EVENTTYPE_CWB_START:
    case KVT_EVENTTYPE_CWB_END:
      Forward({&m_pSwitchAndZoom, &m_pLiveviewNav}, event);
      break;
    default:
      break;
  }
  return FanOut(event, data);
}

long KVTCtrlLiveview::FanOut(long event, void* data) {
  // The histogram's own row decides: a collapsed histogram hears nothing. A frame reaches it at most
  // once a second, and it is decided before the view hears the frame, so the window computes the
  // histogram of that frame only (IsHistogramFrame).
  auto histogram = m_pHistogram.Hold();
  const bool histogramShown = histogram && histogram->isShowCtrl();
  const long long now = event == KVT_EVENTTYPE_LIVEVIEW_IMAGE ? NowMicros() : 0;
  const bool histogramFrame = event == KVT_EVENTTYPE_LIVEVIEW_IMAGE && histogramShown &&
                              now - m_tLastHistogram.load() >= kHistogramIntervalUs;
  struct FrameMark {
    std::atomic<bool>& mark;
    ~FrameMark() { mark.store(false); }
  } frameMark{m_bHistogramFrame};
  m_bHistogramFrame.store(histogramFrame);
  if (HasCallback() && CallViewCallback(event, 0, nullptr) < 0) return 0;
  try {
    if (!ForwardedByOwnHandling(event)) Forward({&m_pLiveviewNav}, event);
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) Forward({&m_pFinderGridLiveview}, event);
    if (histogramShown) {
      if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) {
        if (histogramFrame) {
          m_tLastHistogram.store(now);
          histogram->Update(event, nullptr);
        }
      } else if (event == KVT_EVENTTYPE_IMAGECAPTURED || event == KVT_EVENTTYPE_WHITEBLACKWARN_ON ||
                 event == KVT_EVENTTYPE_WHITEBLACKWARN_OFF || event == KVT_EVENTTYPE_HISTOGRAM_UPDATE) {
        histogram->Update(event, data);
      }
    }
  } catch (...) {
    // A sub-controller's failure ends this event only.
  }
  return 0;
}
