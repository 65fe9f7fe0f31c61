// The AF-area overlay over the real chain against the simulated tethering camera, offscreen on both
// links: a click moves the camera's focus area from a worker and a second one meanwhile is ignored,
// wide AF takes no clicks, an unset grid draws nothing, a wheel tick at the end of the frame sizes
// changes nothing, and a custom white-balance click on a cell ends with one result for the delegate.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <algorithm>

#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/settings/kvt_ctrl_focus_setting.h"
#include "liveview_interaction/af_area.h"
#include "liveview_chain.h"

namespace {

constexpr long kAFModeWide = 0x8003;

class RecordingDelegate : public AFAreaViewDelegate {
 public:
  void delegateAFAreaViewSetCustomWBResult(long result) override { results.push_back(result); }
  std::vector<long> results;
};

class AFAreaOverlay : public liveview_chain::LiveviewChainTest {
 protected:
  void SetUp() override {
    view_ = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLiveview());
    view_ = Keep(MakeView<AFArea>());
    DeviceKeyMap keys;
    view_->AFAreaController()->GetReferenceCameraPropKeys(&keys);
    liveview_->GetReferenceCameraPropKeys(&keys);
    object_->SetCmaerakeyMap(keys);
    Poll();
    view_->resize(640, 426);
    // The camera's settings as event 101 brings them: the aspect, the cached values.
    view_->AFAreaController()->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    int columns = 0, rows = 0;
    liveview_->GetAFDivide(columns, rows);
    ASSERT_GT(columns, 0);
    ASSERT_GT(rows, 0);
    view_->setAFDivision(columns, rows);
    view_->setAFRect({0, 0, 640, 426});
    view_->showFocusView();
    view_->show();
    ASSERT_TRUE(Settled());
  }
  void TearDown() override {
    delete view_;
    DrainWorkers();
    focusSetting_.reset();
    StopLiveview();
  }
  // No focus-area change in flight and what the workers posted has run.
  bool Settled() {
    const bool idle = Until([&] { return !view_->isUpdating(); }, 30);
    DrainWorkers();
    return idle;
  }
  // The widget point at the centre of the cell with the given indices.
  std::optional<QPoint> CellPoint(long column, long row) {
    KVTCtrlAFArea* control = view_->AFAreaController();
    for (int i = 0; i < control->GetCellCount(); ++i)
      if (const auto cell = control->GetCell(i); cell && cell->column == column && cell->row == row)
        return QPoint(static_cast<int>(cell->centreX), view_->height() - static_cast<int>(cell->centreY));
    return std::nullopt;
  }
  // The overlay as it shows over a dark live image.
  bool ShotOverDark(const QString& name) {
    QImage image(view_->size(), QImage::Format_ARGB32);
    image.fill(QColor(24, 28, 32));
    view_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QLabel shot;
    shot.setPixmap(QPixmap::fromImage(image));
    shot.resize(image.size());
    return Screenshot(&shot, name);
  }
  // How many pixels the overlay paints.
  int PaintedPixels() {
    QImage image(view_->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) != 0;
    return painted;
  }

  std::unique_ptr<KVTCtrlFocusSetting> focusSetting_;
  AFArea* view_ = nullptr;
};

TEST_P(AFAreaOverlay, AClickMovesTheFocusAreaFromAWorkerAndASecondMeanwhileIsIgnored) {
  const long size = object_->GetUserFocusArea().value[2];
  const auto target = CellPoint(1, 1);
  const auto other = CellPoint(-1, -1);
  ASSERT_TRUE(target && other);
  camera_->clear_journal();
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, *target);
  EXPECT_TRUE(view_->isUpdating());
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, *other);
  ASSERT_TRUE(Settled());
  EXPECT_GE(FocusAreaWrites(), 1);
  const SDK_FocusArea user = object_->GetUserFocusArea();
  EXPECT_EQ(user.value[0], 1);
  EXPECT_EQ(user.value[1], 1);
  EXPECT_EQ(user.value[2], size);
  const auto selected = view_->AFAreaController()->GetSelectAFArea();
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->x, 1);
  EXPECT_EQ(selected->y, 1);
  QTest::mouseMove(view_, *target);
  Pump();
  EXPECT_TRUE(ShotOverDark("liveview_af_grid"));
  // Zone AF: squares, and the zone under the pointer.
  object_->m_lUserAFMode.store(0x8002);
  view_->RefreshCachedValues();
  QTest::mouseMove(view_, *other);
  Pump();
  EXPECT_NE(view_->currentIndex(), -1);
  EXPECT_TRUE(ShotOverDark("liveview_zone_preview"));
}

