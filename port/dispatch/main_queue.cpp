#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "port/dispatch.h"
#include "port/runloop.h"

namespace port::dispatch {
namespace {

std::atomic<MainQueuePoster> g_poster{nullptr};

// Shared by the waiting thread and the posted block, which may outlive a wait that gave up.
struct Completion {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
};

}  // namespace

void SetMainQueuePoster(MainQueuePoster poster) { g_poster.store(poster); }

bool HasMainQueue() { return g_poster.load() != nullptr; }

bool PostToMainQueue(Block& block) {
  const MainQueuePoster poster = g_poster.load();
  if (!poster) return false;
  poster(std::move(block));
  return true;
}

void SyncOnMainQueue(const Block& block) {
  const MainQueuePoster poster = g_poster.load();
  if (!poster || IsMainThread()) {
    block();
    return;
  }
  auto completion = std::make_shared<Completion>();
  poster([completion, &block] {
    block();
    std::lock_guard<std::mutex> g(completion->m);
    completion->done = true;
    completion->cv.notify_all();
  });
  // The block references the caller's frame, so the caller waits for it however long it takes.
  std::unique_lock<std::mutex> lock(completion->m);
  completion->cv.wait(lock, [&] { return completion->done; });
}

}  // namespace port::dispatch
