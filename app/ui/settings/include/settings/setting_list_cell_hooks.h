#pragma once
// What the settings list says to particular cells beyond binding; a cell that needs one of these
// implements it and the list finds it by type.
class CameraOperationColumn;

class NaviResizeDelegate {
 public:
  virtual ~NaviResizeDelegate() = default;
  virtual void liveNavRowResize(double height) = 0;
};

// The navigator cell: told whom to report its height to (null at shut-down).
class SettingListNaviResizing {
 public:
  virtual ~SettingListNaviResizing() = default;
  virtual void setNaviResizeDelegate(NaviResizeDelegate* delegate) = 0;
};

// The sequential-shooting cell: handed the camera-operation column after binding; closes its
// focus-bracketing window at shut-down.
class SettingListSequentialShootingHooks {
 public:
  virtual ~SettingListSequentialShootingHooks() = default;
  virtual void setDelegate(CameraOperationColumn* delegate) = 0;
  virtual void closeFocusBKTWindowController() = 0;
};

// The image-quality and set-up cells: let go of their delegates at shut-down.
class SettingListDelegateResetting {
 public:
  virtual ~SettingListDelegateResetting() = default;
  virtual void resetDelegate() = 0;
};