// Turned with the live image, the overlay finds the cell under the pointer where the turn put it.
TEST_P(AFAreaOverlay, TurnedWithTheLiveImageThePointerFindsTheSameCell) {
  const auto target = CellPoint(1, 1);
  ASSERT_TRUE(target);
  QTest::mouseMove(view_, *target);
  const int unturned = view_->currentIndex();
  ASSERT_NE(unturned, -1);
  QTest::mouseMove(view_, QPoint(10, 10));
  view_->setFrameCenterRotation(-180, {640, 426});
  QTest::mouseMove(view_, QPoint(640 - target->x(), 426 - target->y()));
  EXPECT_EQ(view_->currentIndex(), unturned);
  // A quarter turn right: the widget covers the turned extent; the model's x runs down it.
  view_->resize(426, 640);
  view_->setFrameCenterRotation(-90, {640, 426});
  QTest::mouseMove(view_, QPoint(10, 10));
  QTest::mouseMove(view_, QPoint(426 - target->y(), target->x()));
  EXPECT_EQ(view_->currentIndex(), unturned);
  EXPECT_TRUE(ShotOverDark("liveview_af_grid_turned_right"));
}

TEST_P(AFAreaOverlay, WideAFTakesNoClicksAndAnUnsetGridDrawsNothing) {
  EXPECT_GT(PaintedPixels(), 0);
  view_->setAFDivision(0, 0);
  EXPECT_EQ(PaintedPixels(), 0);

  object_->m_lUserAFMode.store(kAFModeWide);
  view_->RefreshCachedValues();
  const auto target = CellPoint(1, 0);
  ASSERT_TRUE(target);
  camera_->clear_journal();
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, *target);
  EXPECT_FALSE(view_->isUpdating());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(FocusAreaWrites(), 0);
}

TEST_P(AFAreaOverlay, AWheelTickAtTheEndOfTheSizeListChangesNothing) {
  focusSetting_ = std::make_unique<KVTCtrlFocusSetting>();
  focusSetting_->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
  const long mode = object_->m_lUserAFMode.load();
  const auto next = [&](bool larger) {
    long size = 0;
    return focusSetting_->GetNextFocusAreaSize(mode, object_->GetUserFocusArea().value[2], larger, &size) == -1
               ? -1
               : size;
  };
  const auto wheel = [&](bool larger) {
    QWheelEvent event(QPointF(10, 10), view_->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, larger ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view_, &event);
  };
  // Towards the end the list has room for, one size a tick.
  const bool larger = next(true) != -1;
  int steps = 0;
  for (long size = next(larger); size != -1 && steps < 32; size = next(larger), ++steps) {
    wheel(larger);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(object_->GetUserFocusArea().value[2], size);
  }
  const long end = object_->GetUserFocusArea().value[2];
  camera_->clear_journal();
  wheel(larger);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(object_->GetUserFocusArea().value[2], end);
  EXPECT_EQ(FocusAreaWrites(), 0);
}

TEST_P(AFAreaOverlay, ACustomWhiteBalanceClickOnACellEndsWithOneResult) {
  RecordingDelegate delegate;
  view_->setDelegate(&delegate);
  view_->setIsCWB(true);
  view_->setAFRect({0, 0, 640, 426});
  // Off every cell: nothing.
  view_->setAFRect({100, 100, 200, 100});
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(delegate.results.empty());
  const auto target = CellPoint(0, 0);
  ASSERT_TRUE(target);
  QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, *target);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(delegate.results.size(), 1u);
  EXPECT_TRUE(ShotOverDark("liveview_cwb_spot"));
  view_->setDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, AFAreaOverlay, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
