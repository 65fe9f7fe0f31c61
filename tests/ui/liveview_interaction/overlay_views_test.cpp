// The overlay picture, the thumbnail well's drops, the preview hand-tool picture and the scroll
// classes, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QWheelEvent>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_interaction/liveview_scroll_view.h"
#include "liveview_interaction/overlay_image_view.h"
#include "liveview_interaction/preview_hand_tool_view.h"
#include "liveview_interaction/thumbnail_overlay_view.h"
#include "screenshot.h"

namespace {

// The light line across the middle makes a rotation visible in the screenshots, which a plain fill
// would not.
QImage Picture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(QColor(40, 120, 200));
  for (int x = 0; x < w; ++x) image.setPixelColor(x, h / 2, QColor(250, 250, 250));
  return image;
}

TEST(OverlayImageView, ScaleRotationAndRatiosChangeTheFrame) {
  QWidget host;
  host.resize(400, 300);
  // The host owns the view through Qt's parent link and deletes it, so the test must not.
  auto* view = new OverlayImageView(&host);
  view->setImage(Picture(120, 80));
  view->setFrameSize({120, 80});
  view->changeAlphaVal(50);
  view->changeScaleVal(200);
  EXPECT_EQ(view->size(), QSize(240, 160));
  // Back to 120 x 80 and not 240 x 160, because a scale replaces the previous one.
  view->changeScaleVal(100);
  EXPECT_EQ(view->size(), QSize(120, 80));
  view->changeRotateVal(30);
  EXPECT_EQ(view->currentAngle(), -30);
  view->changeRotateVal(-30);
  EXPECT_EQ(view->currentAngle(), 30);
  view->setViewAngleRatio(0.5);
  // The second, equal ratio changes nothing; applied again it would give 30 x 20.
  view->setViewAngleRatio(0.5);
  EXPECT_EQ(view->size(), QSize(60, 40));
  view->setViewAngleRatio(1);
  // Centres the 120 x 80 picture in the 400 x 300 host: (400 - 120) / 2 = 140 and (300 - 80) / 2 =
  // 110.
  view->move(140, 110);
  host.show();
  EXPECT_TRUE(SaveScreenshot(&host, "liveview_overlay_picture"));
}

// Stands in for the owner of the well: it keeps the chosen files in order and answers with a
// generated picture, so the files on disk need no real image data. The name "unreadable.jpg"
// yields a null image, the failed-load case.
class RecordingThumbnailDelegate : public ThumbnailOverlayViewDelegate {
 public:
  void selectedOverlayImage(const QUrl& file) override { selected.push_back(file); }
  QImage getOverlayImage(const QUrl& file) override {
    return file.toLocalFile().endsWith("unreadable.jpg") ? QImage() : Picture(60, 40);
  }
  std::vector<QUrl> selected;
};

class ThumbnailDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("thumbnail_drop_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir_ / "folder");
    view_.resize(120, 80);
    view_.setDelegate(&delegate_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  QUrl File(const std::string& name) {
    std::ofstream(dir_ / name) << "x";
    return QUrl::fromLocalFile(QString::fromStdString((dir_ / name).string()));
  }
  // Drops the urls as a person would: entering, then letting go.
  bool Drop(const QList<QUrl>& urls) {
    // The data lives on the stack, which is enough because sendEvent delivers both events before
    // it returns.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view_, &enter);
    // A refused enter ends the attempt, as Qt sends no drop to a widget that did not accept the
    // drag. The dragging flag must be set between the two events and cleared by the drop.
    if (!enter.isAccepted()) return false;
    EXPECT_TRUE(view_.isDragging());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view_, &drop);
    EXPECT_FALSE(view_.isDragging());
    return drop.isAccepted();
  }
  std::filesystem::path dir_;
  RecordingThumbnailDelegate delegate_;
  // Declared after the delegate and so destroyed before it; the view is given a pointer to the
  // delegate in SetUp and must not outlive it.
  ThumbnailOverlayView view_;
};

TEST_F(ThumbnailDrop, TakesOneLocalPictureInAnyLetterCase) {
  EXPECT_FALSE(Drop({File("a.jpg"), File("b.jpg")}));
  EXPECT_FALSE(Drop({QUrl::fromLocalFile(QString::fromStdString((dir_ / "folder").string()))}));
  EXPECT_FALSE(Drop({File("c.tif")}));
  // The extension would pass; the address is refused for not being a local file.
  EXPECT_FALSE(Drop({QUrl("https://example.invalid/d.jpg")}));
  // Four refusals so far, and none may have reached the delegate or changed the picture.
  EXPECT_TRUE(delegate_.selected.empty());
  EXPECT_TRUE(view_.image().isNull());
  for (const char* name : {"e.jpg", "f.JPG", "g.Jpg", "h.hEiC"}) {
    // Clears the picture left by the previous name, so the check below proves that this drop set
    // one.
    view_.setImage(QImage());
    EXPECT_TRUE(Drop({File(name)})) << name;
    EXPECT_FALSE(view_.image().isNull()) << name;
  }
  ASSERT_EQ(delegate_.selected.size(), 4u);
  EXPECT_TRUE(delegate_.selected.back().toLocalFile().endsWith("h.hEiC"));
  EXPECT_TRUE(SaveScreenshot(&view_, "liveview_overlay_thumbnail"));
  // An unreadable picture is still reported as chosen and keeps the shown one.
  EXPECT_TRUE(Drop({File("unreadable.jpg")}));
  EXPECT_EQ(delegate_.selected.size(), 5u);
  EXPECT_FALSE(view_.image().isNull());
}

