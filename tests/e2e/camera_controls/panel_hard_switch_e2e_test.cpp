// The camera's hard switch over the real chain: "HardSwitch" 1 holds a setting only where the model
// lists it among its switches.
#include "camera_controls_fixture.h"
#include "port/appkit/alert.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

constexpr int64_t kHeld = 1;

class PanelHardSwitch : public PanelChain {
 protected:
  void Start(const std::string& model) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel(model));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    ASSERT_TRUE(SetProperty(0xD36F, 0));
    Changed();
    Enable();
    // The switch as the controller last read it (the simulated camera's property list does not
    // carry it), through the controller's own update road.
    panel_->camera()->updateDevicePropWithLongValue("HardSwitch", kHeld, 0);
    ASSERT_EQ(panel_->camera()->GetHardSwitch(), kHeld);
    camera_->clear_journal();
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    PanelChain::TearDown();
  }
  // Answers any question with response; counts the questions asked.
  void Answer(long response) {
    port::appkit::Alert::SetResponder([this, response](const port::appkit::Alert& alert) {
      ++asked_;
      (void)alert;
      return response;
    });
  }

  int asked_ = 0;
};

// A model without a table of switches: "HardSwitch" 1 holds nothing, so the menu opens at once and
// an exposure step asks nothing.
TEST_P(PanelHardSwitch, AControlTheModelDoesNotListOpensAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Answer(port::appkit::kAlertSecondButtonReturn);
  CPopUpButton* iso = panel_->popBtnISO;
  iso->SetEnabled(true);
  iso->mouseDown();
  EXPECT_TRUE(iso->IsMenuOpen());
  iso->CancelTracking();

  port::appkit::Slider* slider = panel_->exposureSlider;
  ASSERT_TRUE(Until([&] { return slider->maximum() > slider->minimum(); }));
  const int target = slider->value() == slider->maximum() ? slider->value() - 1 : slider->value() + 1;
  slider->setValue(target);
  panel_->didChangeExposure(slider);
  Settle();
  EXPECT_EQ(asked_, 0) << "no question for a switch the model does not list";
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelHardSwitch, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
