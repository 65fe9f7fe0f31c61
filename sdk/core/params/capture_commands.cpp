#include "params/capture_commands.h"

#include "core/camera_handle_data.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"

namespace {

// The property list's lock of a camera, held for a scope when it can be had.
class SlotLock {
 public:
  explicit SlotLock(CHandleData& data) : m_list(ListOf(data)) {
    if (m_list != nullptr && m_list->EnterCriticalSection() != 0) m_list = nullptr;
  }
  ~SlotLock() {
    if (m_list != nullptr) m_list->LeaveCriticalSection();
  }
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

 private:
  static CCameraPropertyList* ListOf(CHandleData& data) {
    auto* camera = dynamic_cast<CCameraHandleData*>(&data);
    return camera != nullptr ? &camera->m_PropList : nullptr;
  }
  CCameraPropertyList* m_list;
};

}  // namespace

CCommandShoot::CCommandShoot(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

// A command that leaves with a wait still armed withdraws it first.
CCommandShoot::~CCommandShoot() {
  if (m_pArmedWait != nullptr) CancelWaitPTPEvent();
}

void CCommandShoot::PublishReleaseWait(CHandleData& data, CToolWaitPTPEvent* wait) {
  SlotLock lock(data);
  data.m_pWaitReleaseEvent = wait;
}

void CCommandShoot::DeliverToWait(CToolWaitPTPEvent* CHandleData::*slot, CHandleData& data, uint16_t code) {
  SlotLock lock(data);
  if (CToolWaitPTPEvent* wait = data.*slot) wait->ReceivePTPEvent(code);
}

NsSDK::SDKErr CCommandShoot::PrepareWaitPTPEvent(uint16_t eventCode) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (platform == nullptr || m_pArmedWait != nullptr) return sdkerr::kBadState;
  m_pArmedWait = platform->CreateToolWaitPTPEvent();
  if (m_pArmedWait == nullptr) return sdkerr::kToolCreation;
  if (!m_pArmedWait->PrepareWaitPTPEvent(eventCode)) return sdkerr::kInternal;
  CHandleData* data = GetHandleData();
  if (data == nullptr) return sdkerr::kNoHandle;
  PublishReleaseWait(*data, m_pArmedWait);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandShoot::ReleaseArmedWait() {
  CHandleData* data = GetHandleData();
  if (data != nullptr) PublishReleaseWait(*data, nullptr);
  if (m_pArmedWait != nullptr) {
    m_pArmedWait->ReleasePTPEventWait();
    delete m_pArmedWait;
    m_pArmedWait = nullptr;
  }
  return data == nullptr ? sdkerr::kNoHandle : sdkerr::kOk;
}

NsSDK::SDKErr CCommandShoot::WaitPTPEvent(unsigned timeout) {
  if (GetPlatformDependent() == nullptr || m_pArmedWait == nullptr) return sdkerr::kBadState;
  const long outcome = m_pArmedWait->WaitPTPEvent(static_cast<long>(timeout));
  NsSDK::SDKErr result = outcome == CToolWaitPTPEvent::WAIT_FAILED      ? sdkerr::kInternal
                         : outcome == CToolWaitPTPEvent::WAIT_TIMED_OUT ? sdkerr::kTimeout
                                                                        : sdkerr::kOk;
  if (ReleaseArmedWait() != 0) result = 6;
  return result;
}

NsSDK::SDKErr CCommandShoot::CancelWaitPTPEvent() { return ReleaseArmedWait(); }

CCommandReadImage::CCommandReadImage(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

CCommandOpenCapture::CCommandOpenCapture(int apiNumber, ZSDK_CameraHandle camera) : CCommand(apiNumber, camera) {}

NsSDK::SDKErr CCommandOpenCapture::InitiateOpenCapture(CPTPCommand& ptp, unsigned) {
  return ptp.InitiateOpenCapture(GetSessionHandle(), 0, 0, GetCmdTimeout());
}

NsSDK::SDKErr CCommandOpenCapture::TerminateOpenCapture(CPTPCommand& ptp) {
  return ptp.TerminateOpenCapture(GetSessionHandle(), GetCmdTimeout());
}
