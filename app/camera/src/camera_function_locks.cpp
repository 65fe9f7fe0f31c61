// The camera's function locks, from the cached condition.
#include "camera/function_locks.h"
#include "camera/kv_camera.h"
#include "models/camera_dependent.h"

namespace {
constexpr long kGetFunctionLockCategory = 0x4042;
}  // namespace

bool CKVCamera::IsFunctionLock() {
  DevicePropMap reads;
  ReadLockProperties(reads, {kFunctionLockKey, kFunctionCategoryLockKeys[0], kFunctionCategoryLockKeys[1]});
  return FunctionLockFromReads(reads);
}

bool CKVCamera::IsFunctionAllLock() {
  DevicePropMap reads;
  ReadLockProperties(reads, {kFunctionLockKey});
  bool flag = false;
  {
    KorvaneLRLockGuard hold(m_csDependent);
    flag = m_pDependent != nullptr && m_pDependent->m_Flags2.IsFunctionLockSupport;
  }
  return FunctionAllLockFromReads(reads, IsAPISupport(kGetFunctionLockCategory), flag);
}

bool CKVCamera::IsFunctionCategoryLock(std::string key, int mask) {
  DevicePropMap reads;
  ReadLockProperties(reads, {kFunctionLockKey, kFunctionCategoryLockKeys[0], kFunctionCategoryLockKeys[1],
                             kFunctionCategoryLockKeys[2]});
  bool allows = true;
  {
    KorvaneLRLockGuard hold(m_csDependent);
    allows = m_pDependent == nullptr || m_pDependent->m_Flags2.IsFunctionLockSupport;
  }
  return FunctionCategoryLockFromReads(reads, key, mask, IsAPISupport(kGetFunctionLockCategory), allows);
}
