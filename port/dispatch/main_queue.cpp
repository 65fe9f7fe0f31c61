#include <atomic>
#include <memory>

#include "port/dispatch.h"
#include "port/runloop.h"
#include "waiting.h"

namespace port::dispatch {
namespace {

std::atomic<MainQueuePoster> g_poster{nullptr};

// A waited-for block, shared by the waiter and the posted block, which may outlive a wait that was
// answered by the stop: whichever side comes first decides whether the block runs.
struct SyncState {
  enum { kQueued, kRunning, kRan, kAbandoned } state = kQueued;  // under the wait lock
};

// Runs only while the main queue is open and has not been stopped since the block was posted.
Block Guarded(Block block, std::uint64_t generation) {
  return [block = std::move(block), generation] {
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      if (detail::StoppedLocked() || detail::GenerationLocked() != generation) return;
    }
    detail::RunGuarded(block);
  };
}

}  // namespace

void SetMainQueuePoster(MainQueuePoster poster) { g_poster.store(poster); }

bool HasMainQueue() { return g_poster.load() != nullptr; }

bool PostToMainQueue(Block& block) {
  const MainQueuePoster poster = g_poster.load();
  if (!poster) return false;
  std::uint64_t generation;
  {
    std::lock_guard<std::mutex> g(detail::WaitLock());
    if (detail::StoppedLocked()) {
      Block dropped = std::move(block);  // destroyed outside the lock
      block = nullptr;
      (void)dropped;
      return true;
    }
    generation = detail::GenerationLocked();
  }
  poster(Guarded(std::move(block), generation));
  // A main thread waiting by the rule turns its loop for it.
  if (!IsMainThread()) WakeWaiters();
  return true;
}

bool SyncOnMainQueue(const Block& block) {
  if (IsMainThread()) {
    detail::RunGuarded(block);
    return true;
  }
  if (MainQueueStopped()) return false;
  if (!g_poster.load()) {
    detail::RunGuarded(block);
    return true;
  }
  auto sync = std::make_shared<SyncState>();
  Block run = [sync, &block] {
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      if (sync->state != SyncState::kQueued) return;  // the waiter has gone on without it
      sync->state = SyncState::kRunning;
    }
    detail::RunGuarded(block);
    {
      std::lock_guard<std::mutex> g(detail::WaitLock());
      sync->state = SyncState::kRan;
    }
    WakeWaiters();
  };
  if (!PostToMainQueue(run)) {
    // The poster went meanwhile: the toolkit is gone, and with it whoever could run the block.
    return false;
  }
  std::unique_lock<std::mutex> lock(detail::WaitLock());
  // A block already running on main runs to its end: it may use the caller's frame.
  detail::WaitLocked(lock, [&] {
    return sync->state == SyncState::kRan || (sync->state == SyncState::kQueued && detail::StoppedLocked());
  });
  if (sync->state == SyncState::kRan) return true;
  sync->state = SyncState::kAbandoned;
  return false;
}

}  // namespace port::dispatch
