#include "camctl/timer_class.h"

#include <atomic>

#include "port/dispatch.h"

namespace {

// The current timer's generation; 0 after it ran or was cancelled. Written on any thread, read on
// main when a timer fires.
std::atomic<std::uint64_t> g_current{0};
std::atomic<std::uint64_t> g_last{0};

}  // namespace

void TimerClass::setTimer(port::Clock::time_point due, std::function<void()> block) {
  const auto now = port::clock().now();
  const auto delay = due > now ? std::chrono::ceil<std::chrono::milliseconds>(due - now) : std::chrono::milliseconds(0);
  asyncAfterDelay(delay, std::move(block));
}

void TimerClass::asyncAfterDelay(std::chrono::milliseconds delay, std::function<void()> block) {
  const std::uint64_t generation = ++g_last;
  g_current = generation;
  port::dispatch::After(port::dispatch::MainQueue(), delay, [generation, block = std::move(block)] {
    std::uint64_t expected = generation;
    // Only the current timer runs, and only once: it ends itself before its block.
    if (!g_current.compare_exchange_strong(expected, 0)) return;
    block();
  });
}

void TimerClass::cancelTimer() { g_current = 0; }

bool TimerClass::isPending() { return g_current.load() != 0; }
