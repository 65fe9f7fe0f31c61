// The instance, registration, the captured image and the per-connection resets.
#include "controllers/liveview/kvt_ctrl_liveview.h"

#include <algorithm>
#include <cstring>

#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "port/clock.h"

namespace {
// Holds the one live-view controller the other controllers reach through GetInstance, along with
// its registrations, the last captured image and the view state of a connection. The captured
// image is a reference-counted record under m_csPostImage: KeepPostImage replaces it,
// GetPostImageData lends or copies its bytes, and ReleasePostImageData takes either back. The
// display point has its own lock, so x and y change as a pair. ResetConnectionState returns zoom,
// focus and geometry values to their starting state.
std::atomic<KVTCtrlLiveview*> g_pKVTCtrlLiveview{nullptr};
}

KVTCtrlLiveview::KVTCtrlLiveview() : KVTController(kKind) {
  KVTCtrlLiveview* empty = nullptr;
  // The exchange succeeds only while no instance is published, so an object built later does not
  // replace the first.
  g_pKVTCtrlLiveview.compare_exchange_strong(empty, this);
}

KVTCtrlLiveview::~KVTCtrlLiveview() {
  m_pOverlaySetting.Register(nullptr);
  ClearPostImageData();
  // Readers that never gave their bytes back still hold references, which are dropped here; any
  // such pointer is no longer theirs to use.
  for (CCameraData* held : m_postImageReaders) held->Release();
  RegisterZoomControl(nullptr);
  KVTCtrlLiveview* self = this;
  // Clears the global only if it points to this object, so destroying another instance leaves the
  // published one in place.
  g_pKVTCtrlLiveview.compare_exchange_strong(self, nullptr);
}

KVTCtrlLiveview* KVTCtrlLiveview::GetInstance() {
  static std::mutex creating;
  std::lock_guard<std::mutex> g(creating);
  // The result of new is not stored here because the constructor publishes itself. The mutex keeps
  // two threads from both finding null and building two.
  if (g_pKVTCtrlLiveview.load() == nullptr) new KVTCtrlLiveview;  // lives for the whole run
  return g_pKVTCtrlLiveview.load();
}

// The new control is referenced before the exchange, so registering the same one again cannot free
// it. The old one is released after calls into it have ended. Null just removes the current
// control.
void KVTCtrlLiveview::RegisterZoomControl(KVTBase* control) {
  if (control != nullptr) control->AddRef();
  if (KVTBase* old = m_pSwitchAndZoom.Exchange(control)) {
    m_pSwitchAndZoom.WaitForCalls(old);
    old->Release();
  }
}

// Counts in microseconds but moves in whole milliseconds: 1234 ms gives 1234000.
long long KVTCtrlLiveview::NowMicros() const { return port::now_ms() * 1000; }

// With copy zero the caller gets the record's own bytes, otherwise a new array. Either way the
// pointer goes back through ReleasePostImageData. Without an image the result is null and the
// length 0; length itself may be null.
unsigned char* KVTCtrlLiveview::GetPostImageData(long* length, signed char copy) {
  KorvaneLRLockGuard g(m_csPostImage);
  if (m_pPostImage == nullptr || m_pPostImage->GetData() == nullptr) {
    if (length) *length = 0;
    return nullptr;
  }
  const auto size = static_cast<long>(m_pPostImage->GetDataLength());
  if (length) *length = size;
  if (!copy) {
    // The reader holds the record until it gives the bytes back, so the next shot cannot free them.
    m_pPostImage->AddRef();
    m_postImageReaders.push_back(m_pPostImage);
    return m_pPostImage->GetData();
  }
  auto* out = new unsigned char[static_cast<std::size_t>(size)];
  std::memcpy(out, m_pPostImage->GetData(), static_cast<std::size_t>(size));
  return out;
}

void KVTCtrlLiveview::ReleasePostImageData(unsigned char* data) {
  if (data == nullptr) return;
  CCameraData* held = nullptr;
  {
    KorvaneLRLockGuard g(m_csPostImage);
    // The bytes' address tells a lent record from a copy. A record lent twice is listed twice and
    // one entry is removed per call, so each lending needs its own release.
    auto it = std::find_if(m_postImageReaders.begin(), m_postImageReaders.end(),
                           [data](CCameraData* image) { return image->GetData() == data; });
    if (it != m_postImageReaders.end()) {
      held = *it;
      m_postImageReaders.erase(it);
    }
  }
  // The reference is dropped after the lock is released, so freeing a large image does not hold up
  // other users of it.
  if (held != nullptr) {
    held->Release();
    return;
  }
  delete[] data;  // a copy
}

