// The main menu's camera items in the running main window follow the shooting panel: each menu row
// names a control the window really has, the items take the enabling of the control they are bound
// to, and a change the menu's rule reads (the exposure mode) brings the compensation items back.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QTest>

#include "main_window_chain.h"
#include "tether/menu_tables.h"
#include "tether/tether_task.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kAEMode = 0x500E;
constexpr long kManual = 1, kAperturePriority = 3;
constexpr int kCameraTop = 2, kRelease = 1, kAF = 5, kEvPlus = 10, kEvMinus = 11;

// The camera object's events to the menu's delegate, as the tether service passes them on.
long ToMenu(char** /*handle*/, long event, void* task) { return TetherTask::TetherTaskMenuCallback(nullptr, event, task); }

class MenuMirror : public MainWindowChain {
 protected:
  // A model that reads its drive mode: the release button shows (the common model hides it).
  std::string ChainModel() const override { return "Zelko"; }
  CameraControlsView* Panel() { return Column()->cameraControlsView(); }
  // Control to the computer from the title's button, the camera's events reaching the menu as the
  // application routes them.
  void TakeControl() {
    object_->AddDelegate(menu_->task(), &ToMenu, menu_->task());
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    ASSERT_TRUE(Until([&] { return Panel()->cameraControlBaseView->isVisible() && Panel()->btnRelease->isEnabled(); }));
    menu_->updateMenuState();
  }
  void TearDown() override {
    if (object_ && menu_) object_->RemoveDelegate(menu_->task());
    MainWindowChain::TearDown();
  }
  bool ItemEnabled(int tag) { return menu_->action(kCameraTop, tag)->isEnabled(); }
};

// Every control a menu row binds that the shooting panel carries is found in the window by the
// row's name, and is of the row's kind.
TEST_P(MenuMirror, EveryPanelRowNamesARealControl) {
  QWidget* window = shell_->appBaseWindowController()->window();
  struct Bound {
    const char* name;
    bool slider;
  };
  std::vector<Bound> rows;
  for (const MenuControlRow& row : MenuButtonRows()) rows.push_back({row.identifier, false});
  for (const MenuControlRow& row : MenuSliderRows()) rows.push_back({row.identifier, true});
  int panelRows = 0;
  for (const Bound& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* control = Panel()->findChild<QWidget*>(row.name);
    if (control == nullptr) continue;  // a control of another view
    ++panelRows;
    EXPECT_EQ(window->findChild<QWidget*>(row.name), control) << "one control of that name in the window";
    if (row.slider) {
      EXPECT_NE(dynamic_cast<QAbstractSlider*>(control), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<QAbstractButton*>(control), nullptr);
    }
  }
  EXPECT_EQ(panelRows, 4) << "release, AF and the two compensation rows";
}

// After a switch from M to A on the camera the compensation items are on; the release item follows
// the button.
TEST_P(MenuMirror, CameraItemsFollowTheModeAndThePanelsControls) {
  ASSERT_TRUE(camera_->set_property_value(kAEMode, kManual));
  ASSERT_NO_FATAL_FAILURE(TakeControl());
  ASSERT_TRUE(Until([&] { return ItemEnabled(kRelease) && ItemEnabled(kAF); }));

  ASSERT_TRUE(camera_->set_property_value(kAEMode, kAperturePriority));
  EXPECT_TRUE(Until([&] { return Panel()->exposureSlider->isEnabled(); }));
  EXPECT_TRUE(Until([&] { return ItemEnabled(kEvPlus) && ItemEnabled(kEvMinus); })) << "compensation in A";

  // The panel's own refreshes may change the button meanwhile: the item follows the button as it is.
  Panel()->btnRelease->SetEnabled(false);
  EXPECT_EQ(ItemEnabled(kRelease), Panel()->btnRelease->isEnabled());
  Panel()->btnRelease->SetEnabled(true);
  EXPECT_EQ(ItemEnabled(kRelease), Panel()->btnRelease->isEnabled());
  EXPECT_TRUE(ItemEnabled(kRelease));
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(shell_->appBaseWindowController()->window(), "main_window_aperture_priority"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MenuMirror, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
