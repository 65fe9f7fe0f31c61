/*
 * Checks that sleeps and timed waits made through port::clock() pass in virtual time, and that the
 * main-thread check tells threads apart. A ScopedClock puts the VirtualClock behind port::clock()
 * for its scope, so 645 virtual seconds must pass in under 5 real ones. The guard is declared
 * after its clock and so is destroyed first.
 */
#include "port/clock.h"
#include "port/runloop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

TEST(VirtualClock, SleepsAndWaitsRunInVirtualTime) {
  port::VirtualClock vc;
  port::ScopedClock guard(vc);
  const auto real_start = std::chrono::steady_clock::now();
  const auto t0 = port::clock().now();
  port::sleep_ms(600000);  // ten minutes
  EXPECT_EQ(port::clock().now() - t0, 600000ms);

  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lock(m);
  const auto t1 = port::clock().now();
  EXPECT_FALSE(port::clock().wait_for(cv, lock, 45s, [] { return false; }));
  EXPECT_GE(port::clock().now() - t1, 45s);
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, 5s);
}

TEST(VirtualClock, WaitEndsWhenThePredicateHolds) {
  port::VirtualClock vc;
  port::ScopedClock guard(vc);
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::thread t([&] {
    std::this_thread::sleep_for(5ms);
    std::lock_guard<std::mutex> g(m);
    done = true;
    cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(m);
  EXPECT_TRUE(port::clock().wait_for(cv, lock, 3600s, [&] { return done; }));
  lock.unlock();
  t.join();
}

TEST(RunLoop, MainThreadIsTheProcessThread) {
  EXPECT_TRUE(port::IsMainThread());
  // Starts true, so only a write from the thread can make the last check pass.
  bool other = true;
  std::thread([&] { other = port::IsMainThread(); }).join();
  EXPECT_FALSE(other);
}
