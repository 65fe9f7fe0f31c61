// The main window's keys as a person presses them (the press, the action's end, then the release),
// through the application's main menu in the window's bar, over the real chain on both links: every
// key of the shortcut table runs its function once, on its press.
#include <QApplication>
#include <QTest>
#include <QAbstractButton>
#include <map>

#include "application_chain.h"
#include "settings/setting_list_view_controller.h"
#include "shell/title_controls_view.h"
#include "tether/menu_tables.h"

namespace {

using camera_status_e2e::ApplicationChain;
using camera_status_e2e::LinkName;

class MainWindowKeys : public ApplicationChain {
 protected:
  void TearDown() override {
    ApplicationMenu::stopHearingShortcuts();
    ApplicationChain::TearDown();
  }
  TitleControlsView* Title() {
    auto* settings = static_cast<SettingListViewController*>(shell_->appBaseWindowController()->settingListViewController());
    return settings->titleControsView();
  }
  // Pressed and held until the function it ran has finished, then let go.
  void PressAndRelease(QWidget* window, const QKeySequence& keys) {
    const QKeyCombination combination = keys[0];
    QTest::keyPress(window, combination.key(), combination.keyboardModifiers());
    ASSERT_TRUE(Until([] { return !ApplicationMenu::shortcutBusy(); })) << "the press's action never ended";
    Pump();
    QTest::keyRelease(window, combination.key(), combination.keyboardModifiers());
    ASSERT_TRUE(Until([] { return !ApplicationMenu::shortcutBusy(); })) << "the release's action never ended";
    Pump();
  }
  void PressEveryKey();
};

void MainWindowKeys::PressEveryKey() {
  ASSERT_TRUE(shell_->isShowProUI());
  const std::vector<ApplicationMenu::ShortcutRow> rows = application_->useDefaultKeys();
  TitleControlsView* title = Title();
  ASSERT_NE(title, nullptr);
  // A camera that switches priority itself has no priority buttons; with the others the computer
  // takes control first.
  if (!object_->IsPriorityModeIntegrationSupport()) {
    ASSERT_TRUE(Until([&] { return title->btnPCPriority()->isVisible() && title->btnPCPriority()->isEnabled(); }));
    QTest::mouseClick(title->btnPCPriority(), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return !ApplicationMenu::shortcutBusy() && title->btnPCPriority()->isEnabled(); }));
  }
  application_->updateMenuState();
  QWidget* window = shell_->appBaseWindowController()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  Pump();

  // Every key is an item's key equivalent: an enabled item takes the press and the registry runs
  // the function once, whether or not a panel acts on it; a disabled one runs nothing, from the menu
  // or the window. The view tools' items follow their buttons. The priority switch is there only for
  // a camera that does not switch itself; it goes last, since after it the camera has control.
  const std::map<int, const char*> toolButtons = {{11, "btnZoomIn"}, {12, "btnZoomOut"}, {27, "btnHandTool"}};
  std::vector<ApplicationMenu::ShortcutRow> ordered;
  for (const auto& row : rows)
    if (row.function != 8) ordered.push_back(row);
  for (const auto& row : rows)
    if (row.function == 8) ordered.push_back(row);
  const bool switchable = !object_->IsPriorityModeIntegrationSupport();
  int toolsOffered = 0;

  ApplicationMenu::startHearingShortcuts();
  std::map<int, int> before;
  for (const ApplicationMenu::ShortcutRow& row : ordered) {
    SCOPED_TRACE("function " + std::to_string(row.function) + " " + row.keys.toString().toStdString());
    ASSERT_FALSE(row.keys.isEmpty());
    QAction* item = application_->item(row.topTag, row.tag);
    ASSERT_NE(item, nullptr);
    const bool offered = item->isVisible() && item->isEnabled();
    if (auto tool = toolButtons.find(row.function); tool != toolButtons.end()) {
      auto* button = window->findChild<QAbstractButton*>(tool->second);
      ASSERT_NE(button, nullptr) << tool->second;
      toolsOffered += offered && button->isEnabled() ? 1 : 0;
    }
    if (row.function == 8) {
      EXPECT_EQ(item->isVisible(), switchable) << "the priority switch is there exactly when the window switches";
    }
    ASSERT_NO_FATAL_FAILURE(PressAndRelease(window, row.keys));
    const std::map<int, int> heard = ApplicationMenu::heardShortcuts();
    int ran = 0;
    for (const auto& [function, count] : heard) {
      const int added = count - (before.count(function) ? before.at(function) : 0);
      if (function == row.runs) {
        ran = added;
      } else {
        EXPECT_EQ(added, 0) << "function " << function << " ran on this key";
      }
    }
    // An item's state may follow its control a moment after the press (a tool the press turned
    // on); a key that was offered throughout runs once.
    const bool stillOffered = item->isVisible() && item->isEnabled();
    EXPECT_LE(ran, 1) << "one press, one run";
    if (offered && stillOffered) {
      EXPECT_EQ(ran, 1) << "an offered key runs";
    }
    before = heard;
  }
  EXPECT_GT(toolsOffered, 0) << "a view tool's item follows its enabled button";
  EXPECT_TRUE(Screenshot(window, "main_window_after_every_key_" + QString::fromStdString(ChainModel())));
}

TEST_P(MainWindowKeys, EveryShortcutRunsOnceOnItsPress) { ASSERT_NO_FATAL_FAILURE(PressEveryKey()); }

INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowKeys, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A camera without its own priority switching: the window's priority switch (P) is there and runs.
class MainWindowKeysSwitchingPriority : public MainWindowKeys {
 protected:
  std::string ChainModel() const override { return "Gellin"; }
};

TEST_P(MainWindowKeysSwitchingPriority, EveryShortcutRunsOnceOnItsPress) {
  ASSERT_FALSE(object_->IsPriorityModeIntegrationSupport()) << "a model that leaves priority to the window";
  ASSERT_NO_FATAL_FAILURE(PressEveryKey());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, MainWindowKeysSwitchingPriority, ::testing::Values(Link::Network, Link::Usb),
                         LinkName);

}  // namespace
