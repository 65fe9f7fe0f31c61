/*
 * Mounts the column in a plain window over the simulated camera, and listens on its container with
 * a recorder that tests can query from their own thread. One mutex guards the recorder's state,
 * and one condition variable carries both the news that a delivery is held and its release. A test
 * names a pointer to hold on, sends the event, waits for the hold, then releases it.
 */
#pragma once
// The camera-operation column alone over the simulated camera, in a window of its own, with a
// registrant of its container that records what reaches it.
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "camctl/camera_operation_controller.h"
#include "camera_controls_fixture.h"

namespace camctl_e2e {

// A registrant of the column's container that records what reaches it; it can hold one delivery
// until released.
class Probe : public KVTBase {
 public:
  struct Heard {
    long event;
    // Compared by address and never dereferenced, so the record may outlive what it pointed to.
    void* param;
  };
  void Update(long event, void* param) override {
    std::unique_lock<std::mutex> lock(m_);
    heard_.push_back({event, param});
    changed_.notify_all();
    // The delivery is recorded before it blocks, so HeardWith already finds it. Waiting gives up
    // the mutex, which lets other threads query or deliver meanwhile; after 30 seconds the
    // delivery goes on unreleased.
    if (param != nullptr && param == holdOn_) {
      holding_ = true;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(30), [&] { return !holdOn_; });
    }
  }
  void EnableCtrl() override { Count(&enabled_); }
  void DisableCtrl() override { Count(&disabled_); }
  bool HeardWith(long event, void* param) {
    std::lock_guard<std::mutex> lock(m_);
    for (const Heard& h : heard_)
      if (h.event == event && h.param == param) return true;
    return false;
  }
  int enabled() {
    std::lock_guard<std::mutex> lock(m_);
    return enabled_;
  }
  int disabled() {
    std::lock_guard<std::mutex> lock(m_);
    return disabled_;
  }
  void HoldOn(void* param) {
    std::lock_guard<std::mutex> lock(m_);
    holdOn_ = param;
  }
  bool WaitHolding() {
    std::unique_lock<std::mutex> lock(m_);
    // holding_ is never cleared, so after a first hold this returns true at once.
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return holding_; });
  }
  void Unhold() {
    std::lock_guard<std::mutex> lock(m_);
    holdOn_ = nullptr;
    changed_.notify_all();
  }

 private:
  void Count(int* n) {
    std::lock_guard<std::mutex> lock(m_);
    ++*n;
  }
  std::mutex m_;
  std::condition_variable changed_;
  std::vector<Heard> heard_;
  int enabled_ = 0, disabled_ = 0;
  void* holdOn_ = nullptr;
  bool holding_ = false;
};

class Column : public PanelChain {
 protected:
  void SetUp() override {
    PanelChain::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), ModelNameFor("KV0022")));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    column_ = std::make_unique<CameraOperationController>();
    window_ = Keep(new QWidget);
    window_->resize(1200, 900);
    column_->view()->setParent(window_);
    window_->show();
    probe_ = new Probe;
    column_->container()->RegisterObject(probe_, ~0L, 1);
  }
  void TearDown() override {
    column_.reset();
    // Our reference keeps the probe alive until the column is gone; the pointer is null if SetUp
    // stopped early.
    if (probe_) probe_->KVTBase::Release();
    PanelChain::TearDown();
  }

  QWidget* window_ = nullptr;
  std::unique_ptr<CameraOperationController> column_;
  Probe* probe_ = nullptr;  // one reference of ours
};

}  // namespace camctl_e2e
