// The picture of the main window the README shows: the running main window over the real chain to
// the simulated camera the main job serves, live view on and the shooting panel in place. Saved
// under build/screenshots/ like every view test's, or where CAPDECK_README_PICTURE names (the way
// scripts/screenshot.sh makes docs/main_window.png). The picture carries a text of what it shows (the
// strip's slots and batteries, the panel, live view); with CAPDECK_README_COMMITTED naming the committed
// picture, a window that now shows otherwise fails, whatever the pixels.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

#include "camctl/battery_state_disp_view.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/screen_controls_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "liveview/liveview.h"
#include "liveview_host.h"
#include "main_window_chain.h"

namespace camctl_e2e {
namespace {

constexpr const char* kShowsKey = "Shows";

// The visible labels' texts of a strip panel, left to right, one group after another.
QStringList StripTexts(const QWidget* panel, const QWidget* window) {
  QList<const QLabel*> labels;
  for (const QLabel* label : panel->findChildren<QLabel*>())
    if (label->isVisibleTo(window) && !label->text().isEmpty()) labels.push_back(label);
  std::sort(labels.begin(), labels.end(), [panel](const QLabel* a, const QLabel* b) {
    return a->mapTo(panel, QPoint()).x() < b->mapTo(panel, QPoint()).x();
  });
  QStringList texts;
  for (const QLabel* label : labels) texts << label->text();
  return texts;
}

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
  // The strip is filled once the camera's status is read: its slots' and batteries' figures.
  auto strip = [&] {
    return StripTexts(column->mediaStateDispView(), window) + StripTexts(column->batteryStateDispView(), window);
  };
  ASSERT_TRUE(Until([&] { return strip().filter(QRegularExpression("^[0-9]+%?$")).size() >= 4; }))
      << "the strip shows the cards and batteries: " << strip().join(", ").toStdString();
  const QString shows = QStringList{"strip: " + strip().join(", "),
                                    QString("shooting panel: ") + (panel->cameraControlBaseView->isVisible() ? "shown" : "hidden"),
                                    QString("selected: ") + (screen->btnChangeLiveview->isChecked() ? "Live" : "Preview")}
                            .join("\n");
  QImage picture = window->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_GE(picture.width(), 800);
  picture.setText(kShowsKey, shows);
  if (const char* committed = std::getenv("CAPDECK_README_COMMITTED"); committed != nullptr && *committed != '\0') {
    const QImage before(QString::fromLocal8Bit(committed));
    ASSERT_FALSE(before.isNull()) << committed << " is not a picture";
    EXPECT_EQ(before.text(kShowsKey).toStdString(), shows.toStdString())
        << committed << " no longer shows what the window shows: make it again with bash scripts/screenshot.sh";
  }
  if (const char* path = std::getenv("CAPDECK_README_PICTURE"); path != nullptr && *path != '\0') {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(path), "PNG")) << path;
  } else {
    EXPECT_TRUE(Screenshot(window, "readme_main_window"));
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothLinks, ReadmePicture, ::testing::Values(Link::Usb, Link::Network), LinkName);

}  // namespace camctl_e2e
