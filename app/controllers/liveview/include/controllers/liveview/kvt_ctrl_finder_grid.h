#pragma once
// The finder-grid window's objects: its container, the controller that reads and writes the
// camera's frame-guide mode and its two user grids (edited in a working copy while the window is
// open), and the controller of the window's small live preview, which takes frames from the
// live-view controller.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "camera/camera_records.h"
#include "controllers/kvt_base.h"
#include "controllers/kvt_container.h"
#include "platform/critical_section.h"

class KVTCtrlLiveview;

// One frame-guide grid as the SDK keeps it: fourteen 64-bit words, opaque to the application.
struct SDK_FrameGuideGridInfo {
  std::int64_t value[14];
};
static_assert(sizeof(SDK_FrameGuideGridInfo) == 112);
static_assert(sizeof(_FRAME_GUIDE_GRID_INFO) == 2 * sizeof(SDK_FrameGuideGridInfo));

class KVTContainerFinderGridWindow : public KVTContainer {
 public:
  KVTContainerFinderGridWindow() : KVTContainer(KVTKind_ContainerFinderGridWindow) {}
  ~KVTContainerFinderGridWindow() override = default;
};

class KVTCtrlFinderGridWindow : public KVTController {
 public:
  static constexpr KVTKind kKind = KVTKind_FinderGridWindow;

  KVTCtrlFinderGridWindow();
  ~KVTCtrlFinderGridWindow() override;

  void Update(long event, void* data) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;
  void PropertyRegisterSetList() override;

  // Refreshes the value cache from the camera object.
  void GetDeviceProp();
  void SetFrameGuideMode(unsigned long mode);
  // The cached mode; -1 when its last read failed.
  long GetFrameGuideMode();
  // Starts a new working copy from the cached grids; false (both grids zero) when they were not read.
  bool GetCameraFrameGuideGridInfo();
  void SetFrameGuideGridInfo(SDK_FrameGuideGridInfo grid, long which);
  bool GetFrameGuideGridInfo(SDK_FrameGuideGridInfo* out, long which);
  // Both write the working copy to the camera and answer whether the camera took it.
  bool SetCameraFrameGuideGridInfo();
  bool IsEqualFrameGuideGridInfo();
  bool SetFrameGuideReset();
  void SetCurrentDirection(int direction) { m_CurrentDirection = direction; }
  int GetCurrentDirection() const { return m_CurrentDirection; }
  void SetForceEqualZoom(bool value, bool mode);
  bool IsCameraMovieMode();

 private:
  void RefreshValues();
  SDK_FrameGuideGridInfo* Grid(long which);

  std::mutex m_gridLock;  // the window's main thread and its background blocks share the copy
  std::unique_ptr<_FRAME_GUIDE_GRID_INFO> gridWorkingCopy;
  std::int32_t m_CurrentDirection = 1;
};

class KVTCtrlFinderGridLiveview : public KVTController {
 public:
  static constexpr KVTKind kKind = KVTKind_FinderGridLiveview;

  // Registers itself with the live-view controller given, else the process-wide one.
  explicit KVTCtrlFinderGridLiveview(KVTCtrlLiveview* liveview = nullptr);
  ~KVTCtrlFinderGridLiveview() override;

  void Update(long event, void* data) override;
  void GetReferenceCameraPropKeys(DeviceKeyMap* keys) override;

  void ClearControllerRegist();
  bool isLiveviewRunning();
  unsigned char* GetLiveImageData();
  long GetLiveImageDataSize();
  void GetValidateImageSize(double width, double height, double* outWidth, double* outHeight, bool keep);

 private:
  KVTCtrlLiveview* m_pLiveview;
  KorvaneLRCriticalSection m_cs;
  std::atomic<bool> lastLiveviewRunning{false};
};

// The live-view controller's zoom percentage.
int GetZoomValue();
