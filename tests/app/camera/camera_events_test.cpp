// The camera callback and its delegates, over the fake bundle.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_camera_fixture.h"

namespace {

// Delegates that record their calls as "name:event" and may act on the camera during the call.
struct Recorder {
  CKVCamera* camera = nullptr;
  std::vector<std::string> calls;
  std::function<void(const std::string&)> during;
};

struct Delegate {
  Recorder* recorder;
  std::string name;
};

long RecordCall(char**, long event, void* user) {
  auto* self = static_cast<Delegate*>(user);
  self->recorder->calls.push_back(self->name + ":" + std::to_string(event));
  if (self->recorder->during) self->recorder->during(self->name);
  return 0;
}

long RecordReplaced(char**, long event, void* user) {
  auto* self = static_cast<Delegate*>(user);
  self->recorder->calls.push_back(self->name + "'" + ":" + std::to_string(event));
  return 0;
}

class CameraEvents : public FakeCameraTest {
 protected:
  void SetUp() override {
    StartCamera();
    recorder_.camera = camera_.get();
    for (Delegate& d : delegates_) camera_->AddDelegate(&d, RecordCall, &d);
  }
  Recorder recorder_;
  Delegate delegates_[3] = {{&recorder_, "a"}, {&recorder_, "b"}, {&recorder_, "c"}};
};

TEST_F(CameraEvents, EveryDelegateHearsAnEventOnceInOrder) {
  EXPECT_EQ(camera_->SendCallbackMessage(kEventConditionChanged), 0);
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"a:101", "b:101", "c:101"}));
}

TEST_F(CameraEvents, AddingAKeyTwiceReplacesItInPlace) {
  Delegate replacement{&recorder_, "a"};
  camera_->AddDelegate(&delegates_[0], RecordReplaced, &replacement);
  camera_->RemoveDelegate(&recorder_);  // not registered: nothing changes
  camera_->SendCallbackMessage(kEventConditionChanged);
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"a':101", "b:101", "c:101"}));
}

