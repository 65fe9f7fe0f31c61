#pragma once
// The live-view controller over the camera object on the scripted bundle, with a recording view
// callback and recording sub-controllers.
#include <memory>
#include <mutex>
#include <vector>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "scripted_camera_fixture.h"

namespace liveview_test {

// What one listener heard: events and, for frames, the length it saw.
struct Heard {
  std::mutex m;
  std::vector<long> events;
  std::vector<long> frameLengths;
  long Count(long event) {
    std::lock_guard<std::mutex> g(m);
    long n = 0;
    for (long e : events) n += e == event;
    return n;
  }
};

class Recorder final : public KVTBase {
 public:
  void Update(long event, void*) override {
    std::lock_guard<std::mutex> g(heard.m);
    heard.events.push_back(event);
  }
  Heard heard;
};

class LiveviewTest : public scripted::ScriptedCameraTest {
 protected:
  void SetUp() override {
    scripted::ScriptedCameraTest::SetUp();
    ctrl_ = std::make_unique<KVTCtrlLiveview>();
    ctrl_->setShowCtrl(1);  // the live-view pane is shown; controllers start hidden
    ctrl_->SetCallback(&LiveviewTest::ViewCallback, this);
    ctrl_->RegisterLiveviewNavControl(&nav_);
    ctrl_->RegisterFinderGridLiveviewControl(&grid_);
    ctrl_->RegisterHistogramControl(&histogram_);
  }
  void TearDown() override {
    ctrl_.reset();
    scripted::ScriptedCameraTest::TearDown();
  }
  static long ViewCallback(long event, void* user, long, void*) {
    auto* self = static_cast<LiveviewTest*>(user);
    std::lock_guard<std::mutex> g(self->view_.m);
    self->view_.events.push_back(event);
    if (event == KVT_EVENTTYPE_LIVEVIEW_IMAGE) self->view_.frameLengths.push_back(*self->ctrl_->GetLiveImageDataSize());
    return 0;
  }
  // A JPEG-looking frame of the given size, padded.
  static std::vector<unsigned char> Frame(std::size_t size) {
    std::vector<unsigned char> frame(size, 0x5A);
    if (size >= 2) frame[0] = 0xFF, frame[1] = 0xD8;
    return frame;
  }

  Heard view_;
  Recorder nav_, grid_, histogram_;
  std::unique_ptr<KVTCtrlLiveview> ctrl_;
};

}  // namespace liveview_test
