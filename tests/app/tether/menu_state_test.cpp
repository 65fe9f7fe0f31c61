/*
 * Drives a TetherTask against a recording menu, a fake shell and a fake camera, and checks which
 * menu entries end up enabled, hidden, titled or tied to a control. The fixture hands the fakes to
 * the task before each test; a test then changes their state, calls the task and reads the outcome
 * off the menu. Refreshes asked for through the static event callback become visible only after
 * the main queue is drained. The starting mode lives in a shared instance outside the fixture, so
 * SetUp puts it back to 1 each time.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/utilities.h"
#include "port/dispatch.h"
#include "recording_menu.h"
#include "tether/tether_task.h"

namespace {

// Commands are only logged, in call order; the two flags are what the task gets when it asks about
// the windows.
struct FakeShell : TetherShellServices {
  bool isShowProUI() override { return shown; }
  bool isShowSetUpMenu() override { return setUpShown; }
  void showSetUpMenu() override { calls.push_back("showSetUpMenu"); }
  void showAbout() override { calls.push_back("showAbout"); }
  void showLightroomProUI() override { calls.push_back("showLightroomProUI"); }
  void terminateUI() override { calls.push_back("terminateUI"); }
  bool shown = true;
  bool setUpShown = false;
  std::vector<std::string> calls;
};

struct FakeCamera : MenuCameraSource {
  MenuCameraState ReadMenuCameraState() override {
    // The hook is emptied before it runs, so a camera read made from inside it does not start it
    // again. The state is returned afterwards and includes whatever the hook changed.
    if (duringRead) std::exchange(duringRead, nullptr)();
    return state;
  }
  MenuCameraState state;
  std::function<void()> duringRead;  // once: what the main thread's lock wait runs meanwhile
};

// The kind and the identifier are set separately because both decide which item a control belongs
// to. The enabled and hidden flags can be changed behind the task's back, without telling it.
struct FakeControl : TetherControl {
  FakeControl(TetherControlKind k, std::string id) : kind(k), identifier(std::move(id)) {}
  TetherControlKind Kind() const override { return kind; }
  std::string Identifier() const override { return identifier; }
  bool IsEnabled() const override { return enabled; }
  bool IsHidden() const override { return hidden; }
  TetherControlKind kind;
  std::string identifier;
  bool enabled = true;
  bool hidden = false;
};

class MenuState : public ::testing::Test {
 protected:
  void SetUp() override {
    *StartingModeRetention::GetInstance() = 1;
    // A connected camera for which the rules leave the camera items on; tests then move single
    // values away from this state.
    camera.state = {.connected = true, .priorityMode = 2, .priorityIntegration = false, .aeMode = 0, .mediaRecord = 0,
                    .driveMode = 1, .openMode = 0};
    task.setMainMenu(&menu);
    task.setShell(&shell);
    task.setCameraSource(&camera);
  }

  // The task is given the addresses of these three and is declared after them, so it is destroyed
  // first.
  RecordingMainMenu menu;
  FakeShell shell;
  FakeCamera camera;
  TetherTask task;
};

TEST_F(MenuState, RulesFollowTheWindowAndTheCamera) {
  struct Row {
    const char* name;
    bool shown;
    MenuCameraState camera;
    std::uint32_t startingMode;
    bool cameraTop, release, af, exposure, viewTop, zoomItems, appItems, endHidden;
  };
  // Values in field order: connected, priorityMode, priorityIntegration, aeMode, mediaRecord,
  // driveMode, openMode.
  const MenuCameraState ready{true, 2, false, 0, 0, 1, 0};
  // Changes a copy of the ready state, so a row differs from it only in what the row names.
  auto with = [&](auto change) {
    MenuCameraState s = ready;
    change(s);
    return s;
  };
  // Priority mode 1 turns release, AF and exposure off unless priorityIntegration is set. aeMode 1
  // and recording take only exposure away, and open mode 6 takes the zoom items as well. In the
  // two rows with cameraTop false, the release, af and exposure columns are not checked.
  const Row rows[] = {
      {"ready", true, ready, 1, true, true, true, true, true, true, true, false},
      {"started by the host", true, ready, 0, true, true, true, true, true, true, true, true},
      {"window hidden", false, ready, 1, false, true, true, true, false, false, false, false},
      {"no camera", true, with([](auto& s) { s.connected = false; }), 1, false, true, true, true, true, false, true, false},
      {"camera has priority", true, with([](auto& s) { s.priorityMode = 1; }), 1, true, false, false, false, true, true, true, false},
      {"integration", true, with([](auto& s) { s.priorityMode = 1, s.priorityIntegration = true; }), 1, true, true, true, true, true, true, true, false},
      {"AEMode 1", true, with([](auto& s) { s.aeMode = 1; }), 1, true, true, true, false, true, true, true, false},
      {"recording", true, with([](auto& s) { s.mediaRecord = 1; }), 1, true, true, true, false, true, true, true, false},
      {"open mode 6", true, with([](auto& s) { s.openMode = 6; }), 1, true, false, false, false, true, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row starts from a new menu, so no enabling left by the row before can satisfy a check.
    RecordingMainMenu fresh;
    task.setMainMenu(&fresh);
    shell.shown = r.shown;
    camera.state = r.camera;
    *StartingModeRetention::GetInstance() = r.startingMode;
    // Starting hidden makes the check two-sided: the ready row needs the task to show the item
    // again, while the row without a camera needs it left alone.
    fresh.item(2, 9).hidden = true;  // as a start without a camera leaves it
    task.updateMenuState();
    EXPECT_TRUE(fresh.top(1).enabled);
    EXPECT_EQ(fresh.item(1, 4).enabled, r.appItems);
    EXPECT_EQ(fresh.item(1, 5).enabled, r.appItems);
    // Starting mode 0, the start by the host, is the one case here that hides this item.
    EXPECT_EQ(fresh.item(1, 9).hidden, r.endHidden);
    EXPECT_TRUE(fresh.item(1, 2).hidden);
    EXPECT_EQ(fresh.top(2).enabled, r.cameraTop);
    // The camera items only change while the top item is enabled; otherwise they are out of reach.
    if (r.cameraTop) {
      EXPECT_EQ(fresh.item(2, 1).enabled, r.release);
      EXPECT_EQ(fresh.item(2, 5).enabled, r.af);
      EXPECT_EQ(fresh.item(2, 10).enabled, r.exposure);
      EXPECT_EQ(fresh.item(2, 11).enabled, r.exposure);
      // The priority switch is there with a camera to switch, unless the camera switches itself.
      EXPECT_EQ(fresh.item(2, 9).hidden, r.camera.priorityIntegration);
    } else {
      EXPECT_TRUE(fresh.item(2, 9).hidden);
    }
    EXPECT_EQ(fresh.top(4).enabled, r.viewTop);
    for (int tag : {1, 2, 16}) EXPECT_EQ(fresh.item(4, tag).enabled, r.zoomItems) << tag;
  }
}

TEST_F(MenuState, ControlsAreMirroredOntoTheirItems) {
  struct Row {
    const char* name;
    TetherControlKind kind;
    const char* identifier;
    MenuCameraState camera;
    bool enabled;
    std::vector<std::pair<int, int>> items;
    bool expected;
  };
  const MenuCameraState ready{true, 2, false, 0, 0, 1, 0};
  auto with = [&](auto change) {
    MenuCameraState s = ready;
    change(s);
    return s;
  };
  using K = TetherControlKind;
  // Drive modes 5, 0 and -1 each block the shoot button, yet 5 leaves AF on. The slider drives two
  // items at once and is not tied to a connected camera, but open mode 6 switches both off.
  const Row rows[] = {
      {"shoot enabled", K::Button, "btnRelease", ready, true, {{2, 1}}, true},
      {"shoot disabled", K::Button, "btnRelease", ready, false, {{2, 1}}, false},
      {"shoot, no camera", K::Button, "btnRelease", with([](auto& s) { s.connected = false; }), true, {{2, 1}}, false},
      {"shoot, open mode 6", K::Button, "btnRelease", with([](auto& s) { s.openMode = 6; }), true, {{2, 1}}, false},
      {"shoot, drive mode 5", K::Button, "btnRelease", with([](auto& s) { s.driveMode = 5; }), true, {{2, 1}}, false},
      {"shoot, drive mode 0", K::Button, "btnRelease", with([](auto& s) { s.driveMode = 0; }), true, {{2, 1}}, false},
      {"shoot, drive mode -1", K::Button, "btnRelease", with([](auto& s) { s.driveMode = -1; }), true, {{2, 1}}, false},
      {"AF, drive mode 5", K::Button, "btnAF", with([](auto& s) { s.driveMode = 5; }), true, {{2, 5}}, true},
      {"hand tool", K::Button, "btnHandTool", ready, true, {{4, 16}}, true},
      {"end", K::Button, "CapdeckEnd", ready, true, {{1, 9}}, true},
      {"exposure slider", K::Slider, "exposureSlider", ready, true, {{2, 10}, {2, 11}}, true},
      {"exposure slider, no camera", K::Slider, "exposureSlider", with([](auto& s) { s.connected = false; }), true, {{2, 10}, {2, 11}}, true},
      {"exposure slider, open mode 6", K::Slider, "exposureSlider", with([](auto& s) { s.openMode = 6; }), true, {{2, 10}, {2, 11}}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordingMainMenu fresh;
    task.setMainMenu(&fresh);
    camera.state = r.camera;
    FakeControl control(r.kind, r.identifier);
    control.enabled = r.enabled;
    // Each item starts at the opposite of the expected value, so a row passes only if the task
    // really wrote to it.
    for (auto [top, tag] : r.items) fresh.item(top, tag).enabled = !r.expected;
    task.setMenuEnabled(&control, r.enabled);
    for (auto [top, tag] : r.items) {
      EXPECT_EQ(fresh.item(top, tag).enabled, r.expected) << top << "/" << tag;
      // The item is tied to its control even when it ends up disabled; later enabling requests
      // look at the control through this tie.
      EXPECT_EQ(fresh.item(top, tag).control, &control);
    }
  }
  // A control the tables do not name changes nothing.
  FakeControl other(TetherControlKind::Other, "btnRelease");
  menu.item(2, 1).enabled = false;
  task.setMenuEnabled(&other, true);
  EXPECT_FALSE(menu.item(2, 1).enabled);
  EXPECT_EQ(menu.item(2, 1).control, nullptr);
}

// The read of the camera's state may run queued work (the main thread's lock wait): a change of the
// control made then is newer than the change being mirrored, and the item keeps it.
TEST_F(MenuState, AControlChangedWhileTheCameraIsReadKeepsItsNewerEnabling) {
  FakeControl shoot(TetherControlKind::Button, "btnRelease");
  for (bool first : {false, true}) {
    SCOPED_TRACE(first);
    shoot.enabled = first;
    // Armed again on each pass because a read uses it up. With first false, the outer call mirrors
    // "off", the hook turns the control on and mirrors that, and the outer call must then not
    // write its stale "off" over it. The second pass runs the opposite way.
    camera.duringRead = [&] {
      shoot.enabled = !first;
      task.setMenuEnabled(&shoot, !first);
    };
    task.setMenuEnabled(&shoot, first);
    EXPECT_EQ(menu.item(2, 1).enabled, !first);
  }
}

TEST_F(MenuState, AHiddenOrDisabledControlKeepsItsItemDisabled) {
  FakeControl shoot(TetherControlKind::Button, "btnRelease");
  // This first call ties the button to item 1; without it the requests below would have no control
  // to consult.
  task.setMenuEnabled(&shoot, true);
  ASSERT_TRUE(menu.item(2, 1).enabled);
  shoot.hidden = true;
  // The request says enable, but the hidden control overrules it. Hidden and disabled are tried
  // one at a time, so each has to be enough alone.
  task.setMenuItemEnabled(&menu.submenu(2), 1, true);
  EXPECT_FALSE(menu.item(2, 1).enabled);
  shoot.hidden = false;
  shoot.enabled = false;
  task.setMenuItemEnabled(&menu.submenu(2), 1, true);
  EXPECT_FALSE(menu.item(2, 1).enabled);
  shoot.enabled = true;
  task.setMenuItemEnabled(&menu.submenu(2), 1, true);
  EXPECT_TRUE(menu.item(2, 1).enabled);
  // Without a camera every camera item is off though the button is on.
  camera.state.connected = false;
  task.updateMenuState();
  EXPECT_FALSE(menu.top(2).enabled);
  // The request and the button both say on; the missing camera still wins.
  task.setMenuEnabled(&shoot, true);
  EXPECT_FALSE(menu.item(2, 1).enabled);
}

// Texts are found through the tags of the menu and the item, and an item without an entry keeps
// its empty title.
TEST_F(MenuState, TitlesComeFromTheTextTableByTag) {
  for (int top : menu.TopItemTags()) task.setMenuLocalizeName(menu.Submenu(top));
  // No table is installed, so each text is its key.
  EXPECT_EQ(menu.submenu(1).title, "MENU_LRP_TITLE");
  EXPECT_EQ(menu.item(1, 3).title, "MENU_LRP_PREFERENCES");
  EXPECT_EQ(menu.submenu(5).title, "MENU_CAMERA_TITLE");
  EXPECT_EQ(menu.item(6, 20).title, "MENU_ZOOM_X12.0");
  EXPECT_EQ(menu.item(6, 19).title, "MENU_VIEW_SWITCHLIVEVIEW");
  EXPECT_EQ(menu.item(1, 4).title, "");  // not in the table
  // Having an item with a familiar tag is not enough: a menu that is not part of the main menu
  // stays untitled.
  RecordingMenu stranger;
  stranger.Add(1);
  task.setMenuLocalizeName(&stranger);
  EXPECT_EQ(stranger.title, "");
}

// Switching off covers every top item. The way back is checked for 1, 2 and 4, which the fixture's
// visible window and connected camera allow.
TEST_F(MenuState, AllMenusOffWhileTheShortcutFieldTypesAndBackAfter) {
  task.updateAllMenuEnabled(false);
  for (int top : menu.TopItemTags()) EXPECT_FALSE(menu.top(top).enabled) << top;
  task.updateAllMenuEnabled(true);
  EXPECT_TRUE(menu.top(1).enabled);
  EXPECT_TRUE(menu.top(2).enabled);
  EXPECT_TRUE(menu.top(4).enabled);
}

TEST_F(MenuState, CameraOpenAndCloseRefreshTheMenusOnTheMainQueue) {
  shell.shown = false;
  task.updateMenuState();
  ASSERT_FALSE(menu.top(4).enabled);
  // The window is shown again without telling the task, so the menu is now out of date and any
  // refresh would show up as top item 4 coming on.
  shell.shown = true;
  // Event 50 is accepted but causes no refresh even after a drain, so the later change can be put
  // down to event 100.
  EXPECT_EQ(TetherTask::TetherTaskMenuCallback(nullptr, 50, &task), 0);
  port::dispatch::DrainMainQueue();
  EXPECT_FALSE(menu.top(4).enabled);
  EXPECT_EQ(TetherTask::TetherTaskMenuCallback(nullptr, 100, &task), 0);
  EXPECT_FALSE(menu.top(4).enabled);  // not inline
  port::dispatch::DrainMainQueue();
  EXPECT_TRUE(menu.top(4).enabled);
}

// A changed value the camera menu's rule reads is followed: from M to A the compensation items come on.
TEST_F(MenuState, AChangedValueRefreshesTheCameraMenu) {
  camera.state = {true, 2, false, 0, 0, 1, 0};
  camera.state.aeMode = 1;
  task.updateMenuState();
  ASSERT_FALSE(menu.item(2, 10).enabled);
  // Mode 1 keeps the compensation items off and 3 allows them. Changing the fake alone does
  // nothing to the menu; event 101 queues the refresh that reads the new value.
  camera.state.aeMode = 3;
  EXPECT_EQ(TetherTask::TetherTaskMenuCallback(nullptr, 101, &task), 0);
  port::dispatch::DrainMainQueue();
  EXPECT_TRUE(menu.item(2, 10).enabled);
  EXPECT_TRUE(menu.item(2, 11).enabled);
}

TEST_F(MenuState, CommandsGoToTheShellAndReopenShowsTheMainWindow) {
  task.doMenuPreferences();
  task.doMenuAbout();
  task.doMenuControlPanel();
  EXPECT_TRUE(task.applicationShouldHandleReopen(true));
  EXPECT_TRUE(task.applicationShouldHandleReopen(false));
  // Five calls leave four entries: both reopen requests are answered with true, but not every call
  // asks the shell for a window.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"showSetUpMenu", "showAbout", "showLightroomProUI", "showLightroomProUI"}));
  // The dock menu is kept by address, and its item has its title by the time the menu is handed
  // back.
  RecordingMenu dock;
  dock.Add(7);
  task.setDockMenu(&dock);
  EXPECT_EQ(task.applicationDockMenu(), &dock);
  EXPECT_EQ(dock.at(7).title, "MENU_LRP_CONTROLPANEL");
}

// The list holds the offered zoom values and the last argument is the value of this item. It shows
// only with both a key and an offered value: the second call drops 4 from the list, the third
// offers it again after the key was cleared.
TEST_F(MenuState, ZoomItemsHideWithoutAKeyOrAnOfferedValue) {
  RecordingItem& x4 = menu.item(6, 6);
  x4.key = {"3", 0};
  task.setZoomMenuItemHidden(&menu.submenu(6), 6, {1, 4, 8}, 4);
  EXPECT_FALSE(x4.hidden);
  task.setZoomMenuItemHidden(&menu.submenu(6), 6, {1, 8}, 4);
  EXPECT_TRUE(x4.hidden);
  x4.key = {};
  task.setZoomMenuItemHidden(&menu.submenu(6), 6, {1, 4, 8}, 4);
  EXPECT_TRUE(x4.hidden);
}

}  // namespace
