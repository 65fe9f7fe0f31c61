// The shooting panel's exposure compensation over the real chain, on each model the demo run serves:
// the readout says the camera's value across its list, and Exposure + steps through that list a
// third of a stop at a time. On "Elvar", whose hard switch holds the exposure, only the first step
// asks to take it over.
#include <atomic>

#include "camera_controls_fixture.h"
#include "menu_host.h"
#include "port/appkit/alert.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kExposureBias = 0x5010;
constexpr uint16_t kAEMode = 0x500E;
constexpr int64_t kAperturePriority = 3;  // aperture, ISO and compensation are the photographer's
constexpr int kExposurePlus = 9;

class PanelCompensation : public PanelChain {
 protected:
  virtual std::string Model() const = 0;
  void Start() {
    if (Model() == "Elvar") extra_modules_ = {"KV0023API.bundle"};  // the model's own module, with its hard switch
    ASSERT_NO_FATAL_FAILURE(OpenPanel(Model()));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    ASSERT_TRUE(SetProperty(kAEMode, kAperturePriority));
    Changed();
    Enable();
    // Every question the panel asks is the hard switch's, answered "take it over".
    port::appkit::Alert::SetResponder([this](const port::appkit::Alert& alert) {
      EXPECT_EQ(alert.MessageText(), ui::Text("Dialog_HardSwitch_Setting"));
      ++asked_;
      return port::appkit::kAlertFirstButtonReturn;
    });
    ASSERT_TRUE(ExposureRangeFromTheCamera());
    ASSERT_TRUE(Until([&] { return panel_->exposureSlider->isEnabled(); }));
    Settle();
    camera_->clear_journal();
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    PanelChain::TearDown();
  }
  std::vector<int64_t> CameraList() {
    return camera_->with_state([](sim::CameraState& s) {
      std::vector<int64_t> out;
      if (const sim::PropertyModel* p = s.properties.find(kExposureBias))
        for (const sim::PropValue& v : p->values)
          if (std::holds_alternative<int64_t>(v)) out.push_back(std::get<int64_t>(v));
      return out;
    });
  }
  int64_t CameraValue() {
    const std::optional<sim::PropValue> v = camera_->property_value(kExposureBias);
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -1;
  }
  // Until the readout says the camera's value (it is set from a worker's read, after the knob).
  ::testing::AssertionResult ReadoutSaysTheCamera() {
    const QString wanted = CompensationShownFor(CameraValue());
    if (Until([&] { return panel_->exposureValue->text() == wanted; }, 10)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the readout says \"" << panel_->exposureValue->text().toStdString()
                                         << "\" where the camera holds " << CameraValue() << " (\""
                                         << wanted.toStdString() << "\")";
  }

  // The camera set on its own side to each value it lists: the readout follows.
  void ReadoutSaysEachValueOfTheCamera() {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::vector<int64_t> listed = CameraList();
    ASSERT_GE(listed.size(), 3u);
    for (int64_t value : listed) {
      SCOPED_TRACE(value);
      ASSERT_TRUE(SetProperty(kExposureBias, value));
      Changed();
      EXPECT_TRUE(ReadoutSaysTheCamera());
    }
    ASSERT_TRUE(SetProperty(kExposureBias, listed[listed.size() / 2 + 1]));
    Changed();
    ASSERT_TRUE(ReadoutSaysTheCamera());
    if (GetParam() == Link::Usb) {
      EXPECT_TRUE(Screenshot(panel_->exposureView, QString("camera_controls_compensation_%1").arg(Model().c_str())));
    }
  }

  // Exposure + three times from 0: a third, two thirds, a stop, on the camera and on the panel.
  void ExposurePlusStepsAThirdAtATime() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(SetProperty(kExposureBias, 0));
    Changed();
    ASSERT_TRUE(ReadoutSaysTheCamera());
    for (int step = 1; step <= 3; ++step) {
      SCOPED_TRACE(step);
      const std::size_t writes = Writes(kExposureBias).size();
      MenuHost::clearShortcutBusy();
      ASSERT_TRUE(MenuHost::setShortcutBusy());
      EXPECT_EQ(CameraControlsView::CameraControlsViewCallback(kExposurePlus, panel_), 1);
      ASSERT_TRUE(Until([&] { return Writes(kExposureBias).size() == writes + 1 && !MenuHost::shortcutBusy(); }))
          << "one compensation written";
      Changed();
      EXPECT_TRUE(ReadoutSaysTheCamera());
    }
    EXPECT_EQ(Writes(kExposureBias), (std::vector<int64_t>{333, 667, 1000})) << "thousandths of a stop";
    EXPECT_EQ(asked_, Model() == "Elvar" ? 1 : 0) << "asked once where the hard switch holds the exposure";
  }

  std::atomic<int> asked_{0};
};

class ZelkoCompensation : public PanelCompensation {
  std::string Model() const override { return "Zelko"; }
};
class ElvarCompensation : public PanelCompensation {
  std::string Model() const override { return "Elvar"; }
};
class KV0022Compensation : public PanelCompensation {
  std::string Model() const override { return "KV0022"; }
};

TEST_P(ZelkoCompensation, ReadoutSaysEachValueOfTheCamera) { ReadoutSaysEachValueOfTheCamera(); }
TEST_P(ElvarCompensation, ReadoutSaysEachValueOfTheCamera) { ReadoutSaysEachValueOfTheCamera(); }
TEST_P(KV0022Compensation, ReadoutSaysEachValueOfTheCamera) { ReadoutSaysEachValueOfTheCamera(); }
TEST_P(ZelkoCompensation, ExposurePlusStepsAThirdAtATime) { ExposurePlusStepsAThirdAtATime(); }
TEST_P(ElvarCompensation, ExposurePlusStepsAThirdAtATime) { ExposurePlusStepsAThirdAtATime(); }
TEST_P(KV0022Compensation, ExposurePlusStepsAThirdAtATime) { ExposurePlusStepsAThirdAtATime(); }

INSTANTIATE_TEST_SUITE_P(BothLinks, ZelkoCompensation, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, ElvarCompensation, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, KV0022Compensation, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
