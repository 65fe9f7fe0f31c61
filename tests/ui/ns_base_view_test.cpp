// A panel view bound to one controller: who owns which reference, where events go, and a view
// destroyed while a camera thread delivers to it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "shell/ns_base_view.h"
#include "ui_shell_support.h"

namespace {

struct CountedController : KVTBase {
  explicit CountedController(std::atomic<int>* deleted) : KVTBase(270), m_deleted(deleted) {}
  ~CountedController() override { ++*m_deleted; }
  std::atomic<int>* m_deleted;
};

struct RecordingView : NSBaseView {
  explicit RecordingView(KVTBase* controller, bool addRef) {
    if (addRef) controller->AddRef();
    setKvtController(controller);
    registerKVTCallBack();
  }
  ~RecordingView() override { releaseController(); }
  void update(long event) override {
    events.push_back(event);
    PostToMain([this, event] { onMain.push_back(event); });
  }
  std::vector<long> events;
  std::vector<long> onMain;
};

TEST(NSBaseView, AViewsOwnControllerIsDeletedWithIt) {
  std::atomic<int> deleted{0};
  auto* controller = new CountedController(&deleted);
  {
    RecordingView view(controller, false);
    EXPECT_EQ(controller->GetRefCount(), 1);
    EXPECT_EQ(controller->CallViewCallback(101), 1);
    EXPECT_EQ(view.events, std::vector<long>{101});
  }
  EXPECT_EQ(deleted, 1);
}

TEST(NSBaseView, ASharedControllerOutlivesTheViewWithItsCountRestoredAndNoMoreEvents) {
  UseQtMainQueue();
  std::atomic<int> deleted{0};
  auto* shared = new CountedController(&deleted);
  {
    RecordingView view(shared, true);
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
  RecordingView first(shared, true);
  RecordingView second(shared, true);
  shared->CallViewCallback(100);
  RunMainQueue();
  EXPECT_TRUE(first.events.empty());
  EXPECT_EQ(second.events, std::vector<long>{100});
  EXPECT_EQ(second.onMain, std::vector<long>{100}) << "work posted for a live view runs on the main queue";
  shared->Release();
}

TEST(NSBaseView, AnUnboundViewAndNilBindingTouchNoCount) {
  std::atomic<int> deleted{0};
  auto* controller = new CountedController(&deleted);
  { NSBaseView unbound; }
  {
    NSBaseView view;
    view.setKvtController(controller);
    view.setKvtController(nullptr);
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
    auto* view = new RecordingView(shared, true);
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

}  // namespace
