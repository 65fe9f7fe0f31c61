// Bulb from the running main window, the camera's shutter dial at B: a click on the shooting panel's
// release button opens the exposure, which stays open, and a second click ends it with one picture
// and the window usable again.
#include <QTest>

#include "main_window_chain.h"
#include "port/appkit/alert.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kShutterSpeed = 0x500D;
constexpr int64_t kBulb = sim::commands::kBulbSpeedAllOnes;  // B, as the camera reports it to the computer

// Leaves SetUp with the shutter at B, control passed to the computer and the release button
// enabled in its bulb state. Derived fixtures choose only the model.
class BulbInWindow : public MainWindowChain {
 protected:
  void AdjustCamera(sim::CameraConfig& config) const override {
    // The speed is put into the model's configuration, so no test step has to set it. A model
    // without this property is left as it is, and the property check in SetUp then fails.
    for (sim::PropertyModel& p : config.properties)
      if (p.code == kShutterSpeed) p.current = kBulb;
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
    // Installed before control is passed over, so an alert raised by that step fails the test too.
    // Returning a button answers the alert.
    port::appkit::Alert::SetResponder([](const port::appkit::Alert& alert) {
      ADD_FAILURE() << alert.MessageText().toStdString();
      return port::appkit::kAlertFirstButtonReturn;
    });
    ASSERT_EQ(camera_->property_value(kShutterSpeed), sim::PropValue(kBulb));
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    ASSERT_TRUE(Until([&] { return Panel()->cameraControlBaseView->isVisible() && Panel()->btnRelease->isEnabled(); }));
    // Image sets are compared by address: the panel must hold this very set, not one that looks
    // the same.
    ASSERT_TRUE(Until([&] { return Panel()->releaseImageSet() == &CameraControlsView::kBulbReady; }))
        << "the release button does not show the bulb: " << ReleaseSet() << ", bulb "
        << KVTCtrlCamera::GetInstance()->IsBulbShootSupport() << ", shutter "
        << Panel()->popBtnShutterSpeed->TitleOfSelectedItem().toStdString();
  }
  void TearDown() override {
    // Cleared before the window goes down, so an alert raised during closing no longer reaches
    // this responder.
    port::appkit::Alert::SetResponder(nullptr);
    MainWindowChain::TearDown();
  }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
  std::string ReleaseSet() {
    const CameraControlsView::ImageSet* set = Panel()->releaseImageSet();
    return set == &CameraControlsView::kBulbReady     ? "bulb ready"
           : set == &CameraControlsView::kBulbRunning ? "bulb running"
           : set == &CameraControlsView::kReady       ? "ready"
                                                      : "another";
  }
  // A fatal assertion here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  void PressRelease() {
    QWidget* button = Panel()->btnRelease;
    ASSERT_TRUE(Until([&] { return button->isVisible() && button->isEnabled(); })) << ReleaseSet();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  sim::commands::Counters Counters() { return tether_->commands->counters(); }
  void ASecondPressEndsTheExposure();
};

void BulbInWindow::ASecondPressEndsTheExposure() {
  // Drops the notices of the setup, so the later FramesClosed checks judge this exposure alone.
  heard_.Clear();
  ASSERT_NO_FATAL_FAILURE(PressRelease());
  // Camera, controller and button must all agree before the second click; the button has to be
  // enabled again to take it.
  ASSERT_TRUE(Until([&] {
    return Counters().bulbOpen && KVTCtrlCamera::GetInstance()->IsBulbShooting() &&
           Panel()->releaseImageSet() == &CameraControlsView::kBulbRunning && Panel()->btnRelease->isEnabled();
  })) << "the exposure opened: camera "
      << Counters().bulbOpen << ", button " << ReleaseSet();
  // Open until the photographer ends it: no picture meanwhile, the camera's controls still blocked.
  Pump();
  EXPECT_TRUE(Counters().bulbOpen);
  // The count rises only when the exposure ends, so zero here is also the base for the one
  // expected below.
  EXPECT_EQ(Counters().bulbExposures, 0u);
  EXPECT_FALSE(heard_.FramesClosed()) << heard_.Frames();
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(Panel(), "bulb_running_in_window"));
  }

  ASSERT_NO_FATAL_FAILURE(PressRelease());
  EXPECT_TRUE(Until([&] { return !Counters().bulbOpen && Counters().bulbExposures == 1; }))
      << "the second press ended the exposure: open " << Counters().bulbOpen;
  // The dial is still at B, so the button returns to the bulb-ready set and not to the ordinary
  // ready one.
  EXPECT_TRUE(Until([&] {
    return !KVTCtrlCamera::GetInstance()->IsBulbShooting() && KVTCtrlCamera::GetInstance()->IsShootStandby() &&
           heard_.FramesClosed() && Panel()->releaseImageSet() == &CameraControlsView::kBulbReady &&
           Panel()->btnRelease->isEnabled();
  })) << heard_.Frames()
      << ", button " << ReleaseSet();
  // The wait above stops as soon as the count reaches one; looking again after settling catches a
  // late extra picture.
  Settle();
  EXPECT_EQ(Counters().bulbExposures, 1u);
}

// The two models of the maker's own protocol the window is checked on.
class BulbOnZelko : public BulbInWindow {
  std::string ChainModel() const override { return "Zelko"; }
};
class BulbOnElvar : public BulbInWindow {
  std::string ChainModel() const override { return "Elvar"; }
};
// The unqualified call finds the member inherited from the fixture, so both models run the same
// steps.
TEST_P(BulbOnZelko, ASecondPressEndsTheExposure) { ASecondPressEndsTheExposure(); }
TEST_P(BulbOnElvar, ASecondPressEndsTheExposure) { ASecondPressEndsTheExposure(); }

INSTANTIATE_TEST_SUITE_P(BothLinks, BulbOnZelko, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, BulbOnElvar, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
