#pragma once
// What the live-view controller asks of the camera-operation controller, which sits above it (that
// controller drives live view): whether live view comes back after the shot under way, and hiding
// the camera controls once the camera is gone. The camera controller installs itself; without it
// no shot restarts live view and nothing is hidden.

class KVTLiveviewCameraLink {
 public:
  // Installs the process's link (null removes it); Remove clears it only while it is still link.
  static void Install(KVTLiveviewCameraLink* link);
  static void Remove(KVTLiveviewCameraLink* link);
  static KVTLiveviewCameraLink* Installed();

  virtual bool IsWillRestartLiveviewFromShoot() = 0;
  virtual void HideCtrl() = 0;

 protected:
  ~KVTLiveviewCameraLink() = default;
};
