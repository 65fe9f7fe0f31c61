// The shooting panel's release button and its shortcuts over the real chain: the button's pictures
// and enabled state by shooting state, one shot for a double press, and the refused shortcuts, each
// of which lets the next shortcut in.
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <map>

#include "camera_controls_fixture.h"
#include "menu_host.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kDriveMode = 0xD201;
constexpr uint16_t kExposureBias = 0x5010;
constexpr int kShoot = 0, kExposurePlus = 9, kExposureMinus = 10;

// A point on the slider's track near its right or left end, where the style draws the groove.
QPoint TrackPoint(QSlider* slider, bool right) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = option.sliderValue = slider->value();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  option.subControls = QStyle::SC_All;
  const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
  return QPoint(right ? groove.right() - 2 : groove.left() + 2, groove.center().y());
}

class PanelRelease : public PanelChain {
 protected:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    Enable();
    ASSERT_TRUE(Until([&] { return panel_->btnRelease->isEnabled(); }));
    camera_->clear_journal();
  }
};

// The release button by shooting state: the first matching case of the camera's kind decides.
TEST_P(PanelRelease, PicturesAndEnablingFollowTheShootingState) {
  ASSERT_NO_FATAL_FAILURE(Start());
  using S = CameraControlsView::ReleaseState;
  auto state = [](auto set) {
    S s;
    s.driveUnread = false;
    set(s);
    return s;
  };
  struct Row {
    const char* name;
    S state;
    bool ctrlEnable, shooting;
    const CameraControlsView::ImageSet* set;
    bool enabled;
  };
  const Row rows[] = {
      {"ready", state([](S&) {}), true, false, &CameraControlsView::kReady, true},
      {"ready_disabled", state([](S&) {}), false, false, &CameraControlsView::kReady, false},
      {"cancelable", state([](S& s) { s.cancelSupport = s.normalShooting = true, s.standby = false; }), false, false,
       &CameraControlsView::kCancelable, true},
      {"bulb_ready", state([](S& s) { s.bulb = true; }), true, false, &CameraControlsView::kBulbReady, true},
      {"bulb_running", state([](S& s) { s.bulb = s.bulbOrBurstShooting = true, s.standby = false; }), false, false,
       &CameraControlsView::kBulbRunning, true},
      {"burst_cancel_shooting",
       state([](S& s) { s.burstDrive = s.cancelSupport = s.normalShooting = true, s.standby = false; }), false, true,
       &CameraControlsView::kRunning, false},
      {"burst_cancel", state([](S& s) { s.burstDrive = s.cancelSupport = s.normalShooting = true, s.standby = false; }),
       false, false, &CameraControlsView::kRunning, true},
      {"sequence_ready", state([](S& s) { s.sequenceRegistered = true; }), true, false,
       &CameraControlsView::kSequenceReady, true},
      {"sequence_running", state([](S& s) { s.sequenceRegistered = s.sequenceShooting = true, s.standby = false; }),
       false, false, &CameraControlsView::kSequenceRunning, true},
  };
  std::map<std::string, QImage> shown;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    panel_->isCtrlEnable = r.ctrlEnable;
    panel_->isShooting = r.shooting;
    panel_->isCanceling = false;
    panel_->isStoping = false;
    panel_->applyReleseBtnImage(r.state);
    EXPECT_EQ(panel_->releaseImageSet(), r.set) << ReleaseSet();
    EXPECT_EQ(panel_->btnRelease->isEnabled(), r.enabled);
    EXPECT_TRUE(panel_->btnRelease->isVisible());
    shown[r.name] = panel_->btnRelease->grab().toImage();
    if (GetParam() == Link::Usb) {
      EXPECT_TRUE(Screenshot(panel_->lockAndShootView, QString("camera_controls_release_%1").arg(r.name)));
    }
  }
  // Each state the photographer must tell apart reads differently at a glance: ready, running, and
  // the bulb and sequence sets, each ready and running.
  const char* distinct[] = {"ready",       "burst_cancel",   "bulb_ready",
                            "bulb_running", "sequence_ready", "sequence_running"};
  for (const char* a : distinct)
    for (const char* b : distinct)
      if (std::string(a) < b) {
        EXPECT_NE(shown[a], shown[b]) << a << " looks like " << b;
      }
  // Multiple exposure shows the message in the button's place, whatever the case.
  S exposure = state([](S& s) { s.exposureDrive = true; });
  panel_->isCtrlEnable = true;
  panel_->applyReleseBtnImage(exposure);
  EXPECT_FALSE(panel_->btnRelease->isVisible());
  EXPECT_TRUE(panel_->shutterMessageBaseView->isVisible());
}

// A second press while the first shot is being started is ignored: the camera takes one shot.
TEST_P(PanelRelease, ADoublePressReleasesOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  panel_->onShoot(panel_->btnRelease);
  panel_->onShoot(panel_->btnRelease);
  EXPECT_TRUE(panel_->isShooting);
  EXPECT_FALSE(panel_->btnRelease->isEnabled());
  ASSERT_TRUE(Until([&] { return Releases() == 1 && panel_->btnRelease->isEnabled() && !panel_->isShooting; }));
  Settle();
  EXPECT_EQ(Releases(), 1);
}

