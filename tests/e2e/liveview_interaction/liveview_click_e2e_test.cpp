// Clicks on the live view in its column host over the real chain against the simulated tethering
// camera, on both links: a click on the live image moves the camera's focus area from a worker and
// a second one meanwhile is ignored; AF-area editing lays the AF-area overlay over the image.
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controllers/kvt_ctrl_camera.h"
#include "liveview_column_chain.h"
#include "ui/texts.h"

namespace {

using LiveviewClicks = liveview_chain::LiveviewColumnChainTest;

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

// A click lands on the spot of the picture under the pointer however the live image is turned: the
// same spot gives the camera the same focus area at each quarter turn.
TEST_P(LiveviewClicks, AClickOnATurnedImageFocusesWhereThePictureShowsTheSpot) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  ASSERT_NE(view_->afAreaView(), nullptr);
  // The widget point of a spot of the unturned image, at fractions of its width and height from its
  // bottom-left corner, where the turn about the image's centre shows it.
  auto overTurnedImage = [&](double fx, double fy) {
    const liveview::SizeD size = view_->liveImageView()->boundsSize();
    const QRectF extent = QRectF(view_->afAreaView()->geometry());
    const double a = view_->liveImageView()->frameCenterRotation() * M_PI / 180;
    const double px = (fx - 0.5) * size.width, py = (fy - 0.5) * size.height;
    const double qx = px * std::cos(a) - py * std::sin(a), qy = px * std::sin(a) + py * std::cos(a);
    return QPoint(static_cast<int>(std::lround(extent.center().x() + qx)),
                  static_cast<int>(std::lround(extent.center().y() - qy)));
  };
  std::optional<std::pair<long, long>> unturned;
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    if (turn > 0) {
      const double before = view_->liveImageView()->frameCenterRotation();
      c->Rotate(true);
      ASSERT_TRUE(Until([&] { return view_->liveImageView()->frameCenterRotation() != before; }));
      Pump();
    }
    view_->updateAFAreaRect();
    ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled() && view_->isMouseEventEnable(); }));
    // The focus area first elsewhere, so that the spot's click moves it.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, overTurnedImage(0.7, 0.3));
    ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled(); }));
    DrainWorkers();
    camera_->clear_journal();
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, overTurnedImage(0.2, 0.7));
    ASSERT_TRUE(Until([&] { return view_->clickRoadEnabled() && FocusAreaWrites() >= 1; }));
    DrainWorkers();
    const SDK_FocusArea user = object_->GetUserFocusArea();
    if (!unturned) {
      unturned = {user.value[0], user.value[1]};
      continue;
    }
    EXPECT_EQ(user.value[0], unturned->first);
    EXPECT_EQ(user.value[1], unturned->second);
    if (turn == 1) Screenshot(view_, "liveview_turned_right_after_click");
  }
  c->Rotate(true);
  ASSERT_TRUE(Until([&] { return view_->liveImageView()->frameCenterRotation() == 0; }));
}

// Picking a point for focus bracketing: the picker's dropper shows over the picture and only there,
// not while it is disabled, and the arrow comes back when the pick ends.
TEST_P(LiveviewClicks, ThePickersCursorShowsOverThePictureWhilePicking) {
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  auto spoit = [&] {
    const QCursor cursor = view_->cursor();
    return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(8, 8);
  };
  const QPoint picture = OverImage(0.5, 0.5), beside(view_->afAreaView()->geometry().left() / 2, picture.y());
  ASSERT_GT(beside.x(), 0) << "the view has room beside the picture";
  QTest::mouseMove(view_, picture);
  EXPECT_FALSE(spoit());
  c->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_START, nullptr);
  ASSERT_TRUE(Until([&] { return view_->liveImageView()->isSpoitMode(); }));
  Pump();
  struct Step {
    const char* where;
    QPoint at;
    bool enabled;
    bool dropper;
  };
  const Step steps[] = {
      {"over the picture", picture, true, true},
      {"beside it", beside, true, false},
      {"over it again", picture, true, true},
      {"over it, disabled", picture, false, false},
      {"over it, enabled again", picture, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.where);
    view_->liveImageView()->setEnableSpoitMode(step.enabled);
    QTest::mouseMove(view_, step.at + QPoint(1, 0));
    QTest::mouseMove(view_, step.at);
    EXPECT_EQ(spoit(), step.dropper);
  }
  c->Update(KVT_EVENTTYPE_FOCUSBKT_PICK_END, nullptr);
  ASSERT_TRUE(Until([&] { return !view_->liveImageView()->isSpoitMode(); }));
  Pump();
  EXPECT_FALSE(spoit());
  QTest::mouseMove(view_, picture + QPoint(2, 0));
  EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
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

