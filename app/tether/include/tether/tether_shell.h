#pragma once
// What the application delegate needs of its neighbours, free of any toolkit: the status-bar
// controller's services, the main window controller as secondary delegate, and the camera state the
// menus follow.

// The status-bar controller (the application shell implements it).
class TetherShellServices {
 public:
  virtual ~TetherShellServices() = default;
  virtual bool isShowProUI() = 0;
  virtual bool isShowSetUpMenu() = 0;
  virtual void showSetUpMenu() = 0;
  virtual void showAbout() = 0;
  virtual void showLightroomProUI() = 0;
  // Opens or shows the compact camera-status window; a shell without one does nothing.
  virtual void showLightroomStdUI() {}
  // Lets the main window's controller save its settings and stop its work, on the main thread;
  // off it, scheduled there.
  virtual void terminateUI() = 0;
};

// The main window controller.
class TetherTaskDelegate {
 public:
  virtual ~TetherTaskDelegate() = default;
  // Asks the user to confirm the end of a standalone run; closes the main window on confirmation.
  virtual void delegateTetherEnd() = 0;
  virtual void delegateExecBackup() = 0;
  virtual void delegateExecRestore() = 0;
};

// The camera state the menus follow, read through the camera object at one moment.
struct MenuCameraState {
  bool connected = false;
  long priorityMode = 0;  // 2: the computer has priority
  bool priorityIntegration = false;
  long aeMode = 0;
  long mediaRecord = 0;
  long driveMode = 0;
  long openMode = 0;  // 6: opened in a restricted mode
};

class MenuCameraSource {
 public:
  virtual ~MenuCameraSource() = default;
  virtual MenuCameraState ReadMenuCameraState() = 0;
};
