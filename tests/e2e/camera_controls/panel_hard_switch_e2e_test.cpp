// The camera's hard switch over the real chain: "HardSwitch" 1 holds a setting only where the model
// lists it among its switches; the panel then asks before it takes the setting over.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>

#include "camera_controls_fixture.h"
#include "port/appkit/alert.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kHardSwitch = 0xD1D0;  // the camera's dial setting behind "HardSwitch"
constexpr uint16_t kExposureBias = 0x5010;
constexpr int64_t kHeldByCamera = 1, kHeldByComputer = 2;

class PanelHardSwitch : public PanelChain {
 protected:
  void Start(const std::string& model) {
    if (!model.empty()) extra_modules_ = {"KV0023API.bundle"};  // the model's own module, with the dial setting
    ASSERT_NO_FATAL_FAILURE(OpenPanel(model));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    ASSERT_TRUE(SetProperty(0xD36F, 0));
    ASSERT_TRUE(SetProperty(0x500E, 3));  // aperture priority: aperture, ISO and exposure are the user's
    Changed();
    Enable();
    camera_->clear_journal();
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    PanelChain::TearDown();
  }
  // Answers every question with the current answer_, counting them; the question must be the
  // hard-switch one and come before any menu opens.
  void Answer() {
    port::appkit::Alert::SetResponder([this](const port::appkit::Alert& alert) {
      EXPECT_EQ(alert.MessageText(), ui::Text("Dialog_HardSwitch_Setting"));
      if (panel_->popBtnISO->IsMenuOpen()) menuOverAlert_ = true;
      ++asked_;
      return answer_.load();
    });
  }
  // Moves the exposure slider one step, as a drag that ends does.
  int StepExposure() {
    port::appkit::Slider* slider = panel_->exposureSlider;
    EXPECT_TRUE(ExposureRangeFromTheCamera());
    const int target = slider->value() == slider->maximum() ? slider->value() - 1 : slider->value() + 1;
    slider->setValue(target);
    panel_->didChangeExposure(slider);
    return target;
  }

  std::atomic<int> asked_{0};
  std::atomic<long> answer_{port::appkit::kAlertSecondButtonReturn};
  std::atomic<bool> menuOverAlert_{false};
};

// "Elvar" lists ISO, shutter speed, exposure, drive and focus mode among its switches.
TEST_P(PanelHardSwitch, HeldIsoAsksFirstCancelLeavesTheCameraAndOkTakesItOverAndOpensTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  ASSERT_EQ(camera_->property_value(kHardSwitch), sim::PropValue{kHeldByCamera});
  ASSERT_EQ(panel_->camera()->GetHardSwitch(), kHeldByCamera);
  CPopUpButton* iso = panel_->popBtnISO;
  ASSERT_TRUE(Until([&] { return iso->isEnabled(); }));

  // The first question is the real box: photographed, then cancelled by its own button.
  port::appkit::Alert::SetResponder(nullptr);
  bool shot = false, cancelled = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || cancelled) return;
    EXPECT_EQ(box->text(), ui::Text("Dialog_HardSwitch_Setting"));
    EXPECT_FALSE(iso->IsMenuOpen()) << "asked before any menu opens";
    shot = Screenshot(box, "camera_controls_hard_switch_alert");
    for (QAbstractButton* b : box->buttons())
      if (b->text() == ui::Text("Dialog_HardSwitch_Cancel")) {
        cancelled = true;
        b->click();
      }
  });
  watch.start(5);
  iso->mouseDown();
  ASSERT_TRUE(Until([&] { return cancelled; }));
  watch.stop();
  Settle();
  EXPECT_TRUE(shot);
  EXPECT_FALSE(iso->IsMenuOpen()) << "cancelled: no menu";
  EXPECT_TRUE(Writes(kHardSwitch).empty()) << "cancelled: the camera keeps its switch";
  EXPECT_EQ(camera_->property_value(kHardSwitch), sim::PropValue{kHeldByCamera});

  Answer();
  answer_ = port::appkit::kAlertFirstButtonReturn;
  iso->mouseDown();
  ASSERT_TRUE(Until([&] { return iso->IsMenuOpen(); }));
  EXPECT_EQ(asked_, 1);
  EXPECT_FALSE(menuOverAlert_);
  EXPECT_EQ(Writes(kHardSwitch), (std::vector<int64_t>{kHeldByComputer}));
  EXPECT_GT(iso->NumberOfItems(), 1) << "the menu is rebuilt from the camera's list";
  EXPECT_EQ(iso->TitleOfSelectedItem().toStdString(), Cached("Sensitivity").text);
  iso->CancelTracking();
}

TEST_P(PanelHardSwitch, HeldExposureDeclinedPutsTheSliderBackAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  Answer();
  port::appkit::Slider* slider = panel_->exposureSlider;
  ASSERT_TRUE(ExposureRangeFromTheCamera());
  ASSERT_TRUE(Until([&] { return slider->isEnabled(); }));
  Settle();
  StepExposure();
  ASSERT_TRUE(Until([&] { return asked_ == 1; }));
  Settle();
  // Nothing written, so the slider shows the camera's compensation again, not the step.
  EXPECT_EQ(slider->value(), panel_->prevExposureValue);
  EXPECT_TRUE(Writes(kExposureBias).empty());
  EXPECT_TRUE(Writes(kHardSwitch).empty());
}

// A pop-up without a switch (the aperture) opens at once on "Elvar" with "HardSwitch" 1; so does a
// listed one on a model without a table of switches, and an exposure step there asks nothing.
TEST_P(PanelHardSwitch, AControlTheModelDoesNotListOpensAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start("Elvar"));
  Answer();
  CPopUpButton* aperture = panel_->popBtnAperture;
  ASSERT_TRUE(Until([&] { return aperture->isEnabled(); }));
  aperture->mouseDown();
  EXPECT_TRUE(aperture->IsMenuOpen());
  aperture->CancelTracking();
  Settle();
  EXPECT_EQ(asked_, 0);
}

TEST_P(PanelHardSwitch, AModelWithoutSwitchesAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  // The switch as the controller last read it (the common model has no dial setting).
  panel_->camera()->updateDevicePropWithLongValue("HardSwitch", kHeldByCamera, 0);
  ASSERT_EQ(panel_->camera()->GetHardSwitch(), kHeldByCamera);
  Answer();
  CPopUpButton* iso = panel_->popBtnISO;
  iso->SetEnabled(true);
  iso->mouseDown();
  // The switch is looked at on a worker; the menu opens once it answers.
  ASSERT_TRUE(Until([&] { return iso->IsMenuOpen(); }));
  iso->CancelTracking();
  StepExposure();
  Settle();
  EXPECT_EQ(asked_, 0) << "no question for a switch the model does not list";
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelHardSwitch, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
