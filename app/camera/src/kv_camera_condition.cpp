// The cached condition record: copies in and out under one leaf lock, and the tether service's
// condition check and reset.
#include <cstring>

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
  std::memcpy(&m_Condition, &condition, sizeof m_Condition);
}

void CKVCamera::StoreConditionBytes(std::size_t offset, const void* bytes, std::size_t size) {
  if (offset > sizeof m_Condition || size > sizeof m_Condition - offset) return;
  KorvaneLRLockGuard hold(m_csCondition);
  std::memcpy(reinterpret_cast<unsigned char*>(&m_Condition) + offset, bytes, size);
}
