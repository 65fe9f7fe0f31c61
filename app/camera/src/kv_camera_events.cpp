// The camera callback, the delegates and the application's own events. The delegate lock is held
// only while the next delegate is chosen and copied, never during a delegate's call, so a delegate
// may add or remove delegates, raise events or block. A removal waits for the removed delegate's
// calls in flight on other threads, so its registrant may go once it returns.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "camera/kv_camera.h"
#include "models/camera_dependent.h"
#include "platform/debuglog.h"
#include "port/runloop.h"

namespace {

constexpr long kCameraPriorityMode = 1;
// On the main thread a removal that waits keeps the main loop turning in slices of this length.
constexpr int kMainLoopSliceMs = 10;

}  // namespace

long CKVCamera::ZSDKCallback(char** cameraHandle, long event, void* user) {
  auto* self = static_cast<CKVCamera*>(user);
  // A bundle whose Exit failed may still call back after the object is gone.
  if (self == nullptr || g_pKVCamera.load() != self) return 0;
  return self->OnCameraEvent(cameraHandle, event);
}

long CKVCamera::OnCameraEvent(char** cameraHandle, long event) {
  WaitForInit();
  if (m_bExiting) return 0;
  if (event == kEventFullPressSent) {
    if (IsWifiConnected()) LeaveCriticalSectionForPollingReadImage();
    return 0;
  }
  if (event == kEventFatalError && m_pCameraServices != nullptr) m_pCameraServices->SetShutDown(true);
  if (event == kEventCameraOpened) {
    if (!BindOpenedCamera()) return 0;
    m_bOpenedCameraBound = true;
  }

  std::vector<EventCallbackInfo> called;
  bool calledOne = true;
  while (calledOne && !m_bExiting) CallDelegate(cameraHandle, event, called, &calledOne);

  if (event == kEventCameraClosed) ForgetClosedCamera();
  return 0;
}

bool CKVCamera::BindOpenedCamera() {
  CreateDependentClass();
  if (IsValidByCameraFunctionSupport()) SetCameraAvailableAPI();
  if (IsCameraConnect() && IsCommonCamera() && m_pCameraServices != nullptr) {
    m_pCameraServices->SetCommonModel(true);
    CheckModeDialSupportForCommonCamera();
  }
  // Exit began: the bundle is joining this thread, so the opening stops here.
  if (m_bExiting) return false;
  if (IsPriorityModeIntegrationSupport()) ReleaseCameraHoldsOnOpen();
  if (IsLiveviewSeanlessSupport() && m_pCameraServices != nullptr) {
    if (GetAppCameraPriorityMode(1, 0) == kCameraPriorityMode) {
      HideCameraMenu();
      m_pCameraServices->SetAppStopLiveView(static_cast<RunningFunction>(1));
    } else {
      m_pCameraServices->SetAppCameraPriorityMode(kCameraPriorityMode, 0, true);
    }
  }
  if (m_bExiting) return false;
  if (IsBulkGettingPropertiesSupport() && !SetCameraPropList()) {
    // Refused: the bundle closes the camera and opens it again on a later pass.
    if (m_pCameraServices != nullptr) m_pCameraServices->SetSettingDisconnect(true);
    return false;
  }
  bool hasProfile = false;
  bool mfAssist = false;
  {
    KorvaneLRLockGuard hold(m_csDependent);
    hasProfile = m_pDependent != nullptr;
    mfAssist = hasProfile && m_pDependent->m_bMFAssist != 0;
  }
  if (hasProfile && m_pCameraServices != nullptr) {
    m_pCameraServices->SetMFAssistSupport(mfAssist);
    m_pCameraServices->SetLiveviewSeamlessSupport(IsLiveviewSeanlessSupport());
    m_pCameraServices->SetLiveviewLocalSupport(IsLiveviewLocalSupport());
    m_pCameraServices->SetGetLiveviewDataSupport(IsGetLiveviewDataSupport());
    m_pCameraServices->SetErrorAnalyseAddictionSupport(IsErrorAnalyseAddictionSupport());
  }
  {
    KorvaneLRLockGuard hold(m_csUserAF);
    std::memset(&m_UserFocusAreaCustom, 0, sizeof m_UserFocusAreaCustom);
  }
  return true;
}

void CKVCamera::ReleaseCameraHoldsOnOpen() {
  if (m_pCameraServices == nullptr) return;
  long status = 0;
  if (m_pZSDKAPI != nullptr && m_pZSDKAPI->KLR_GetReleaseStatus(&status) == 0) {
    debugmsg("ReleaseStatus [0x%08x]", static_cast<unsigned>(status));
    long afStatus = 0;
    if (status & 0x200) m_pCameraServices->AppRelease(4, &afStatus);  // half press still held
    if (status & 0x8000) {                                             // AF lock still held
      m_pCameraServices->AppRelease(16, &afStatus);
      m_pCameraServices->AppRelease(32, &afStatus);
    }
  }
  if (!IsLiveviewSeanlessSupport() && m_pCameraServices->GetAppCameraPriorityMode(true, true) != kCameraPriorityMode) {
    m_pCameraServices->SetAppStopLiveView(kRunningNone);
    SetAppCameraPriorityMode(kCameraPriorityMode, 0, false, kRunningNone);
  }
}

