#include "polling_thread.h"

#include <chrono>

#include "port/clock.h"

namespace params {

bool PollingThread::Control::Stopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stop_;
}

void PollingThread::Control::RequestStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
}

bool PollingThread::Control::WaitForStop(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return port::clock().wait_for(wake_, lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

PollingThread::~PollingThread() { Stop(); }

bool PollingThread::Start(Pass pass, Interval interval) {
  if (thread_.joinable()) return false;
  control_ = std::make_shared<Control>();
  ControlPtr control = control_;
  try {
    thread_ = std::thread([control, pass = std::move(pass), interval = std::move(interval)] {
      while (!control->Stopped()) {
        bool more = false;
        try {
          more = pass(control);
        } catch (...) {
          more = false;  // a pass that throws ends polling
        }
        if (!more) break;
        // The owner may be gone once a pass stopped the thread from inside: check before asking it.
        if (control->Stopped()) break;
        if (control->WaitForStop(interval())) break;
      }
    });
  } catch (const std::system_error&) {
    control_.reset();
    return false;
  }
  return true;
}

bool PollingThread::Stop() {
  if (control_) control_->RequestStop();
  if (!thread_.joinable()) return true;
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
  return true;
}

}  // namespace params