TEST(PreviewHandToolView, APictureAtItsLeftEdgeDoesNotMoveFurtherRight) {
  PreviewHandToolView view;
  view.resize(200, 150);
  view.setPictureFrame({-20, -20, 400, 300});
  // The left edge would go from -20 to 30, past the view's edge at 0, so nothing moves and the
  // flag is raised.
  view.moveX(50, 0);
  EXPECT_TRUE(view.isLeftMoveMax());
  EXPECT_EQ(view.currentPos(), (liveview_ui::PointD{-20, -20}));
  // The second argument moves the picture vertically in the same call, and an accepted move clears
  // the flag.
  view.moveX(-10, -5);
  EXPECT_FALSE(view.isLeftMoveMax());
  EXPECT_EQ(view.currentPos(), (liveview_ui::PointD{-30, -25}));
  // -30 + 40 = 10 would open a gap on the left, while 5 points up still leaves the bottom edge at
  // 270, beyond the view's 150.
  EXPECT_FALSE(view.canMoveX(40));
  EXPECT_TRUE(view.canMoveY(-5));
}

// Turned a quarter, the view's box is the picture's height wide; its moves still count in the
// unturned width.
TEST(PreviewHandToolView, ATurnedViewStopsThePictureAtItsUnturnedEdges) {
  // The rotation lives in a controller shared by the whole process, so it is saved here and put
  // back at the end. The checks in between are EXPECT, which carry on after a failure; a failing
  // ASSERT would skip the restore and leave later tests turned.
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const int rotation = c->m_nRotateStat;
  c->m_nRotateStat = 1;
  QWidget parent;
  parent.resize(800, 600);
  auto* view = new PreviewHandToolView(&parent);
  view->setViewSizeWidth(400, 300);
  // The turned box is 300 wide and 400 high, centred in the parent: (800 - 300) / 2 = 250 and (600
  // - 400) / 2 = 100.
  EXPECT_EQ(view->geometry(), QRect(250, 100, 300, 400));
  EXPECT_EQ(view->UnturnedSize().width, 400);
  EXPECT_EQ(view->UnturnedSize().height, 300);
  view->setPictureFrame({-100, -75, 800, 600});
  // The right edge would end at 350, short of 400 though past the box's 300.
  EXPECT_FALSE(view->canMoveX(-350));
  view->moveX(-350, 0);
  EXPECT_TRUE(view->isRightMoveMax());
  EXPECT_EQ(view->currentPos(), (liveview_ui::PointD{-100, -75}));
  // Now the right edge ends at 450, still beyond 400, so the move is taken in full.
  view->moveX(-250, 0);
  EXPECT_EQ(view->currentPos(), (liveview_ui::PointD{-350, -75}));
  c->m_nRotateStat = rotation;
}

class RecordingScrollDelegate : public LiveviewScrollDelegate {
 public:
  void notifyScrollWheel(QWheelEvent*, QObject* sender) override { senders.push_back(sender); }
  // Compared by identity only; the widgets belong to the test.
  std::vector<QObject*> senders;
};

void Wheel(QWidget* target) {
  // An angle delta of 120 is one notch of a common mouse wheel; the pixel delta stays empty.
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &event);
}

TEST(LiveviewScroll, WheelEventsGoToTheDelegateOnlyWithScrollersAndADelegate) {
  RecordingScrollDelegate delegate;
  LiveviewScrollView view;
  view.resize(100, 100);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setDelegate(&delegate);
  // A scroll area receives its wheel events through the viewport, so that is where the event is
  // sent. With both bars off it must not reach the delegate.
  Wheel(view.viewport());
  EXPECT_TRUE(delegate.senders.empty());
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Wheel(view.viewport());
  ASSERT_EQ(delegate.senders.size(), 1u);
  // The view names itself as the sender, not the viewport that got the event; one visible bar is
  // enough.
  EXPECT_EQ(delegate.senders[0], &view);
  LiveviewScroller scroller(Qt::Horizontal);
  // No delegate is set yet, so this event must pass without being recorded; the count of 2 below
  // covers it.
  Wheel(&scroller);
  scroller.setDelegate(&delegate);
  Wheel(&scroller);
  ASSERT_EQ(delegate.senders.size(), 2u);
  EXPECT_EQ(delegate.senders[1], &scroller);
}

}  // namespace
