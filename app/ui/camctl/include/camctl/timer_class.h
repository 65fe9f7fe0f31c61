#pragma once
// The one-shot timer behind the colour-temperature list's half-second hover delay: one timer for the
// whole process, on port::clock's steady time. Scheduling replaces the current timer and cancelling
// ends whichever is current; each schedule has its own generation, so a timer that already fired and
// waits on the main queue when a newer one is set (or the timer is cancelled) does nothing.
#include <chrono>
#include <cstdint>
#include <functional>

#include "port/clock.h"

class TimerClass {
 public:
  TimerClass() = delete;

  // Runs block once on the main queue at due (steady time), unless replaced or cancelled first.
  static void setTimer(port::Clock::time_point due, std::function<void()> block);
  static void asyncAfterDelay(std::chrono::milliseconds delay, std::function<void()> block);
  static void cancelTimer();
  // Whether a timer is set and has not run or been cancelled (for tests).
  static bool isPending();
};
