#pragma once
// One clock for every wait, sleep and time() of the system, so tests can run minutes of camera
// behaviour on a virtual clock in milliseconds. Each deliverable carries its own copy.
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace port {

class Clock {
 public:
  using duration = std::chrono::steady_clock::duration;
  using time_point = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual time_point now() = 0;
  virtual std::time_t wall_time() = 0;
  virtual void sleep_for(duration d) = 0;
  // One sleep that a signal delivered to the thread may end early: 0 when it slept the whole time,
  // -1 when cut short. Clocks that no signal reaches sleep the whole time.
  virtual int sleep_once(duration d) {
    sleep_for(d);
    return 0;
  }

  // Waits on cv until pred holds or d has passed on this clock; returns pred().
  template <class Pred>
  bool wait_for(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, duration d, Pred pred) {
    const time_point deadline = now() + d;
    while (!pred()) {
      const time_point t = now();
      if (t >= deadline) return pred();
      wait_slice(cv, lock, deadline - t);
    }
    return true;
  }

 protected:
  // One bounded wait on cv; a virtual clock advances itself here.
  virtual void wait_slice(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, duration remaining) = 0;
};

// The process's clock: the system clock unless a test installed another.
Clock& clock();
// Installs c (not owned; must outlive its use), or the system clock again with nullptr.
void set_clock(Clock* c);

inline void sleep_ms(long ms) { clock().sleep_for(std::chrono::milliseconds(ms)); }
inline long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch()).count();
}

// A clock that moves only when someone sleeps or waits on it: a sleep advances it at once by the
// time asked; a wait advances it by `step` per real millisecond slept, so threads still interleave.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(duration step = std::chrono::milliseconds(100), std::time_t wall_start = 1700000000);
  time_point now() override;
  std::time_t wall_time() override;
  void sleep_for(duration d) override;
  void advance(duration d);

 protected:
  void wait_slice(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, duration remaining) override;

 private:
  std::mutex m_;
  duration elapsed_{};
  duration step_;
  std::time_t wall_start_;
};

// Installs a clock for the lifetime of the guard.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& c) { set_clock(&c); }
  ~ScopedClock() { set_clock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace port
