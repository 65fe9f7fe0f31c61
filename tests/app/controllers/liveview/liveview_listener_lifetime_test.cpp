// Listeners and captured images going away while the live-view controller's fan-out is under way
// on another thread, and the display point changed from two threads at once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "camera/camera_data.h"
#include "liveview_fixture.h"

namespace liveview_test {
namespace {

using std::chrono::steady_clock;
constexpr auto kBound = std::chrono::seconds(20);

// Lets a listener stop inside a call until the test lets it go.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, open = false;
  bool WaitEntered() {
    std::unique_lock<std::mutex> g(m);
    return cv.wait_for(g, kBound, [&] { return entered; });
  }
  void Open() {
    std::lock_guard<std::mutex> g(m);
    open = true;
    cv.notify_all();
  }
  void Enter() {
    std::unique_lock<std::mutex> g(m);
    entered = true;
    cv.notify_all();
    cv.wait_for(g, kBound, [&] { return open; });
  }
};

// A listener that stops inside the event it waits for, then counts it; it unregisters from its
// slot as it goes, as the live-view sub-controllers do.
class StoppingListener final : public KVTBase {
 public:
  StoppingListener(LiveviewListenerSlot<KVTBase>& slot, long event, Gate& gate)
      : slot_(slot), event_(event), gate_(gate) {
    setShowCtrl(1);
    slot_.Register(this);
  }
  ~StoppingListener() override { slot_.Unregister(this); }
  void Update(long event, void*) override {
    if (event != event_) return;
    gate_.Enter();
    ++heard_;  // the listener's own memory, after the stop
  }

 private:
  LiveviewListenerSlot<KVTBase>& slot_;
  const long event_;
  Gate& gate_;
  long heard_ = 0;
};

TEST_F(LiveviewTest, ListenerDestroyedDuringItsFrameWaitsForTheFrameToLeaveIt) {
  histogram_.setShowCtrl(1);
  struct Row {
    const char* name;
    LiveviewListenerSlot<KVTBase>* slot;
    long event;
  } rows[] = {
      {"navigator", &ctrl_->m_pLiveviewNav, KVT_EVENTTYPE_LIVEVIEW_IMAGE},
      {"finder grid", &ctrl_->m_pFinderGridLiveview, KVT_EVENTTYPE_LIVEVIEW_IMAGE},
      {"histogram", &ctrl_->m_pHistogram, KVT_EVENTTYPE_HISTOGRAM_UPDATE},
  };
  cam_.liveFrame = Frame(500);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Gate gate;
    auto* listener = new StoppingListener(*row.slot, row.event, gate);
    std::thread frame([&] { ctrl_->Update(row.event, nullptr); });
    ASSERT_TRUE(gate.WaitEntered());
    std::atomic<bool> gone{false};
    std::thread going([&] {
      delete listener;
      gone = true;
    });
    // Either the destruction waits for the frame (the slot says so) or it has already finished.
    const auto deadline = steady_clock::now() + kBound;
    while (!gone.load() && !row.slot->HasWaiter() && steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(gone.load()) << "destroyed while its frame was still inside it";
    EXPECT_TRUE(row.slot->HasWaiter());
    gate.Open();
    frame.join();
    going.join();
    EXPECT_EQ(row.slot->load(), nullptr);
  }
}

TEST_F(LiveviewTest, ListenerLeavingFromInsideItsOwnCallDoesNotWaitForItself) {
  // The view drops its navigator row while the navigator is telling it of a frame.
  class LeavingListener final : public KVTBase {
   public:
    explicit LeavingListener(LiveviewListenerSlot<KVTBase>& slot) : slot_(slot) { slot_.Register(this); }
    void Update(long event, void*) override {
      if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE) return;
      ++frames;
      slot_.Unregister(this);
    }
    LiveviewListenerSlot<KVTBase>& slot_;
    int frames = 0;
  } listener(ctrl_->m_pLiveviewNav);
  cam_.liveFrame = Frame(40);
  std::thread frame([&] {
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    ctrl_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  });
  frame.join();
  EXPECT_EQ(listener.frames, 1);
  EXPECT_EQ(ctrl_->m_pLiveviewNav.load(), nullptr);
}

TEST_F(LiveviewTest, CapturedImageReadWithoutCopyOutlivesTheNextShot) {
  std::vector<unsigned char> bytes(4096, 0x33);
  auto* first = new CCameraData;
  first->SetData(bytes.data(), bytes.size(), kImageFormatJpeg, 0, false);
  ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, first);
  first->Release();  // the sender's reference

  KVTCtrlLiveviewNav navigator;
  unsigned char* shown = navigator.GetPostImageData();
  ASSERT_NE(shown, nullptr);

  bytes.assign(16, 0x44);
  auto* second = new CCameraData;
  second->SetData(bytes.data(), bytes.size(), kImageFormatJpeg, 0, false);
  ctrl_->Update(KVT_EVENTTYPE_IMAGECAPTURED, second);
  second->Release();
  EXPECT_EQ(ctrl_->GetPostImageSize(), 16);

  // The reader still holds the first image's bytes.
  EXPECT_EQ(shown[0], 0x33);
  EXPECT_EQ(shown[4095], 0x33);
  navigator.ReleasePostImageData(shown);

  long length = 0;
  unsigned char* own = ctrl_->GetPostImageData(&length, 0);
  unsigned char* copy = ctrl_->GetPostImageData(&length, 1);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(copy, nullptr);
  ctrl_->ClearPostImageData();
  EXPECT_EQ(own[15], 0x44);
  EXPECT_EQ(copy[15], 0x44);
  ctrl_->ReleasePostImageData(copy);
  ctrl_->ReleasePostImageData(own);
}

TEST_F(LiveviewTest, DisplayPointFollowsTheCameraWhileKeysMoveIt) {
  // Event 101 moves the point on the camera's thread while arrow keys move it on the main one.
  ctrl_->RegisterLiveviewNavLink(&navLink_);
  KVTCtrlLiveviewNav::LiveSelected() = true;
  SetImageSize(2);
  profile_->Put("ZoomAFAreaRange", {{{"_VAL", 2}, {"_PARAM1", 100}, {"AFAREA_RANGE_X", 40}, {"AFAREA_RANGE_Y", 40}}});
  std::atomic<bool> done{false};
  std::thread camera([&] {
    for (int i = 0; i < 200; ++i) {
      SDK_FocusArea area{{i % 7 - 3, 3 - i % 7, 1}};
      ctrl_->UpdateForChangedFocusArea(&area, 2);
    }
    done = true;
  });
  for (int i = 0; i < 200; ++i) {
    i % 2 ? ctrl_->IncrementDispX(false) : ctrl_->DecrementDispY(false);
    (void)ctrl_->DisplayPointNow();
  }
  camera.join();
  EXPECT_TRUE(done.load());
  const auto point = ctrl_->DisplayPointNow();
  EXPECT_LE(std::abs(point.x), 20);
  EXPECT_LE(std::abs(point.y), 20);
}

}  // namespace
}  // namespace liveview_test
