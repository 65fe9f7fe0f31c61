/*
 * Checks the lock from two sides: how many leaves free it for other threads, and how the main
 * thread waits for it compared with a worker. The fixture installs a counting pump, and the tests
 * read its counters to tell a wait that keeps the main loop running from one that simply blocks.
 * Pump and workers share file-wide atomics because the pump is a plain function pointer with no
 * context argument. SetUp clears the two counters for each test.
 */
#include "platform/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "port/runloop.h"

namespace {

using namespace std::chrono_literals;

// From another thread: can the lock be taken right now?
bool FreeForOthers(CRITICAL_SECTION* cs) {
  // Tried from a fresh thread because the lock is recursive: its owner could take it again and
  // would learn nothing.
  bool free = false;
  std::thread([&] {
    free = pthread_mutex_trylock(cs) == 0;
    if (free) pthread_mutex_unlock(cs);
  }).join();
  return free;
}

TEST(CriticalSection, RecursionNeedsAsManyLeavesAsEnters) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  std::thread([&] {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(EnterCriticalSection(&cs), 0);
    // With three enters, one and two leaves still keep other threads out; only the third frees the
    // lock.
    for (int left = 1; left <= 3; ++left) {
      EXPECT_EQ(LeaveCriticalSection(&cs), 0);
      EXPECT_EQ(FreeForOthers(&cs), left == 3) << "after " << left << " leaves";
    }
  }).join();
  EXPECT_EQ(DeleteCriticalSection(&cs), 0);
}

std::atomic<int> g_pumps{0};
std::atomic<int> g_pumpsWhileHeld{0};
std::atomic<bool> g_workerHolds{false};

void CountingPump(int ms) {
  EXPECT_EQ(ms, 10);
  ++g_pumps;
  if (g_workerHolds) ++g_pumpsWhileHeld;
  std::this_thread::sleep_for(1ms);
}

class MainThreadWait : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port::IsMainThread());
    g_pumps = 0;
    g_pumpsWhileHeld = 0;
    port::SetMainLoopPump(CountingPump);
  }
  void TearDown() override { port::SetMainLoopPump(nullptr); }
  KorvaneLRCriticalSection lock_;
};

TEST_F(MainThreadWait, KeepsTheMainLoopTurningWhileAWorkerHoldsTheLock) {
  std::atomic<bool> workerLeft{false};
  std::thread worker([&] {
    lock_.EnterCriticalSection();
    g_workerHolds = true;
    while (g_pumpsWhileHeld < 3) std::this_thread::sleep_for(1ms);  // three slices of main-loop work
    g_workerHolds = false;
    // Set before the leave, so a main thread that gets the lock must already see it as true.
    workerLeft = true;
    lock_.LeaveCriticalSection();
  });
  while (!g_workerHolds) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(lock_.EnterCriticalSection(), 0);
  EXPECT_TRUE(workerLeft);
  EXPECT_GE(g_pumpsWhileHeld, 3);
  lock_.LeaveCriticalSection();
  worker.join();
}

TEST_F(MainThreadWait, ALockItOwnsIsTakenWithoutPumping) {
  EXPECT_EQ(lock_.EnterCriticalSection(), 0);
  EXPECT_EQ(lock_.EnterCriticalSection(), 0);
  EXPECT_EQ(g_pumps, 0);
  lock_.LeaveCriticalSection();
  lock_.LeaveCriticalSection();
}

TEST_F(MainThreadWait, AWorkerBlocksOnALockTheMainThreadHolds) {
  lock_.EnterCriticalSection();
  std::atomic<bool> workerIn{false};
  std::thread worker([&] {
    lock_.EnterCriticalSection();
    workerIn = true;
    lock_.LeaveCriticalSection();
  });
  // Gives the worker time to reach the lock, so the next check sees a blocked worker and not one
  // that is late.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(workerIn);
  lock_.LeaveCriticalSection();
  worker.join();
  EXPECT_TRUE(workerIn);
  EXPECT_EQ(g_pumps, 0);
}

}  // namespace
