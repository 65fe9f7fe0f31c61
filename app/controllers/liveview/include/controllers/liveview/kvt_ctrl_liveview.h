#pragma once
// The process-wide live-view controller: owns the newest frame, the navigator's 100 % copy and the
// captured image shown after a shot; starts and stops the camera's live view; and its Update is the
// hub through which camera events reach the live-view window and the live-view sub-controllers.
//
// The sub-controllers are held through the controller base only: each registers itself and is
// told of events through Update, which is all this controller needs of them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "access/korvanelr_objects.h"
#include "camera/camera_records.h"
#include "controllers/kvt_base.h"
#include "controllers/liveview/liveview_listener_slot.h"
#include "controllers/liveview/liveview_navigator_link.h"
#include "platform/critical_section.h"

class CCameraData;
class CKVCamera;

// The four numbers of a "ZoomAFAreaRange" request, in order.
struct ParamZoomAFAreaRange {
  long imageSize;
  long zoom;
  long focusPoint;
  long digitalTeleconverter;
};

// The event codes it treats or raises are in controllers/kvt_events.h.

// What a live-view suspension keeps for the resumption: the camera's zoom code (1 unzoomed), the
// stop's (later the start's) result, the last zoom change's result and the focus area.
// What a click on the live image does: move the focus area, focus there, shoot there, or take a
// focus-bracketing end point (the picker forces the last).
enum LiveViewDispClickOpeMode : int {
  kClickMoveFocusArea = 0,
  kClickFocus = 1,
  kClickShoot = 2,
  kClickFocusBracketing = 3,
};

class KVTLiveviewFocusBracketingLink;
class KVTFocusAreaSizeSource;

struct LiveviewSuspendInfo {
  long zoom = 1;
  long result = 0;
  long zoomResult = 0;
  SDK_FocusArea area{};
};

class KVTCtrlLiveview : public KVTController {
 public:
  static constexpr KVTKind kKind = 267;
  static constexpr long kLiveImageBufferSize = 1048576;

  KVTCtrlLiveview();
  ~KVTCtrlLiveview() override;

  // The process-wide instance, created on first use.
  static KVTCtrlLiveview* GetInstance();

  // Registration; registering again replaces, null clears. A sub-controller unregisters from its
  // slot first thing in its destructor, which waits for a call to it under way.
  void RegisterHistogramControl(KVTBase* control) { m_pHistogram.Register(control); }
  void RegisterLiveviewNavControl(KVTBase* control) { m_pLiveviewNav.Register(control); }
  void RegisterFinderGridLiveviewControl(KVTBase* control) { m_pFinderGridLiveview.Register(control); }
  void RegisterOverlaySettingControl(KVTBase* control) { m_pOverlaySetting.Register(control); }
  void RegisterZoomControl(KVTBase* control);
  void RegisterFocusSettingControl(KVTBase* control) { m_pFocusSetting.Register(control); }
  void RegisterGuidelineControl(KVTBase* control) { m_pGuideline.Register(control); }
  void RegisterWhiteBlackWarnControl(KVTBase* control) { m_pWhiteBlackWarn.Register(control); }
  void RegisterKVTCtrlSequentialShootingControl(KVTBase* control) { m_pSequentialShooting.Register(control); }

