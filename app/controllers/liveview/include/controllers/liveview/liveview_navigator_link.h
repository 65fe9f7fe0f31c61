#pragma once
// What the live-view controller asks of the navigator beyond its events and its live-image flag
// (KVTCtrlLiveviewNav::LiveSelected): the zoom it draws and the moves of its frame. The navigator
// registers an implementation; without one the controller treats the display as the captured
// preview and moves no frame.

class KVTLiveviewNavigatorLink {
 public:
  virtual ~KVTLiveviewNavigatorLink() = default;

  virtual void SetZoomValue(int percent) = 0;
  // Recomputes the frame from the controller's display point and zoom.
  virtual void CalcNaviSize() = 0;
  // Moves the frame by a number of display-point steps (0 redraws it in place).
  virtual void IncrementPosX(int steps) = 0;
  virtual void DecrementPosX(int steps) = 0;
  virtual void IncrementPosY(int steps) = 0;
  virtual void DecrementPosY(int steps) = 0;
  // The size of the part of the sub-screen the picture covers, and of the whole sub-screen.
  virtual void GetValidSubScreenSize(double* width, double* height) = 0;
  virtual double GetSubScreenWidth() = 0;
  // Puts the frame's centre at this offset from the sub-screen centre; fromLive: no echo back.
  virtual void PlaceFrameCentre(double x, double y, bool fromLive) = 0;
};