bool KVTCtrlLiveview::IsPreviewImage() {
  KorvaneLRLockGuard g(m_csPostImage);
  return m_pPostImage != nullptr && m_pPostImage->IsPreview();
}

long KVTCtrlLiveview::GetPostImageSize() {
  KorvaneLRLockGuard g(m_csPostImage);
  return m_pPostImage != nullptr ? static_cast<long>(m_pPostImage->GetDataLength()) : 0;
}

long KVTCtrlLiveview::GetPostImageOrientation() {
  KorvaneLRLockGuard g(m_csPostImage);
  return m_pPostImage != nullptr ? m_pPostImage->GetOrientation() : 0;
}

void KVTCtrlLiveview::ClearPostImageData() {
  KorvaneLRLockGuard g(m_csPostImage);
  if (m_pPostImage != nullptr) m_pPostImage->Release();
  m_pPostImage = nullptr;
}

// The previous image goes first, so a null or empty new one leaves no image at all. A usable one
// gets a reference of its own, independent of the caller's.
void KVTCtrlLiveview::KeepPostImage(CCameraData* image) {
  KorvaneLRLockGuard g(m_csPostImage);
  if (m_pPostImage != nullptr) m_pPostImage->Release();
  m_pPostImage = nullptr;
  if (image == nullptr || image->GetData() == nullptr || image->GetDataLength() == 0) return;
  image->AddRef();
  m_pPostImage = image;
  // Quarter turns; anything else counts as upright.
  const long turns = image->GetOrientation();
  // A value of 3 is kept as it is; 4 or -1 becomes 0.
  m_nPostImageOrientation.store(turns >= 0 && turns <= 3 ? static_cast<int>(turns) : 0);
}

long KVTCtrlLiveview::ClearMemberData() {
  ResetConnectionState();
  return 0;
}

void KVTCtrlLiveview::ResetConnectionState() {
  for (auto* flag : {&m_bAFAreaOn, &m_bStartedForAFArea, &m_bStoppedForLiveFunction, &m_bOverlayHandTool,
                     &m_bZoomInTool, &m_bZoomOutTool, &m_bZoomRequesting, &m_bHandTool, &m_bCWBOn,
                     &m_bCWBButtonPushed, &m_bStartedForCWB})
    flag->store(false);
  // The focus mode, like m_lAFMode below, starts from 32769 and not from 0.
  m_lFocusMode = 32769;
  m_bLiveviewStopped.store(false);
  std::fill(std::begin(m_ValidateImageRect), std::end(m_ValidateImageRect), 0.0f);
  m_lAFAreaViewWidth = 0;
  m_lThroughImageZoom.store(1);
  m_dOrgImageWidth = m_dOrgImageHeight = 0;
  m_dZoomImageY = m_dZoomImageX = m_dZoomImageWidth = m_dZoomImageHeight = 0;
  m_dNaviFrameRatioY = m_dNaviFrameRatioX = 0;
  // StoreDisplayPoint takes m_csDisplayPoint itself, so it must stay outside the block below,
  // which locks the same mutex to clear the saved point.
  StoreDisplayPoint({0, 0}, false);
  {
    std::lock_guard<std::mutex> g(m_csDisplayPoint);
    m_SavedDisplayPoint[0] = m_SavedDisplayPoint[1] = 0;
  }
  m_nZoomFocusPointX = m_nZoomFocusPointY = 0;
  // The picture is taken as 4 to 3 until real values arrive.
  m_fOrgAsspectX = 4;
  m_fOrgAsspectY = 3;
  m_nAFDivideX = m_nAFDivideY = 0;
  m_lAFMode = 32769;
  std::fill(std::begin(m_FocusFrameRect), std::end(m_FocusFrameRect), 0.0f);
  m_fReadoutPointX = m_fReadoutPointY = 0;
  m_lLiveViewSizeCategory = 0;
  m_nMovablePointX = m_nMovablePointY = 0;
  m_dValidateRatioX = m_dValidateRatioY = 1.0;
}

