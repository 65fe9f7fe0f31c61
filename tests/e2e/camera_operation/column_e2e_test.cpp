// The camera-operation column alone over the simulated camera: which events reach the controllers
// in its container, frames after its stop, and its layout for the column's widths.
#include "column_fixture.h"
#include "camctl/media_state_disp_view.h"
#include "camctl/screen_controls_view.h"
#include "liveview/liveview.h"

#include <QLabel>
#include <QVariantAnimation>

#include "ui/texts.h"

namespace camctl_e2e {
namespace {

// The live view's bottom edge above the column's bottom edge.
int LiveViewOriginY(CameraOperationController& column) {
  Liveview* live = column.liveView();
  return column.view()->height() - (live->y() + live->height());
}

// The events the main window hands the column, and whether each reaches the container's
// controllers: 105 and 106 as disabling and enabling, frames on the column's own queue, the PC
// priority notice only to the screen-controls panel, and 107 and 109 never.
TEST_P(Column, RoutesEventsByItsTable) {
  struct Case {
    long event;
    bool reaches;
  };
  const Case cases[] = {{2, true},         {3, true},          {7, true},          {100, true},
                        {101, true},       {102, true},        {103, true},        {107, false},
                        {108, true},       {109, false},       {111, true},        {114, false},
                        {115, true},       {116, true},        {118, true},        {119, false},
                        {120, true},       {121, true},        {122, true},        {0x200F, false},
                        {0x2010, false},   {0x80000005, true}, {0x80000069, true}, {0x8000006A, true}};
  // Only the column feeds this container; a frame carries a tag (the others' parameters mean
  // something to the controllers).
  int frame = 0;
  auto param = [&](long event) -> void* { return event == 3 ? &frame : nullptr; };
  for (const Case& c : cases) column_->notifyEvent(c.event, param(c.event));
  // A last frame behind the others on the frame queue: once it arrived, every frame before it did.
  int last = 0;
  column_->notifyEvent(3, &last);
  ASSERT_TRUE(Until([&] { return probe_->HeardWith(3, &last); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(probe_->HeardWith(c.event, param(c.event)), c.reaches);
  }

  const int disabled = probe_->disabled(), enabled = probe_->enabled();
  column_->notifyEvent(105, nullptr);
  column_->notifyEvent(106, nullptr);
  EXPECT_EQ(probe_->disabled(), disabled + 1);
  EXPECT_EQ(probe_->enabled(), enabled + 1);
  EXPECT_FALSE(probe_->HeardWith(105, nullptr));
}

// A frame queued before the stop is dropped by its queued block; nothing reaches the container
// after the stop.
TEST_P(Column, FramesQueuedBeforeTheStopAreDropped) {
  int first = 0, queued = 0, after = 0;
  probe_->HoldOn(&first);
  column_->notifyEvent(3, &first);
  ASSERT_TRUE(probe_->WaitHolding());
  column_->notifyEvent(3, &queued);
  column_->stopProcessingForShutdown();
  column_->notifyEvent(101, &after);
  probe_->Unhold();
  // The column's end runs what its frame queue holds, then joins it.
  column_.reset();
  EXPECT_TRUE(probe_->HeardWith(3, &first));
  EXPECT_FALSE(probe_->HeardWith(3, &queued));
  EXPECT_FALSE(probe_->HeardWith(101, &after));
}

// Each width gives the three parts their size classes; at 476 the live view starts at 250, above
// the 249-high shooting panel; the strip is one row of 26 from 1020, else two of 52.
TEST_P(Column, LaysItsPartsOutForTheWidth) {
  struct Case {
    int width;
    long screenControl, screenDisplay, shootControl;
    int liveViewY, stripHeight;
  };
  const Case cases[] = {{1020, 0, 0, 0, 123, 26}, {1019, 1, 0, 0, 123, 52}, {853, 1, 0, 0, 123, 52},
                        {852, 1, 1, 1, 188, 52},  {524, 2, 1, 1, 188, 52},  {500, 2, 1, 1, 188, 52},
                        {476, 2, 1, 2, 250, 52},  {420, 2, 2, 2, 250, 52}};
  column_->setAnimate(false);
  const int height = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    column_->setScreenControlPane(c.width, height);
    for (int i = 0; i < 3; ++i) {
      column_->setShootControlPane(c.width, height);
      column_->setScreenDisplayPane(c.width, height);
    }
    EXPECT_EQ(column_->windowMode()[0], c.screenControl);
    EXPECT_EQ(column_->windowMode()[1], c.screenDisplay);
    EXPECT_EQ(column_->windowMode()[2], c.shootControl);
    EXPECT_EQ(LiveViewOriginY(*column_), c.liveViewY);
    EXPECT_EQ(column_->screenControlsView()->height(), c.stripHeight);
    EXPECT_EQ(column_->liveView()->width(), c.width - 20);
    // The shooting panel's base sits 15 above the bottom, centred in the column less its margin.
    CameraControlsView* panel = column_->cameraControlsView();
    EXPECT_EQ(height - (panel->y() + panel->height()), 15);
    EXPECT_EQ(panel->x(), (c.width - 20 - panel->width()) / 2);
    if (c.width == 1020 || c.width == 852 || c.width == 476) {
      column_->view()->resize(c.width, height);
      EXPECT_TRUE(Screenshot(column_->view(), QString("camera_operation_column_%1").arg(c.width)));
    }
  }
}

// Without a camera the card panel names both slots in light text on its boxes, as the column draws them.
TEST_P(Column, TheSlotTitlesReadWithoutACamera) {
  MediaStateDispView* media = column_->mediaStateDispView();
  Unplug();
  ASSERT_TRUE(Until([&] { return !object_->IsCameraConnect(); }));
  column_->notifyEvent(KVT_EVENTTYPE_CAMERA_DISCONNECTED, nullptr);
  ASSERT_TRUE(Until([&] {
    return media->SD1View()->isVisibleTo(media) &&
           media->lblTitleSD1()->text() == ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD1");
  }));
  Pump();
  for (QLabel* title : {media->lblTitleSD1(), media->lblTitleSD2()}) {
    SCOPED_TRACE(title->text().toStdString());
    EXPECT_GE(BrightestGrey(title), 200) << "the slot's name reads on its box";
  }
  EXPECT_TRUE(Screenshot(media, "camera_operation_slots_without_camera"));
}

// A size-class change animates once; the same width again applies at once.
TEST_P(Column, TheSameWidthTwiceAnimatesOnce) {
  column_->setScreenControlPane(1100, 800);
  column_->setShootControlPane(1100, 800);
  const std::array<int, 3> before = column_->animationCount();
  for (int i = 0; i < 2; ++i) {
    column_->setScreenControlPane(700, 800);
    column_->setShootControlPane(700, 800);
    column_->setScreenDisplayPane(700, 800);
  }
  EXPECT_EQ(column_->animationCount()[0], before[0] + 1);
  EXPECT_EQ(column_->animationCount()[1], before[1] + 1);
  EXPECT_EQ(column_->animationCount()[2], before[2] + 1);
}

// A size-class change moves the live image to its centred place in 0.1 s, linearly, through the
// places between; a layout within the same class places it at once; a second change while the
// move runs takes over from where the image got to and ends at the newer place. The move is driven
// by setting its time, never by waiting.
TEST_P(Column, TheLiveImageMovesToItsNewPlaceWhenTheModeChanges) {
  Liveview* live = column_->liveView();
  auto lay = [&](int width) {
    column_->setScreenControlPane(width, 800);
    column_->setShootControlPane(width, 800);
    column_->setScreenDisplayPane(width, 800);
  };
  auto at = [](liveview::PointD p) { return QPointF(p.x, p.y); };
  column_->setAnimate(false);
  lay(1100);
  const QPointF wide = at(live->imagePos());
  ASSERT_EQ(wide, at(live->centredImagePos()));
  column_->setAnimate(true);

  lay(1100);  // same class: nothing moves
  EXPECT_EQ(column_->imagePosAnimation(), nullptr);
  EXPECT_EQ(at(live->imagePos()), wide);

  lay(700);
  QVariantAnimation* move = column_->imagePosAnimation();
  ASSERT_NE(move, nullptr);
  move->pause();
  EXPECT_EQ(move->duration(), 100);
  EXPECT_EQ(move->easingCurve().type(), QEasingCurve::Linear);
  const QPointF middle = at(live->centredImagePos());
  ASSERT_NE(middle, wide);
  const double steps[] = {0, 25, 50, 75};
  for (double t : steps) {
    SCOPED_TRACE(t);
    move->setCurrentTime(static_cast<int>(t));
    EXPECT_EQ(at(live->imagePos()), wide + (middle - wide) * (t / 100));
  }
  move->setCurrentTime(100);
  EXPECT_EQ(at(live->imagePos()), middle);
  EXPECT_EQ(move->state(), QAbstractAnimation::Stopped);

  // Back to the wide class, and while that move is half way, on to the narrow one.
  lay(1100);
  QVariantAnimation* first = column_->imagePosAnimation();
  ASSERT_NE(first, nullptr);
  first->pause();
  first->setCurrentTime(50);
  const QPointF halfWay = at(live->imagePos());
  EXPECT_EQ(halfWay, middle + (wide - middle) * 0.5);
  lay(420);
  QVariantAnimation* second = column_->imagePosAnimation();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  second->pause();
  const QPointF narrow = at(live->centredImagePos());
  EXPECT_EQ(at(live->imagePos()), halfWay);
  second->setCurrentTime(100);
  EXPECT_EQ(at(live->imagePos()), narrow);
  EXPECT_NE(narrow, wide);
}

// A dependent window's corner: the live view's bottom-left corner raised by 89 over the wide
// panel, 57 over the middle one and 22 over the narrow one.
TEST_P(Column, PlacesDependentWindowsAboveTheLiveView) {
  column_->setAnimate(false);
  const struct {
    int width, raise;
  } cases[] = {{900, 89}, {600, 57}, {400, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    column_->setScreenControlPane(c.width, 800);
    column_->setShootControlPane(c.width, 800);
    column_->setScreenDisplayPane(c.width, 800);
    Liveview* live = column_->liveView();
    const QPoint corner = live->mapToGlobal(QPoint(0, live->height()));
    EXPECT_EQ(column_->delegateGetWindowOrigin(), QPointF(corner.x(), corner.y() - c.raise));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, Column, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
