/*
 * Records a stack trace for calls of Note on the thread that last called Start, until Stop ends
 * the recording and hands over the entries. One mutex guards the filter and the entries; the
 * atomics let Note turn other threads away without locking.
 */
#include "camera/main_thread_calls.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace camera::main_thread_calls {
namespace {

constexpr int kFrames = 32;

std::atomic<bool> keeping{false};
std::mutex lock;
std::atomic<std::thread::id> mainThread{};
Counts counting = nullptr;
std::vector<std::string> kept;

}  // namespace

void Start(Counts counts) {
  std::lock_guard<std::mutex> hold(lock);
  mainThread = std::this_thread::get_id();
  counting = counts;
  kept.clear();
  keeping = true;
}

std::vector<std::string> Stop() {
  std::lock_guard<std::mutex> hold(lock);
  keeping = false;
  std::vector<std::string> out;
  out.swap(kept);
  return out;
}

void Note(const char* what) {
  if (!keeping.load() || std::this_thread::get_id() != mainThread.load()) return;
  std::lock_guard<std::mutex> hold(lock);
  // Tested again because Stop may have run before the lock was taken. The filter runs with the
  // lock held, so it must not call back into Start, Stop or Note.
  if (!keeping || (counting && !counting())) return;
  void* frames[kFrames];
  const int depth = backtrace(frames, kFrames);
  std::string entry = what;
  // Addresses as "binary(+offset)": addr2line names them.
  if (char** names = backtrace_symbols(frames, depth)) {
    // Frame 0 is Note itself and is left out.
    for (int i = 1; i < depth; ++i) entry.append("\n    ").append(names[i]);
    std::free(names);
  }
  kept.push_back(std::move(entry));
}

}  // namespace camera::main_thread_calls
