/*
 * Manages the one event wait a release command may own: preparing publishes it in the handle data,
 * and waiting or cancelling withdraws and frees it.
 */
#include "release/command_shoot.h"

#include "core/camera_handle_data.h"
#include "core/platform_tools.h"

using NsSDK::SDKErr;

CCommandShoot::~CCommandShoot() { CancelWaitPTPEvent(); }

SDKErr CCommandShoot::PrepareWaitPTPEvent(uint16_t eventCode) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (!platform || m_pWait) return 2;
  m_pWait = platform->CreateToolWaitPTPEvent();
  if (!m_pWait) return 16;
  // On this or a later failure m_pWait stays set, and preparing again returns 2 until
  // CancelWaitPTPEvent has run.
  if (!m_pWait->PrepareWaitPTPEvent(eventCode)) return 21;
  CHandleData* hd = GetHandleData();
  if (!hd) return 6;
  hd->m_pWaitReleaseEvent = m_pWait;
  return 0;
}

SDKErr CCommandShoot::WaitPTPEvent(unsigned timeoutMs) {
  if (!GetPlatformDependent() || !m_pWait) return 2;
  const long outcome = m_pWait->WaitPTPEvent(static_cast<long>(timeoutMs));
  SDKErr e = outcome == 1 ? 21 : outcome == 2 ? 26 : 0;
  if (CancelWaitPTPEvent() != 0) e = 6;
  return e;
}

SDKErr CCommandShoot::CancelWaitPTPEvent() {
  CHandleData* hd = GetHandleData();
  // Withdrawn before the delete, and only if the published wait is this command's own.
  if (hd && hd->m_pWaitReleaseEvent == m_pWait) hd->m_pWaitReleaseEvent = nullptr;
  delete m_pWait;
  m_pWait = nullptr;
  return hd ? 0 : 6;
}
