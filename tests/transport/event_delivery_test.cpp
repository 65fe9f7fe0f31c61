// The USB library's hand-over of camera events to the client's callback: nothing is kept for a
// callback installed later, a replaced callback's call in flight is waited for, and a callback
// may replace itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "event_delivery.h"

namespace {

using qln::EventDelivery;

// Collects the first parameter of each event passed to Record and lets a test wait until enough
// have come. The mutex guards the vector because the callback may run on a different thread from
// the test that reads it.
struct Seen {
  std::mutex m;
  std::condition_variable cv;
  std::vector<uint32_t> firsts;
  // A static function can be handed over as a plain function pointer, so the object travels in the
  // user value and is cast back here. User() makes the opposite conversion.
  static int Record(const void*, uint16_t, uint32_t* params, uint32_t count, uint64_t user) {
    auto* self = reinterpret_cast<Seen*>(static_cast<uintptr_t>(user));
    {
      std::lock_guard<std::mutex> g(self->m);
      // An event without parameters is noted as 0, so params is not read when count is 0.
      self->firsts.push_back(count ? params[0] : 0);
    }
    // The lock is released before the notify, so a woken waiter need not block on it again.
    self->cv.notify_all();
    return 0;
  }
  // The count is tested before the first wait, so an event recorded before this call is still
  // seen. Returns false if fewer than n events have come after ten seconds.
  bool WaitFor(std::size_t n) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::seconds(10), [&] { return firsts.size() >= n; });
  }
};

uint64_t User(void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(EventDelivery, EventsWithoutACallbackAreDroppedNotKept) {
  EventDelivery delivery;
  EXPECT_FALSE(delivery.post(0x4002, {1}));
  Seen seen;
  delivery.setCallback(&Seen::Record, User(&seen));
  EXPECT_TRUE(delivery.post(0x4002, {2}));
  ASSERT_TRUE(seen.WaitFor(1));
  delivery.setCallback(nullptr, 0);
  delivery.awaitReplaced();
  EXPECT_FALSE(delivery.post(0x4002, {3}));
  std::lock_guard<std::mutex> g(seen.m);
  // Event 1 came before the callback and event 3 after its removal, so 2 is the one value left.
  EXPECT_EQ(seen.firsts, std::vector<uint32_t>{2});
}

// Once awaitReplaced() returns after a replacement, the old callback has finished its call.
TEST(EventDelivery, AReplacedCallbacksCallInFlightIsWaitedFor) {
  struct Blocking {
    std::promise<void> started;
    std::promise<void> release;
    // Its initializer takes the future from release, so release must stay declared above it.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    static int Callback(const void*, uint16_t, uint32_t*, uint32_t, uint64_t user) {
      auto* self = reinterpret_cast<Blocking*>(static_cast<uintptr_t>(user));
      self->started.set_value();
      self->released.wait();
      // Set as the last step after the release, so true proves that the callback went on past its
      // wait.
      self->finished = true;
      return 0;
    }
  } blocking;
  EventDelivery delivery;
  delivery.setCallback(&Blocking::Callback, User(&blocking));
  ASSERT_TRUE(delivery.post(0x4002, {}));
  // Taking the future after the post loses nothing: the promise keeps its state even if the
  // callback has already set it.
  auto started = blocking.started.get_future();
  ASSERT_EQ(started.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  delivery.setCallback(nullptr, 0);
  // The wait runs on a second thread because this one still has to release the callback; waiting
  // here first would block for good.
  auto waited = std::async(std::launch::async, [&] {
    delivery.awaitReplaced();
    return blocking.finished.load();
  });
  blocking.release.set_value();
  ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(waited.get()) << "returned while the old callback still ran";
}

TEST(EventDelivery, ACallbackMayReplaceItself) {
  struct SelfRemoving {
    EventDelivery* delivery;
    Seen seen;
    static int Callback(const void* s, uint16_t code, uint32_t* params, uint32_t count, uint64_t user) {
      auto* self = reinterpret_cast<SelfRemoving*>(static_cast<uintptr_t>(user));
      self->delivery->setCallback(nullptr, 0);
      self->delivery->awaitReplaced();  // on its own thread: returns at once
      // Recording comes last, so a successful WaitFor(1) also proves that both calls above
      // returned from inside the callback.
      return Seen::Record(s, code, params, count, reinterpret_cast<uintptr_t>(&self->seen));
    }
  };
  EventDelivery delivery;
  SelfRemoving callback{&delivery, {}};
  delivery.setCallback(&SelfRemoving::Callback, User(&callback));
  ASSERT_TRUE(delivery.post(0x4002, {7}));
  ASSERT_TRUE(callback.seen.WaitFor(1));
  // callback is declared after delivery and so is destroyed before it; this wait lets the call in
  // flight finish while the object still exists.
  delivery.awaitReplaced();
  EXPECT_FALSE(delivery.post(0x4002, {8}));
}

}  // namespace