// The custom white-balance picker on a camera set to its first custom white balance: its start puts
// the overlay in white-balance mode over the image with the live view as the overlay's delegate, a
// pick on a cell takes the custom white-balance shot and writes its result line, and its end takes
// overlay and line away.
TEST_P(LiveviewClicks, TheWhiteBalancePickerShowsItsGridAndThePicksResult) {
  constexpr uint16_t kWhiteBalance = 0x5005;
  constexpr long kCustomWhiteBalance1 = 0x8008;
  constexpr uint16_t kCustomWhiteBalanceShot = 0x8000;
  KVTCtrlLiveview* c = KVTCtrlLiveview::GetInstance();
  KVTCtrlCamera* controller = KVTCtrlCamera::GetInstance();
  ASSERT_NE(controller, nullptr);
  // The photographer set the camera to custom 1; the controller hears it after a condition pass.
  ASSERT_TRUE(camera_->set_property_value(kWhiteBalance, kCustomWhiteBalance1));
  ASSERT_TRUE(Until([&] {
    Poll();
    controller->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    return controller->GetWBMode() == kCustomWhiteBalance1;
  })) << "the camera in custom 1: " << controller->GetWBMode();
  AFArea* area = view_->afAreaView();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->delegate(), view_);
  c->CWBOn();
  ASSERT_TRUE(c->m_bCWBOn.load());
  ASSERT_TRUE(Until([&] { return area->isVisible() && area->isCWB(); })) << "the picker's grid shows";
  DrainWorkers();
  EXPECT_FALSE(view_->lblResult()->isHidden());
  // The pointer over the grid is the picker's dropper, as the photographer moves it there.
  const QPoint middle(area->width() / 2, area->height() / 2);
  QTest::mouseMove(area, middle + QPoint(1, 0));
  QTest::mouseMove(area, middle);
  const QCursor over = view_->cursor();
  EXPECT_TRUE(over.shape() == Qt::BitmapCursor && over.hotSpot() == QPoint(8, 8)) << "shape " << over.shape();
  EXPECT_GT(area->AFAreaController()->GetCellCount(), 0);
  camera_->clear_journal();
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, middle);
  ASSERT_TRUE(Until([&] { return !view_->lblResult()->text().isEmpty(); })) << "the pick's result is told";
  DrainWorkers();
  const std::vector<uint16_t> shots = Captures();
  EXPECT_EQ(std::count(shots.begin(), shots.end(), kCustomWhiteBalanceShot), 1) << "the pick took the shot";
  EXPECT_EQ(view_->lblResult()->text().toStdString(), ui::Text("KVCamera_CustomWB_Result_Good").toStdString());
  Screenshot(view_, "liveview_cwb_picker");
  c->CWBOff(false);
  ASSERT_TRUE(Until([&] { return !area->isVisible() && view_->lblResult()->isHidden(); }));
  EXPECT_FALSE(area->isCWB());
}

INSTANTIATE_TEST_SUITE_P(Links, LiveviewClicks, ::testing::Values(Link::Network, Link::Usb), liveview_chain::LinkName);

}  // namespace
