// The navigator over the live-view controller on the scripted bundle: its zoom, the frame placed
// from the display point and kept inside the picture, keyboard moves, the last-frame copy, and the
// live view's zoom and display point reaching it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview_fixture.h"

namespace liveview_test {
namespace {

class Navigator : public LiveviewTest {
 protected:
  void SetUp() override {
    LiveviewTest::SetUp();
    nav_ = std::make_unique<KVTCtrlLiveviewNav>();
    nav_->SetSubScreenSize(296, 222);
    cam_.liveView = false;
  }
  void TearDown() override {
    nav_.reset();
    LiveviewTest::TearDown();
  }
  void PutFrame(long length, unsigned char fill) {
    KorvaneLRLockGuard guard(ctrl_->m_csLiveImage);
    std::memset(ctrl_->m_LiveImageData, fill, sizeof ctrl_->m_LiveImageData);
    ctrl_->m_lLiveImageSize = length;
  }
  std::unique_ptr<KVTCtrlLiveviewNav> nav_;
};

TEST_F(Navigator, ItRegistersItselfAndStartsOnTheCapturedPreview) {
  EXPECT_EQ(ctrl_->m_pLiveviewNav.load(), nav_.get());
  EXPECT_FALSE(KVTCtrlLiveviewNav::LiveSelected().load());
  EXPECT_EQ(nav_->zoomValue, 100);
  nav_.reset();  // a navigator that goes is forgotten
  EXPECT_EQ(ctrl_->m_pLiveviewNav.load(), nullptr);
  EXPECT_EQ(ctrl_->m_pNavLink.load(), nullptr);
}

TEST_F(Navigator, ZoomNeverFallsBelow100AndTheFrameThenCoversThePicture) {
  for (int percent : {50, 100}) {
    nav_->SetZoomValue(percent);
    EXPECT_EQ(nav_->zoomValue, 100);
    // No still-image size: the sub-screen's is taken.
    EXPECT_EQ(nav_->subScreenImageWidth, 296);
    EXPECT_EQ(nav_->subScreenImageHeight, 222);
    EXPECT_DOUBLE_EQ(nav_->frameWidth, 296);
    EXPECT_DOUBLE_EQ(nav_->frameHeight, 222);
    EXPECT_DOUBLE_EQ(nav_->frameX, 0);
    EXPECT_DOUBLE_EQ(nav_->frameY, 0);
  }
  nav_->SetZoomValue(200);
  EXPECT_DOUBLE_EQ(nav_->frameWidth, 148);
  EXPECT_DOUBLE_EQ(nav_->frameX, 74);  // centred
}

TEST_F(Navigator, AFarDisplayPointKeepsTheFrameInsideTheStillPicture) {
  nav_->SetSubScreenImageSize(200, 200);  // fitted: 222 x 222 with a margin of 37 at each side
  nav_->SetZoomValue(200);
  EXPECT_DOUBLE_EQ(nav_->frameWidth, 111);
  struct Row {
    int displayX, displayY;
    double frameX, frameY;
  } rows[] = {{1000, 0, 37 + 222 - 111, 55.5}, {-1000, 0, 37, 55.5}, {0, 1000, 92.5, 111}, {0, -1000, 92.5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.displayX + row.displayY);
    ctrl_->m_nDisplayPointX = row.displayX, ctrl_->m_nDisplayPointY = row.displayY;
    nav_->CalcNaviSize();
    EXPECT_NEAR(nav_->frameX, row.frameX, 1e-9);
    EXPECT_NEAR(nav_->frameY, row.frameY, 1e-9);
  }
  // A still image of no width fits as nothing rather than dividing by it.
  nav_->SetSubScreenImageSize(0, 100);
  nav_->CalcNaviSize();
  EXPECT_DOUBLE_EQ(nav_->frameWidth, 0);
}

TEST_F(Navigator, KeyboardMovesStopAtZeroAndAtTheRightEdge) {
  nav_->SetSubScreenImageSize(200, 200);
  nav_->SetZoomValue(200);
  ctrl_->m_nDisplayPointX = -1000;
  nav_->CalcNaviSize();
  ASSERT_DOUBLE_EQ(nav_->frameX, 37);
  const double step = 222.0 / ctrl_->GetZoomFocusPointX();  // one display point of the picture
  nav_->DecrementPosX(1);
  EXPECT_DOUBLE_EQ(nav_->frameX, 37 - step);
  for (int i = 0; i < 10; ++i) nav_->DecrementPosX(1);
  EXPECT_DOUBLE_EQ(nav_->frameX, 0);  // below the picture's margin, never below 0
  for (int i = 0; i < 40; ++i) nav_->IncrementPosX(1);
  EXPECT_DOUBLE_EQ(nav_->frameX + nav_->frameWidth, 296);
  for (int i = 0; i < 40; ++i) nav_->DecrementPosY(1);
  EXPECT_DOUBLE_EQ(nav_->frameY, 0);
}

TEST_F(Navigator, TheLastFrameIsCopiedAtFullSizeOnlyAndEmptiedWhenLiveViewSwitches) {
  PutFrame(5000, 0xA1);
  nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(nav_->GetLastLiveImageDataSize(), 5000);
  EXPECT_EQ(nav_->GetLastLiveImageData()[4999], 0xA1);
  EXPECT_EQ(nav_->GetLastLiveImageData()[5000], 0);  // the frame's own length only
  // Zoomed in: the copy stays.
  nav_->SetZoomValue(150);
  PutFrame(7000, 0xB2);
  nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(nav_->GetLastLiveImageDataSize(), 5000);
  EXPECT_EQ(nav_->GetLastLiveImageData()[0], 0xA1);
  // A length beyond the buffer copies the buffer and no more.
  nav_->SetZoomValue(100);
  PutFrame(KVTCtrlLiveview::kLiveImageBufferSize + 10, 0xC3);
  nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  EXPECT_EQ(nav_->GetLastLiveImageDataSize(), KVTCtrlLiveviewNav::kLastFrameSize);
  for (long event : {KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED, KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED,
                     KVT_EVENTTYPE_CAMERA_DISCONNECTED}) {
    nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
    ASSERT_NE(nav_->GetLastLiveImageDataSize(), 0);
    nav_->Update(event, nullptr);
    EXPECT_EQ(nav_->GetLastLiveImageDataSize(), 0) << event;
    EXPECT_EQ(nav_->GetLastLiveImageData()[0], 0);
  }
}

// Frames reach the navigator on the camera's event thread while the window zooms it on the main one.
TEST_F(Navigator, FramesOnTheEventThreadMeetZoomChangesOnTheMainThread) {
  PutFrame(5000, 0xA1);
  std::thread frames([&] {
    for (int i = 0; i < 200; ++i) nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);
  });
  for (int i = 0; i < 200; ++i) nav_->SetZoomValue(i % 2 == 0 ? 200 : 100);
  frames.join();
  nav_->Update(KVT_EVENTTYPE_LIVEVIEW_IMAGE, nullptr);  // back at 100 %: copied
  EXPECT_EQ(nav_->GetLastLiveImageDataSize(), 5000);
}

TEST_F(Navigator, ACameraOpenedInMode6HasNoNavigator) {
  cam_.openExCameraMode = 6;
  EXPECT_EQ(nav_->isActive(0, nullptr), 0);
  cam_.openExCameraMode = 1;
  KVTController plain(KVTKind_LiveviewNav);
  EXPECT_EQ(nav_->isActive(0, nullptr), plain.isActive(0, nullptr));
}

TEST_F(Navigator, TheLiveViewsZoomAndDisplayPointMoveItsFrame) {
  nav_->SetSubScreenImageSize(200, 200);
  ctrl_->SetZoomValue(400, true, true, true, kRunningNone);  // live view stopped: only stored
  EXPECT_EQ(nav_->zoomValue, 400);
  EXPECT_DOUBLE_EQ(nav_->frameWidth, 222 / 4.0);
  const double before = nav_->frameX;
  ctrl_->IncrementDispX(true);
  EXPECT_DOUBLE_EQ(nav_->frameX, before + 222.0 / ctrl_->GetZoomFocusPointX());
  // On the live image the frame moves by 3.5 % of the sub-screen width per display point.
  KVTCtrlLiveviewNav::LiveSelected() = true;
  ctrl_->m_nDisplayPointX = 0;
  nav_->CalcNaviSize();
  const double centred = nav_->frameX;
  ctrl_->m_nDisplayPointX = 2;
  nav_->CalcNaviSize();
  EXPECT_NEAR(nav_->frameX - centred, 2 * 0.035 * 296, 1e-4);
}

}  // namespace
}  // namespace liveview_test
