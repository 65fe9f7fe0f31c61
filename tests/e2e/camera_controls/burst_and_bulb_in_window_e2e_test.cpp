// Continuous shooting and bulb from the running main window, on the camera as camsim serves each
// model: the settings column's drive-mode menu offers continuous high and low and a pick reaches
// the camera; the shooting panel's shutter menu offers bulb and a pick reaches the camera. On
// "Elvar" the camera's dial is taken over after the question.
#include <QMenu>
#include <QTest>

#include "main_window_chain.h"
#include "port/appkit/alert.h"
#include "settings/setting_list_value_shooting_settings.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

using Cell = SettingListValueShootingSettings;
constexpr uint16_t kDriveMode = 0xD201, kShutterSpeed = 0x500D;
constexpr int64_t kSingle = 4, kContinuousHigh = 2, kContinuousLow = 3;
constexpr int64_t kBulbOnTheCamera = 0xFFFFFFFF;
constexpr long kBulbTag = -1;

class BurstAndBulbInWindow : public MainWindowChain {
 protected:
  void SetUp() override {
    extra_modules_ = {"KV0023API.bundle"};  // Elvar's own module, as the application ships it
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
    port::appkit::Alert::SetResponder([](const port::appkit::Alert&) { return port::appkit::kAlertFirstButtonReturn; });
    // With the camera in charge its dial holds the shutter speed (the model's dial status leaves it
    // to the camera) and the panel's shutter menu stays disabled: the computer takes control first.
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    MainWindowChain::TearDown();
  }
  static std::vector<int64_t> Tags(port::appkit::PopUpButton* p) {
    std::vector<int64_t> tags;
    for (int i = 0; i < p->NumberOfItems(); ++i) tags.push_back(p->ItemAtIndex(i)->data().toLongLong());
    return tags;
  }
  // Opens the pop-up by a click until it shows the camera's list (a person clicks again when the
  // menu did not open: a question about the camera's dial, or the panel's enabling redone as the
  // click came), then clicks the item of that tag.
  void Pick(port::appkit::PopUpButton* p, int64_t tag) {
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      ASSERT_TRUE(Until([&] { return p->isVisible() && p->isEnabled() && p->NumberOfItems() > 0; }))
          << "visible " << p->isVisible() << " enabled " << p->isEnabled() << " items " << p->NumberOfItems();
      QTest::mouseClick(p, Qt::LeftButton);
      opened = Until([&] { return p->Menu()->isVisible() && p->NumberOfItems() > 1; }, 10);
    }
    ASSERT_TRUE(opened) << "items " << p->NumberOfItems();
    const std::vector<int64_t> tags = Tags(p);
    ASSERT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << ::testing::PrintToString(tags);
    QMenu* menu = p->Menu();
    QAction* item = p->ItemAtIndex(p->IndexOfItemWithTag(tag));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  void PicksContinuous() {
    Cell* cell = OpenGroup<Cell>(KVTKind_ShootingSettings);
    ASSERT_NE(cell, nullptr);
    port::appkit::PopUpButton* drive = cell->popUp(Cell::kDriveMode);
    ASSERT_TRUE(Until([&] { return drive->isVisible() && drive->TitleOfSelectedItem() == ui::Text("KVCamera_DriveMode_S"); }))
        << "the camera starts in single frames: " << drive->TitleOfSelectedItem().toStdString();
    EXPECT_EQ(camera_->property_value(kDriveMode), sim::PropValue{kSingle});
    for (int64_t mode : {kContinuousHigh, kContinuousLow}) {
      SCOPED_TRACE(mode);
      ASSERT_NO_FATAL_FAILURE(Pick(drive, mode));
      EXPECT_TRUE(Until([&] { return camera_->property_value(kDriveMode) == sim::PropValue{mode}; }));
      EXPECT_TRUE(Until([&] { return heard_.Count(kEventControlsAllowed) == heard_.Count(kEventControlsBlocked); }));
    }
  }
  std::string CameraShutter() {
    const std::optional<sim::PropValue> v = camera_->property_value(kShutterSpeed);
    if (!v || !std::holds_alternative<int64_t>(*v)) return "no number";
    return QString::asprintf("0x%llX", static_cast<unsigned long long>(std::get<int64_t>(*v))).toStdString();
  }
  void PicksBulb() {
    port::appkit::PopUpButton* shutter = Column()->cameraControlsView()->popBtnShutterSpeed;
    ASSERT_NO_FATAL_FAILURE(Pick(shutter, kBulbTag));
    EXPECT_TRUE(Until([&] { return camera_->property_value(kShutterSpeed) == sim::PropValue{kBulbOnTheCamera}; }))
        << "the camera holds " << CameraShutter();
    EXPECT_TRUE(Until([&] { return shutter->TitleOfSelectedItem() == ui::Text("KVCamera_ShutterSpeed_BULB"); }))
        << "shown " << shutter->TitleOfSelectedItem().toStdString() << ", the camera holds " << CameraShutter();
    EXPECT_TRUE(Screenshot(Column()->cameraControlsView(), QString::fromStdString("bulb_picked_in_window_" + ChainModel())));
  }
};

struct OnZelko : BurstAndBulbInWindow {
  std::string ChainModel() const override { return "Zelko"; }
};
struct OnKV0022 : BurstAndBulbInWindow {
  std::string ChainModel() const override { return "KV0022"; }
};
struct OnElvar : BurstAndBulbInWindow {
  std::string ChainModel() const override { return "Elvar"; }
};

TEST_P(OnZelko, ContinuousAndBulbArePickedAndReachTheCamera) {
  ASSERT_NO_FATAL_FAILURE(PicksContinuous());
  PicksBulb();
}
TEST_P(OnElvar, ContinuousAndBulbArePickedAndReachTheCamera) {
  ASSERT_NO_FATAL_FAILURE(PicksContinuous());
  PicksBulb();
}
// The model's settings column has no shooting-settings group: bulb on the panel.
TEST_P(OnKV0022, BulbIsPickedAndReachesTheCamera) { PicksBulb(); }

INSTANTIATE_TEST_SUITE_P(BothLinks, OnZelko, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, OnKV0022, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, OnElvar, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