  // Assist tools: each raises its event on this controller, so the view and navigator hear it;
  // UpdateOverlayImage tells the overlay controller alone (0x203).
  void UpdateOverlayImagePath() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_PATH, nullptr); }
  void UpdateOverlayAlphaValue() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_ALPHA, nullptr); }
  void ShowOffOverlayImage() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_HIDE, nullptr); }
  void ShowOnOverlayImage() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_SHOW, nullptr); }
  void UpdateOverlayScaleValue() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_SCALE, nullptr); }
  void UpdateOverlayMoveVerticalValue() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_MOVE_V, nullptr); }
  void UpdateOverlayMoveHorizontalValue() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_MOVE_H, nullptr); }
  void UpdateOverlayRotateValue() { UpdateEvent(KVT_EVENTTYPE_OVERLAY_ROTATE, nullptr); }
  void UpdateSetHandTool();
  void UpdateResetHandTool();
  void UpdateOverlayImage();
  void UpdateShowOnGuideline() { UpdateEvent(KVT_EVENTTYPE_GUIDELINE_SHOW, nullptr); }
  void UpdateShowOffGuideline() { UpdateEvent(KVT_EVENTTYPE_GUIDELINE_HIDE, nullptr); }
  void UpdateChangeColorGuideline() { UpdateEvent(KVT_EVENTTYPE_GUIDELINE_COLOR, nullptr); }
  void UpdateShowOnWhiteBlackWarn() { UpdateEvent(KVT_EVENTTYPE_WHITEBLACKWARN_ON, nullptr); }
  void UpdateShowOffWhiteBlackWarn() { UpdateEvent(KVT_EVENTTYPE_WHITEBLACKWARN_OFF, nullptr); }

  // The event hub.
  void Update(long event, void* data) override;
  long UpdateEvent(long event, void* data);
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void PropertyRegisterSetList() override;
  // The navigator's side of the display point and zoom; null until one registers.
  void RegisterLiveviewNavLink(KVTLiveviewNavigatorLink* link) { m_pNavLink.Register(link); }
  // Direct notices to the navigator.
  void NavUpdate();
  void calcNaviSize();
  void updateNavRotation();
  // Whether the live image is shown: the navigator's flag; without a navigator the preview is shown.
  bool NavLiveSelected();

  // Live view.
  long StartLiveView(long timeoutMs);
  long StopLiveView(signed char notify, signed char unused, signed char enterPolling, long timeoutMs,
                    RunningFunction function);
  bool isLiveviewRunning();
  void SetCommandStart();
  void SetCommandFinish();
  void EnableCtrl() override;
  void DisableCtrl() override;
  long ClearMemberData();

  // Zoom: the percentage and the camera-side zoom that goes with it.
  long SetZoomValue(int zoom, bool block, bool announce, bool lockPolling, RunningFunction function);
  // The same with the running function given as its number, as callers that pass 0 write it.
  long SetZoomValue(int zoom, bool block, bool announce, bool lockPolling, long function) {
    return SetZoomValue(zoom, block, announce, lockPolling, static_cast<RunningFunction>(function));
  }
  long SetZoomValueToSwitchAndZoom(int zoom, bool block, bool announce);
  long SetZoomValueForTool(int zoom, bool block, bool announce, bool lockPolling);
  long SetZoomValueToNav(int zoom, bool block, bool announce);
  long SetCameraZoom(int zoom, bool block, bool takeFocusArea, RunningFunction function);
  int GetZoomValue() const { return m_nZoomValue.load(); }
  double GetAppZoom();
  bool IsCameraZooming();
  void SetForceEqualZoom(bool on, bool disableControls);
  // The "Zoom" row of a percentage: its through-image zoom and application zoom.
  bool ConvertZoomValue(int zoom, long* throughZoom, long* appZoom);
  void UpdateForChangedThroughZoom(long throughZoom);
  void UpdateForChangedFocusArea(SDK_FocusArea* area, long imageSize);
  // AF settings around a camera-side zoom.
  bool SetAFSettingsForLiveview(int zoom);
  bool SetAFSettingsForZoomTool(int zoom);
  bool SetLiveViewMode();
  void ValidateZoneBackupFocusArea();
  void RestoreAFSetings();
  // The zoom slider: the camera's "Zoom" list when it has one, else six fixed positions.
  long GetSliderIndexNum();
  int GetSliderIndexZoom(int index);
  int GetZoomSliderIndex();

  // Stops live view for an operation, keeping the camera's zoom and focus area in info, and puts
  // both back afterwards; on failure live view stays stopped at 100 %.
  void SuspendLiveview(LiveviewSuspendInfo& info, RunningFunction function);
  void ResumeLiveview(LiveviewSuspendInfo& info, RunningFunction function);
  // Custom white-balance spot picking: on at 100 % with live view started where needed and
  // shooting blocked (0x10001); a failed start ends it (0x10002) with live view stopped. Off ends it
  // (0x10002), stops the live view it started when asked, and allows shooting again.
  void CWBOn();
  void CWBOff(bool stopLiveView);

  // Rotation in quarter turns; the shown rotation may combine the captured image's orientation.
  void SetRotateStat(int setting, bool combine);
  void Rotate(bool plain);
  int GetRotateStat() const { return m_nRotateStat; }
  int GetRotateSetting() const { return m_nRotateSetting; }

  // The display point: where the zoomed window sits.
  bool IncrementDispX(bool moveNavigator);
  bool DecrementDispX(bool moveNavigator);
  bool IncrementDispY(bool moveNavigator);
  bool DecrementDispY(bool moveNavigator);
  long SetDisplayPoint(int x, int y, bool moveNavigator, bool bracket);
  long SetFocusAreaForLiveview();
  int GetLiveviewDisplayIntervalX(int newX, int oldX);
  int GetLiveviewDisplayIntervalY(int newY, int oldY);
  void ConvertLiveviewDisplayPoint(double* x, double* y);
  void updateNaviOffSet(bool fromLive);
  int GetDisplayPointX() const { return m_nDisplayPointX.load(); }
  int GetDisplayPointY() const { return m_nDisplayPointY.load(); }
  // The point as one pair; event 101 changes it on the camera's thread while moves and zooms change
  // it on the main thread, so a pair is read and written under m_csDisplayPoint, never held over a
  // call out of the controller.
  struct DisplayPointPair {
    int x, y;
  };
  DisplayPointPair DisplayPointNow() const;
  // Stores a new point, keeping the current one as the saved point when asked.
  void StoreDisplayPoint(DisplayPointPair point, bool saveFirst);
  // Saves the current point; puts the saved point back.
  void SaveDisplayPoint();
  void RestoreSavedDisplayPoint();
  // Edits the point in place under the lock; answers the point before the edit.
  template <typename Edit>
  DisplayPointPair EditDisplayPoint(Edit edit) {
    std::lock_guard<std::mutex> g(m_csDisplayPoint);
    const DisplayPointPair before{m_nDisplayPointX.load(), m_nDisplayPointY.load()};
    int x = before.x, y = before.y;
    edit(x, y);
    m_nDisplayPointX.store(x);
    m_nDisplayPointY.store(y);
    return before;
  }

  // AF-area editing on the live view.
  long ShowOnAFArea();
  void ShowOffAFArea();
  void FinishSetFocusArea();
  void ResetAFAreaState();
  void SetAFMode(long mode);

  // Image geometry.
  void SetOrgImageSize(double width, double height);
  void SetOrgAsspect(double width, double height);
  void CompZoomImage(double ratioY, double ratioX);
  bool GetValidateImageArea(double width, double height, double* outWidth, double* outHeight, bool keep);
  bool GetValidateAFArea(double width, double height, double* outWidth, double* outHeight);
  long GetImageSize();
  void GetZoomAFAreaRangeProp(long imageSize, long zoom, long* rangeX, long* rangeY);
  void GetMovableFocusPoint(int* x, int* y);
  int GetZoomFocusPointX();
  int GetZoomFocusPointY();
  int GetAFAreaPointX();
  int GetAFAreaPointY();
  int GetAFAreaRangeMaxX();
  int GetAFAreaRangeMinX();
  int GetAFAreaRangeMaxY();
  int GetAFAreaRangeMinY();
  void GetAFDivide(int& x, int& y);
  void GetCWBAFDivide(int& x, int& y);
  void SetAsspectRatio(float x, float y);
  void ValidateZoneAreaSize(long& x, long& y, long zone);
  bool IsSameUserSettingAFMode(long mode);
  bool IsSameUserSettingFocusPoint(long points);
  bool IsSameUserSettingFocusArea(SDK_FocusArea& area);
  bool IsNeedStopLiveView(SDK_FocusArea& area);
  int GetLiveViewSizecategory(unsigned long width, unsigned long unused);
  void SetLiveViewSize(unsigned long width, unsigned long unused);
  void SetValidateImageRect(float x, float y, float width, float height);
  void SetMovablePoint(int x, int y);

  // The live image's black belts, recording area and AF ranges.
  void GetBlackBeltSizeProp(long imageSize, long liveViewSize, long* width, long* height, long* left, long* right,
                            long* top, long* bottom);
  void GetBlackBeltSizeProp(long imageSize, long liveViewSize, long* width, long* height);
  bool GetFrameTransArea(float viewWidth, float viewHeight, float* x, float* y, float* width, float* height);
  void GetCurrentLiveImageSize(double* width, double* height);
  double GetAdjustScaleInBlackBelt();
  double GetVisibleAngleRatio();
  bool GetValidateAFArea(long aspectWidth, long aspectHeight, long focusPoint, double* ratioWidth,
                         double* ratioHeight);
  bool GetZoomAFAreaRange(ParamZoomAFAreaRange param, long* rangeX, long* rangeY);
  void TerminateLiveview(bool releaseZoomControl);
  long GetThroughImageZoom();
  void ClearInternalInfo();
  void UpdateAFUserSettings(bool restartLiveView);

  // The focus-point grids of seamless cameras: the wide grid (25 points in a row) and the narrow
  // one (13).
  bool GetValidateAFAreaForFocusPoint25X(double width, double height, double* validWidth, double* validHeight);
  bool IsLiveviewZoomingForFocusPoint13X();
  bool GetMovableLiveviewDisplayPointForFocusPoint25X(int* x, int* y);
  bool GetLiveviewDisplayRangeForFocusPoint25X(double* maxX, double* minX, double* maxY, double* minY);
  int CalcLiveviewPosition13X(int x);
  // Clamps a single-point position into the camera's AF-point range ((0, 0) without its row).
  void ValidateSingleaAreaSize(long& x, long& y);

  // A click on the live image: the cell under it as a focus area (x, y left at the caller's no-cell
  // values when none is hit) and the rectangle its frame is drawn in (m_FocusFrameRect).
  void GetClickedFocusArea(float y, float x, SDK_FocusArea& area, bool zoomPick, bool axesSeparately,
                           bool focusBracketing);
  void GetClickedFocusAreaForHandTool(float y, float x, SDK_FocusArea& area, bool zoomPick, bool axesSeparately);
  // Whether the area lies inside the camera's AF-point range.
  bool CheckValidateFocusArea(SDK_FocusArea& area, bool focusBracketing);

  // The click actions, in the window's order: prepare (false: do not act; finished already), map,
  // act. Every action finishes itself; 106 follows 105 on every path.
  bool PreProcessingClickOperation(LiveViewDispClickOpeMode mode, long focusAreaSize);
  bool ClickActionChangeFocusArea(SDK_FocusArea& area, bool sendEnableEvent);
  bool ClickActionMoveFocusArea(SDK_FocusArea& area);
  bool ClickActionInvokeFocusExecution(SDK_FocusArea& area);
  bool ClickActionInvokeShooting(SDK_FocusArea& area);
  void ClickActionInvokeFocusExecutionFocusBKTMode(SDK_FocusArea& area);
  void PostProcessingClickOperation(LiveViewDispClickOpeMode mode, bool sendEnableEvent);
  bool ClickActionPreProcessing(long& savedZoom);
  bool ClickActionPostProcessing(long savedZoom);
  void AbortClickActionInvokeFocusExecutionFocusBKTMode(bool endPoint1, bool endPoint2);

  // Tools of the live-view window: at most one of zoom-in, zoom-out and hand is on after an "on";
  // each switch raises its event on this controller.
  void ZoomInToolOn();
  void ZoomInToolOff();
  void ZoomOutToolOn();
  void ZoomOutToolOff();
  void HandToolOn();
  void HandToolOff();
  // Arrow keys: 0 row + 1, 1 row - 1, 2 column - 1, 3 column + 1. A zoom move outside the movable
  // range is dropped; a focus-area move off the grid returns -1 and sends nothing.
  long AreaMoveForZoom(int direction);
  long AreaMoveForAFArea(int direction);
  // The display point chosen in the navigator; the navigator hears 0x104.
  void syncNavigation(int x, int y);
  // The preview's size in pixels, always odd.
  void SetPreviewPixelWidth(int width);
  void SetPreviewPixelHeight(int height);
  bool IsCommonCameraLiveviewMode();
  void UpdateDisplayPointForTool(int x, int y);
  bool IsStoppingLiveviewForLiveFunction() const { return m_bStoppedForLiveFunction.load(); }
  // The registered sequential-shooting controller, to compare only.
  KVTBase* GetSequentialShootingControl() { return m_pSequentialShooting.load(); }
  // HEIF overlays, answered by the registered overlay controller.
  bool IsHeifFile(std::string path);
  std::unique_ptr<unsigned char[]> GetHeifInJpegData(std::string path, unsigned long* size);

  // Captured image. Either form is given back with ReleasePostImageData: a copy is freed, the
  // image's own bytes (copy false) stay valid until then, whatever shot comes next.
  unsigned char* GetPostImageData(long* length, signed char copy);
  void ReleasePostImageData(unsigned char* data);
  bool IsPreviewImage();
  long GetPostImageSize();
  long GetPostImageOrientation();
  void ClearPostImageData();

  // The frame, for the navigator and its readers.
  unsigned char* GetLiveImageData() { return m_LiveImageData; }
  long* GetLiveImageDataSize() { return &m_lLiveImageSize; }
  unsigned char* GetLiveImageDataForZoomX1() { return m_LiveImageDataForZoomX1; }
  long* GetLiveImageDataSizeForZoomX1() { return &m_lLiveImageSizeForZoomX1; }
  void LiveViewImageDataEnterCriticalSection() { m_csLiveImage.EnterCriticalSection(); }
  void LiveViewImageDataLeaveCriticalSection() { m_csLiveImage.LeaveCriticalSection(); }

  bool IsLiveviewStopped() const { return m_bLiveviewStopped.load(); }
  // True while a frame the histogram hears (at most one a second) is fanned out: the window
  // computes the histogram on that frame only, or on every frame while it paints the clipping
  // warning, since the drawn histogram is refreshed from it once a second.
  bool IsHistogramFrame() const { return m_bHistogramFrame.load(); }
  // The AF-area request flag other windows read; cleared when AF-area editing shows.
  std::atomic<bool> m_bAFAreaRequested{false};

 private:
  bool ReadFrame();
  void ResetConnectionState();
  void KeepPostImage(CCameraData* image);
  void Forward(std::initializer_list<LiveviewListenerSlot<KVTBase>*> targets, long event);
  long FanOut(long event, void* data);
  long long NowMicros() const;
  void OnPropertyChanged();
  void RefreshLiveviewCaps();
  bool AppLiveviewRunning();
  // The frame size of the single-point or zone AF the focus settings offer first; 1 without them.
  long FirstFocusAreaSize(long afMode);
  // How many frame sizes the focus settings offer for the AF mode; 0 without them (any size kept).
  long FocusAreaSizeCount(long afMode);
  // The size at a 1-based position of that list; 1 without it or outside it.
  long FocusAreaSizeAt(long afMode, long position);
  // The single-point size a focus-bracketing pick focuses with: the next-to-last of the list.
  long FocusBracketingAreaSize();
  void MapClick(float y, float x, SDK_FocusArea& area, bool zoomPick, bool axesSeparately, bool focusBracketing,
                bool fitAndDraw);
  // The model's smaller frame on an edge cell, and the size before it back off the edges (also on an
  // edge when restoreOnEdge).
  void LimitFocusAreaSize(CKVCamera& camera, SDK_FocusArea& area, bool restoreOnEdge);
  void ClampDisplayPointToMovableRange();
  // The camera's zoom put back after a click, with the display point as focus area; its status.
  long RestoreClickZoom(long savedZoom, bool prepareAF);
  void FallBackToUnzoomed();
  bool MoveFocusForRelease(CKVCamera& camera, const SDK_FocusArea& area);
  void RestoreFocusAfterRelease(CKVCamera& camera, const SDK_FocusArea& kept);
  void SetTools(bool zoomIn, bool zoomOut, bool hand, long event);
  bool StartLiveViewForCWB(CKVCamera& camera, IKorvaneLR& services);
  // Whole-number aspect for the AF grid, as the sports finder and bright frame change it at 100 %.
  void AFGridAspect(long* x, long* y, bool zoomRule);
  long AFGridFocusPointCode(bool liveRule);
  bool MoveDisplayPoint(int axis, int sign, bool moveNavigator);
  template <typename Notify>
  long ZoomSetter(int zoom, bool block, bool stopAndRestart, bool lockAlways, bool lockPolling,
                  RunningFunction cameraFunction, RunningFunction seamlessFunction, Notify notify);

 public:
  // Data model; members in the order the other live-view files expect.
  KorvaneLRCriticalSection m_csLiveImage;
  unsigned char m_LiveImageData[kLiveImageBufferSize] = {};
  long m_lLiveImageSize = 0;
  unsigned char m_LiveImageDataForZoomX1[kLiveImageBufferSize] = {};
  long m_lLiveImageSizeForZoomX1 = 0;
  LiveviewListenerSlot<KVTBase> m_pHistogram;
  LiveviewListenerSlot<KVTBase> m_pLiveviewNav;
  LiveviewListenerSlot<KVTBase> m_pFinderGridLiveview;
  LiveviewListenerSlot<KVTBase> m_pSwitchAndZoom;
  LiveviewListenerSlot<KVTBase> m_pOverlaySetting;
  CCameraData* m_pPostImage = nullptr;
  KorvaneLRCriticalSection m_csPostImage;
  // The records whose own bytes a reader holds, one entry per hand-out, under m_csPostImage.
  std::vector<CCameraData*> m_postImageReaders;
  KorvaneLRCriticalSection m_csFocusAreaChange;
  LiveviewListenerSlot<KVTBase> m_pFocusSetting;
  LiveviewListenerSlot<KVTBase> m_pGuideline;
  LiveviewListenerSlot<KVTBase> m_pWhiteBlackWarn;
  LiveviewListenerSlot<KVTBase> m_pSequentialShooting;
  std::atomic<bool> m_bAFAreaOn{false};
  std::atomic<bool> m_bStartedForAFArea{false};
  std::atomic<bool> m_bStoppedForLiveFunction{false};
  std::atomic<bool> m_bOverlayHandTool{false};
  std::atomic<bool> m_bZoomInTool{false}, m_bZoomOutTool{false};
  std::atomic<bool> m_bZoomRequesting{false};
  std::atomic<bool> m_bHandTool{false};
  std::atomic<bool> m_bCWBOn{false};
  std::atomic<bool> m_bCWBButtonPushed{false}, m_bStartedForCWB{false};
  long m_lFocusMode = 32769;
  long m_lCameraThroughImageZoom = 1;
  float m_ValidateImageRect[4] = {};
  long m_lAFAreaViewWidth = 0;
  std::atomic<bool> m_bLiveviewStopped{false};
  std::atomic<long> m_lThroughImageZoom{1};
  // Set on main as the preview view is laid out, read by the frame road and workers.
  std::atomic<int> m_nPreviewPixelWidth{-1}, m_nPreviewPixelHeight{-1};
  double m_dValidateRatioX = 1.0, m_dValidateRatioY = 1.0;
  // The geometry is set from the frame thread and read on main: each value atomic.
  std::atomic<double> m_dOrgImageWidth{0}, m_dOrgImageHeight{0};
  std::atomic<int> m_nZoomValue{100};
  double m_dAppZoom = -1.0;
  std::atomic<double> m_dZoomImageY{0}, m_dZoomImageX{0};
  std::atomic<double> m_dZoomImageWidth{0}, m_dZoomImageHeight{0};
  std::atomic<double> m_dNaviFrameRatioY{0}, m_dNaviFrameRatioX{0};
  mutable std::mutex m_csDisplayPoint;
  std::atomic<int> m_nDisplayPointX{0}, m_nDisplayPointY{0};
  int m_SavedDisplayPoint[2] = {};  // under m_csDisplayPoint
  // Read and written by the frame road and the main thread.
  std::atomic<int> m_nZoomFocusPointX{0}, m_nZoomFocusPointY{0};
  // Set from the camera's events on their thread, read on main as the focus area is placed; kept in
  // the settings file as raw bytes, so no wider than a float.
  std::atomic<float> m_fAsspectX{4}, m_fAsspectY{3};
  static_assert(sizeof(std::atomic<float>) == sizeof(float));
  // Reset by a disconnection on the event thread, read and written on main as the focus area is placed.
  std::atomic<int> m_nAFDivideX{0}, m_nAFDivideY{0};
  std::atomic<long> m_lAFMode{32769};
  float m_FocusFrameRect[4] = {};
  // Written by the view on main, read with each frame on the live-view queue.
  std::atomic<float> m_fReadoutPointX{0}, m_fReadoutPointY{0};
  // Set from the view's frame on a background queue, read when live view starts.
  std::atomic<long> m_lLiveViewSizeCategory{0};
  int m_nMovablePointX = 0, m_nMovablePointY = 0;
  std::atomic<float> m_fOrgAsspectX{4}, m_fOrgAsspectY{3};
  // Turned on workers (the rotate button, a stop) and read on main while laying the view out.
  std::atomic<int> m_nRotateSetting{0};
  std::atomic<int> m_nPostImageOrientation{0};
  std::atomic<int> m_nRotateStat{0};
  std::atomic<long long> m_tLastHistogram{0};
  std::atomic<bool> m_bHistogramFrame{false};
  long m_lSavedThroughImageZoom = 1, m_lSavedFocusAreaSize = 0;
  std::atomic<bool> m_bPostHistogramReady{false};
  std::atomic<bool> m_bAppLiveviewStarted{false};
  int m_nNavDisplayPointX = 0, m_nNavDisplayPointY = 0;
  LiveviewListenerSlot<KVTLiveviewNavigatorLink> m_pNavLink;
};
