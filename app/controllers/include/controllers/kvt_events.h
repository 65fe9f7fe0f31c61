#pragma once
// Identities of the controllers and containers, and the event codes the framework routes.
#include <cstdint>

// Printed with "%d" as the key of the saved attributes.
using KVTKind = long;
enum KVTKindValue : long {
  KVTKind_Container = 256,
  KVTKind_LiveviewNav = 257,
  KVTKind_Timelapse = 259,
  KVTKind_OverlaySetting = 260,
  KVTKind_Guideline = 261,
  KVTKind_Camera = 262,
  KVTKind_WhiteBlackWarn = 263,
  KVTKind_Priority = 264,
  KVTKind_MediaInfo = 265,
  KVTKind_LiveViewSwitchAndZoom = 266,
  KVTKind_Liveview = 267,
  KVTKind_Battery = 268,
  KVTKind_Histogram = 269,
  KVTKind_TitlePain = 270,
  KVTKind_ImageInfomation = 271,
  KVTKind_ImageQualitySettings = 272,
  KVTKind_FocusSetting = 273,
  KVTKind_ShootingSettings = 274,
  KVTKind_SequentialShooting = 276,
  KVTKind_SetUp = 277,
  KVTKind_AFArea = 278,
  KVTKind_GuidelineView = 280,
  KVTKind_FinderGridLiveview = 281,
  KVTKind_FinderGridWindow = 282,
  KVTKind_ContainerAssistTool = 513,
  KVTKind_ContainerDataSource = 514,
  KVTKind_ContainerCameraOperation = 515,
  KVTKind_ContainerFinderGridWindow = 516,
};

// Codes 0..255 are broadcast to every registration; a code with any of bits 8..31 set is routed by
// mask; view notices (0x80000000 plus a number) go only to view callbacks.
enum KVTEventType : long {
  KVT_EVENTTYPE_LIVEVIEW_IMAGE = 3,
  KVT_EVENTTYPE_CAMERA_DISCONNECTED = 7,
  KVT_EVENTTYPE_CAMERA_CONNECTED = 100,
  KVT_EVENTTYPE_PROPERTY_CHANGED = 101,
  KVT_EVENTTYPE_IMAGECAPTURED = 102,
  KVT_EVENTTYPE_CONTROL_DISABLE = 105,
  KVT_EVENTTYPE_CONTROL_ENABLE = 106,
  KVT_EVENTTYPE_THROUGH_ZOOM_CHANGED = 120,
  KVT_EVENTTYPE_LIVEVIEWNAV_MOVE = 0x101,
  KVT_EVENTTYPE_LIVEVIEWNAV_ROTATE = 0x103,
  KVT_EVENTTYPE_AFAREA_ASPECT = 0x401,
  KVT_EVENTTYPE_AFAREA_SHOW = 0x402,
  KVT_EVENTTYPE_AFAREA_HIDE = 0x403,
  KVT_EVENTTYPE_GUIDELINE_ASPECT = 0x803,
  KVT_EVENTTYPE_WHITEBLACKWARN_ON = 0x1001,
  KVT_EVENTTYPE_WHITEBLACKWARN_OFF = 0x1002,
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STARTED = 0x2001,
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_LIVE_STOPPED = 0x2002,
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_ROTATE = 0x2003,
  KVT_EVENTTYPE_LIVEVIEW_SWITCH_PRIORITY_PC_SET = 0x200F,
  KVT_EVENTTYPE_HISTOGRAM_UPDATE = 0x8001,
  KVT_EVENTTYPE_CWB_START = 0x10001,
  KVT_EVENTTYPE_CWB_END = 0x10002,
  KVT_EVENTTYPE_VIEW_CWB_CANCELLED = 0x80000005,
  KVT_EVENTTYPE_VIEW_CONTROL_DISABLE = 0x80000069,
  KVT_EVENTTYPE_VIEW_CONTROL_ENABLE = 0x8000006A,
};

// True when the code is routed by mask rather than broadcast.
constexpr bool KVTIsRoutedEvent(long event) { return (static_cast<std::uint64_t>(event) & 0xFFFFFF00u) != 0; }
