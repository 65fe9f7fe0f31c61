// The front's build of the camera-in-use guard behind the platform's mutex tool: a per-user
// flock (front::CameraInUseLock) in place of a named semaphore, so a second opener of the same
// camera is really refused (-2) and no other user can take or hold the name.
#include <memory>
#include <string>

#include "guard/camera_in_use_lock.h"
#include "core/platform_dependent_for_mac.h"

std::string CToolMutexForMac::SemaphoreNameFor(const char* name) {
  return front::CameraInUseLock::FileNameFor(name ? name : "");
}

long CToolMutexForMac::CreateMutex(char* name, void** out) {
  if (out) *out = nullptr;
  std::unique_ptr<front::CameraInUseLock> lock;
  switch (front::CameraInUseLock::Acquire(name ? name : "", lock)) {
    case front::CameraInUseLock::Result::kAcquired:
      if (out) *out = lock.release();
      return 0;
    case front::CameraInUseLock::Result::kAlreadyOpened: return MUTEX_HELD_ELSEWHERE;
    case front::CameraInUseLock::Result::kFailed:
      break;
  }
  return MUTEX_FAILED;
}

long CToolMutexForMac::ReleaseMutex(void* handle) {
  delete static_cast<front::CameraInUseLock*>(handle);
  return 0;
}
