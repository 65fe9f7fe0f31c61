#pragma once
// A recursive lock with a bounded wait, over a plain mutex and condition variable: the timed
// mutexes' clock waits are not seen by the thread sanitizer, which then reports every unlock.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class LiveViewRestartGate {
 public:
  bool try_lock() {
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeLocked();
  }
  bool try_lock_for(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiters_;
    cv_.wait_for(lock, timeout, [&] { return depth_ == 0 || owner_ == std::this_thread::get_id(); });
    --waiters_;
    return TakeLocked();
  }
  // Only by the thread that holds it; true when that was its outermost hold, so the gate is free.
  bool unlock() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--depth_ > 0) return false;
    owner_ = {};
    // Told under the lock and only when someone waits: the camera object may go right after.
    if (waiters_ > 0) cv_.notify_all();
    return true;
  }

 private:
  bool TakeLocked() {
    if (depth_ != 0 && owner_ != std::this_thread::get_id()) return false;
    owner_ = std::this_thread::get_id();
    ++depth_;
    return true;
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread::id owner_;
  int depth_ = 0;
  int waiters_ = 0;
};
