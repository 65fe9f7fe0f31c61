// The live view offscreen without a camera, in the column host's pane: its layout for a window
// size, the layers it paints (image, guidelines, crop and mask frames, the focus rectangle), the
// rotation codes, cursors and the overlay events; and the histogram and gradient views. Each test
// saves its screenshots under build/screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <memory>

#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_switch_and_zoom.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/histogram_view.h"
#include "liveview/liveview.h"
#include "liveview/liveview_column_host.h"
#include "port/appkit.h"
#include "port/clock.h"
#include "screenshot.h"
#include "ui/texts.h"

namespace {

using liveview::RectD;
using liveview::SizeD;

void Pump() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A picture of one colour.
QImage Solid(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGBA8888);
  image.fill(colour);
  return image;
}

class LiveviewView : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    c->m_nRotateStat = 0;
    c->m_nZoomValue = 100;
    host_ = std::make_unique<LiveviewColumnHost>();
    pane_ = host_->view();
    pane_->resize(1060, 660);
    pane_->show();
    Pump();
    view_ = host_->liveView();
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    delete pane_.data();
    Pump();
    host_.reset();
    KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
    c->m_nRotateStat = 0;
  }
  // The view's pixel at a point of the base view (bottom-left geometry).
  QColor BasePixel(const QImage& shot, double x, double y) const {
    const RectD base = view_->liveBaseView()->frame();
    return shot.pixelColor(static_cast<int>(base.x + x), static_cast<int>(view_->height() - (base.y + y) - 1));
  }
  QImage Shot(const char* name) {
    Pump();
    SaveScreenshot(view_, name);
    return view_->grab().toImage();
  }

  std::unique_ptr<LiveviewColumnHost> host_;
  QPointer<QWidget> pane_;
  Liveview* view_ = nullptr;
};

TEST_F(LiveviewView, LayoutForTheWindowSizeAndItsImageRectangles) {
  EXPECT_EQ(view_->liveBaseView()->frame(), (RectD{130, 30, 800, 600}));
  EXPECT_EQ(view_->liveImageView()->frame(), (RectD{0, 0, 800, 600}));
  EXPECT_EQ(view_->getImageViewSize(), (SizeD{800, 600 - double(view_->lblResult()->height())}));
  pane_->resize(80, 275);
  Pump();
  EXPECT_EQ(view_->liveBaseView()->boundsSize(), (SizeD{40, 155}));
  pane_->resize(1060, 660);
  Pump();
  // The image view shows a 640 x 480 picture in 400 x 300 and 400 x 400 bounds.
  liveview::LiveviewImageView* image = view_->liveImageView();
  image->setImage(Solid(640, 480, Qt::red));
  image->setFrame({0, 0, 400, 300});
  EXPECT_EQ(image->imageRectInImageView(), (RectD{0, 0, 400, 300}));
  image->setFrame({0, 0, 400, 400});
  EXPECT_EQ(image->imageRectInImageView(), (RectD{0, 50, 400, 300}));
  // Without a valid AF area from the camera no AF rectangle is reported.
  EXPECT_TRUE(image->getValidateAFRect().IsZero());
}