void CKVCamera::ForgetClosedCamera() {
  m_bOpenedCameraBound = false;
  m_lFocusModeReplaced = 1;
  ResetUserDriveMode();
  ResetUserModeCaps();
  DeleteDependentClass();
  m_bFinderGridMode = 0;
  m_bModeDialSupport = 0;
}

void CKVCamera::AddDelegate(void* key, EventCallback callback, void* user) {
  KorvaneLRLockGuard hold(m_csDelegates);
  for (EventCallbackInfo& entry : m_Delegates) {
    if (entry.key == key) {
      entry.callback = callback;
      entry.user = user;
      return;
    }
  }
  m_Delegates.push_back({key, callback, user});
}

void CKVCamera::RemoveDelegate(void* key) {
  {
    KorvaneLRLockGuard hold(m_csDelegates);
    auto it = std::find_if(m_Delegates.begin(), m_Delegates.end(), [&](const EventCallbackInfo& e) { return e.key == key; });
    if (it == m_Delegates.end()) return;
    m_Delegates.erase(it);
  }
  WaitForDelegateCalls(key);
}

void CKVCamera::WaitForDelegateCalls(void* key) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> hold(m_delegateCallsMutex);
  auto inCall = [&](bool onThisThread) {
    return std::any_of(m_delegateCalls.begin(), m_delegateCalls.end(), [&](const auto& call) {
      return call.first == key && (call.second == self) == onThisThread;
    });
  };
  // A delegate that removes itself from its own call would wait for itself.
  if (inCall(true)) return;
  auto ended = [&] { return !inCall(false); };
  if (!port::IsMainThread()) {
    m_delegateCallsEnded.wait(hold, ended);
    return;
  }
  // The delegate in flight may be waiting for the main thread itself.
  while (!m_delegateCallsEnded.wait_for(hold, std::chrono::milliseconds(kMainLoopSliceMs), ended)) {
    hold.unlock();
    port::RunMainLoopSlice(0);
    hold.lock();
  }
}

void CKVCamera::EndDelegateCall(void* key) {
  {
    std::lock_guard<std::mutex> hold(m_delegateCallsMutex);
    const std::pair<void*, std::thread::id> call{key, std::this_thread::get_id()};
    auto it = std::find(m_delegateCalls.begin(), m_delegateCalls.end(), call);
    if (it != m_delegateCalls.end()) m_delegateCalls.erase(it);
  }
  m_delegateCallsEnded.notify_all();
}

long CKVCamera::CallDelegate(char** cameraHandle, long event, std::vector<EventCallbackInfo>& called, bool* calledOne) {
  EventCallbackInfo next;
  {
    KorvaneLRLockGuard hold(m_csDelegates);
    auto wasCalled = [&](const EventCallbackInfo& entry) {
      return std::any_of(called.begin(), called.end(), [&](const EventCallbackInfo& c) {
        return c.key == entry.key && c.callback == entry.callback;
      });
    };
    auto it = std::find_if_not(m_Delegates.begin(), m_Delegates.end(), wasCalled);
    if (it == m_Delegates.end()) {
      *calledOne = false;
      return 0;
    }
    next = *it;
    called.push_back(next);
    // Recorded before the delegate lock is left, so a removal that follows waits for this call.
    std::lock_guard<std::mutex> calls(m_delegateCallsMutex);
    m_delegateCalls.emplace_back(next.key, std::this_thread::get_id());
  }
  *calledOne = true;
  struct CallEnds {
    CKVCamera& camera;
    void* key;
    ~CallEnds() { camera.EndDelegateCall(key); }
  } ends{*this, next.key};
  return next.callback != nullptr ? next.callback(cameraHandle, event, next.user) : 0;
}

long CKVCamera::SendCallbackMessage(long event) {
  char** handle = nullptr;
  if (m_pCameraServices != nullptr) {
    if (event == kEventControlsBlocked) m_pCameraServices->SetCanShoot(false);
    if (event == kEventControlsAllowed) m_pCameraServices->SetCanShoot(true);
    handle = reinterpret_cast<char**>(m_pCameraServices->GetCameraHandle());
  }
  ZSDKCallback(handle, event, this);
  return 0;
}

// The user-mode lists are shared with the shooting threads and the controllers: cleared under their lock.
void CKVCamera::ResetUserDriveMode() {
  KorvaneLRLockGuard hold(m_csUserModes);
  m_lUserDriveMode = -1;
  m_UserDriveModeCapsValue.clear();
  m_UserDriveModeCapsName.clear();
}

void CKVCamera::ResetUserModeCaps() {
  KorvaneLRLockGuard hold(m_csUserModes);
  m_UserModeCapsValue.clear();
  m_UserModeCapsName.clear();
}

void CKVCamera::HandOverImage(CCameraData* image, bool preview) {
  if (m_pCurrentImage != nullptr) m_pCurrentImage->Release();
  m_pCurrentImage = image;
  image->SetPreview(preview);
  SendCallbackMessage(kEventImageReady);
  m_pCurrentImage = nullptr;
  image->Release();
}

void CKVCamera::BroadcastImage(CCameraData* image) { HandOverImage(image, true); }

void CKVCamera::BroadcastSavedImage(CCameraData* image) { HandOverImage(image, false); }
