#pragma once
// A thread that runs one pass, waits an interval on the injectable clock and runs the next, until
// stopped. Stopping sets the flag, wakes the wait and joins; when the owner stops it from inside a
// pass (a user callback that closes the camera), the thread is detached instead and the pass must
// not touch its owner again once `Stopped()` reports true.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace params {

class PollingThread {
 public:
  // State shared with the running thread; it outlives the owner when the thread was detached.
  class Control {
   public:
    bool Stopped() const;
    void RequestStop();
    // Waits up to `ms` on the process clock; true when a stop was requested meanwhile.
    bool WaitForStop(uint32_t ms);

   private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
  };
  using ControlPtr = std::shared_ptr<Control>;
  // One pass; false ends the thread.
  using Pass = std::function<bool(const ControlPtr&)>;
  using Interval = std::function<uint32_t()>;

  PollingThread() = default;
  ~PollingThread();
  PollingThread(const PollingThread&) = delete;
  PollingThread& operator=(const PollingThread&) = delete;

  bool Start(Pass pass, Interval interval);
  // Joins, or detaches when called on the polling thread itself. True when no thread is left to join.
  bool Stop();
  bool Running() const { return thread_.joinable(); }
  bool OnPollingThread() const { return thread_.joinable() && thread_.get_id() == std::this_thread::get_id(); }
  ControlPtr control() const { return control_; }

 private:
  std::thread thread_;
  ControlPtr control_;
};

}  // namespace params
