#pragma once
// The main window's title bar (camera name, buffer capacity, the switch between camera and PC
// priority with what must happen around it) and the plain priority controller.
#include <atomic>
#include <string>

#include "controllers/kvt_base.h"

class KVTCtrlTitlePain : public KVTController {
 public:
  KVTCtrlTitlePain();
  ~KVTCtrlTitlePain() override;

  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;

  // 1 camera priority, 2 PC priority. 0 on success, -1 when the switch failed, else the error of
  // a failed live-view stop or focus-mode change.
  long SetAppCameraPriorityMode(long mode, bool withEvents, bool setMode);
  long GetAppCameraPriorityMode();
  long GetCurrentAppPriorityMode() const { return m_lCurrentMode; }
  long GetDeviceInfo(ZSDK_DeviceInformation* info);
  bool IsCameraConnect();
  // Product texts and "(USB)" or "(NETWORK)" by the connection; empty without a camera.
  std::string GetCameraNameWithFramework();
  void GetBufferCapacity(long* first, long* second);
  long GetShootNum();

  // The camera panel's controller, enabled or hidden after a switch; the owner installs it before
  // any event comes, and the title holds a reference on it while it lives.
  void SetCameraController(KVTBase* controller);
  // Once a camera has opened after a loss: live view ran when it went, and it runs with the
  // computer in control, which a camera with integrated switching took back on opening.
  bool WantsComputerForLiveView();

 private:
  long SwitchToPC();
  long SwitchToCamera(long mode, bool setMode, bool seamless);
  void EndSwitch(bool withEvents);

  std::atomic<long> m_lCurrentMode{1};
  KVTBase* m_pCameraController = nullptr;
  std::atomic<bool> m_bLiveviewAtLoss{false};  // live view ran when the camera was last lost
};

class KVTCtrlPriority : public KVTController {
 public:
  KVTCtrlPriority();
  void Update(long event, void* data) override;
  long GetPriority();
  long SetPriorityPC();
  long SetPriorityCamera();
};
