#pragma once
// The live-view controller over the camera object on the scripted bundle, with a recording view
// callback and recording sub-controllers.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "camera/kv_camera_condition.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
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

// The navigator's side of the display point: what it was
// asked to do, in order.
class NavLink final : public KVTLiveviewNavigatorLink {
 public:
  void SetZoomValue(int percent) override { calls.push_back("zoom " + std::to_string(percent)); }
  void CalcNaviSize() override { calls.push_back("calc"); }
  void IncrementPosX(int steps) override { calls.push_back("+x " + std::to_string(steps)); }
  void DecrementPosX(int steps) override { calls.push_back("-x " + std::to_string(steps)); }
  void IncrementPosY(int steps) override { calls.push_back("+y " + std::to_string(steps)); }
  void DecrementPosY(int steps) override { calls.push_back("-y " + std::to_string(steps)); }
  void GetValidSubScreenSize(double* width, double* height) override { *width = 250, *height = 170; }
  double GetSubScreenWidth() override { return 200; }
  void PlaceFrameCentre(double x, double y, bool fromLive) override {
    locateX = x, locateY = y, locateFromLive = fromLive;
  }
  std::vector<std::string> calls;
  double locateX = 0, locateY = 0;
  bool locateFromLive = false;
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
    histogram_.setShowCtrl(1);  // the histogram's row is expanded
    KVTCtrlLiveviewNav::LiveSelected() = false;  // the preview, unless a test selects the live image
  }
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected() = true;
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
  // The camera object's cached condition, edited; the controller's cached reads see it.
  template <typename Edit>
  void EditCondition(Edit edit) {
    KVCAMERA_CONDITION condition;
    camera_->CopyCondition(&condition);
    edit(condition);
    camera_->StoreCondition(condition);
  }
  void SetImageSize(long size) {
    EditCondition([&](KVCAMERA_CONDITION& c) { c.ImageSize = size, c.ImageSizeStatus = 0; });
  }
  void SetLiveViewImageSize(long size) {
    EditCondition([&](KVCAMERA_CONDITION& c) { c.LiveViewImageSize = size, c.LiveViewImageSizeStatus = 0; });
  }
  void SetFocusArea(long angle, SDK_FocusArea area) {
    EditCondition([&](KVCAMERA_CONDITION& c) { c.FocusArea[angle] = area, c.FocusAreaStatus[angle] = 0; });
  }
  // The camera's zoom table: percentage, slider position, through-image zoom, application zoom.
  void PutZoomTable() {
    profile_->Put("Zoom", {{{"_VAL", 100}, {"ZOOM_SLIDER_INDEX", 1}, {"THROUGH_ZOOM", 1}, {"APP_ZOOM", 100000000}},
                           {{"_VAL", 160}, {"ZOOM_SLIDER_INDEX", 2}, {"THROUGH_ZOOM", 1}, {"APP_ZOOM", 160000000}},
                           {{"_VAL", 250}, {"ZOOM_SLIDER_INDEX", 3}, {"THROUGH_ZOOM", 2}, {"APP_ZOOM", 100000000}},
                           {{"_VAL", 400}, {"ZOOM_SLIDER_INDEX", 4}, {"THROUGH_ZOOM", 2}, {"APP_ZOOM", 160000000}}});
    DeviceKeyMap keys;
    ctrl_->GetReferenceCameraPropKeys(&keys);
    camera_->SetCmaerakeyMap(keys);
  }
  // Camera calls of the log whose text starts with one of the prefixes, in order.
  std::vector<std::string> CallsStartingWith(std::initializer_list<const char*> prefixes) {
    std::vector<std::string> calls;
    for (const std::string& text : cam_.log.Texts())
      for (const char* prefix : prefixes)
        if (text.rfind(prefix, 0) == 0) {
          calls.push_back(text);
          break;
        }
    return calls;
  }
  // Whether the calls appear in the log in this order (others may come between).
  bool InOrder(const std::vector<std::string>& wanted) {
    const auto log = cam_.log.Texts();
    auto at = log.begin();
    for (const std::string& call : wanted) {
      at = std::find(at, log.end(), call);
      if (at == log.end()) return false;
      ++at;
    }
    return true;
  }
  // A JPEG-looking frame of the given size, padded.
  static std::vector<unsigned char> Frame(std::size_t size) {
    std::vector<unsigned char> frame(size, 0x5A);
    if (size >= 2) frame[0] = 0xFF, frame[1] = 0xD8;
    return frame;
  }

  Heard view_;
  Recorder nav_, grid_, histogram_;
  NavLink navLink_;
  std::unique_ptr<KVTCtrlLiveview> ctrl_;
};

}  // namespace liveview_test