// Each coordinate is atomic, but reading them separately could pair an old x with a new y; the
// lock prevents that.
KVTCtrlLiveview::DisplayPointPair KVTCtrlLiveview::DisplayPointNow() const {
  std::lock_guard<std::mutex> g(m_csDisplayPoint);
  return {m_nDisplayPointX.load(), m_nDisplayPointY.load()};
}

// With saveFirst, the point being replaced is saved in the same locked step. Going from (10, 20)
// to (30, 40) that way leaves (10, 20) saved, and RestoreSavedDisplayPoint brings it back.
void KVTCtrlLiveview::StoreDisplayPoint(DisplayPointPair point, bool saveFirst) {
  std::lock_guard<std::mutex> g(m_csDisplayPoint);
  if (saveFirst) {
    m_SavedDisplayPoint[0] = m_nDisplayPointX.load();
    m_SavedDisplayPoint[1] = m_nDisplayPointY.load();
  }
  m_nDisplayPointX.store(point.x);
  m_nDisplayPointY.store(point.y);
}

void KVTCtrlLiveview::SaveDisplayPoint() {
  std::lock_guard<std::mutex> g(m_csDisplayPoint);
  m_SavedDisplayPoint[0] = m_nDisplayPointX.load();
  m_SavedDisplayPoint[1] = m_nDisplayPointY.load();
}

// The saved point is kept, so restoring twice gives the same result.
void KVTCtrlLiveview::RestoreSavedDisplayPoint() {
  std::lock_guard<std::mutex> g(m_csDisplayPoint);
  m_nDisplayPointX.store(m_SavedDisplayPoint[0]);
  m_nDisplayPointY.store(m_SavedDisplayPoint[1]);
}

void KVTCtrlLiveview::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  if (keys == nullptr) return;
  for (const char* name : {"LiveViewImageSize", "ImageSize", "NumberFocusPoint", "FocusArea", "AFMode", "Zoom",
                           "ViveAngleRatio", "ZoomAFAreaRange", "CropAreaFrameInfo", "ThroughImageZoom",
                           "MFAssistMode", "DigitalTeleconverter", "FocusAreaCustom", "MaskSetting",
                           "TransparentFrameInfo"})
    keys->insert(name, false);
}

void KVTCtrlLiveview::PropertyRegisterSetList() {
  KVTController::PropertyRegisterSetList();
  PropertyRegisterAdd(kPropRawBytes, "asspectX", &m_fAsspectX, sizeof m_fAsspectX, PropertyRegister::kLifetimeFile);
  PropertyRegisterAdd(kPropRawBytes, "asspectY", &m_fAsspectY, sizeof m_fAsspectY, PropertyRegister::kLifetimeFile);
}

// The selected flag is reached without an object and says nothing about whether a navigator
// exists, so the link is checked first.
bool KVTCtrlLiveview::NavLiveSelected() {
  return m_pNavLink.load() != nullptr && KVTCtrlLiveviewNav::LiveSelected().load();
}

void KVTCtrlLiveview::NavUpdate() {
  // The held navigator is used for both events, so they go to the same one even if another
  // registers in between.
  auto nav = m_pLiveviewNav.Hold();
  if (!nav) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  // The new size is sent before the move, so the frame is placed using its final size.
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport()) nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr);
  nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
}

void KVTCtrlLiveview::calcNaviSize() {
  m_pNavLink.Call([](KVTLiveviewNavigatorLink& nav) { nav.CalcNaviSize(); });
}

void KVTCtrlLiveview::updateNavRotation() {
  m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE, nullptr); });
}

// The state changes before the view is told, so a view that asks during the callback sees the
// control enabled. DisableCtrl keeps the same order.
void KVTCtrlLiveview::EnableCtrl() {
  KVTBase::EnableCtrl();
  CallViewCallback(static_cast<long>(0x8000006AL));
}

void KVTCtrlLiveview::DisableCtrl() {
  KVTBase::DisableCtrl();
  CallViewCallback(static_cast<long>(0x80000069L));
}

// Blocks the controls through a camera message. Each call needs a matching SetCommandFinish, which
// sends the message allowing them again; with no camera neither does anything.
void KVTCtrlLiveview::SetCommandStart() {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(kEventControlsBlocked);
}

void KVTCtrlLiveview::SetCommandFinish() {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(kEventControlsAllowed);
}
