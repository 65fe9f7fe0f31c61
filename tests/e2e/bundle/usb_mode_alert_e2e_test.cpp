// A camera attached by USB in a mode that does not allow tethering, with the bundle hosted by a Qt
// application on its offscreen platform: the alert is shown instead of event 100, Exit on the main
// thread ends at once although the thread's last step is on the main queue, and the alert closes
// when the camera's mode allows the open.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "bundle_host.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"

namespace {

constexpr uint16_t kCameraMode = 0xD16E;
constexpr int64_t kNotTethering = 2;
constexpr int64_t kTethering = 1;

struct AlertCase {
  const unsigned char* entry;
  const std::uint32_t* size;
  bool old;
};

class UsbModeAlert : public BundleHostTest, public ::testing::WithParamInterface<std::tuple<bool, AlertCase>> {
 protected:
  void StartWithModel(const std::string& model) {
    sim::CameraConfig config = sim::DefaultConfig();
    config.model = config.name = model;
    config.big_object_bytes = 0;
    config.properties.push_back(sim::PropertyModel::Integer(kCameraMode, sim::ptp::DataType::UInt16, true, kNotTethering));
    StartLinks(config);
  }

  // The bundle's alert among the application's windows; null when none is shown.
  QWidget* ShownAlert() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->findChild<QPushButton*>()) return w;
    return nullptr;
  }
  static void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

  static std::vector<std::string> Texts(QWidget* w) {
    std::vector<std::string> texts;
    for (QLabel* label : w->findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
    return texts;
  }
};

TEST_P(UsbModeAlert, ShowsTheAlertInsteadOfOpeningAndClosesItWhenTheCameraOpens) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "bundle_e2e_tests";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const AlertCase& c = std::get<1>(GetParam());
  StartWithModel(DecodeProductName(c.entry, *c.size));
  ASSERT_EQ(api_.Init(&handle_, HostEvents::Callback, &events_), 0);

  QWidget* alert = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (alert = ShownAlert()) != nullptr; }, 30, Pump));
  EXPECT_EQ(events_.Count(kEventCameraOpened), 0);
  EXPECT_FALSE(Connected());
  EXPECT_TRUE(alert->windowFlags() & Qt::WindowStaysOnTopHint);
  const std::vector<std::string> texts = Texts(alert);
  ASSERT_EQ(texts.size(), 3u);
  // The bundle's own texts, the older model's variant for its entry.
  EXPECT_NE(texts[1].find(c.old ? "PC connection mode" : "connection setting"), std::string::npos) << texts[1];
  for (const std::string& t : texts) EXPECT_EQ(t.find("ALERT_"), std::string::npos) << t;
  fs::create_directories(fs::path(CAPDECK_BUILD_DIR) / "screenshots");
  alert->grab().save(QString::fromStdString(
      (fs::path(CAPDECK_BUILD_DIR) / "screenshots" / (std::string("usb_mode_alert") + (c.old ? "_old" : "") + ".png"))
          .string()));
  // Only one alert while the camera stays in that mode.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  while (std::chrono::steady_clock::now() < end) Pump();
  int shown = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) shown += w->findChild<QPushButton*>() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  if (std::get<0>(GetParam())) {
    // The camera is switched to tethering: the next pass opens it and the alert goes.
    camera_->set_property_value(kCameraMode, kTethering);
    ASSERT_TRUE(WaitUntil([&] { return events_.Count(kEventCameraOpened) == 1; }, 30, Pump));
    ASSERT_TRUE(WaitUntil([&] { return ShownAlert() == nullptr; }, 10, Pump));
  }
  // Exit on the main thread while the alert may still be up: the thread's last step runs on the
  // main queue, which Exit keeps turning.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(api_.Exit(&handle_), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_EQ(ShownAlert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Usb, UsbModeAlert,
    ::testing::Combine(::testing::Bool(), ::testing::Values(AlertCase{PRODUCT_ID_022, &PRODUCT_ID_022_SIZE, false},
                                                            AlertCase{PRODUCT_ID_015, &PRODUCT_ID_015_SIZE, true})),
    [](const auto& info) {
      return std::string(std::get<1>(info.param).old ? "OldModel" : "Current") +
             (std::get<0>(info.param) ? "ThenTethering" : "ExitWhileShown");
    });

}  // namespace
