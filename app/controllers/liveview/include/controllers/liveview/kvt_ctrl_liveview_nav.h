#pragma once
// The navigator: a sub-screen that shows the whole live image (or the captured preview) with a
// frame marking the part the zoomed live view shows. It keeps the sub-screen and frame geometry,
// the navigator zoom, and its own copy of the last frame received at 100 % so the sub-screen goes on
// showing the whole picture while the live view is zoomed in. The rest forwards to the live-view
// controller, which owns frames, display point, zoom and rotation.
//
// Whether the live image (rather than the captured preview) is selected is process-wide
// (LiveSelected): the screen controls and the title pane write it, the live view and its tools read
// it. The title pane clears it before it stops live view for camera priority and sets it again
// when that stop fails.
#include <atomic>

#include "controllers/kvt_base.h"
#include "controllers/liveview/liveview_navigator_link.h"
#include "platform/critical_section.h"

class KVTCtrlLiveviewNav : public KVTController, public KVTLiveviewNavigatorLink {
 public:
  static constexpr KVTKind kKind = KVTKind_LiveviewNav;
  static constexpr long kLastFrameSize = 1048576;
  static constexpr long kOpenModeWithoutNavigator = 6;

  static std::atomic<bool>& LiveSelected() {
    static std::atomic<bool> selected{true};
    return selected;
  }

  // Registers itself with the live-view controller, which calls back the newest navigator.
  KVTCtrlLiveviewNav();
  // A navigator that only reads the live view's frames: the live-view controller keeps the one it
  // has (a cell's own navigator must not displace the column's).
  struct Unregistered {};
  explicit KVTCtrlLiveviewNav(Unregistered);
  ~KVTCtrlLiveviewNav() override;

  // 3 keeps the frame at 100 %; 7, 0x2001 and 0x2002 empty the copy; 101 refreshes the cache. Every
  // event then goes to the view callback.
  void Update(long event, void* data) override;
  void EnableCtrl() override;
  void DisableCtrl() override;
  long isActive(long appPriorityMode, ZSDK_DeviceInformation* info) override;

  // Geometry, on the main thread.
  void SetSubScreenSize(double width, double height);
  void SetSubScreenImageSize(double width, double height);
  void SetZoomValue(int percent) override;
  void CalcNaviSize() override;
  void syncNaviLocation();
  void SetNaviLocate(double y, double x, bool fromLiveView);
  void IncrementPosX(int steps) override;
  void DecrementPosX(int steps) override;
  void IncrementPosY(int steps) override;
  void DecrementPosY(int steps) override;
  long CompZoomImage();
  void getImageSize(double& width, double& height);
  void getValidateSize(double& width, double& height);
  void getValidateSizeForFocusPoint25X(double& width, double& height);
  long GetImageSize();

  // The live view's side of the frame.
  void GetValidSubScreenSize(double* width, double* height) override;
  double GetSubScreenWidth() override { return subScreenWidth; }
  void PlaceFrameCentre(double offsetX, double offsetY, bool fromLiveView) override;

  // Forwarders to the live-view controller.
  unsigned char* GetLiveImageData();
  long* GetLiveImageDataSize();
  unsigned char* GetLiveImageDataForZoomX1();
  long* GetLiveImageDataSizeForZoomX1();
  unsigned char* GetLastLiveImageData() { return lastFrame; }
  long GetLastLiveImageDataSize();
  // The captured image's bytes, held for the reader until ReleasePostImageData (as a copy's are).
  unsigned char* GetPostImageData();
  unsigned char* GetPostImageData(long* size, signed char copy);
  void ReleasePostImageData(unsigned char* data);
  long GetPostImageSize();
  long GetPostImageOrientation();
  int GetRotateStat();
  int GetDisplayPointX();
  int GetDisplayPointY();
  int GetMovablePointX();
  int GetMovablePointY();
  int GetZoomFocusPointX();
  int GetZoomFocusPointY();
  int GetZoomValue();
  bool IsAFAreaOn();
  bool IsPreviewImage();
  bool IsLiveviewRunning();
  bool IsAppStartLiveView();
  void LiveViewImageDataEnterCriticalSection();
  void LiveViewImageDataLeaveCriticalSection();
  long GetSliderIndexNum();
  int GetSliderIndexZoom(int index);
  int GetZoomSliderIndex();
  long SetZoomValue_Liveview(int percent, bool block);
  long SetDisplayPoint(int x, int y);
  bool GetValidateImageSize(double width, double height, double* outWidth, double* outHeight, bool keep);
  bool GetFrameTransArea(float viewWidth, float viewHeight, float* x, float* y, float* width, float* height);
  bool IsNavSliderDisable();
  bool IsEnableZoomControl();
  void ClearLastNavImgData();

 private:
  // The frame placed from a display point; sync: the point stored for the navigator, with its
  // teleconverter and clamp rules.
  void PlaceFrame(double dx, double dy, bool sync);
  void PlaceLiveFrame(double dx, double dy, double stepX, double stepY, bool sync);
  void PlaceStillFrame(double dx, double dy, double stepX, double stepY);
  // The still image's size fitted into the sub-screen, with its margins.
  void FitStillImage(double* width, double* height, double* marginX, double* marginY);
  // One keyboard step along an axis: the valid size over the grid, or 3.5 % of the sub-screen width
  // per step while the live view runs on a camera other than Drisk.
  double KeyStep(double validSize, int gridCount, int steps);
  void CopyLastFrame();

 public:
  // Geometry in sub-screen points; the view reads the frame after CalcNaviSize.
  double subScreenWidth = 0, subScreenHeight = 0;
  double subScreenImageWidth = 0, subScreenImageHeight = 0;
  double frameY = 0, frameX = 0;
  double frameWidth = 0, frameHeight = 0;
  // Set on the main thread, read by the frame events on the camera's event thread.
  std::atomic<int> zoomValue{100};
  KorvaneLRCriticalSection lastFrameLock;
  unsigned char lastFrame[kLastFrameSize] = {};
  long lastFrameSize = 0;
};
