#pragma once
// The live-view controller over the real chain with live view running on a model whose tables give
// the AF grids, in single-point AF, for the live view's input and overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "port/dispatch.h"
#include "view_chain.h"

namespace liveview_chain {

// Where the camera keeps its AF mode and its focus area, by orientation.
inline constexpr uint16_t kAFModeCodes[] = {0x501C, 0xD02A, 0xD02B, 0xD02C, 0xD02D};
inline constexpr uint16_t kFocusAreaCodes[] = {0xD395, 0xD347, 0xD372, 0xD373, 0xD374};
inline constexpr long kAFModeSinglePoint = 0x8001;

class LiveviewChainTest : public e2e::ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  // Live view runs on the model; more keys join the polling map.
  void StartLiveview(const DeviceKeyMap& more = {}, const std::string& model = "Zelko") {
    ViewChainTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    for (uint16_t code : kAFModeCodes) ASSERT_TRUE(camera_->set_property_value(code, kAFModeSinglePoint));
    liveview_ = std::make_unique<KVTCtrlLiveview>();
    liveview_->setShowCtrl(1);
    DeviceKeyMap keys = more;
    liveview_->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    ASSERT_EQ(liveview_->StartLiveView(0), 0);
    Poll();
    liveview_->UpdateAFUserSettings(false);
    ASSERT_EQ(object_->m_lUserAFMode.load(), kAFModeSinglePoint);
  }
  // The views go first (the test deletes its own), then what they started on workers ends, then
  // the controllers.
  void StopLiveview() {
    if (object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      liveview_->StopLiveView(0, 0, 1, 0, kRunningNone);
    port::dispatch::StopGlobalQueues();
    Pump();
    liveview_.reset();
    ViewChainTest::TearDown();
  }
  void Poll() {
    KVCAMERA_CONDITION record;
    object_->GetCameraCondition(&record, 0, 0, kRunningNone);
  }
  int FocusAreaWrites() const {
    const auto journal = camera_->journal();
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const e2e::Entry& e) {
      return e.kind == e2e::Kind::Write &&
             std::find(std::begin(kFocusAreaCodes), std::end(kFocusAreaCodes), e.code) != std::end(kFocusAreaCodes);
    }));
  }

  e2e::NoImages service_;
  std::unique_ptr<KVTCtrlLiveview> liveview_;
};

inline std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace liveview_chain