// Delegates that change the list during a broadcast: the rule is "choose the next one not yet called".
TEST_F(CameraEvents, ChangesDuringABroadcastFollowTheChooseAndCopyRule) {
  Delegate late{&recorder_, "d"};
  const struct {
    const char* name;
    std::function<void(Recorder&, CKVCamera&, Delegate*, Delegate&)> act;
    std::vector<std::string> expected;
  } cases[] = {
      {"a removes itself",
       [](Recorder&, CKVCamera& c, Delegate* d, Delegate&) { c.RemoveDelegate(&d[0]); },
       {"a:101", "b:101", "c:101"}},
      {"a removes c",
       [](Recorder&, CKVCamera& c, Delegate* d, Delegate&) { c.RemoveDelegate(&d[2]); },
       {"a:101", "b:101"}},
      {"a adds d",
       [](Recorder&, CKVCamera& c, Delegate*, Delegate& l) { c.AddDelegate(&l, RecordCall, &l); },
       {"a:101", "b:101", "c:101", "d:101"}},
      {"a replaces its own callback",
       [](Recorder&, CKVCamera& c, Delegate* d, Delegate&) { c.AddDelegate(&d[0], RecordReplaced, &d[0]); },
       {"a:101", "a':101", "b:101", "c:101"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Delegate& d : delegates_) camera_->RemoveDelegate(&d);
    camera_->RemoveDelegate(&late);
    for (Delegate& d : delegates_) camera_->AddDelegate(&d, RecordCall, &d);
    recorder_.calls.clear();
    bool done = false;
    recorder_.during = [&](const std::string& name) {
      if (name == "a" && !done) {
        done = true;
        c.act(recorder_, *camera_, delegates_, late);
      }
    };
    camera_->SendCallbackMessage(kEventConditionChanged);
    EXPECT_EQ(recorder_.calls, c.expected);
  }
}

// A registrant may go as soon as its removal returns: a removal made while another thread is inside
// that delegate waits for the call to end.
TEST_F(CameraEvents, ARemovalWaitsForTheDelegatesCallOnAnotherThread) {
  struct InCall {
    std::promise<void> entered;
    std::mutex mutex;
    std::condition_variable removed;
    bool removalReturned = false;
    bool returnedDuringCall = false;
  } in;
  camera_->AddDelegate(&in, [](char**, long, void* user) -> long {
    auto* self = static_cast<InCall*>(user);
    self->entered.set_value();
    std::unique_lock<std::mutex> hold(self->mutex);
    // Ample time for a removal that does not wait to return; one that waits cannot return here.
    self->returnedDuringCall =
        self->removed.wait_for(hold, std::chrono::milliseconds(500), [&] { return self->removalReturned; });
    return 0;
  }, &in);
  std::thread broadcast([&] { camera_->SendCallbackMessage(kEventConditionChanged); });
  ASSERT_EQ(in.entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  camera_->RemoveDelegate(&in);
  {
    std::lock_guard<std::mutex> hold(in.mutex);
    in.removalReturned = true;
  }
  in.removed.notify_all();
  broadcast.join();
  EXPECT_FALSE(in.returnedDuringCall);
}

TEST_F(CameraEvents, ControlEventsSetTheCanShootFlagFirst) {
  std::vector<int> offSeen, onSeen;
  recorder_.during = [&](const std::string&) {
    offSeen.push_back(script_->Count(kFakeSetCanShootOff));
    onSeen.push_back(script_->Count(kFakeSetCanShootOn));
  };
  EXPECT_EQ(camera_->SendCallbackMessage(kEventControlsBlocked), 0);
  EXPECT_EQ(offSeen, (std::vector<int>{1, 1, 1}));  // every delegate hears 105 with the flag already cleared
  EXPECT_EQ(onSeen, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(camera_->SendCallbackMessage(kEventControlsAllowed), 0);
  EXPECT_EQ(onSeen, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(recorder_.calls.size(), 6u);
}

TEST_F(CameraEvents, FatalErrorShutsTheServicesDownAndIsBroadcast) {
  raise_(kEventFatalError);
  EXPECT_EQ(script_->Count(kFakeSetShutDown), 1);
  EXPECT_EQ(recorder_.calls.size(), 3u);
}

// The full-press notice frees the read-image section on a network connection only; no delegate hears it.
TEST_F(CameraEvents, FullPressLeavesTheReadImageSectionOnANetworkOnly) {
  camera_->EnterCriticalSectionForPollingReadImage();
  raise_(kEventFullPressSent);
  EXPECT_EQ(script_->Count(kFakeAbortReadImageOff), 0);
  script_->network = true;
  raise_(kEventFullPressSent);
  EXPECT_EQ(script_->Count(kFakeAbortReadImageOff), 1);
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(CameraEvents, TheHandedOverImageIsTheCurrentImageDuringItsBroadcastOnly) {
  // A preview is marked as one; a saved shot's picture is not, whatever it carried before.
  struct Row {
    const char* name;
    void (CKVCamera::*handOver)(CCameraData*);
    bool wasPreview, preview;
  } rows[] = {
      {"preview", &CKVCamera::BroadcastImage, false, true},
      {"saved shot", &CKVCamera::BroadcastSavedImage, true, false},
  };
  for (const Row& row : rows) {
    recorder_.calls.clear();
    CCameraData* seen = nullptr;
    bool seenPreview = !row.preview;
    recorder_.during = [&](const std::string& name) {
      if (name != "b") return;
      seen = camera_->m_pCurrentImage;
      seenPreview = seen && seen->IsPreview();
    };
    auto* image = new CCameraData;
    image->SetPreview(row.wasPreview);
    image->AddRef();
    (camera_.get()->*row.handOver)(image);
    EXPECT_EQ(seen, image) << row.name;
    EXPECT_EQ(seenPreview, row.preview) << row.name;
    EXPECT_EQ(camera_->m_pCurrentImage, nullptr) << row.name;
    ASSERT_FALSE(recorder_.calls.empty()) << row.name;
    EXPECT_EQ(recorder_.calls[0], "a:102") << row.name;
    image->Release();
  }
}

}  // namespace
