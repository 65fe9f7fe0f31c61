#pragma once
// What the focus-bracketing window's workers share with it; they never touch the window itself.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "camera/kv_camera.h"
#include "controllers/camera_at_use.h"
#include "focusbracketing/focus_bkt_setting_window_controller.h"
#include "port/clock.h"

struct FocusBKTSettingWindowController::Shared {
  std::mutex lock;
  bool requireRetry = false;        // under lock: a refresh was asked for while one ran
  bool backgroundRunning = false;   // under lock: a refresh is running
  std::uint64_t timerGeneration = 0;  // under lock: a pending key move fires only with its generation
  bool timerPending = false;          // under lock
  std::atomic<bool> sliderPosTaskRunning{false};
  std::atomic<bool> mouseKeyUpTaskRunning{false};
  std::atomic<bool> closed{false};
  std::atomic<int> refreshesRun{0};

  static bool CameraGone() {
    CKVCamera* camera = CameraAtUse().get();
    return camera == nullptr || !camera->IsCameraConnect();
  }
  // Polls until done holds; false once the window closed, the camera went or boundMs passed.
  template <class Done>
  bool PollUntil(long boundMs, Done done) const {
    const auto deadline = port::clock().now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
      if (closed || CameraGone() || port::clock().now() >= deadline) return false;
      port::sleep_ms(FocusBKTSettingWindowController::kPollMs);
    }
    return true;
  }
};

