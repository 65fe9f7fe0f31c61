#pragma once
// The camera control panel over the real chain to the simulated tethering camera, offscreen on
// both links: either alone, bound to the process's camera controller whose events the column's
// container routes, or inside the main window with the application's main menu and shortcuts.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_container.h"
#include "controllers/kvt_ctrl_camera.h"
#include "port/dispatch.h"
#include "shell/c_button.h"
#include "view_chain.h"

namespace camctl_e2e {

using e2e::Entry;
using e2e::Kind;

class PanelChain : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // The panel over the named model (the common one by default), its controller polled as the column
  // polls it and the camera's events routed to it through the column's container.
  void OpenPanel(const std::string& model = {}, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model.empty() ? ModelNameFor("KV0022") : model, adjust));
    heard_.onEvent = [this](long event) { Route(event); };
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    panel_ = Keep(MakeView<CameraControlsView>());
    container_->RegisterObject(panel_->kvtController(), 0x7F, 1);
    DeviceKeyMap keys;
    container_->GetReferenceCameraPropKeys(&keys);
    CameraControlsView::GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    Poll();
    // The camera object's notice after that condition pass.
    container_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    panel_->initializeController();
    panel_->show();
  }
  void TearDown() override {
    routing_ = false;
    ViewChainTest::TearDown();
    container_->Release();
  }
  // The events the main window hands the column, as the camera object broadcast them.
  void Route(long event) {
    if (event == 105 || event == 106) {
      std::lock_guard<std::mutex> lock(framesLock_);
      frames_.push_back({event, camera_->journal().size()});
    }
    if (event == 3 || event == 7 || event == 100 || event == 101 || event == 105 || event == 106 || event == 108 ||
        event == 111 || event == 118) {
      if (routing_) container_->Update(event, nullptr);
    }
  }
  // One condition pass over the polled keys, as the condition thread makes.
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  // Control passes to the computer, as the column's 106 does.
  void Enable() {
    container_->EnableCtrl();
    ASSERT_TRUE(Until([&] { return panel_->cameraControlBaseView->isVisible() && panel_->isCtrlEnable; }));
    Settle();
  }
  // Lets work the panel queued (reads on global queues, then the main queue) run out.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      port::dispatch::GlobalQueue()->Sync([] {});
      Pump();
    }
    // Then until the panel's own reads have ended and what they posted has been applied, twice, as
    // applying a result may start another read.
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(Until([&] { return panel_ == nullptr || panel_->workInFlight() == 0; }));
      Pump();
    }
  }
  // Waits until the exposure slider holds the camera's own list of compensations, one position a
  // value: until the panel has read it the slider has the toolkit's range (0 to 99), which passes
  // for any range and is replaced, value and all, when the camera's arrives.
  bool ExposureRangeFromTheCamera() {
    constexpr uint16_t kExposureBias = 0x5010;
    const int listed = camera_->with_state([&](sim::CameraState& s) {
      const sim::PropertyModel* p = s.properties.find(kExposureBias);
      return p == nullptr ? 0 : static_cast<int>(p->values.size());
    });
    EXPECT_GE(listed, 3) << "the camera lists its compensations";
    port::appkit::Slider* slider = panel_->exposureSlider;
    return Until([&] { return slider->minimum() == 0 && slider->maximum() == listed - 1; });
  }
  // Shots the camera took: its releases past the half press (0x200) that focuses first.
  int Releases() const {
    int n = 0;
    for (uint16_t code : Captures())
      if (code != kHalfPress) ++n;
    return n;
  }
  static constexpr uint16_t kHalfPress = 0x200;
  bool SetProperty(uint16_t code, int64_t value) { return camera_->set_property_value(code, value); }
  // The camera object's cached value of a property, as the condition holds it.
  struct CachedValue {
    long status;
    long value;
    std::string text;
  };
  CachedValue Cached(const char* key) {
    DevicePropMap map;
    map[key];
    object_->GetDeviceProp(&map, 1, kRunningNone);
    DevicePropValue& v = map[key];
    return {v.m_lStatus, v.LongValue(), v.m_strValueName};
  }
  // After a change on the camera: a condition pass and its notice.
  void Changed() {
    Poll();
    container_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    Settle();
  }
  std::string ReleaseSet() const {
    const CameraControlsView::ImageSet* s = panel_->releaseImageSet();
    return s ? std::string(s->normal) + " " + s->enter + " " + s->down + " " + s->disable : std::string("none");
  }

  // Each 105 and 106 routed, with the length of the camera's journal then.
  struct Frame {
    long event;
    std::size_t journalAt;
  };
  std::vector<Frame> Frames() {
    std::lock_guard<std::mutex> lock(framesLock_);
    return frames_;
  }

  e2e::EveryImage service_;
  CameraControlsView* panel_ = nullptr;
  KVTContainerCameraOperation* container_ = new KVTContainerCameraOperation;  // one reference of ours
  std::atomic<bool> routing_{true};
  std::mutex framesLock_;
  std::vector<Frame> frames_;
};

std::string LinkName(const ::testing::TestParamInfo<Link>& info);

// What the shooting panel's readout says for the camera's compensation (0x5010, thousandths of a
// stop), rounded to thirds as the camera's list is: "0", "+1/3", "-1 2/3", "+2".
QString CompensationShownFor(int64_t thousandths);

}  // namespace camctl_e2e
