// The camera's settings as one opaque block: read and written through the forwarding object with a
// retry every 200 ms while the camera is busy, and the check a block passes before it goes back.
#include <mutex>

#include "camera/backup_data_check.h"
#include "camera/camera_retry.h"
#include "camera/kv_camera.h"

long CKVCamera::TransferBackupBlock(const std::function<long()>& transfer, long timeoutMs, long* lastError) {
  if (transfer() == 0) return 0;
  camera::RetryRule rule(camera::QuestionsOf(m_pCameraServices), timeoutMs);  // counted from the first failure
  rule.SetPauseMs(camera::kSlowRetryPauseMs);
  for (;;) {
    long error = 0;
    if (!ReadCameraError(&error)) return -1;
    if (lastError) *lastError = error;
    if (!rule.Again(error)) return -1;
    if (transfer() == 0) return 0;
  }
}

long CKVCamera::GetCameraBackupSettings(unsigned char* buffer, long* size, long timeoutMs) {
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  if (!api || !size) return -1;
  std::lock_guard<std::mutex> turn(m_focusSwitchAndBlockTransfer);
  return TransferBackupBlock([&] { return api->KLR_GetBackupSettings(size, buffer); }, timeoutMs, nullptr);
}

long CKVCamera::SetCameraBackupSettings(unsigned char* buffer, long size, long timeoutMs, long* error) {
  if (error) *error = 0;
  IKorvaneLR_ZSDKAPI* api = m_pZSDKAPI;
  if (!api) return -1;
  std::lock_guard<std::mutex> turn(m_focusSwitchAndBlockTransfer);
  return TransferBackupBlock([&] { return api->KLR_SetBackupSettings(size, buffer); }, timeoutMs, error);
}

long CKVCamera::CheckBackupData(unsigned char* data, long length) { return camera::CheckBackupData(data, length); }
