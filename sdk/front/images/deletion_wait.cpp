#include "images/deletion_wait.h"

#include "core/sdk_errors.h"
#include "params/list_lock.h"

namespace front::images {

// The slot is written under the store lock, so the polling thread never wakes a deleted waiter.
void DeletionWait::Publish(CToolWaitPTPEvent* wait) {
  params::ListLock lock(m_data.m_PropList);
  m_data.m_pWaitDeleteEvent = wait;
}

NsSDK::SDKErr DeletionWait::PrepareWaitPTPEvent(uint16_t code) {
  if (!m_platform || m_wait) return sdkerr::kBadState;
  m_wait.reset(m_platform->CreateToolWaitPTPEvent());
  if (!m_wait) return sdkerr::kToolCreation;
  if (!m_wait->PrepareWaitPTPEvent(code)) return sdkerr::kInternal;
  Publish(m_wait.get());
  return sdkerr::kOk;
}

NsSDK::SDKErr DeletionWait::WaitPTPEvent(uint32_t timeoutMs) {
  if (!m_platform || !m_wait) return sdkerr::kBadState;
  CCameraPropertyList& list = m_data.m_PropList;
  list.StartCheckPropListForDelObj(m_data.GetCameraHandle());
  const long outcome = m_wait->WaitPTPEvent(static_cast<long>(timeoutMs));
  list.StopCheckPropListForDelObj();
  CancelWaitPTPEvent();
  return outcome == CToolWaitPTPEvent::WAIT_FAILED      ? sdkerr::kInternal
         : outcome == CToolWaitPTPEvent::WAIT_TIMED_OUT ? sdkerr::kTimeout
                                                        : sdkerr::kOk;
}

void DeletionWait::CancelWaitPTPEvent() {
  if (!m_wait) return;
  Publish(nullptr);
  m_wait.reset();
}

}  // namespace front::images
