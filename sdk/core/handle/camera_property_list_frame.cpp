// The frame of the property list: construction, the user callback, the store lock, stopping the
// polling thread and the close thread. Polling itself lives with the polling code.
#include "core/camera_handle_data.h"
#include "core/camera_property_list.h"
#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"

CCameraPropertyList::CloseCameraProc CCameraPropertyList::st_pfnCloseCamera = nullptr;
CToolThread* CCameraPropertyList::s_pToolThreadSDKClose = nullptr;

namespace {
CPlatformDependent* PlatformOf(ZSDK_CameraHandle handle) {
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  return sdk ? sdk->GetPlatformDependent() : nullptr;
}
}  // namespace

CCameraPropertyList::CCameraPropertyList() {
  m_PropDataList.reserve(512);
  CreateCriticalSection();
}

CCameraPropertyList::~CCameraPropertyList() {
  if (m_pToolThread) StopCheckPropList();
  delete m_pLock;
  m_pLock = nullptr;
}

bool CCameraPropertyList::CreateCriticalSection() {
  if (m_pLock) return true;
  if (CPlatformDependent* platform = PlatformOf(m_hCamera)) m_pLock = platform->CreateToolCriticalSection();
  return m_pLock != nullptr;
}

NsSDK::SDKErr CCameraPropertyList::EnterCriticalSection() {
  if (!CreateCriticalSection()) return sdkerr::kInvalidOperation;
  m_pLock->EnterCriticalSection();
  return sdkerr::kOk;
}

void CCameraPropertyList::LeaveCriticalSection() {
  if (m_pLock) m_pLock->LeaveCriticalSection();
}

void CCameraPropertyList::SetUserEventCallback(ZSDK_UserCallback callback, unsigned long user) {
  m_pUserCallback = callback;
  m_ulUserValue = user;
}

void CCameraPropertyList::UserCallback(ZSDK_CameraHandle handle, long event) {
  if (m_pUserCallback) m_pUserCallback(handle, event, m_ulUserValue);
}

bool CCameraPropertyList::StopCheckPropList() {
  if (m_pToolThread) {
    m_bStop.store(true);
    // The polling thread checks the flag once per pass and its waits are short slices.
    if (!m_pToolThread->TerminateThread()) return false;
    delete m_pToolThread;
    m_pToolThread = nullptr;
  }
  m_pUserCallback = nullptr;
  m_ulUserValue = 0;
  return true;
}

bool CCameraPropertyList::StartSDKClose() {
  if (!m_hCamera) return false;
  CSDKAPI* sdk = CSDKAPI::GetInstance(m_hCamera, true);
  if (!sdk || !sdk->GetPlatformDependent()) return false;
  // One close thread per binary: the previous close has to end before a new one starts.
  JoinSDKCloseThread();
  s_pToolThreadSDKClose = sdk->GetPlatformDependent()->CreateToolThread();
  if (!s_pToolThreadSDKClose) return false;
  return s_pToolThreadSDKClose->CreateThread(&CCameraPropertyList::ThreadSDKClose, m_hCamera);
}

unsigned CCameraPropertyList::ThreadSDKClose(void* arg) {
  auto handle = static_cast<ZSDK_CameraHandle>(arg);
  CSDKAPI* sdk = CSDKAPI::GetInstance(handle, true);
  if (!sdk || !st_pfnCloseCamera) return 0;
  if (st_pfnCloseCamera(handle) == 0) CSDKAPI::DetachHandle(sdk);
  return 0;
}

bool CCameraPropertyList::JoinSDKCloseThread() {
  if (!s_pToolThreadSDKClose) return true;
  if (!s_pToolThreadSDKClose->TerminateThread()) return false;
  delete s_pToolThreadSDKClose;
  s_pToolThreadSDKClose = nullptr;
  return true;
}
