#pragma once
// The host's side of the live-view frames in the end-to-end tests and the benchmark: a service that
// saves no images, and a puller of frames.
#include <atomic>
#include <chrono>
#include <thread>

#include "camera/kv_camera.h"

class NoImagesService : public ITetherService {
 public:
  int findAndProcessNewImages() override { return 0; }
  void chkCameraCondition(int) override {}
  void resetCameraCondition() override {}
  bool isUseHeifInJpeg() override { return false; }
};

// Pulls live-view frames from the camera access bundle while the application's live view runs, as
// the host's service thread does for a camera that hands frames out on request: each pull stores
// one frame and raises event 3 (the simulated camera paces them at its own rate).
class FramePuller {
 public:
  explicit FramePuller(CKVCamera& camera) : camera_(camera), thread_([this] { Run(); }) {}
  ~FramePuller() {
    stop_ = true;
    thread_.join();
  }
  FramePuller(const FramePuller&) = delete;
  FramePuller& operator=(const FramePuller&) = delete;

 private:
  // A pull holds the bundle's SDK lock until the camera's next frame; the pause after it lets the
  // reader of the stored frame take that lock first.
  void Run() {
    while (!stop_) {
      IKorvaneLR* services = camera_.m_pCameraServices;
      const bool pulled = services != nullptr && services->IsAppStartLiveView() && camera_.GetLiveviewData() == 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(pulled ? 2 : 5));
    }
  }

  CKVCamera& camera_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
