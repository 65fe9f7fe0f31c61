// The drive mode from the running main window on "Elvar", whose drive mode sits on a dial of the
// camera's, the person's way: no priority button (the title shows the shooting panel on a camera
// that switches priority itself), the drive-mode pop-up clicked, the dial taken over after the
// question, a mode picked in the settings column's menu by a click is what the camera holds.
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <atomic>

#include "main_window_chain.h"
#include "port/appkit/alert.h"
#include "settings/setting_list_value_shooting_settings.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

using Cell = SettingListValueShootingSettings;
constexpr uint16_t kDriveMode = 0xD201;
constexpr uint16_t kHardSwitch = 0xD1D0;
constexpr int64_t kHeldByComputer = 2;

class DriveModeInWindow : public MainWindowChain {
 protected:
  std::string ChainModel() const override { return "Elvar"; }
  void SetUp() override {
    extra_modules_ = {"KV0023API.bundle"};  // the model's own module, as the application ships it
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
    port::appkit::Alert::SetResponder([this](const port::appkit::Alert& alert) {
      // The computer takes the setting over from the camera's switch.
      EXPECT_EQ(alert.MessageText(), "The camera's switch holds this setting. Let the computer take it over from the switch?");
      EXPECT_EQ(alert.ButtonTitles(), (std::vector<QString>{"Take over", "Cancel"}));
      ++asked_;
      return port::appkit::kAlertFirstButtonReturn;  // "Take over"
    });
    // The title has set the opened camera's priority: the shooting panel shows, and there is no
    // button to give the computer priority.
    ASSERT_TRUE(object_->IsPriorityModeIntegrationSupport());
    ASSERT_TRUE(Until([&] { return Column()->cameraControlsView()->cameraControlBaseView->isVisible(); }));
    EXPECT_FALSE(Settings()->titleControsView()->btnPCPriority()->isVisible());
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    MainWindowChain::TearDown();
  }

  std::atomic<int> asked_{0};
};

// Three drive modes the camera lists, other than the one it holds, picked in turn: each reaches the
// camera and shows chosen; the dial is asked for once.
TEST_P(DriveModeInWindow, AModePickedInTheMenuReachesTheCamera) {
  Cell* cell = OpenGroup<Cell>(KVTKind_ShootingSettings);
  ASSERT_NE(cell, nullptr);
  port::appkit::PopUpButton* drive = cell->popUp(Cell::kDriveMode);
  ASSERT_TRUE(Until([&] { return drive->isVisible() && drive->isEnabled(); }));
  std::vector<int64_t> picked;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Enabled is not enough: the enabling can come before the camera's value, and a pop-up with no
    // items does not open.
    ASSERT_TRUE(Until([&] { return drive->isEnabled() && drive->NumberOfItems() > 0; }));
    QTest::mouseClick(drive, Qt::LeftButton);
    if (round == 0) {
      // The first click asks for the dial; once it is taken over the menu opens again by itself.
      ASSERT_TRUE(Until([&] { return camera_->property_value(kHardSwitch) == sim::PropValue{kHeldByComputer}; }))
          << "asked " << asked_;
    }
    // The pop-up's menu is the one it holds now: a refill of its items puts a new menu in its place.
    ASSERT_TRUE(Until([&] { return drive->Menu()->isVisible() && drive->NumberOfItems() > 1; }))
        << "items " << drive->NumberOfItems() << ", asked " << asked_;
    QMenu* menu = drive->Menu();
    EXPECT_EQ(camera_->property_value(kHardSwitch), sim::PropValue{kHeldByComputer});
    QAction* other = nullptr;
    for (int i = 0; i < drive->NumberOfItems() && !other; ++i) {
      QAction* item = drive->ItemAtIndex(i);
      const int64_t mode = item->data().toLongLong();
      if (item != drive->SelectedItem() && !item->text().isEmpty() &&
          std::find(picked.begin(), picked.end(), mode) == picked.end())
        other = item;
    }
    ASSERT_NE(other, nullptr);
    const int64_t mode = other->data().toLongLong();
    const QString title = other->text();
    picked.push_back(mode);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(other).center());
    EXPECT_TRUE(Until([&] { return camera_->property_value(kDriveMode) == sim::PropValue{mode}; }))
        << title.toStdString() << " (" << mode << ") never reached the camera";
    EXPECT_TRUE(Until([&] { return drive->TitleOfSelectedItem() == title; }))
        << "shown " << drive->TitleOfSelectedItem().toStdString();
    // The camera holds the mode before the write is over (the priority still goes back to the
    // computer): the next pick waits for its end, as the controls are the camera's until then.
    EXPECT_TRUE(Until([&] { return heard_.Count(kEventControlsAllowed) == heard_.Count(kEventControlsBlocked); }))
        << "the write ends";
  }
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(Until([&] { return drive->isEnabled(); })) << "the cell is usable after the writes";
  EXPECT_TRUE(Screenshot(cell, "drive_mode_picked_in_window_elvar"));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, DriveModeInWindow, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
