#pragma once
// The camera controller over the camera object and the real chain to the simulated tethering
// camera, with a recording view callback and the camera's journal.
#include <functional>

#include "camera_chain.h"
#include "controllers/kvt_ctrl_camera.h"
#include "kvt_test_support.h"

namespace ctrl_e2e {

using e2e::Entry;
using e2e::Heard;
using e2e::Kind;
// Collects each shot's image on the first look.
using Service = e2e::EveryImage;

// The controller with its capability cache open to the test.
struct OpenCtrlCamera : KVTCtrlCamera {
  DeviceCapMap& Caps() { return m_mapCaps; }
};

class ControllerTest : public e2e::CameraChainTest {
 protected:
  // The common model, or the named one (a model of the same module, with its own profile).
  void Start(Link link, const std::function<void(sim::CameraConfig&)>& adjust = {}, const std::string& model = {}) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(link, model.empty() ? ModelNameFor("KV0022") : model, adjust));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ctrl_ = std::make_unique<OpenCtrlCamera>();
    ctrl_->setShowCtrl(1);
    ctrl_->SetCallback(&ViewRecord::Callback, &view_);
    DeviceKeyMap keys;
    ctrl_->GetReferenceCameraPropKeys(&keys);
    keys.insert("LiveViewImageSize", false);  // polled for the live-view controller
    object_->SetCmaerakeyMap(keys);
    Poll();
    camera_->clear_journal();
    heard_.Clear();
  }
  void TearDown() override {
    ctrl_.reset();
    CameraChainTest::TearDown();
  }
  // One condition pass over the controller's keys, as the condition thread makes.
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  IKorvaneLR& Services() { return *object_->m_pCameraServices; }
  static Entry Capture(uint16_t code) { return {Kind::Capture, code, {}}; }
  static Entry Write(uint16_t code, int64_t value) { return {Kind::Write, code, value}; }
  void SetReleaseStatus(int64_t status) { ASSERT_TRUE(camera_->set_property_value(sim::commands::kReleaseStatus, status)); }

  Service service_;
  ViewRecord view_;  // what the view callback got, in order
  std::unique_ptr<OpenCtrlCamera> ctrl_;
};

}  // namespace ctrl_e2e
