#include <chrono>

#include "core/platform_dependent_for_mac.h"
#include "port/clock.h"
#include "port/runloop.h"

namespace {
// On the main thread the wait is cut into slices so the run loop keeps turning; elsewhere one wait
// covers the whole time asked (a virtual clock then moves in large steps).
constexpr auto kMainThreadSlice = std::chrono::milliseconds(5);
constexpr auto kForeverSlice = std::chrono::hours(1);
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
    const auto left = limit - (clock.now() - start);
    const auto slice = onMain ? kMainThreadSlice : forever ? kForeverSlice : left;
    // Only a recorded event or a release ends the wait; a spurious wake-up does not.
    if (clock.wait_for(m_cond, lock, slice, [&] { return m_signalled; })) return WAIT_ENDED;
    if (!forever && clock.now() - start >= limit) return WAIT_TIMED_OUT;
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
