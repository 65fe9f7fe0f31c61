#include "port/runloop.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace port {
namespace {
std::atomic<MainLoopPump> g_pump{nullptr};
}

bool IsMainThread() { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

void SetMainLoopPump(MainLoopPump pump) { g_pump.store(pump); }

void RunMainLoopSlice(int ms) {
  MainLoopPump pump = g_pump.load();
  if (pump && IsMainThread()) {
    pump(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace port