TEST_F(LiveviewView, RotationCodesTurnTheImageAndSwapTheDocument) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  view_->liveImageView()->setImage(Solid(640, 480, QColor(200, 60, 60)));
  struct Row {
    int code;
    double degrees;
    bool sideways;
    const char* shot;
  };
  const Row rows[] = {{0, 0, false, "liveview_rotation_0"},
                      {1, -90, true, "liveview_rotation_1"},
                      {2, -180, false, "liveview_rotation_2"},
                      {3, -270, true, "liveview_rotation_3"},
                      {7, 0, false, "liveview_rotation_7"}};
  for (const Row& r : rows) {
    c->m_nRotateStat = r.code;
    view_->doRotate();
    EXPECT_EQ(view_->liveImageView()->frameCenterRotation(), r.degrees) << r.code;
    // Unzoomed the document is the image view's extent, its sides exchanged when sideways.
    const SizeD bounds = view_->liveImageView()->boundsSize();
    EXPECT_EQ(view_->documentSize(), (r.sideways ? SizeD{bounds.height, bounds.width} : bounds)) << r.code;
    const QImage shot = Shot(r.shot);
    // Sideways the picture fills the height and leaves the base view's sides bare.
    const QColor side = BasePixel(shot, 5, 300);
    const QColor middle = BasePixel(shot, 400, 300);
    EXPECT_EQ(middle, QColor(200, 60, 60)) << r.code;
    EXPECT_EQ(side == QColor(200, 60, 60), !r.sideways) << r.code;
    if (r.sideways) {
      EXPECT_DOUBLE_EQ(view_->rotateScaleFactor(), 600.0 / 800.0) << r.code;
    }
  }
}

TEST_F(LiveviewView, GuidelinesCropAndMaskFramesPaintOverTheImage) {
  view_->liveImageView()->setImage(Solid(640, 480, QColor(128, 128, 128)));
  view_->update(KVT_EVENTTYPE_GUIDELINE_SHOW);
  Pump();
  QImage shot = Shot("liveview_guidelines");
  // Yellow guidelines through the centre (1.5 points wide, so blended at their edges), black thirds.
  auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; };
  EXPECT_TRUE(yellow(BasePixel(shot, 400, 100))) << BasePixel(shot, 400, 100).name().toStdString();
  EXPECT_TRUE(yellow(BasePixel(shot, 100, 300))) << BasePixel(shot, 100, 300).name().toStdString();
  EXPECT_EQ(BasePixel(shot, 800.0 / 3, 100), QColor(0, 0, 0));
  view_->update(KVT_EVENTTYPE_GUIDELINE_HIDE);

  // A red crop frame at opacity 40 over a quarter-inset rectangle of a 640 x 480 source.
  view_->displayGeometry().Edit([](liveview::DisplayGeometry& g) {
    g.cropFrame = {256, 256, 512, 512, 255, 0, 0, 40};
    g.maskFrame = {256, 256, 512, 512, 255, 255, 255, 3};
    g.sourceWidth = 640;
    g.sourceHeight = 480;
    g.maskSetting = 1;
  });
  view_->cropAreaFrameView()->setHidden(false);
  shot = Shot("liveview_crop_frame");
  // The frame's left edge at x = (0.25 x 640 + 0.5) x 1.25 = 200 points: 40 % red over grey.
  const QColor edge = BasePixel(shot, 200, 300);
  EXPECT_NEAR(edge.red(), 0.4 * 255 + 0.6 * 128, 3);
  EXPECT_NEAR(edge.green(), 0.6 * 128, 3);
  EXPECT_EQ(BasePixel(shot, 300, 300), QColor(128, 128, 128));
  view_->cropAreaFrameView()->setHidden(true);

  // Mask setting 2: only the outside darkens.
  view_->displayGeometry().Edit([](liveview::DisplayGeometry& g) { g.maskSetting = 2; });
  view_->maskSettingView()->setHidden(false);
  shot = Shot("liveview_mask_shade");
  EXPECT_NEAR(BasePixel(shot, 100, 300).red(), 64, 2);
  EXPECT_EQ(BasePixel(shot, 400, 300), QColor(128, 128, 128));
  EXPECT_EQ(BasePixel(shot, 200, 300), QColor(128, 128, 128));  // no outline
  // Mask setting 3 with a frame over the whole image: drawn one point inside the edges.
  view_->displayGeometry().Edit([](liveview::DisplayGeometry& g) {
    g.maskSetting = 3;
    g.maskFrame = {0, 0, 1024, 1024, 255, 255, 255, 3};
  });
  view_->maskSettingView()->setNeedsDisplay();
  shot = Shot("liveview_mask_inside");
  EXPECT_EQ(BasePixel(shot, 400, 300), QColor(128, 128, 128));
  EXPECT_NE(BasePixel(shot, 1, 300), QColor(128, 128, 128));
  EXPECT_NE(BasePixel(shot, 2.5, 300), QColor(128, 128, 128));
}

