// Holds the simulated camera's answer to the next read or write of one property, so a window test
// can act while a request that reached the camera is mid-way.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "sim/camera.h"

namespace e2e {

// Holds the camera's answer to the next read (or write) of the property until released or gone;
// the property's own behaviour runs after it.
class PropertyGate {
 public:
  enum class Hold { Read, Write };
  PropertyGate(sim::Camera& camera, uint16_t code, Hold hold)
      : camera_(camera), code_(code), state_(std::make_shared<State>()) {
    inner_ = camera_.with_state([code](sim::CameraState& s) {
      auto it = s.property_behaviours.find(code);
      return it == s.property_behaviours.end() ? sim::PropertyBehaviour{} : it->second;
    });
    sim::PropertyBehaviour held = inner_;
    if (hold == Hold::Read) {
      held.on_get = [state = state_, inner = inner_](sim::CameraState& c, sim::PropertyModel& p) {
        state->HoldFirst();
        if (inner.on_get) inner.on_get(c, p);
      };
    } else {
      held.on_set = [state = state_, inner = inner_](sim::CameraState& c, sim::PropertyModel& p, sim::PropValue& v) {
        state->HoldFirst();
        return inner.on_set ? inner.on_set(c, p, v) : sim::ptp::rc::OK;
      };
    }
    camera_.set_property_behaviour(code_, std::move(held));
  }
  ~PropertyGate() {
    Release();
    camera_.set_property_behaviour(code_, inner_);
  }
  PropertyGate(const PropertyGate&) = delete;
  PropertyGate& operator=(const PropertyGate&) = delete;
  bool Holding() const { return state_->holding.load(); }
  void Release() {
    std::lock_guard<std::mutex> lock(state_->m);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex m;
    std::condition_variable changed;
    std::atomic<bool> holding{false};
    bool taken = false, released = false;
    void HoldFirst() {
      std::unique_lock<std::mutex> lock(m);
      if (std::exchange(taken, true)) return;
      holding = true;
      changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
      holding = false;
    }
  };
  sim::Camera& camera_;
  uint16_t code_;
  std::shared_ptr<State> state_;
  sim::PropertyBehaviour inner_;
};

}  // namespace e2e
