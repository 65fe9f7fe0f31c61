// Clicks on the live view in its column host over the real chain against the simulated tethering
// camera, on both links: a click on the live image moves the camera's focus area from a worker and
// a second one meanwhile is ignored; AF-area editing lays the AF-area overlay over the image.
#include <QTest>

#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_chain.h"
#include "liveview_host.h"
#include "liveview_interaction/af_area.h"

namespace {

class LiveviewClicks : public liveview_chain::LiveviewChainTest {
 protected:
  void SetUp() override {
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
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), "Zelko"));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    // The live image selected, as the screen controls' switch leaves it.
    nav_ = std::make_unique<KVTCtrlLiveviewNav>();
    KVTCtrlLiveviewNav::LiveSelected().store(true);
    puller_ = std::make_unique<FramePuller>(*object_);
    for (uint16_t code : liveview_chain::kAFModeCodes)
      ASSERT_TRUE(camera_->set_property_value(code, liveview_chain::kAFModeSinglePoint));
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

  std::unique_ptr<LiveviewColumnHost> host_;
  QWidget* pane_ = nullptr;
  Liveview* view_ = nullptr;
  std::atomic<bool> ready_{false};
  std::unique_ptr<FramePuller> puller_;
  std::unique_ptr<KVTCtrlLiveviewNav> nav_;
};

TEST_P(LiveviewClicks, AClickMovesTheFocusAreaFromAWorkerAndASecondMeanwhileIsIgnored) {
  ASSERT_NE(view_->afAreaView(), nullptr);
  view_->updateAFAreaRect();
  camera_->clear_journal();
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, OverImage(0.9, 0.9));
  EXPECT_FALSE(view_->isMouseEventEnable() && view_->clickRoadEnabled());
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, OverImage(0.1, 0.1));
  ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled() && FocusAreaWrites() >= 1; }));
  DrainWorkers();
  const SDK_FocusArea user = object_->GetUserFocusArea();
  EXPECT_GT(user.value[0], 0);
  EXPECT_GT(user.value[1], 0);
}

TEST_P(LiveviewClicks, AFAreaEditingLaysTheOverlayOverTheImage) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  c->ShowOnAFArea();
  ASSERT_TRUE(Until([&] { return view_->afAreaView()->isVisible(); }));
  DrainWorkers();
  AFArea* area = view_->afAreaView();
  EXPECT_TRUE(area->isShowAFArea());
  EXPECT_GT(area->AFAreaController()->GetCellCount(), 0);
  EXPECT_EQ(area->size(), QSize(static_cast<int>(view_->liveImageView()->boundsSize().width),
                                static_cast<int>(view_->liveImageView()->boundsSize().height)));
  Screenshot(view_, "liveview_af_area_over_live");
  c->ShowOffAFArea();
  ASSERT_TRUE(Until([&] { return !view_->afAreaView()->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewClicks, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