// Refused shortcuts change nothing and clear the busy flag, so the next shortcut is taken.
TEST_P(PanelRelease, RefusedShortcutsClearTheBusyFlag) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ExposureRangeFromTheCamera());
  port::appkit::Slider* slider = panel_->exposureSlider;
  struct Row {
    const char* name;
    int function;
    std::function<void()> arrange;
  };
  const Row rows[] = {
      {"exposure plus at the maximum", kExposurePlus, [&] { slider->setValue(slider->maximum()); }},
      {"exposure minus at the minimum", kExposureMinus, [&] { slider->setValue(slider->minimum()); }},
      {"shoot in multiple exposure", kShoot,
       [&] {
         ASSERT_TRUE(SetProperty(kDriveMode, 5));
         Poll();
         ASSERT_TRUE(object_->isExposureDriveMode());
       }},
  };
  Settle();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(r.arrange());
    const int value = slider->value();
    MenuHost::clearShortcutBusy();
    ASSERT_TRUE(MenuHost::setShortcutBusy());
    EXPECT_EQ(CameraControlsView::CameraControlsViewCallback(r.function, panel_), 1);
    EXPECT_FALSE(MenuHost::shortcutBusy());
    Settle();
    if (r.function != kShoot) {
      EXPECT_EQ(slider->value(), value);
    }
  }
  EXPECT_EQ(Releases(), 0);
  EXPECT_TRUE(Writes(kExposureBias).empty()) << "no compensation was written";
}

// Exposure plus and minus from the keyboard step the camera's compensation one value each way and
// clear the busy flag once the camera has answered.
TEST_P(PanelRelease, ExposureShortcutsWriteTheNextCompensation) {
  ASSERT_NO_FATAL_FAILURE(Start());
  port::appkit::Slider* slider = panel_->exposureSlider;
  ASSERT_TRUE(ExposureRangeFromTheCamera());
  ASSERT_TRUE(Until([&] { return slider->isEnabled(); }));
  Settle();
  // The slider starts where the camera's value puts it: a position set here alone would be put back
  // by any display refresh still on its way.
  const int start = slider->value();
  ASSERT_LT(start, slider->maximum());
  camera_->clear_journal();
  for (int function : {kExposurePlus, kExposureMinus}) {
    SCOPED_TRACE(function);
    MenuHost::clearShortcutBusy();
    ASSERT_TRUE(MenuHost::setShortcutBusy());
    const std::size_t writes = Writes(kExposureBias).size();
    EXPECT_EQ(CameraControlsView::CameraControlsViewCallback(function, panel_), 1);
    ASSERT_TRUE(Until([&] { return Writes(kExposureBias).size() == writes + 1 && !MenuHost::shortcutBusy(); }))
        << "one compensation written, then the next shortcut may come";
    EXPECT_EQ(slider->value(), function == kExposurePlus ? start + 1 : start);
  }
  const std::vector<int64_t> written = Writes(kExposureBias);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_GT(written[0], written[1]) << "plus, then back with minus";
}

// Every move of the compensation slider a person makes, a click on its track too, moves it one
// position and writes the camera's value once, whichever way it came; the knob then stays where the
// camera's value puts it, and the readout says the camera's value.
TEST_P(PanelRelease, EveryMoveOfTheCompensationSliderWritesIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  port::appkit::Slider* slider = panel_->exposureSlider;
  ASSERT_TRUE(ExposureRangeFromTheCamera());
  ASSERT_TRUE(Until([&] { return slider->isEnabled(); }));
  Settle();
  ASSERT_GT(slider->value(), slider->minimum());
  ASSERT_LT(slider->value(), slider->maximum());
  struct Move {
    const char* name;
    std::function<void()> make;
    int direction;
  };
  const Move moves[] = {
      {"right arrow", [&] { QTest::keyClick(slider, Qt::Key_Right); }, +1},
      {"left arrow", [&] { QTest::keyClick(slider, Qt::Key_Left); }, -1},
      {"click on the track right of the knob",
       [&] { QTest::mouseClick(slider, Qt::LeftButton, {}, TrackPoint(slider, true)); }, +1},
      {"click on the track left of the knob",
       [&] { QTest::mouseClick(slider, Qt::LeftButton, {}, TrackPoint(slider, false)); }, -1},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    const std::size_t writes = Writes(kExposureBias).size();
    const int before = slider->value();
    const long cameraBefore = Cached("ExposureBias").value;
    m.make();
    ASSERT_TRUE(Until([&] { return Writes(kExposureBias).size() == writes + 1; })) << "written once";
    Changed();
    EXPECT_EQ(Writes(kExposureBias).size(), writes + 1);
    const CachedValue held = Cached("ExposureBias");
    EXPECT_EQ(held.value > cameraBefore, m.direction > 0) << cameraBefore << " to " << held.value;
    EXPECT_NE(held.value, cameraBefore);
    EXPECT_EQ(slider->value(), before + m.direction) << "one position a move; the knob stays at the camera's value";
    // The readout is set from a worker's read, after the knob.
    const std::optional<sim::PropValue> now = camera_->property_value(kExposureBias);
    ASSERT_TRUE(now && std::holds_alternative<int64_t>(*now));
    const QString wanted = CompensationShownFor(std::get<int64_t>(*now));
    EXPECT_TRUE(Until([&] { return panel_->exposureValue->text() == wanted; }, 10))
        << "the readout says \"" << panel_->exposureValue->text().toStdString() << "\" where the camera holds "
        << std::get<int64_t>(*now) << " (\"" << wanted.toStdString() << "\")";
  }
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(panel_->exposureView, "camera_controls_compensation"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelRelease, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
