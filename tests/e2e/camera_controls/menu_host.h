#pragma once
// The application's main menu and its delegate, wired as the application wires them, for tests
// whose sources also see the camera object (its bundle record shares a name with the shortcut
// registry's table entry, so the registry is reached from its own source).
#include <memory>

class QAction;
class QMenuBar;
class TetherTask;
class MenuCameraSource;
class TetherShellServices;

class MenuHost {
 public:
  MenuHost();
  ~MenuHost();
  QMenuBar* bar() const;
  TetherTask* task() const;
  void setSources(MenuCameraSource* camera, TetherShellServices* shell);
  // The shortcut table's keys become their defaults, in the menu too.
  void useDefaultKeys();
  void updateMenuState();
  // The main menu's item by its top item's tag and its own.
  QAction* action(int topTag, int tag) const;
  static bool shortcutBusy();
  // Sets the flag as the main window does before it calls the shortcut's handlers.
  static bool setShortcutBusy();
  static void clearShortcutBusy();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
