#include <chrono>

#include "handle_objects.h"
#include "port/clock.h"

namespace platform {
namespace {

// Time-outs beyond this wait as long as the infinite one (and keep the clock arithmetic in range).
constexpr unsigned long kLongestFiniteWaitMs = 1ul << 40;

}  // namespace

int EventHandle::close() {
  std::lock_guard<std::mutex> g(m_);
  const bool was = valid_;
  valid_ = false;
  cv_.notify_all();
  return was ? 1 : 0;
}

bool EventHandle::Set() {
  std::lock_guard<std::mutex> g(m_);
  if (!valid_) return false;
  signalled_ = true;
  if (manualReset_)
    cv_.notify_all();
  else
    cv_.notify_one();
  return true;
}

bool EventHandle::Reset() {
  std::lock_guard<std::mutex> g(m_);
  if (!valid_) return false;
  signalled_ = false;
  return true;
}

std::int64_t EventHandle::wait_object(unsigned long ms) {
  std::unique_lock<std::mutex> lock(m_);
  const auto done = [this] { return signalled_ || !valid_; };
  if (!done()) {
    if (ms == 0) return WAIT_TIMEOUT;
    if (ms >= kLongestFiniteWaitMs) {
      // Whole-second slices, each ending with a fresh look at the flags.
      while (!port::clock().wait_for(cv_, lock, std::chrono::seconds(1), done)) {
      }
    } else if (!port::clock().wait_for(cv_, lock, std::chrono::milliseconds(ms), done)) {
      return WAIT_TIMEOUT;
    }
  }
  if (!valid_) return WAIT_FAILED;
  if (!manualReset_) signalled_ = false;  // one wait consumes one SetEvent
  return WAIT_OBJECT_0;
}

}  // namespace platform
