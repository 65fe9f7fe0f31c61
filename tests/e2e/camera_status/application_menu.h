#pragma once
// The application's main menu as a run builds it (its items bound to the delegate), for a test that
// also includes the camera chain: the two sides' headers cannot meet in one file.
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class TetherShellServices;

class ApplicationMenu {
 public:
  static std::unique_ptr<ApplicationMenu> Create();
  virtual ~ApplicationMenu() = default;
  virtual QMenuBar* bar() = 0;
  virtual QMenu* viewMenu() = 0;
  virtual QAction* cameraStatusItem() = 0;
  // The shell the delegate's menu commands go to (null: none).
  virtual void setShell(TetherShellServices* shell) = 0;
};
