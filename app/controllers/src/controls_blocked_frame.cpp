/*
 * Pairs a blocked event with one allowed event, by sending just when the open flag really changes.
 */
#include "controllers/controls_blocked_frame.h"

#include "camera/kv_camera.h"

void ControlsBlockedFrame::Open(CKVCamera& camera) {
  if (!m_open.exchange(true)) camera.SendCallbackMessage(kEventControlsBlocked);
}

bool ControlsBlockedFrame::Close(CKVCamera& camera) {
  if (!m_open.exchange(false)) return false;
  camera.SendCallbackMessage(kEventControlsAllowed);
  return true;
}
