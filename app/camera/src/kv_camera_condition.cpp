// The cached condition record: copies in and out under one leaf lock, and the tether service's
// condition check and reset.
#include <cstring>

#include "camera/condition_merge.h"
#include "camera/kv_camera.h"

void CKVCamera::chkCameraCondition() {
  if (ITetherService* service = m_pService.load()) service->chkCameraCondition(0);
}

void CKVCamera::resetCameraCondition() {
  if (ITetherService* service = m_pService.load()) service->resetCameraCondition();
}

void CKVCamera::CopyCondition(KVCAMERA_CONDITION* out) {
  KorvaneLRLockGuard hold(m_csCondition);
  std::memcpy(out, &m_Condition, sizeof m_Condition);
}

void CKVCamera::StoreCondition(const KVCAMERA_CONDITION& condition) {
  KorvaneLRLockGuard hold(m_csCondition);
  ++m_conditionStores;
  std::memcpy(&m_Condition, &condition, sizeof m_Condition);
}

std::uint64_t CKVCamera::CopyConditionForPass(KVCAMERA_CONDITION* out) {
  KorvaneLRLockGuard hold(m_csCondition);
  std::memcpy(out, &m_Condition, sizeof m_Condition);
  return m_conditionStores;
}

void CKVCamera::StorePassCondition(const KVCAMERA_CONDITION& start, KVCAMERA_CONDITION& read,
                                   std::uint64_t storesAtStart) {
  KorvaneLRLockGuard hold(m_csCondition);
  if (m_conditionStores++ == storesAtStart) {
    std::memcpy(&m_Condition, &read, sizeof m_Condition);
    return;
  }
  MergeChangedConditionParts(m_Condition, start, read);
  std::memcpy(&read, &m_Condition, sizeof m_Condition);
}

void CKVCamera::StoreConditionBytes(std::size_t offset, const void* bytes, std::size_t size) {
  if (offset > sizeof m_Condition || size > sizeof m_Condition - offset) return;
  KorvaneLRLockGuard hold(m_csCondition);
  ++m_conditionStores;
  std::memcpy(reinterpret_cast<unsigned char*>(&m_Condition) + offset, bytes, size);
}
