// The shooting panel's power zoom by speed on "Elvar", whose camera takes zoom drives at a speed,
// over the real chain on both links, with mouse presses and drags: a speed button zooms its way
// at the camera's speed while held and stops on its release, in that order however short the
// press; the speed lever zooms towards its side, faster further out, and stops when let go.
#include <QTest>

#include "camera_controls_fixture.h"
#include "sim/tether/family_roads.h"

namespace camctl_e2e {
namespace {

using sim::tether::kLensZoomDrive;
using sim::tether::kLensZoomStop;
constexpr int64_t kWide = 0, kTele = 1;

// One zoom operation the camera took: a drive towards a side at a speed step (1 to 8), or a stop.
struct ZoomOperation {
  bool drive = false;
  int64_t direction = 0, speed = 0;
};
std::ostream& operator<<(std::ostream& out, const ZoomOperation& op) {
  return op.drive ? out << "drive " << op.direction << " at " << op.speed : out << "stop";
}

class LensZoomSpeed : public PanelChain {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    extra_modules_ = {"KV0023API.bundle"};  // the model's own module, as the application ships it
    ASSERT_NO_FATAL_FAILURE(OpenPanel("Elvar"));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    ASSERT_NO_FATAL_FAILURE(Enable());
    // The lens-zoom toggle brings the speed controls of a camera that offers zoom operations.
    CToggleButton* toggle = panel_->btnLensZoomToggle;
    ASSERT_TRUE(Until([&] { return toggle->isVisible() && toggle->isEnabled(); })) << "a power-zoom lens";
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return panel_->lensZoomSpeedOpetationView->isVisible(); }));
    ASSERT_TRUE(Until([&] {
      return panel_->btnLensZoomSpeedWide->isEnabled() && panel_->btnLensZoomSpeedTele->isEnabled() &&
             panel_->sliderLensZoomSpeed->manipulator()->isEnabled();
    }));
  }

  // The zoom drives and stops the camera took, in order.
  std::vector<ZoomOperation> ZoomOperations() const {
    std::vector<ZoomOperation> out;
    for (const e2e::Entry& e : camera_->journal()) {
      if (e.kind != Kind::Write || !std::holds_alternative<int64_t>(e.value)) continue;
      const int64_t v = std::get<int64_t>(e.value);
      if (e.code == kLensZoomDrive) out.push_back({true, v >> 8, v & 0xFF});
      if (e.code == kLensZoomStop) out.push_back({});
    }
    return out;
  }
  // Until the camera's last zoom operation is a drive that way at that speed step.
  bool UntilDriving(int64_t direction, int64_t speed) {
    return Until([&] {
      const std::vector<ZoomOperation> ops = ZoomOperations();
      return !ops.empty() && ops.back().drive && ops.back().direction == direction && ops.back().speed == speed;
    });
  }
  bool UntilStopped() {
    return Until([&] {
      const std::vector<ZoomOperation> ops = ZoomOperations();
      return !ops.empty() && !ops.back().drive;
    });
  }
  // Drags the lever's knob so that its left edge lands at x in the lever (pressed at its centre).
  void DragKnobTo(int x) {
    DraggableView* knob = panel_->sliderLensZoomSpeed->manipulator();
    const QPoint grip(knob->width() / 2, knob->height() / 2);
    QTest::mouseMove(knob, knob->mapFrom(panel_->sliderLensZoomSpeed, QPoint(x, 0) + grip));
  }
};

// The speed a held button drives at is the camera's own (its "LensZoomSpeed", in tens).
constexpr int64_t kHeldStep = sim::tether::kLensZoomSpeedHeld / 10;

TEST_P(LensZoomSpeed, ASpeedButtonZoomsItsWayWhileHeldAndStopsOnRelease) {
  struct Row {
    CLongPressButton* button;
    CLongPressButton* other;
    int64_t direction;
  };
  for (const Row& r : {Row{panel_->btnLensZoomSpeedWide, panel_->btnLensZoomSpeedTele, kWide},
                       Row{panel_->btnLensZoomSpeedTele, panel_->btnLensZoomSpeedWide, kTele}}) {
    SCOPED_TRACE(r.button->objectName().toStdString());
    QTest::mousePress(r.button, Qt::LeftButton);
    ASSERT_TRUE(UntilDriving(r.direction, kHeldStep)) << ZoomOperations().size() << " operations";
    // Held: the button keeps its look as the pointer comes and goes; the other one does not.
    EXPECT_TRUE(panel_->checkLongPressing(r.button));
    EXPECT_FALSE(panel_->checkLongPressing(r.other));
    Settle();
    EXPECT_TRUE(ZoomOperations().back().drive) << "still zooming while held";
    QTest::mouseRelease(r.button, Qt::LeftButton);
    ASSERT_TRUE(UntilStopped()) << ZoomOperations().back();
    EXPECT_TRUE(Until([&] { return !panel_->checkLongPressing(r.button); }));
  }
}

// Quick clicks, each a press and its release handed over at once: every drive is followed by its
// stop, and the lens ends stopped.
TEST_P(LensZoomSpeed, AShortPressStopsAfterItStarted) {
  const std::size_t since = ZoomOperations().size();
  for (int click = 0; click < 5; ++click)
    QTest::mouseClick(click % 2 ? panel_->btnLensZoomSpeedTele : panel_->btnLensZoomSpeedWide, Qt::LeftButton);
  ASSERT_TRUE(Until([&] { return ZoomOperations().size() >= since + 10; }));
  Settle();
  const std::vector<ZoomOperation> ops = ZoomOperations();
  ASSERT_EQ(ops.size(), since + 10);
  for (std::size_t i = since; i < ops.size(); ++i) {
    SCOPED_TRACE(i - since);
    EXPECT_EQ(ops[i].drive, (i - since) % 2 == 0) << ops[i];
  }
}

// Dragged to the tele end the lever drives towards tele at the fastest of the camera's eight
// speeds; back to three tenths of its travel, towards wide at the third; let go, the zoom stops
// and the knob springs back to the middle.
TEST_P(LensZoomSpeed, TheLeverZoomsTowardsItsSideFasterFurtherOutAndStopsWhenLetGo) {
  CCenterBackSlider* lever = panel_->sliderLensZoomSpeed;
  DraggableView* knob = lever->manipulator();
  const int travel = lever->width() - knob->width();
  ASSERT_GT(travel, 40) << "room to move";
  EXPECT_DOUBLE_EQ(lever->GetNormalizedValue(), 0.5);
  QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(knob->width() / 2, knob->height() / 2));
  DragKnobTo(travel + 30);  // past the end: held at it
  EXPECT_DOUBLE_EQ(lever->GetNormalizedValue(), 1.0);
  ASSERT_TRUE(UntilDriving(kTele, 8)) << (ZoomOperations().empty() ? ZoomOperation{} : ZoomOperations().back());
  DragKnobTo(travel * 3 / 10);
  ASSERT_TRUE(UntilDriving(kWide, 3)) << ZoomOperations().back();
  Settle();
  EXPECT_TRUE(ZoomOperations().back().drive) << "still zooming while held";
  QTest::mouseRelease(knob, Qt::LeftButton, {}, knob->mapFrom(lever, QPoint(travel * 3 / 10, 0)));
  EXPECT_DOUBLE_EQ(lever->GetNormalizedValue(), 0.5);
  ASSERT_TRUE(UntilStopped()) << ZoomOperations().back();
  Settle();
  EXPECT_FALSE(ZoomOperations().back().drive);
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(panel_, "camera_controls_lens_zoom_speed_elvar"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, LensZoomSpeed, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
