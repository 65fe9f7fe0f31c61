#pragma once
// Test glue: event containers as a camera's event reader hands them over (on its own thread),
// with a bounded wait for them.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace testlink {

class EventLog {
 public:
  void add(std::span<const uint8_t> c) {
    {
      std::lock_guard<std::mutex> g(m_);
      events_.emplace_back(c.begin(), c.end());
    }
    cv_.notify_all();
  }
  // True once n containers have arrived; false when they have not within 10 s.
  bool wait_for(std::size_t n) {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= n; });
  }
  std::vector<std::vector<uint8_t>> events() const {
    std::lock_guard<std::mutex> g(m_);
    return events_;
  }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::vector<uint8_t>> events_;
};

}  // namespace testlink
