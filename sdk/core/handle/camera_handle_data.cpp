#include "core/camera_handle_data.h"

#include <algorithm>

#include "core/platform_tools.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

bool CCameraHandleData::m_bMediaRecord = true;

CCameraHandleData::~CCameraHandleData() {
  // The polling thread may still run on this object: stop and join it before anything goes.
  m_PropList.StopCheckPropList();
  delete m_pImageObjLock;
  m_pImageObjLock = nullptr;
}

CCameraHandleData* CCameraHandleData::GetCameraHandleData(ZSDK_CameraHandle handle) {
  return static_cast<CCameraHandleData*>(CHandleData::GetHandleData(handle));
}

bool CCameraHandleData::Initialize() {
  if (m_pImageObjLock) return false;
  CSDKAPI* sdk = CSDKAPI::GetInstance(nullptr, true);
  if (!sdk || !sdk->GetPlatformDependent()) return false;
  m_pImageObjLock = sdk->GetPlatformDependent()->CreateToolCriticalSection();
  return m_pImageObjLock != nullptr;
}

void CCameraHandleData::SetUserCallback(ZSDK_UserCallback callback, unsigned long user) {
  m_PropList.SetUserEventCallback(callback, user);
}

bool CCameraHandleData::StartSDKCloseThread() {
  m_PropList.m_hCamera = GetCameraHandle();
  return m_PropList.StartSDKClose();
}

NsSDK::SDKErr CCameraHandleData::ImageObjEnterCriticalSection() {
  if (!m_pImageObjLock) return sdkerr::kInvalidOperation;
  m_pImageObjLock->EnterCriticalSection();
  return sdkerr::kOk;
}

void CCameraHandleData::ImageObjLeaveCriticalSection() {
  if (m_pImageObjLock) m_pImageObjLock->LeaveCriticalSection();
}

namespace {
void TraceQueue(const std::vector<uint32_t>& queue) {
  for (size_t i = 0; i < queue.size(); ++i)
    DEBUG_LOG_PRINTF("ImageObjQue[%d] = 0x%08x", static_cast<int>(i), queue[i]);
}
}  // namespace

void CCameraHandleData::ImageObjPushBack(uint32_t object, int kind) {
  if (kind == OBJECT_KIND_IMAGE || kind == OBJECT_KIND_HIGH_BIT)
    m_ImageObjQue.push_back(object);
  else
    m_ThumbnailObjQue.push_back(object);
  TraceQueue(m_ImageObjQue);
}

void CCameraHandleData::ImageObjPopFront() {
  if (!m_ImageObjQue.empty()) m_ImageObjQue.erase(m_ImageObjQue.begin());
  if (!m_ThumbnailObjQue.empty()) m_ThumbnailObjQue.erase(m_ThumbnailObjQue.begin());
  TraceQueue(m_ImageObjQue);
}

int CCameraHandleData::GetImageObjQueSize() { return static_cast<int>(m_ImageObjQue.size()); }

uint32_t CCameraHandleData::GetTopImageObj() { return m_ImageObjQue.empty() ? 0 : m_ImageObjQue.front(); }

uint32_t CCameraHandleData::GetTopThumbnailObj() {
  return m_ThumbnailObjQue.empty() ? 0 : m_ThumbnailObjQue.front();
}

void CCameraHandleData::ClearImageObj() {
  m_ImageObjQue.clear();
  m_ThumbnailObjQue.clear();
  TraceQueue(m_ImageObjQue);
}
