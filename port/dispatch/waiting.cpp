#include "waiting.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <new>

#include "port/runloop.h"

namespace port::dispatch {
namespace detail {
namespace {

struct WaitState {
  std::mutex lock;
  std::condition_variable condition;
  bool stopped = false;
  std::uint64_t generation = 0;
  std::uint64_t wakeups = 0;
};

// Never destroyed, so it outlives every thread that waits at the process's end; kept in this copy's
// static storage rather than on the heap, so a module that carries its own copy and is unloaded
// takes it along instead of leaving it behind.
WaitState& State() {
  alignas(WaitState) static unsigned char storage[sizeof(WaitState)];
  static WaitState* state = new (storage) WaitState;
  return *state;
}

// How long the main thread sleeps between turns of its loop when nothing woke it: events of the
// window system wake no wait of ours.
constexpr std::chrono::milliseconds kMainSlice{10};

}  // namespace

std::mutex& WaitLock() { return State().lock; }
std::condition_variable& WaitCondition() { return State().condition; }
bool StoppedLocked() { return State().stopped; }
std::uint64_t GenerationLocked() { return State().generation; }

void WaitLocked(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done) {
  WaitState& s = State();
  if (!IsMainThread()) {
    s.condition.wait(lock, done);
    return;
  }
  while (!done()) {
    const std::uint64_t seen = s.wakeups;
    lock.unlock();
    RunMainLoopSlice(0);
    lock.lock();
    s.condition.wait_for(lock, kMainSlice, [&] { return s.wakeups != seen || done(); });
  }
}

void RunGuarded(const Block& block) noexcept {
  try {
    if (block) block();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dispatch: a block threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "dispatch: a block threw\n");
  }
}

}  // namespace detail

void WakeWaiters() {
  detail::WaitState& s = detail::State();
  {
    std::lock_guard<std::mutex> g(s.lock);
    ++s.wakeups;
  }
  s.condition.notify_all();
}

void WaitUntil(const std::function<bool()>& done) {
  std::unique_lock<std::mutex> lock(detail::WaitLock());
  detail::WaitLocked(lock, done);
}

std::shared_ptr<MainAnswer> MainAnswer::Create() { return std::shared_ptr<MainAnswer>(new MainAnswer); }

void MainAnswer::Answer() {
  {
    std::lock_guard<std::mutex> g(detail::WaitLock());
    if (state_ == State::kPending) state_ = State::kAnswered;
  }
  WakeWaiters();
}

void MainAnswer::Release() {
  {
    std::lock_guard<std::mutex> g(detail::WaitLock());
    if (state_ == State::kPending) state_ = State::kReleased;
  }
  WakeWaiters();
}

bool MainAnswer::Wait() {
  std::unique_lock<std::mutex> lock(detail::WaitLock());
  detail::WaitLocked(lock, [&] { return state_ != State::kPending || detail::StoppedLocked(); });
  return state_ == State::kAnswered;
}

bool MainQueueStopped() {
  std::lock_guard<std::mutex> g(detail::WaitLock());
  return detail::StoppedLocked();
}

void StopMainQueue() {
  {
    std::lock_guard<std::mutex> g(detail::WaitLock());
    detail::State().stopped = true;
    ++detail::State().generation;
  }
  WakeWaiters();
}

void ReopenMainQueue() {
  std::lock_guard<std::mutex> g(detail::WaitLock());
  detail::State().stopped = false;
}

}  // namespace port::dispatch
