// What the shooting, live-view and AF code needs of the rest of the camera object, in one place:
// one-key reads and writes by property name, events raised through the camera callback, the
// camera-services object's retry questions and the camera's last error.
#include "camera/kv_camera.h"

bool CKVCamera::ReadCachedLong(const char* name, long* value) { return ReadMapLong(name, value, true); }

bool CKVCamera::ReadFreshLong(const char* name, long* value) { return ReadMapLong(name, value, false); }

namespace {

// Fresh reads running on this thread. A fresh read asked for inside one (a condition pass that
// rebuilds the capabilities, which ask for the AF/AE locks) reads the cache the outer pass is
// filling, instead of starting a pass inside the pass without end.
thread_local int t_freshReads = 0;

class FreshRead {
 public:
  FreshRead() { ++t_freshReads; }
  ~FreshRead() { --t_freshReads; }
  FreshRead(const FreshRead&) = delete;
  FreshRead& operator=(const FreshRead&) = delete;
};

}  // namespace

bool CKVCamera::ReadMapLong(const char* name, long* value, bool fromCache) {
  DevicePropMap map;
  map[name];
  if (fromCache || t_freshReads > 0) {
    ReadPropMap(&map, true);
  } else {
    FreshRead fresh;
    ReadPropMap(&map, false);
  }
  DevicePropValue& v = map[name];
  if (v.m_lStatus != 0 || v.m_nType != kPropLong) return false;
  *value = v.LongValue();
  return true;
}

bool CKVCamera::ReadDirectLong(const char* name, long* value, bool updateCache) {
  DevicePropValue v;
  ReadPropDirect(name, &v, updateCache);
  if (v.m_lStatus != 0 || v.m_nType != kPropLong) return false;
  *value = v.LongValue();
  return true;
}

long CKVCamera::WriteLongProp(const char* name, long value, long timeoutMs) {
  DevicePropMap map;
  map[name] = value;
  WritePropMap(&map, 0, timeoutMs);
  return static_cast<long>(map[name].m_lStatus);
}

long CKVCamera::WriteLongPropCommon(const char* name, long value, long timeoutMs) {
  DevicePropMap map;
  map[name] = value;
  WritePropMapCommon(&map, 0, timeoutMs);
  return static_cast<long>(map[name].m_lStatus);
}

void CKVCamera::RaiseEvent(long event) {
  IKorvaneLR* services = m_pCameraServices;
  char** handle = services ? reinterpret_cast<char**>(services->GetCameraHandle()) : nullptr;
  ZSDKCallback(handle, event, this);
}

bool CKVCamera::ReadCameraError(long* error) {
  long api = 0;
  return m_pZSDKAPI && m_pZSDKAPI->KLR_GetErrorNumber(&api, error) == 0;
}

CKVCamera::ShootingLockGuard::ShootingLockGuard(CKVCamera& camera) : service_(camera.m_pService.load()) {
  if (service_) service_->ShootingLock().EnterCriticalSection();
}

CKVCamera::ShootingLockGuard::~ShootingLockGuard() {
  if (service_) service_->ShootingLock().LeaveCriticalSection();
}

bool CKVCamera::ReadDirectFocusArea(SDK_FocusArea* area) {
  DevicePropValue v;
  ReadPropDirect("FocusArea", &v, false);
  if (v.m_lStatus != 0 || v.m_nType != kPropFocusArea) return false;
  *area = *v.FocusAreaValue();
  return true;
}
