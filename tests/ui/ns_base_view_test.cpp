// A panel view bound to one controller: who owns which reference, where events go (also after
// rebinding and with two views on one controller), and a view destroyed while a camera thread
// delivers to it, without its class doing anything for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "port/dispatch.h"

#include "shell/ns_base_view.h"
#include "ui_shell_support.h"

namespace {

struct CountedController : KVTBase {
  explicit CountedController(std::atomic<int>* deleted) : KVTBase(270), m_deleted(deleted) {}
  ~CountedController() override { ++*m_deleted; }
  std::atomic<int>* m_deleted;
};

struct RecordingView : NSBaseView {
  RecordingView(Key key, KVTBase* controller, bool addRef) : NSBaseView(key) {
    if (!controller) return;
    if (addRef) controller->AddRef();
    setKvtController(controller);
    registerKVTCallBack();
  }
  void update(long event) override {
    events.push_back(event);
    PostToMain([this, event] { onMain.push_back(event); });
  }
  std::vector<long> events;
  std::vector<long> onMain;
};

template <class View = RecordingView, class... Args>
std::unique_ptr<View> Make(Args&&... args) {
  return std::unique_ptr<View>(MakeView<View>(std::forward<Args>(args)...));
}

TEST(NSBaseView, AViewsOwnControllerIsDeletedWithIt) {
  std::atomic<int> deleted{0};
  auto* controller = new CountedController(&deleted);
  {
    auto view = Make(controller, false);
    EXPECT_EQ(controller->GetRefCount(), 1);
    EXPECT_EQ(controller->CallViewCallback(101), 1);
    EXPECT_EQ(view->events, std::vector<long>{101});
  }
  EXPECT_EQ(deleted, 1);
}

TEST(NSBaseView, ASharedControllerOutlivesTheViewWithItsCountRestoredAndNoMoreEvents) {
  UseQtMainQueue();
  std::atomic<int> deleted{0};
  auto* shared = new CountedController(&deleted);
  {
    auto view = Make(shared, true);
    EXPECT_EQ(shared->GetRefCount(), 2);
    shared->CallViewCallback(7);
  }  // the work it queued is dropped with it
  RunMainQueue();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(shared->GetRefCount(), 1);
  EXPECT_FALSE(shared->HasCallback());
  EXPECT_EQ(shared->CallViewCallback(100), 0) << "nothing reaches the destroyed view";
  shared->Release();
  EXPECT_EQ(deleted, 1);
}

TEST(NSBaseView, TheLaterRegistrationReceivesTheEvents) {
  UseQtMainQueue();
  std::atomic<int> deleted{0};
  auto* shared = new CountedController(&deleted);
  auto first = Make(shared, true);
  auto second = Make(shared, true);
  shared->CallViewCallback(100);
  RunMainQueue();
  EXPECT_TRUE(first->events.empty());
  EXPECT_EQ(second->events, std::vector<long>{100});
  EXPECT_EQ(second->onMain, std::vector<long>{100}) << "work posted for a live view runs on the main queue";
  // The older view goes: the newer one stays bound.
  first.reset();
  EXPECT_EQ(shared->CallViewCallback(101), 1);
  EXPECT_EQ(second->events, (std::vector<long>{100, 101}));
  EXPECT_EQ(shared->GetRefCount(), 2);
  second.reset();
  EXPECT_FALSE(shared->HasCallback());
  shared->Release();
  EXPECT_EQ(deleted, 1);
}

// Rebinding to another controller or to nil: the first controller no longer reaches the view,
// and its count is the binder's business.
TEST(NSBaseView, RebindingOrBindingNilStopsTheFirstControllersEvents) {
  for (bool toNil : {false, true}) {
    SCOPED_TRACE(toNil ? "bound to nil" : "bound to another controller");
    std::atomic<int> deleted{0};
    auto* first = new CountedController(&deleted);
    auto* other = new CountedController(&deleted);
    {
      auto view = Make(first, true);
      view->setKvtController(toNil ? nullptr : other);
      if (!toNil) other->AddRef();
      EXPECT_FALSE(first->HasCallback());
      EXPECT_EQ(first->CallViewCallback(101), 0);
      EXPECT_TRUE(view->events.empty());
      first->Release();  // the binder gives back the reference the view held
    }
    // The view is gone: its old controller holds nothing of it.
    EXPECT_EQ(first->CallViewCallback(100), 0);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(other->GetRefCount(), 1);
    first->Release();
    other->Release();
    EXPECT_EQ(deleted, 2);
  }
}

TEST(NSBaseView, AnUnboundViewAndNilBindingTouchNoCount) {
  std::atomic<int> deleted{0};
  auto* controller = new CountedController(&deleted);
  { auto unbound = Make<NSBaseView>(); }
  {
    auto view = Make<NSBaseView>();
    view->setKvtController(controller);
    view->setKvtController(nullptr);
  }
  EXPECT_EQ(controller->GetRefCount(), 1);
  EXPECT_EQ(deleted, 0);
  controller->Release();
}

TEST(NSBaseView, DestroyedWhileACameraThreadDelivers) {
  UseQtMainQueue();
  std::atomic<int> deleted{0};
  auto* shared = new CountedController(&deleted);
  for (int round = 0; round < 50; ++round) {
    auto* view = MakeView<RecordingView>(shared, true);
    std::atomic<bool> stop{false};
    std::thread camera([&] {
      while (!stop) shared->CallViewCallback(101);
    });
    std::this_thread::yield();
    delete view;
    stop = true;
    camera.join();
    RunMainQueue();  // work queued for the view drops
  }
  EXPECT_EQ(shared->GetRefCount(), 1);
  shared->Release();
  EXPECT_EQ(deleted, 1);
}

// A view whose update() works with a member of its own class and waits for the main thread, which
// is destroying the view at that moment. The class does nothing for it in its destructor: the
// delivery still ends (main turns its loop for it) before the member goes.
struct WaitingView : NSBaseView {
  // What the delivery saw; kept by the test, as the view is gone when it is read.
  struct Seen {
    std::atomic<bool> memberGone{false}, mainAnswered{false}, memberAlive{false};
  };
  struct Member {
    Seen* seen;
    ~Member() { seen->memberGone = true; }
  };
  WaitingView(Key key, KVTBase* controller, Seen* seen) : NSBaseView(key), member{seen} {
    controller->AddRef();
    setKvtController(controller);
    registerKVTCallBack();
  }
  void update(long) override {
    {
      std::lock_guard<std::mutex> g(lock);
      inside = true;
      cv.notify_all();
    }
    // The main thread is in the view's destruction by now (or soon): it answers only if it turns
    // its loop while it waits for this delivery. Bounded, so a main thread that does not fails
    // the test instead of hanging it.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    port::dispatch::MainQueue()->Async([answered] {
      *answered = true;
      port::dispatch::WakeWaiters();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    port::dispatch::WaitUntil([&] { return answered->load() || std::chrono::steady_clock::now() > deadline; });
    member.seen->mainAnswered = answered->load();
    member.seen->memberAlive = !member.seen->memberGone;
  }
  Member member;
  std::mutex lock;
  std::condition_variable cv;
  bool inside = false;
};

TEST(NSBaseView, ADeliveryThatWaitsForMainEndsBeforeTheViewsMembersGo) {
  UseQtMainQueue();
  std::atomic<int> deleted{0};
  auto* shared = new CountedController(&deleted);
  WaitingView::Seen seen;
  auto* view = MakeView<WaitingView>(shared, &seen);
  std::thread camera([shared] { shared->CallViewCallback(101); });
  {
    std::unique_lock<std::mutex> lock(view->lock);
    EXPECT_TRUE(view->cv.wait_for(lock, std::chrono::seconds(20), [&] { return view->inside; }));
  }
  delete view;
  camera.join();
  EXPECT_TRUE(seen.memberGone);
  EXPECT_TRUE(seen.mainAnswered) << "the view's destruction waited for the delivery without turning the loop";
  EXPECT_TRUE(seen.memberAlive) << "the delivery ran into a member that was already gone";
  EXPECT_EQ(shared->GetRefCount(), 1);
  shared->Release();
}

}  // namespace
