// Pictures taken while live view runs in the main window, with the application's own tether service
// reading the frames and taking each picture off the camera: after every one the live view's frames
// reach the window again and the panel is ready for the next shot, whether the picture came from
// the release button or from the camera's own shutter button. A resize of the window hides the live
// picture only until the window is laid out for it.
#include <QTest>
#include <filesystem>

#include "camctl/screen_controls_view.h"
#include "liveview/liveview.h"
#include "main_window_chain.h"
#include "shell/c_button.h"
#include "tether/tether_service.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kFreeFrames = 0xD20E;

class LiveViewCapture : public MainWindowChain {
 protected:
  void SetUp() override {
    MainWindowChain::SetUp();
    if (HasFatalFailure()) return;
    // Both halves of a pair are taken to the computer (the settings are read again for each image).
    ASSERT_NO_FATAL_FAILURE(WriteLinkSettings({{"TransferJPEG", true}, {"TransferRAW", true}}));
  }
  // An empty card, so that every image the service takes is one of the test's.
  void AdjustCamera(sim::CameraConfig& camera) const override { camera.sample_images = 0; }
  // Frames also handed out as objects, as the simulated camera of a demo run does.
  sim::commands::Settings ChainBehaviours() const override {
    sim::commands::Settings behaviours;
    behaviours.framesAsObjects = true;
    return behaviours;
  }

  // A RAW+JPEG pair written to the card and announced, as the camera does for a press of its own
  // shutter button while the computer has control.
  void ShootOnTheCamera(uint32_t n) {
    camera_->with_state([&](sim::CameraState& s) {
      sim::ObjectInfo base;
      base.storage_id = s.objects.storage_ids().front();
      base.parent = s.capture_folder;
      base.capture_date = "20261228T220000";
      sim::commands::CaptureFiles files;
      files.kind = sim::commands::CaptureKind::RawJpeg;
      sim::commands::AddCaptureFiles(s, base, files, 900 + n);
      return 0;
    });
    tether_->commands->announce(kFreeFrames, 990);
  }

};

struct PictureRoad {
  const char* name;
  int pictures;
  bool fromReleaseButton;
};

constexpr PictureRoad kRoads[] = {
    {"the release button", 20, true},
    {"the camera's own shutter button", 3, false},
};

TEST_P(LiveViewCapture, LiveViewAndThePanelComeBackAfterEveryPicture) {
  MenuHost::clearShortcutBusy();
  CameraControlsView* panel = Column()->cameraControlsView();
  ScreenControlsView* screen = Column()->screenControlsView();
  Liveview* live = Column()->liveView();
  ASSERT_TRUE(panel != nullptr && screen != nullptr && live != nullptr);
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  ASSERT_TRUE(Until([&] { return panel->btnRelease->isEnabled() && screen->btnChangeLiveview->isEnabled(); }));
  QTest::mouseClick(screen->btnChangeLiveview, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return live->framesShown() >= 3; })) << "live view runs";
  sim::commands::CaptureFiles files;
  files.kind = sim::commands::CaptureKind::RawJpeg;
  tether_->commands->capture_files(files);
  auto ready = [&] { return panel->btnRelease->isEnabled() && panel->btnAF->isEnabled() && !panel->isShooting; };
  uint32_t onCamera = 0;
  for (const PictureRoad& road : kRoads) {
    for (int picture = 1; picture <= road.pictures; ++picture) {
      SCOPED_TRACE(std::string(road.name) + ", picture " + std::to_string(picture));
      ASSERT_TRUE(Until(ready)) << "the panel is ready for the shot";
      const int releases = Releases();
      const int saved = PicturesSaved();
      if (road.fromReleaseButton) {
        QTest::mouseClick(panel->btnRelease, Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return Releases() == releases + 1; })) << "the shot is taken";
      } else {
        ShootOnTheCamera(++onCamera);
      }
      ASSERT_TRUE(Until([&] { return PicturesSaved() == saved + 2; })) << "the service saves the RAW and the JPEG";
      const long shown = live->framesShown();
      ASSERT_TRUE(Until([&] { return live->framesShown() >= shown + 3; })) << "frames reach the window again";
    }
  }
  EXPECT_TRUE(Until(ready)) << "the panel is ready after the last picture";
  // The picture itself shows, once a resize of the window under way has settled.
  EXPECT_TRUE(Until([&] { return !live->liveImageView()->isHidden(); })) << "the live picture shows";
  EXPECT_TRUE(Screenshot(shell_->appBaseWindowController()->window(), "main_window_live_view_after_shots"));
}

// Steps of a drag of the window's edge, one after another: each shows the picture again with its own
// layout (the step's new width reaching the live view), with no pause after it, and frames go on
// reaching the picture.
TEST_P(LiveViewCapture, EveryResizeStepShowsTheLivePictureOnceTheWindowIsLaidOut) {
  ScreenControlsView* screen = Column()->screenControlsView();
  Liveview* live = Column()->liveView();
  ASSERT_TRUE(screen != nullptr && live != nullptr);
  ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  ASSERT_TRUE(Until([&] { return screen->btnChangeLiveview->isEnabled(); }));
  QTest::mouseClick(screen->btnChangeLiveview, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return live->framesShown() >= 3 && !live->liveImageView()->isHidden(); }))
      << "live view runs";
  QWidget* window = shell_->appBaseWindowController()->window();
  constexpr int kStep = 20;
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const int width = live->width();
    window->resize(window->width() + kStep, window->height() + kStep / 2);
    ASSERT_TRUE(Until([&] { return live->width() == width + kStep; })) << "the window is laid out for the step";
    EXPECT_FALSE(live->liveImageView()->isHidden());
  }
  const long shown = live->framesShown();
  ASSERT_TRUE(Until([&] { return live->framesShown() >= shown + 3; })) << "frames reach the picture";
  EXPECT_FALSE(live->liveImageView()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, LiveViewCapture, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