TEST_F(LiveviewView, ClickedFocusRectangleIsGreenForOneSecondOnTheProcessClock) {
  port::VirtualClock clock;
  port::set_clock(&clock);
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  const float kept[4] = {c->m_FocusFrameRect[0], c->m_FocusFrameRect[1], c->m_FocusFrameRect[2], c->m_FocusFrameRect[3]};
  c->m_FocusFrameRect[0] = 100, c->m_FocusFrameRect[1] = 100, c->m_FocusFrameRect[2] = 200, c->m_FocusFrameRect[3] = 150;
  view_->liveImageView()->setImage(Solid(640, 480, QColor(128, 128, 128)));
  view_->liveImageView()->drawAFRect();
  QImage shot = Shot("liveview_focus_rectangle");
  EXPECT_EQ(BasePixel(shot, 100, 175), QColor(0, 255, 0));
  clock.advance(std::chrono::milliseconds(500));
  shot = Shot("liveview_focus_rectangle");
  EXPECT_EQ(BasePixel(shot, 100, 175), QColor(0, 255, 0));
  EXPECT_TRUE(view_->liveImageView()->isDrawAFRect());
  clock.advance(std::chrono::milliseconds(600));
  Shot("liveview_focus_rectangle");  // the drawing after the second ends it
  shot = Shot("liveview_focus_rectangle_gone");
  EXPECT_FALSE(view_->liveImageView()->isDrawAFRect());
  EXPECT_EQ(BasePixel(shot, 100, 175), QColor(128, 128, 128));
  std::copy(kept, kept + 4, c->m_FocusFrameRect);
  port::set_clock(nullptr);
}

TEST_F(LiveviewView, CursorsOverlayPictureAndTools) {
  struct Row {
    unsigned long type;
    Qt::CursorShape shape;
  };
  for (const Row& r : {Row{0, Qt::ArrowCursor}, Row{3, Qt::OpenHandCursor}, Row{4, Qt::ClosedHandCursor},
                       Row{1, Qt::BitmapCursor}, Row{2, Qt::BitmapCursor}, Row{9, Qt::ArrowCursor}}) {
    view_->setCursor(r.type);
    EXPECT_EQ(view_->cursor().shape(), r.shape) << r.type;
    EXPECT_EQ(view_->currentCursorType(), r.type);
  }
  KVTCtrlOverlaySetting overlay;
  overlay.SetOverlayAlphaValue(30);
  Pump();
  EXPECT_NEAR(view_->overlayImageView()->alphaValue(), 0.3, 1e-6);
  // An empty path forgets the picture and keeps the opacity.
  view_->overlayImageView()->setImage(Solid(10, 10, Qt::blue));
  overlay.SetOverlayImagePath("");
  Pump();
  EXPECT_TRUE(view_->overlayImageView()->image().isNull());
  EXPECT_NEAR(view_->overlayImageView()->alphaValue(), 0.3, 1e-6);
  // Another scheme than file loads nothing.
  overlay.SetOverlayImagePath("http://127.0.0.1/picture.png");
  Pump();
  EXPECT_TRUE(view_->overlayImageView()->image().isNull());
  // A tool switched off while the overlay's hand tool is on ends with the open hand.
  overlay.ShowOn();
  overlay.SetHandTool();
  Pump();
  view_->setCursor(Liveview::kCursorZoomIn);
  view_->update(KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_OFF);
  Pump();
  EXPECT_EQ(view_->currentCursorType(), Liveview::kCursorOpenHand);
  overlay.ResetHandTool();
  overlay.ShowOff();
  Pump();
}

