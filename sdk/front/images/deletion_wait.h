#pragma once
// The wait of an image deletion for the camera's confirmation (event 0xC006, delivered by the
// deletion polling thread when the camera's change list reports a new-object change): a waiter
// of the command's own in the handle's deletion slot, the polling interval shortened meanwhile.
#include <cstdint>
#include <memory>

#include "core/camera_handle_data.h"
#include "core/platform_tools.h"

namespace front::images {

class DeletionWait {
 public:
  static constexpr uint32_t CONFIRM_TIMEOUT_MS = 3000;
  static constexpr uint32_t POLL_INTERVAL_MS = 100;
  // The interval while live view runs: a deletion then needs no confirmation.
  static constexpr uint32_t LIVE_VIEW_POLL_INTERVAL_MS = 30;

  DeletionWait(CCameraHandleData& data, CPlatformDependent* platform) : m_data(data), m_platform(platform) {}
  ~DeletionWait() { CancelWaitPTPEvent(); }
  DeletionWait(const DeletionWait&) = delete;
  DeletionWait& operator=(const DeletionWait&) = delete;

  // SDK results as a release command's waiter gives them; a failure does not stop the deletion.
  NsSDK::SDKErr PrepareWaitPTPEvent(uint16_t code);
  // Runs the deletion polling thread for at most timeoutMs: 0, 21 or 26 (time-out).
  NsSDK::SDKErr WaitPTPEvent(uint32_t timeoutMs);
  void CancelWaitPTPEvent();

 private:
  void Publish(CToolWaitPTPEvent* wait);

  CCameraHandleData& m_data;
  CPlatformDependent* m_platform;
  std::unique_ptr<CToolWaitPTPEvent> m_wait;
};

}  // namespace front::images
