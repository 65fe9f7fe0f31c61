#include "session/host_call_gate.h"

#include <chrono>

#include "port/clock.h"

bool HostCallGate::Enter() {
  std::lock_guard<std::mutex> g(m_);
  if (closed_) return false;
  ++inside_;
  return true;
}

void HostCallGate::Leave() {
  std::lock_guard<std::mutex> g(m_);
  if (--inside_ == 0) cv_.notify_all();
}

bool HostCallGate::CloseAndWait(long ms) {
  std::unique_lock<std::mutex> lock(m_);
  closed_ = true;
  return port::clock().wait_for(cv_, lock, std::chrono::milliseconds(ms), [&] { return inside_ == 0; });
}

bool HostCallGate::closed() {
  std::lock_guard<std::mutex> g(m_);
  return closed_;
}
