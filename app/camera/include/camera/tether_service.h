#pragma once
// What the camera object needs of the tether service that owns it: image collection after a
// release, the condition check, its shooting lock and three of its settings. The tether service
// derives from this; tests use a counting fake.
#include <atomic>
#include <cstdint>

#include "platform/critical_section.h"

class ITetherService {
 public:
  virtual ~ITetherService() = default;

  // Saves the image waiting on the camera, if any: the number saved (0 none), -1 deleted or not saved.
  virtual int findAndProcessNewImages() = 0;
  // The service's condition check (scheduled 0: asked for now).
  virtual void chkCameraCondition(int scheduled) = 0;
  // Forgets the last reported condition, so the next check reports a change.
  virtual void resetCameraCondition() = 0;
  virtual bool isUseHeifInJpeg() = 0;
  // The bundle's one-call shot has the camera's answer to its release (0: taken), before the shot's
  // images are looked for: the request that asked for the shot can be answered ahead of them.
  virtual void releaseAnswered(long) {}

  // Serialises the service's own image reading with releases.
  KorvaneLRCriticalSection& ShootingLock() { return m_csShooting; }

  std::atomic<std::uint8_t> m_bMovieMode{0};     // set by the condition check in movie mode
  std::atomic<std::uint8_t> m_bTransferHEIF{0};  // HEIF images are transferred

 private:
  KorvaneLRCriticalSection m_csShooting;
};
