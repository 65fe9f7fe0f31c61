// The finder-grid window's live preview: registered with the live-view controller for its frames,
// it hands the frame and the valid image size to the preview view.
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

// Keeps a small cache of camera properties and passes the view's requests for frame bytes, frame
// length and image area on to a live-view controller. A null pointer at construction selects the
// shared instance instead. Construction enters the property names in the cache and then registers;
// destruction takes that registration back. A property-changed event refreshes the cache under
// m_csValues before the view is called back, so the view finds the new values.
KVTCtrlFinderGridLiveview::KVTCtrlFinderGridLiveview(KVTCtrlLiveview* liveview)
    : KVTController(kKind), m_pLiveview(liveview != nullptr ? liveview : KVTCtrlLiveview::GetInstance()) {
  KorvaneLRLockGuard g(m_csValues);
  for (const char* name : {"AFMode", "ImageSize", "FilmSimulation", "ExposureBias", "Zoom", "FocusMode"})
    m_mapValues[name];
  m_pLiveview->RegisterFinderGridLiveviewControl(this);
}

KVTCtrlFinderGridLiveview::~KVTCtrlFinderGridLiveview() { ClearControllerRegist(); }

void KVTCtrlFinderGridLiveview::ClearControllerRegist() {
  // Only its own registration: a preview opened later keeps its frames.
  m_pLiveview->m_pFinderGridLiveview.Unregister(this);
}

// These are the same six names the constructor enters in m_mapValues, so the two lists have to
// change together.
void KVTCtrlFinderGridLiveview::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (keys == nullptr) return;
  for (const char* name : {"AFMode", "ImageSize", "FilmSimulation", "ExposureBias", "Zoom", "FocusMode"})
    keys->insert(name, false);
}

void KVTCtrlFinderGridLiveview::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    if (CKVCamera* camera = CKVCamera::GetInstance()) {
      KorvaneLRLockGuard g(m_csValues);
      camera->GetDeviceProp(&m_mapValues, true, kRunningNone);
    }
  }
  CallViewCallback(event);
}

bool KVTCtrlFinderGridLiveview::isLiveviewRunning() {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool running = camera != nullptr && camera->m_pCameraServices != nullptr &&
                       camera->m_pCameraServices->IsAppStartLiveView();
  // The answer is also left in lastLiveviewRunning, so it can be read later without asking the
  // camera again.
  lastLiveviewRunning.store(running);
  return running;
}

unsigned char* KVTCtrlFinderGridLiveview::GetLiveImageData() { return m_pLiveview->GetLiveImageData(); }

long KVTCtrlFinderGridLiveview::GetLiveImageDataSize() { return *m_pLiveview->GetLiveImageDataSize(); }

void KVTCtrlFinderGridLiveview::GetValidateImageSize(double width, double height, double* outWidth, double* outHeight,
                                                     bool keep) {
  m_pLiveview->GetValidateImageArea(width, height, outWidth, outHeight, keep);
}

// A free function, not a member. The fallback of 100 stands for the unzoomed picture.
int GetZoomValue() {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  return liveview != nullptr ? liveview->GetZoomValue() : 100;
}
