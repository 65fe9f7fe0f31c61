#pragma once
// The live view in its column host over the real chain with live view running on "Zelko" in
// single-point AF, the live image selected, frames pulled and delivered as the column does; or,
// opened alone, with the camera connected and live view left off.
#include <QPoint>
#include <atomic>
#include <memory>

#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_chain.h"
#include "liveview_host.h"
#include "liveview_interaction/af_area.h"

namespace liveview_chain {

class LiveviewColumnChainTest : public LiveviewChainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenInColumnHost());
    // The live image selected, as the screen controls' switch leaves it.
    KVTCtrlLiveviewNav::LiveSelected().store(true);
    puller_ = std::make_unique<FramePuller>(*object_);
    for (uint16_t code : kAFModeCodes) ASSERT_TRUE(camera_->set_property_value(code, kAFModeSinglePoint));
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    // The keys the settings list would have polled.
    DeviceKeyMap keys;
    c->GetReferenceCameraPropKeys(&keys);
    view_->afAreaView()->AFAreaController()->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    ASSERT_EQ(c->StartLiveView(0), 0);
    Poll();
    c->UpdateAFUserSettings(false);
    ASSERT_TRUE(Until([&] { return view_->framesShown() >= 1; }));
  }
  // The live view in its column host hearing the chain's events, "Zelko" connected, and the
  // navigator's controller, its live-image switch left to the caller.
  void OpenInColumnHost() {
    ViewChainTest::SetUp();
    KVTCtrlLiveview::GetInstance()->m_nRotateStat = 0;
    host_ = std::make_unique<LiveviewColumnHost>();
    pane_ = Keep(host_->view());
    pane_->resize(1060, 660);
    pane_->show();
    Pump();
    view_ = host_->liveView();
    heard_.onEvent = [this](long event) {
      if (ready_) host_->notifyEvent(event, nullptr);
    };
    ready_ = true;
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), "Zelko", cameraConfig_));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    nav_ = std::make_unique<KVTCtrlLiveviewNav>();
  }
  void TearDown() override {
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    if (object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      c->StopLiveView(0, 0, 1, 0, kRunningNone);
    puller_.reset();
    ready_ = false;
    DrainWorkers();
    host_->exitProc();
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    nav_.reset();
    ViewChainTest::TearDown();
    host_.reset();
  }
  // A widget point of the live view over the image view, at fractions of its width and height
  // from its bottom-left corner.
  QPoint OverImage(double fx, double fy) {
    const liveview::SizeD size = view_->liveImageView()->boundsSize();
    const QPoint corner = view_->afAreaView()->geometry().bottomLeft();
    return {corner.x() + static_cast<int>(size.width * fx), corner.y() - static_cast<int>(size.height * fy)};
  }

  // A test's change to the simulated camera, made before it starts.
  std::function<void(sim::CameraConfig&)> cameraConfig_;
  std::unique_ptr<LiveviewColumnHost> host_;
  QWidget* pane_ = nullptr;
  Liveview* view_ = nullptr;
  std::atomic<bool> ready_{false};
  std::unique_ptr<FramePuller> puller_;
  std::unique_ptr<KVTCtrlLiveviewNav> nav_;
};

}  // namespace liveview_chain
