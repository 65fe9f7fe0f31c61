#pragma once
// What the title pane asks of its title-bar controller. Toolkit-free.
#include <string>

class KVTBase;

class TitlePaneServices {
 public:
  virtual ~TitlePaneServices() = default;
  // The controller the pane is bound to (its view callback brings the events).
  virtual KVTBase* Controller() = 0;
  virtual bool IsCameraConnect() = 0;
  // The camera object's priority mode: 1 camera, 2 computer.
  virtual long GetAppCameraPriorityMode() = 0;
  // The mode this controller last set or read.
  virtual long GetCurrentAppPriorityMode() = 0;
  // 0 on success, -1 on failure; withEvents announces the switch (105 first), apply sends it to the
  // camera.
  virtual long SetAppCameraPriorityMode(long mode, bool withEvents, bool apply) = 0;
  // Name and connection type; empty without a camera.
  virtual std::string GetCameraNameWithFramework() = 0;
  virtual void GetBufferCapacity(long* waiting, long* total) = 0;
  virtual bool IsLiveviewSeanlessSupport() = 0;
  virtual bool IsPriorityModeIntegrationSupport() = 0;
  // The camera is ready to shoot (the camera controller's view).
  virtual bool IsShootStandby() = 0;
  // Once the camera came back: live view was on when it went and needs the computer's priority,
  // which the camera took back on opening.
  virtual bool WantsComputerForLiveView() { return false; }
};
