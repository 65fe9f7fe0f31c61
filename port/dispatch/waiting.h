#pragma once
// Shared inside port/dispatch: the one lock and condition every wait of the waiting rule sleeps on,
// the main queue's stop state, and running a block so that a throw is logged, not fatal.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "port/dispatch.h"

namespace port::dispatch::detail {

std::mutex& WaitLock();
std::condition_variable& WaitCondition();
// Under WaitLock: the stop flag, and the generation a block posted now belongs to.
bool StoppedLocked();
std::uint64_t GenerationLocked();

// Waits with lock (on WaitLock) held until done() holds; on the main thread the loop turns.
void WaitLocked(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done);

// Runs the block; what it throws is logged and goes no further.
void RunGuarded(const Block& block) noexcept;

}  // namespace port::dispatch::detail
