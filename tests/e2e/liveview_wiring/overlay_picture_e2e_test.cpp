// The overlay picture over the live view in its column host, over the real chain on both links:
// a picture file named by the overlay settings shows over the live image, follows scale and turn,
// and a drag with the overlay's hand tool is pulled back onto the image area's edge, stored as
// ±50 and placed there again from the stored offsets.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <tuple>

#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "liveview_column_chain.h"

namespace {

class OverlayPicture : public liveview_chain::LiveviewColumnChainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LiveviewColumnChainTest::SetUp());
    overlay_ = std::make_unique<KVTCtrlOverlaySetting>();
    ASSERT_TRUE(dir_.isValid());
    // A framed grid, so that its place and turn show in the screenshots.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(250, 200, 40));
    QPainter p(&picture);
    p.setPen(QPen(QColor(30, 30, 200), 8));
    p.drawRect(QRect(4, 4, 392, 292));
    p.drawLine(QPoint(200, 0), QPoint(200, 300));
    p.drawLine(QPoint(0, 150), QPoint(400, 150));
    p.end();
    const QString path = dir_.filePath("guide.png");
    ASSERT_TRUE(picture.save(path));
    overlay_->SetOverlayImagePath(QUrl::fromLocalFile(path).toString().toUtf8().constData());
    overlay_->ShowOn();
    ASSERT_TRUE(Until([&] { return !view_->overlayImageView()->image().isNull(); }));
    DrainWorkers();
  }
  void TearDown() override {
    overlay_.reset();
    LiveviewColumnChainTest::TearDown();
  }
  liveview::PointD Centre() const {
    const liveview::RectD f = view_->overlayFrame();
    return {f.x + f.width / 2, f.y + f.height / 2};
  }
  // A press, one move and a release of the left button, as the window system sends them.
  void Drag(QPoint from, QPoint to) {
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, view_->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(view_, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  QTemporaryDir dir_;
  std::unique_ptr<KVTCtrlOverlaySetting> overlay_;
};

TEST_P(OverlayPicture, FollowsScaleAndTurnAndSitsCentredOverTheImage) {
  OverlayImageView* picture = view_->overlayImageView();
  EXPECT_TRUE(picture->isVisible());
  const liveview::SizeD base = view_->liveBaseView()->boundsSize();
  EXPECT_NEAR(Centre().x, base.width / 2, 1);
  EXPECT_NEAR(Centre().y, base.height / 2, 1);
  Screenshot(view_, "liveview_overlay_picture_centred");
  const liveview_ui::SizeD start = picture->frameSize();
  overlay_->SetOverlayScaleValue(200);
  ASSERT_TRUE(Until([&] { return picture->scaleValue() == 200; }));
  EXPECT_DOUBLE_EQ(picture->frameSize().width, start.width * 2);
  EXPECT_DOUBLE_EQ(picture->frameSize().height, start.height * 2);
  // Placed again around the anchor once the offsets' events have come back.
  EXPECT_TRUE(Until([&] { return std::fabs(Centre().x - base.width / 2) <= 1; })) << Centre().x;
  overlay_->SetOverlayScaleValue(100);
  ASSERT_TRUE(Until([&] { return picture->scaleValue() == 100; }));
  EXPECT_DOUBLE_EQ(picture->frameSize().width, start.width);
  overlay_->SetOverlayRotateValue(30);
  ASSERT_TRUE(Until([&] { return picture->currentAngle() == -30; }));
  Screenshot(view_, "liveview_overlay_picture_turned");
  overlay_->SetOverlayRotateValue(-30);
  ASSERT_TRUE(Until([&] { return picture->currentAngle() == 30; }));
  overlay_->SetOverlayAlphaValue(80);
  ASSERT_TRUE(Until([&] { return std::fabs(picture->alphaValue() - 0.8) < 1e-6; }));
  overlay_->ShowOff();
  ASSERT_TRUE(Until([&] { return !picture->isVisible(); }));
}

// A wide image: the stored vertical offset counts in the image area's height. Counted in its width
// (as the horizontal offset is), a picture dragged to the top edge came back above it.
TEST_P(OverlayPicture, ADragOffTheImageIsPulledBackStoredAsFiftyAndPlacedThereAgain) {
  overlay_->SetHandTool();
  ASSERT_TRUE(Until([&] { return view_->currentCursorType() == Liveview::kCursorOpenHand; }));
  const liveview::PointD start = Centre();
  const liveview::SizeD image = view_->liveImageView()->boundsSize();
  const QPoint from = OverImage(0.5, 0.5);
  struct Row {
    QPoint by;
    int horizontal, vertical;
  } rows[] = {{{0, -2000}, 0, 50}, {{2000, 0}, 50, 0}, {{-2000, 2000}, -50, -50}};
  for (const Row& r : rows) {
    overlay_->MoveOverlayImage(0, 0);
    view_->updateOverlayPos();
    Drag(from, from + r.by);
    EXPECT_EQ(overlay_->GetOverlayMoveHorizontalValue(), r.horizontal) << r.by.x() << "," << r.by.y();
    EXPECT_EQ(overlay_->GetOverlayMoveVerticalValue(), r.vertical) << r.by.x() << "," << r.by.y();
    const liveview::PointD dragged = Centre();
    // The stored offsets put it back where the drag left it.
    view_->overlayImageView()->move(0, 0);
    overlay_->SetOverlayMoveVerticalValue(r.vertical);
    overlay_->SetOverlayMoveHorizontalValue(r.horizontal);
    EXPECT_TRUE(Until([&] {
      return std::fabs(Centre().x - dragged.x) <= 1 && std::fabs(Centre().y - dragged.y) <= 1;
    })) << Centre().x << "," << Centre().y << " not " << dragged.x << "," << dragged.y;
    // On the edge of the image area, which lies within the image view.
    for (const auto& [move, offset, extent] : {std::tuple{Centre().x - start.x, r.horizontal, image.width},
                                               std::tuple{Centre().y - start.y, r.vertical, image.height}}) {
      if (offset == 0) EXPECT_NEAR(move, 0, 1);
      else EXPECT_TRUE(move * offset > 0 && std::fabs(move) > extent / 4 && std::fabs(move) <= extent / 2 + 1) << move;
    }
  }
  Screenshot(view_, "liveview_overlay_picture_dragged_to_corner");
  // Released off the view the hand stays closed; released over it, it opens.
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorClosedHand);
  Drag(from, from + QPoint(10, 10));
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorOpenHand);
  overlay_->ResetHandTool();
}

INSTANTIATE_TEST_SUITE_P(Links, OverlayPicture, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