TEST(GuidelineViewDrags, DeltasTurnWithTheImageAndTheCrossingShowsTheCrosshair) {
  struct Row {
    double rotate;
    double sign;  // which way a rightward drag moves the horizontal guideline
  };
  for (const Row& r : {Row{-90, 1}, Row{-270, -1}}) {
    liveview::GuidelineView view;
    view.setGuidelineRect({0, 0, 800, 600});
    view.setRotate(r.rotate);
    // On the crossing both lines are hit; beside it one line, its cursor turned with the image.
    EXPECT_EQ(view.guidelineMouseMoved({400, 300}), Qt::CrossCursor) << r.rotate;
    EXPECT_EQ(view.guidelineMouseMoved({100, 300}), Qt::SizeHorCursor) << r.rotate;
    EXPECT_EQ(view.guidelineMouseMoved({100, 100}), std::nullopt) << r.rotate;
    const double before = view.kvtController()->GetHorizonStartPosition();
    view.guidelineMouseDown({100, 300});
    ASSERT_EQ(view.getSelectedGuideline(), 2) << r.rotate;
    for (int i = 0; i < 5; ++i) view.guidelineMouseDragged(10, 0);
    view.guidelineMouseUp();
    EXPECT_NEAR(view.kvtController()->GetHorizonStartPosition() - before, r.sign * 50, 10) << r.rotate;
  }
}

TEST(HistogramViewDrawing, BackgroundCurvesBandsAndMarkers) {
  HistogramView view;
  view.resize(258, 100);
  liveview::HistogramCounts counts{};
  for (auto& row : counts) row.fill(0);
  for (int i = 0; i < 256; ++i) counts[0][i] = 5;
  counts[1][100] = 50;
  view.setHistogramData(&counts[0][0], {100, 68});
  const std::uint64_t markers[5] = {200, liveview::kNoHistogramData, liveview::kNoHistogramData,
                                    liveview::kNoHistogramData, 7};
  view.setHistogramIndexVal(markers);
  view.setExposedWarningLevel(5, 250);
  Pump();
  SaveScreenshot(&view, "histogram_view");
  const QImage shot = view.grab().toImage();
  // The filled luminance curve is black up to 5 x 100 / 100 = 5 points; grey above it.
  EXPECT_EQ(shot.pixelColor(120, 97), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(120, 50), QColor(98, 98, 98));
  // The under band (x 0 .. 6) lightens the grey; the luminance marker is grey 172 at x 200.
  EXPECT_GT(shot.pixelColor(3, 50).red(), 98);
  EXPECT_GT(shot.pixelColor(200, 30).red(), 98);
  // 5 and 5 switches both bands off.
  view.setExposedWarningLevel(5, 5);
  EXPECT_FALSE(view.Plan().underBand || view.Plan().overBand);
  view.setHistogramData(nullptr, {0, 0});
  EXPECT_TRUE(view.Plan().filled.empty());
}

TEST(GradientViewDrawing, StripStaysTwoHundredSeventeenByTwelve) {
  QWidget parent;
  parent.resize(400, 60);
  parent.setStyleSheet("background: rgb(10, 80, 10);");
  auto* gradient = new GradientView(&parent);
  gradient->setAutoFillBackground(true);
  QPalette palette = gradient->palette();
  palette.setColor(QPalette::Window, QColor(10, 80, 10));
  gradient->setPalette(palette);
  gradient->resize(400, 60);
  Pump();
  SaveScreenshot(gradient, "gradient_view");
  const QImage shot = gradient->grab().toImage();
  EXPECT_LT(shot.pixelColor(0, 59).red(), 10);
  EXPECT_GT(shot.pixelColor(216, 59).red(), 240);
  EXPECT_EQ(shot.pixelColor(300, 59), QColor(10, 80, 10));  // right of 217
  EXPECT_EQ(shot.pixelColor(100, 40), QColor(10, 80, 10));  // above 12
}

}  // namespace
