#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "platform/utilities.h"
#include "port/appkit/menu_key_equivalent.h"
#include "screenshot.h"
#include "port/appkit/button.h"
#include "shell/menu_enabled_hook.h"
#include "shell/qt_main_menu.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/texts.h"

namespace {

using port::appkit::MenuKeyEquivalent;
using namespace port::appkit;

TEST(MenuKeyEquivalent, PlatformFlagsAndSpecialKeysBecomeQtShortcutsAndBack) {
  struct Row {
    QString key;
    std::uint64_t mask;
    QKeySequence sequence;
  };
  const Row rows[] = {
      {"s", kControlKeyMask | kCommandKeyMask, QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S)},
      {QString(QChar(kF1FunctionKey + 11)), 0, QKeySequence(Qt::Key_F12)},
      {QString(QChar(kF19FunctionKey)), 0, QKeySequence(Qt::Key_F19)},
      {QString(QChar(kUpArrowFunctionKey)), kCommandKeyMask, QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {"j", kAlternateKeyMask | kShiftKeyMask, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_J)},
      {"0", kCommandKeyMask, QKeySequence(Qt::CTRL | Qt::Key_0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sequence.toString().toStdString());
    EXPECT_EQ((MenuKeyEquivalent{r.key, r.mask}.ToKeySequence()), r.sequence);
    const MenuKeyEquivalent back = MenuKeyEquivalent::FromKeySequence(r.sequence);
    EXPECT_EQ(back.key, r.key);
    EXPECT_EQ(back.modifierFlags, r.mask);
  }
  EXPECT_TRUE((MenuKeyEquivalent{"", kCommandKeyMask}.ToKeySequence().isEmpty()));
  EXPECT_TRUE((MenuKeyEquivalent{"ab", 0}.ToKeySequence().isEmpty()));
}

struct Camera : MenuCameraSource {
  bool connected = true;
  long driveMode = 1;
  MenuCameraState ReadMenuCameraState() override { return {connected, 2, false, 0, 0, driveMode, 0}; }
};
struct Shell : TetherShellServices {
  bool shown = true;
  bool isShowProUI() override { return shown; }
  bool isShowSetUpMenu() override { return false; }
  void showSetUpMenu() override {}
  void showAbout() override {}
  void showLightroomProUI() override {}
  void terminateUI() override {}
};

// The menu and the task that keeps it, over the test's own camera and shell.
struct MenuRig {
  explicit MenuRig(QMenuBar* bar) : menu(bar) {
    task.setMainMenu(&menu);
    task.setCameraSource(&camera);
    task.setShell(&shellServices);
  }
  shell::QtMainMenu menu;
  Camera camera;
  Shell shellServices;
  TetherTask task;
};

// The enabling hook for the test's life: removed before its task goes, even when an assertion ends
// the test early (a hook left behind would reach a task that is gone in the next test).
struct EnablingHook {
  explicit EnablingHook(TetherTask& task) { shell::InstallMenuEnabledHook(task); }
  ~EnablingHook() { shell::RemoveMenuEnabledHook(); }
  EnablingHook(const EnablingHook&) = delete;
  EnablingHook& operator=(const EnablingHook&) = delete;
};

TEST(MainMenu, BuiltByTagWithTitlesStateAndShortcuts) {
  ui::InstallTexts();
  *StartingModeRetention::GetInstance() = 1;
  ShortcutInfo* table = CShortcutManager::GetInstance()->Table();
  CShortcutManager::FillDefaultTable(table);
  for (int i = 0; i < kShortcutFunctionCount; ++i) std::strcpy(table[i].key, table[i].defaultKey);

  QMainWindow window;
  auto* bar = new QMenuBar(&window);
  window.setMenuBar(bar);
  MenuRig rig(bar);
  shell::QtMainMenu& menu = rig.menu;
  TetherTask& task = rig.task;
  for (int tag : menu.TopItemTags()) task.setMenuLocalizeName(menu.Submenu(tag));
  task.updateMenuState();
  task.updateMenuShortcutKey();

  EXPECT_EQ(menu.TopItemTags(), (std::vector<int>{1, 2, 4, 5, 6}));
  // Each title once on the bar: the focus steps sit in the Camera menu, the zoom steps in View.
  QStringList titles;
  for (QAction* top : bar->actions()) titles << top->text();
  EXPECT_EQ(titles, (QStringList{ui::Text("MENU_LRP_TITLE"), ui::Text("MENU_CAMERA_TITLE"), ui::Text("MENU_VIEW_TITLE")}));
  ASSERT_EQ(bar->actions().size(), 3);
  const struct {
    int top, item, bar;
  } placed[] = {{2, 1, 1}, {5, 2, 1}, {5, 9, 1}, {4, 1, 2}, {6, 3, 2}, {6, 19, 2}};
  for (const auto& p : placed) {
    SCOPED_TRACE(std::to_string(p.top) + "/" + std::to_string(p.item));
    ASSERT_NE(menu.Item(p.top, p.item), nullptr);
    EXPECT_TRUE(bar->actions()[p.bar]->menu()->actions().contains(menu.Item(p.top, p.item)->action()));
  }
  EXPECT_EQ(menu.Item(2, 9)->action(), menu.Item(5, 9)->action()) << "one Switch Priority item for both tables";
  EXPECT_EQ(bar->actions()[1]->menu()->actions().count(menu.Item(2, 9)->action()), 1);
  shell::QtMenuItem* release = menu.Item(2, 1);
  ASSERT_NE(release, nullptr);
  EXPECT_EQ(release->action()->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(menu.Item(1, 5)->action()->shortcut(), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S));
  // The items name each key as the person presses it on this desktop, as the preferences do: the
  // table's ⌘ is the Ctrl key, its ⌃ the Super key (its ⌃⌘S is Super+Ctrl+S).
  const struct {
    int top, item;
    const char* title;
    const char* key;
  } shown[] = {{2, 1, "MENU_CAMERA_RELEASE", "F12"},          {5, 2, "MENU_CAMERA_MFMOVELEFT3", "Alt+Ctrl+J"},
               {1, 5, "MENU_LRP_MOVESCREEN", "Super+Ctrl+S"}, {6, 12, "MENU_MOVE_UP", "Ctrl+↑"},
               {6, 3, "MENU_ZOOM_X1.0", "Ctrl+0"},            {6, 17, "MENU_VIEW_FITTOSCREEN", "Ctrl+0"}};
  for (const auto& row : shown)
    EXPECT_EQ(menu.Item(row.top, row.item)->action()->text(), ui::Text(row.title) + "\t" + QString::fromUtf8(row.key))
        << row.top << "/" << row.item;
  // Fit on Screen uses Zoom ×1.0's key: one action carries it, or the toolkit would fire neither.
  EXPECT_EQ(menu.Item(6, 3)->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_TRUE(menu.Item(6, 17)->action()->shortcut().isEmpty());
  std::set<QKeySequence> carried;
  for (QAction* top : bar->actions())
    for (QAction* item : top->menu()->actions()) {
      if (item->shortcut().isEmpty()) continue;
      EXPECT_TRUE(carried.insert(item->shortcut()).second) << item->text().toStdString();
    }
  EXPECT_TRUE(menu.Item(2, 1)->IsEnabled());
  EXPECT_FALSE(menu.Item(1, 2)->action()->isVisible());

  window.show();
  window.resize(520, 360);
  QApplication::processEvents();
  QMenu* cameraMenu = bar->actions()[1]->menu();
  cameraMenu->popup(window.mapToGlobal(QPoint(40, bar->height())));
  QApplication::processEvents();
  EXPECT_TRUE(SaveScreenshot(&window, "main_menu_bar"));
  EXPECT_TRUE(SaveScreenshot(cameraMenu, "main_menu_camera"));
  QMenu* zoomMenu = bar->actions()[2]->menu();
  zoomMenu->popup(window.mapToGlobal(QPoint(200, bar->height())));
  QApplication::processEvents();
  EXPECT_TRUE(SaveScreenshot(zoomMenu, "main_menu_zoom"));
  cameraMenu->hide();
  zoomMenu->hide();
}

// Menu items follow their controls, whichever way a control's enabled state changes: its own
// enabling, the panel around it, or the application's enabling call; a control that goes leaves
// its item representing nothing.
TEST(MainMenu, ItemsFollowTheirControlsWhicheverWayTheyChange) {
  ui::InstallTexts();
  *StartingModeRetention::GetInstance() = 1;
  QMenuBar bar;
  MenuRig rig(&bar);
  shell::QtMainMenu& menu = rig.menu;
  TetherTask& task = rig.task;
  task.updateMenuState();

  QWidget panel;
  const EnablingHook hook(task);  // removed before the panel goes
  auto* af = new port::appkit::Button(&panel);
  af->setObjectName("btnAF");
  auto* exposure = new port::appkit::Slider(Qt::Horizontal, &panel);
  exposure->setObjectName("exposureSlider");
  shell::QtMenuItem* afItem = menu.Item(2, 5);
  shell::QtMenuItem* exposureUp = menu.Item(2, 10);
  ASSERT_NE(afItem, nullptr);
  ASSERT_NE(exposureUp, nullptr);
  struct Step {
    const char* name;
    std::function<void()> change;
    bool enabled;
  };
  const Step steps[] = {
      {"the control's own Qt enabling", [&] { af->setEnabled(false), exposure->setEnabled(false); }, false},
      {"enabled again the same way", [&] { af->setEnabled(true), exposure->setEnabled(true); }, true},
      {"the panel around them", [&] { panel.setEnabled(false); }, false},
      {"the panel again", [&] { panel.setEnabled(true); }, true},
      {"the application's enabling call", [&] { af->SetEnabled(false), exposure->SetEnabled(false); }, false},
      {"and back", [&] { af->SetEnabled(true), exposure->SetEnabled(true); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(afItem->IsEnabled(), step.enabled);
    EXPECT_EQ(exposureUp->IsEnabled(), step.enabled);
  }
  EXPECT_NE(afItem->RepresentedControl(), nullptr);
  delete af;
  EXPECT_EQ(afItem->RepresentedControl(), nullptr) << "the item forgets a control that is gone";
  task.updateMenuState();  // reads the items' controls: none dangles
}

// The zoom and hand items follow their buttons and read them again whenever the menus are
// recomputed with the window shown and a camera there: a button enabled while the window was
// hidden, or before the camera counted as connected, does not leave its item off for good, and the
// release's drive-mode rule stays with the release item.
TEST(MainMenu, ViewToolItemsReadTheirButtonsWhenTheMenusAreRecomputed) {
  ui::InstallTexts();
  *StartingModeRetention::GetInstance() = 1;
  QMenuBar bar;
  MenuRig rig(&bar);
  shell::QtMainMenu& menu = rig.menu;
  TetherTask& task = rig.task;

  QWidget panel;
  const EnablingHook hook(task);  // removed before the panel goes
  const struct {
    const char* name;
    int item;
  } tools[] = {{"btnZoomIn", 1}, {"btnZoomOut", 2}, {"btnHandTool", 16}};
  std::vector<port::appkit::Button*> buttons;
  for (const auto& tool : tools) {
    auto* button = new port::appkit::Button(&panel);
    button->setObjectName(tool.name);
    button->SetEnabled(false);
    buttons.push_back(button);
  }
  struct Step {
    const char* name;
    std::function<void()> change;
    bool enabled;
  };
  const Step steps[] = {
      {"the buttons come on with no camera counted",
       [&] {
         rig.camera.connected = false;
         for (auto* b : buttons) b->SetEnabled(true);
       },
       false},
      {"the camera counts and the menus are recomputed",
       [&] {
         rig.camera.connected = true;
         task.updateMenuState();
       },
       true},
      {"the window hides", [&] { rig.shellServices.shown = false; task.updateMenuState(); }, false},
      {"the window comes back", [&] { rig.shellServices.shown = true; task.updateMenuState(); }, true},
      {"a drive mode that refuses a release, which is no matter to the view tools",
       [&] {
         rig.camera.driveMode = 5;
         for (auto* b : buttons) b->SetEnabled(true);
       },
       true},
      {"the buttons go off", [&] { for (auto* b : buttons) b->SetEnabled(false); }, false},
      {"a recomputation keeps them off", [&] { task.updateMenuState(); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    for (const auto& tool : tools) EXPECT_EQ(menu.Item(4, tool.item)->IsEnabled(), step.enabled) << tool.name;
  }
}

}  // namespace
