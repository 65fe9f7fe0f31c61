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
// one frame and raises event 3 (the simulated camera paces them at its own rate). With checksImages
// the thread also asks for waiting images between pulls, as the host's thread does: that ask is
// where the bundle restarts a live view left for it to restart (after a shot or a camera zoom).
class FramePuller {
 public:
  explicit FramePuller(CKVCamera& camera, bool checksImages = false)
      : camera_(camera), checksImages_(checksImages), thread_([this] { Run(); }) {}
  // Turns the asks for waiting images on or off; off, a live view left to restart stays stopped.
  void CheckImages(bool on) { checksImages_ = on; }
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
      if (checksImages_.load()) CheckImages();
      std::this_thread::sleep_for(std::chrono::milliseconds(pulled ? 2 : 5));
    }
  }

  // Under the locks the host's reading thread takes, so the ask never runs inside a release.
  void CheckImages() {
    CKVCamera::BackupLock images(camera_, kBackupCsImage);
    ITetherService* service = camera_.m_pService.load();
    if (service != nullptr) service->ShootingLock().EnterCriticalSection();
    unsigned long size = 0;
    int format = 0;
    camera_.PeekWaitingImage(&size, &format);
    if (service != nullptr) service->ShootingLock().LeaveCriticalSection();
  }

  CKVCamera& camera_;
  std::atomic<bool> checksImages_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
