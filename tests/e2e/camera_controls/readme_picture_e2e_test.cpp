// The picture of the main window the README shows: the running main window over the real chain to
// the simulated camera the main job serves, live view on and the shooting panel in place. Saved
// under build/screenshots/ like every view test's, or where CAPDECK_README_PICTURE names (the way
// scripts/screenshot.sh makes docs/main_window.png).
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdlib>

#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview/liveview.h"
#include "liveview_host.h"
#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

class ReadmePicture : public MainWindowChain {
 protected:
  std::string ChainModel() const override { return "Zelko"; }
  void TearDown() override {
    KVTCtrlLiveviewNav::LiveSelected().store(false);
    MainWindowChain::TearDown();
  }
};

TEST_P(ReadmePicture, MainWindowInLiveViewWithTheShootingPanel) {
  CameraOperationController* column = Column();
  CameraControlsView* panel = column->cameraControlsView();
  ASSERT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->isCtrlEnable; }))
      << "the shooting panel shows once the camera is found";
  ScreenControlsView* screen = column->screenControlsView();
  ASSERT_TRUE(Until([&] { return screen->btnChangeLiveview->isEnabled(); }));
  // The frames the camera hands out on request are pulled as the host's service thread does.
  FramePuller puller(*object_, true);
  QTest::mouseClick(screen->btnChangeLiveview, Qt::LeftButton);
  Liveview* live = column->liveView();
  ASSERT_TRUE(Until([&] { return KVTCtrlLiveview::GetInstance()->isLiveviewRunning() && live->framesShown() >= 5; }))
      << "live view shows the camera's frames";
  ASSERT_TRUE(Until([&] { return panel->cameraControlBaseView->isVisible() && panel->isCtrlEnable; }));

  AppBaseWindow* window = shell_->appBaseWindowController()->window();
  const QImage picture = window->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_GE(picture.width(), 800);
  if (const char* path = std::getenv("CAPDECK_README_PICTURE"); path != nullptr && *path != '\0') {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(path), "PNG")) << path;
  } else {
    EXPECT_TRUE(Screenshot(window, "readme_main_window"));
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothLinks, ReadmePicture, ::testing::Values(Link::Usb, Link::Network), LinkName);

}  // namespace camctl_e2e
