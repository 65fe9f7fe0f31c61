#include "port/clock.h"

#include <time.h>

#include <atomic>
#include <thread>

namespace port {
namespace {

class SystemClock final : public Clock {
 public:
  time_point now() override { return std::chrono::steady_clock::now(); }
  std::time_t wall_time() override { return std::time(nullptr); }
  void sleep_for(duration d) override { std::this_thread::sleep_for(d); }
  // std::this_thread::sleep_for resumes after a signal; one nanosleep does not.
  int sleep_once(duration d) override {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
    timespec request{};
    request.tv_sec = static_cast<std::time_t>(whole.count());
    request.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(d - whole).count());
    return ::nanosleep(&request, nullptr) == 0 ? 0 : -1;
  }

 protected:
  void wait_slice(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, duration remaining) override {
    cv.wait_for(lock, remaining);
  }
};

SystemClock g_system;
std::atomic<Clock*> g_clock{&g_system};

}  // namespace

Clock& clock() { return *g_clock.load(std::memory_order_acquire); }
void set_clock(Clock* c) { g_clock.store(c ? c : &g_system, std::memory_order_release); }

VirtualClock::VirtualClock(duration step, std::time_t wall_start) : step_(step), wall_start_(wall_start) {}

Clock::time_point VirtualClock::now() {
  std::lock_guard<std::mutex> g(m_);
  return time_point(elapsed_);
}

std::time_t VirtualClock::wall_time() {
  std::lock_guard<std::mutex> g(m_);
  return wall_start_ + std::chrono::duration_cast<std::chrono::seconds>(elapsed_).count();
}

void VirtualClock::advance(duration d) {
  std::lock_guard<std::mutex> g(m_);
  elapsed_ += d;
}

void VirtualClock::sleep_for(duration d) {
  advance(d);
  std::this_thread::sleep_for(std::chrono::microseconds(50));  // let other threads run
}

void VirtualClock::wait_slice(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, duration remaining) {
  cv.wait_for(lock, std::chrono::milliseconds(1));
  advance(remaining < step_ ? remaining : step_);
}

}  // namespace port
