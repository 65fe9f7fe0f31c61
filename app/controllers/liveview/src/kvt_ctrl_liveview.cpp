// The instance, registration, the captured image and the per-connection resets.
#include "controllers/liveview/kvt_ctrl_liveview.h"

#include <algorithm>
#include <cstring>

#include "camera/camera_data.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "port/clock.h"

namespace {
std::atomic<KVTCtrlLiveview*> g_pKVTCtrlLiveview{nullptr};
}

KVTCtrlLiveview::KVTCtrlLiveview() : KVTController(kKind) {
  KVTCtrlLiveview* empty = nullptr;
  g_pKVTCtrlLiveview.compare_exchange_strong(empty, this);
}

KVTCtrlLiveview::~KVTCtrlLiveview() {
  m_pOverlaySetting.store(nullptr);
  ClearPostImageData();
  if (KVTBase* zoom = m_pSwitchAndZoom.exchange(nullptr)) zoom->Release();
  KVTCtrlLiveview* self = this;
  g_pKVTCtrlLiveview.compare_exchange_strong(self, nullptr);
}

KVTCtrlLiveview* KVTCtrlLiveview::GetInstance() {
  static std::mutex creating;
  std::lock_guard<std::mutex> g(creating);
  if (g_pKVTCtrlLiveview.load() == nullptr) new KVTCtrlLiveview;  // lives for the whole run
  return g_pKVTCtrlLiveview.load();
}

void KVTCtrlLiveview::RegisterZoomControl(KVTBase* control) {
  if (control != nullptr) control->AddRef();
  if (KVTBase* old = m_pSwitchAndZoom.exchange(control)) old->Release();
}

long long KVTCtrlLiveview::NowMicros() const { return port::now_ms() * 1000; }

unsigned char* KVTCtrlLiveview::GetPostImageData(long* length, signed char copy) {
  KorvaneLRLockGuard g(m_csPostImage);
  if (m_pPostImage == nullptr || m_pPostImage->GetData() == nullptr) {
    if (length) *length = 0;
    return nullptr;
  }
  const auto size = static_cast<long>(m_pPostImage->GetDataLength());
  if (length) *length = size;
  if (!copy) return m_pPostImage->GetData();
  auto* out = new unsigned char[static_cast<std::size_t>(size)];
  std::memcpy(out, m_pPostImage->GetData(), static_cast<std::size_t>(size));
  return out;
}

void KVTCtrlLiveview::ReleasePostImageData(unsigned char* data) { delete[] data; }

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

void KVTCtrlLiveview::KeepPostImage(CCameraData* image) {
  KorvaneLRLockGuard g(m_csPostImage);
  if (m_pPostImage != nullptr) m_pPostImage->Release();
  m_pPostImage = nullptr;
  if (image == nullptr || image->GetData() == nullptr || image->GetDataLength() == 0) return;
  image->AddRef();
  m_pPostImage = image;
  // Quarter turns; anything else counts as upright.
  const long turns = image->GetOrientation();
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
  m_lFocusMode = 32769;
  m_bLiveviewStopped.store(false);
  std::fill(std::begin(m_ValidateImageRect), std::end(m_ValidateImageRect), 0.0f);
  m_lAFAreaViewWidth = 0;
  m_lThroughImageZoom.store(1);
  m_dOrgImageWidth = m_dOrgImageHeight = 0;
  m_dZoomImageY = m_dZoomImageX = m_dZoomImageWidth = m_dZoomImageHeight = 0;
  m_dNaviFrameRatioY = m_dNaviFrameRatioX = 0;
  m_nDisplayPointX = m_nDisplayPointY = 0;
  m_SavedDisplayPoint[0] = m_SavedDisplayPoint[1] = 0;
  m_nZoomFocusPointX = m_nZoomFocusPointY = 0;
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

bool KVTCtrlLiveview::NavLiveSelected() {
  KVTLiveviewNavigatorLink* nav = m_pNavLink.load();
  return nav != nullptr && KVTCtrlLiveviewNav::LiveSelected().load();
}

void KVTCtrlLiveview::NavUpdate() {
  KVTBase* nav = m_pLiveviewNav.load();
  if (nav == nullptr) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport()) nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE, nullptr);
  nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
}

void KVTCtrlLiveview::calcNaviSize() {
  if (KVTLiveviewNavigatorLink* nav = m_pNavLink.load()) nav->CalcNaviSize();
}

void KVTCtrlLiveview::updateNavRotation() {
  if (KVTBase* nav = m_pLiveviewNav.load()) nav->Update(KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE, nullptr);
}

void KVTCtrlLiveview::EnableCtrl() {
  KVTBase::EnableCtrl();
  CallViewCallback(static_cast<long>(0x8000006AL));
}

void KVTCtrlLiveview::DisableCtrl() {
  KVTBase::DisableCtrl();
  CallViewCallback(static_cast<long>(0x80000069L));
}

void KVTCtrlLiveview::SetCommandStart() {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(kEventControlsBlocked);
}

void KVTCtrlLiveview::SetCommandFinish() {
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SendCallbackMessage(kEventControlsAllowed);
}
