#pragma once
// A recording view callback and a controller that records what reaches it.
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "controllers/kvt_base.h"

struct ViewRecord {
  std::mutex m;
  std::vector<long> events;
  static long Callback(long event, void* user, long, void*) {
    auto* self = static_cast<ViewRecord*>(user);
    std::lock_guard<std::mutex> g(self->m);
    self->events.push_back(event);
    return 0;
  }
  std::vector<long> Take() {
    std::lock_guard<std::mutex> g(m);
    std::vector<long> out;
    out.swap(events);
    return out;
  }
};

// A view whose callback throws on event 101 while armed: a fault of the view's own, which must not
// leave the thread of the controller that told it.
struct ThrowingView {
  std::atomic<bool> armed{false};
  static long Callback(long event, void* user, long, void*) {
    if (event == KVT_EVENTTYPE_PROPERTY_CHANGED && static_cast<ThrowingView*>(user)->armed)
      throw std::runtime_error("the view failed");
    return 0;
  }
};

// Records calls as "name:U<event>", "name:E", "name:D"; counts its destruction.
class RecordingCtrl : public KVTController {
 public:
  RecordingCtrl(KVTKind kind, std::string name, std::vector<std::string>* log, int* destroyed = nullptr)
      : KVTController(kind), name_(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~RecordingCtrl() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }
  void Update(long event, void*) override {
    Log(":U" + std::to_string(event));
    CallView(event);
  }
  void EnableCtrl() override { Log(":E"); }
  void DisableCtrl() override { Log(":D"); }
  long isActive(long mode, ZSDK_DeviceInformation* info) override {
    if (throws) throw std::runtime_error("no answer");
    KVTController::isActive(mode, info);
    return active;
  }
  // The protected caches, for tests that set the camera's answers by hand.
  DeviceCapMap& Caps() { return m_mapCaps; }
  DevicePropMap& Values() { return m_mapValues; }

  long active = 1;
  bool throws = false;

 private:
  void Log(const std::string& what) {
    if (log_ != nullptr) log_->push_back(name_ + what);
  }
  std::string name_;
  std::vector<std::string>* log_;
  int* destroyed_;
};
