#pragma once
// The application's main menu as a run builds it (its items bound to the delegate), for a test that
// also includes the camera chain: the two sides' headers cannot meet in one file.
#include <QKeySequence>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class MenuCameraSource;
class TetherShellServices;
class TetherTask;

class ApplicationMenu {
 public:
  static std::unique_ptr<ApplicationMenu> Create();
  virtual ~ApplicationMenu() = default;
  virtual QMenuBar* bar() = 0;
  virtual QMenu* viewMenu() = 0;
  virtual QAction* cameraStatusItem() = 0;
  // The item at top tag / tag; null when there is none.
  virtual QAction* item(int topTag, int tag) = 0;
  // The application delegate the windows are given.
  virtual TetherTask* task() = 0;
  // The shell and the camera the delegate's menu commands and menu state go to (null: none).
  virtual void setShell(TetherShellServices* shell) = 0;
  virtual void setCamera(MenuCameraSource* camera) = 0;
  virtual void updateMenuState() = 0;

  // One row of the menu's shortcut table: its item, its function, the keys that press it, and the
  // function its key runs (the linked one for an entry that uses another's key).
  struct ShortcutRow {
    int topTag, tag, function, runs;
    QKeySequence keys;
  };
  // The shortcut table's keys become their defaults, in the menu too; the rows then.
  virtual std::vector<ShortcutRow> useDefaultKeys() = 0;

  // Every shortcut call the registry makes, by function, as a panel of the window would hear it.
  static void startHearingShortcuts();
  static void stopHearingShortcuts();
  static std::map<int, int> heardShortcuts();
  static bool shortcutBusy();
};
