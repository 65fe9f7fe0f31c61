#pragma once
// The screen-controls panel's controller: starts and stops live view, asks for PC or camera
// priority, sets the zoom and rotation and turns the tools on and off. The real work is the
// live-view controller's; this one remembers whether live view was started from the panel and
// keeps the controls-disabled and controls-enabled events paired on every path.
#include <atomic>

#include "controllers/kvt_base.h"

class KVTCtrlLiveview;

enum KVTSwitchAndZoomEvent : long {
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC = 0x200E,
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_CAMERA = 0x2010,
  KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_ON = 0x2005,
  KVT_EVENTTYPE_LIVEVIEW_ZOOMIN_TOOL_OFF = 0x2006,
  KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_ON = 0x2007,
  KVT_EVENTTYPE_LIVEVIEW_ZOOMOUT_TOOL_OFF = 0x2008,
  KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_ON = 0x2009,
  KVT_EVENTTYPE_LIVEVIEW_HAND_TOOL_OFF = 0x200A,
};

class KVTCtrlLiveViewSwitchAndZoom : public KVTController {
 public:
  static constexpr KVTKind kKind = 266;

  // Registers itself with the live-view controller given, else the process-wide one.
  explicit KVTCtrlLiveViewSwitchAndZoom(KVTCtrlLiveview* liveview = nullptr);
  ~KVTCtrlLiveViewSwitchAndZoom() override;

  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  void PropertyRegisterSetList() override;

  void SetPriorityModePC();
  void SetPriorityModeCamera();
  long StartLiveView();
  long StopLiveView();
  bool IsZoomControlHidden();
  bool IsEnableZoomControl();
  void SetZoomValue(int percent);
  // The live view's answer to the zoom (0 also when the camera cannot zoom now and nothing was asked).
  long Zoom(int percent);
  int GetZoomValue();
  long GetSliderIndexNum();
  int GetSliderIndexZoom(int index);
  int GetZoomSliderIndex();
  void DoRotate();
  void SetRotateStat(bool liveSelected);
  long GetPostImageOrientation();
  void ZoomInTool(bool on);
  void ZoomOutTool(bool on);
  void HandTool(bool on);

  bool IsLiveViewStarted() const { return stsLiveView.load(); }

 private:
  bool LiveSelected() const;
  // Ends a focus-bracketing end-point pick on the live image, with both pickers switched off.
  void EndFocusBracketingPick();

  KVTCtrlLiveview* m_pLiveview;
  // Kept in the settings file; read and written as one byte.
  std::atomic<bool> stsLiveView{false};
  static_assert(sizeof(std::atomic<bool>) == 1);
};
