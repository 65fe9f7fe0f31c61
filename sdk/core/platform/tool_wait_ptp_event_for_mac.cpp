#include <chrono>

#include "core/platform_dependent_for_mac.h"
#include "port/clock.h"
#include "port/runloop.h"

namespace {
constexpr auto kSlice = std::chrono::milliseconds(5);
}

bool CToolWaitPTPEventForMac::PrepareWaitPTPEvent(uint16_t code) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_armed) {
    m_awaited = code;
    m_armed = true;
  }
  return true;
}

long CToolWaitPTPEventForMac::WaitPTPEvent(long ms) {
  const bool forever = (ms == INFINITE_TIME_OUT);
  port::Clock& clock = port::clock();
  const auto start = clock.now();
  const auto limit = std::chrono::milliseconds(ms < 0 ? 0 : ms);
  const bool onMain = port::IsMainThread();
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    // Only a recorded event or a release ends the wait; a spurious wake-up does not.
    if (clock.wait_for(m_cond, lock, kSlice, [&] { return m_signalled; })) return 0;
    if (!forever && clock.now() - start >= limit) return 2;
    if (onMain) {
      lock.unlock();
      port::RunMainLoopSlice(5);
      lock.lock();
    }
  }
}

bool CToolWaitPTPEventForMac::ReceivePTPEvent(uint16_t code) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_armed || code != m_awaited) return true;
    m_received = code;
    m_signalled = true;
  }
  m_cond.notify_all();
  return true;
}

bool CToolWaitPTPEventForMac::ReleasePTPEventWait() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_armed) return true;
    m_received = m_awaited;
    m_signalled = true;
  }
  m_cond.notify_all();
  return true;
}
