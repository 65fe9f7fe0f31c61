// The finder-grid window's controller: the frame-guide mode and the two user grids, read from the
// camera object's cache, edited in a working copy and written back whole.
#include <algorithm>
#include <cstring>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_finder_grid.h"
#include "platform/debuglog.h"

namespace {
// Moves frame-guide settings between the camera object and the window through two separate stores.
// m_mapValues, under m_csValues, caches what the camera object reports, while gridWorkingCopy,
// under m_gridLock, holds the grids being edited. The order of use is to load the working copy
// with GetCameraFrameGuideGridInfo, read or change one grid at a time, and then send both with
// SetCameraFrameGuideGridInfo. Until that first load the grid calls fail or do nothing.
constexpr long kWriteTimeoutMs = 5000;
// "Mode" values of the movie positions of a mode dial, and the movie drive mode.
constexpr long kMovieModeFirst = 257, kMovieModeLast = 264, kMovieModeExtra = 353;
constexpr long kMovieDriveMode = 8;
}  // namespace

KVTCtrlFinderGridWindow::KVTCtrlFinderGridWindow() : KVTController(kKind) {
  KorvaneLRLockGuard g(m_csValues);
  // Looking a name up enters it in the map, which makes it one of the properties RefreshValues
  // asks for.
  for (const char* name : {"FrameGuideMode", "FrameGuideGridInfo", "CropAreaFrameInfo"}) m_mapValues[name];
}

KVTCtrlFinderGridWindow::~KVTCtrlFinderGridWindow() = default;

void KVTCtrlFinderGridWindow::PropertyRegisterSetList() {
  KVTController::PropertyRegisterSetList();
  PropertyRegisterAdd(kPropInt32, "m_CurrentDirection", &m_CurrentDirection, sizeof m_CurrentDirection,
                      PropertyRegister::kLifetimeFile);
}

void KVTCtrlFinderGridWindow::RefreshValues() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  KorvaneLRLockGuard g(m_csValues);
  camera->GetDeviceProp(&m_mapValues, true, kRunningNone);
}

void KVTCtrlFinderGridWindow::GetDeviceProp() { RefreshValues(); }

void KVTCtrlFinderGridWindow::Update(long event, void*) {
  if (event == KVT_EVENTTYPE_VIEW_CONTROL_DISABLE) DisableCtrl();
  if (event == KVT_EVENTTYPE_VIEW_CONTROL_ENABLE) EnableCtrl();
  if (event == KVT_EVENTTYPE_PROPERTY_CHANGED) {
    RefreshValues();
    if (CKVCamera* camera = CKVCamera::GetInstance()) {
      // The capabilities have a lock of their own, taken after RefreshValues has let go of
      // m_csValues, so the two are not nested here.
      KorvaneLRLockGuard g(m_csCaps);
      camera->GetSetUpCaps(&m_mapCaps);
    }
  }
  CallViewCallback(event);
}

void KVTCtrlFinderGridWindow::GetReferenceCameraPropKeys(DeviceKeyMap* keys) {
  // A control that is not shown asks for no properties.
  if (keys == nullptr || !isShowCtrl()) return;
  for (const char* name : {"FrameGuideMode", "FrameGuideGridInfo", "CropAreaFrameInfo"}) keys->insert(name, false);
}

// This writes straight to the camera object and leaves m_mapValues alone, so GetFrameGuideMode
// gives the old mode until the next refresh.
void KVTCtrlFinderGridWindow::SetFrameGuideMode(unsigned long mode) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  DevicePropMap map;
  map["FrameGuideMode"] = static_cast<long>(mode);
  camera->SetDeviceProp(&map, 1, kWriteTimeoutMs, true);
}

long KVTCtrlFinderGridWindow::GetFrameGuideMode() { return GetPropValueLong("FrameGuideMode"); }

// Replaces the working copy, dropping any edits not yet written. If the property is missing or has
// another type, the working copy still becomes a fresh, value-initialised pair of grids and the
// result is false, so later edits have something to work on.
bool KVTCtrlFinderGridWindow::GetCameraFrameGuideGridInfo() {
  auto copy = std::make_unique<_FRAME_GUIDE_GRID_INFO>();
  bool read = false;
  {
    // The value is copied out under m_csValues and installed under m_gridLock afterwards; the two
    // locks are never held together, so no lock order arises between them.
    KorvaneLRLockGuard g(m_csValues);
    DevicePropValue* value = GetPropValue("FrameGuideGridInfo");
    if (value != nullptr && value->m_nType == kPropFrameGuideGridInfo) {
      *copy = *value->FrameGuideGridInfoValue();
      read = true;
    }
  }
  std::lock_guard<std::mutex> g(m_gridLock);
  gridWorkingCopy = std::move(copy);
  return read;
}

// The caller must hold m_gridLock and use the pointer only while holding it, because a reload
// frees the old working copy. Grids are numbered 1 and 2; any other number, or no working copy,
// gives null.
SDK_FrameGuideGridInfo* KVTCtrlFinderGridWindow::Grid(long which) {
  if (!gridWorkingCopy || (which != 1 && which != 2)) return nullptr;
  return reinterpret_cast<SDK_FrameGuideGridInfo*>(which == 1 ? gridWorkingCopy->grid1 : gridWorkingCopy->grid2);
}

// Changes the working copy alone; nothing reaches the camera until SetCameraFrameGuideGridInfo. An
// unknown grid number is ignored without a report.
void KVTCtrlFinderGridWindow::SetFrameGuideGridInfo(SDK_FrameGuideGridInfo grid, long which) {
  std::lock_guard<std::mutex> g(m_gridLock);
  if (SDK_FrameGuideGridInfo* target = Grid(which)) *target = grid;
}

bool KVTCtrlFinderGridWindow::GetFrameGuideGridInfo(SDK_FrameGuideGridInfo* out, long which) {
  std::lock_guard<std::mutex> g(m_gridLock);
  SDK_FrameGuideGridInfo* source = Grid(which);
  if (source == nullptr || out == nullptr) return false;
  *out = *source;
  return true;
}

bool KVTCtrlFinderGridWindow::SetCameraFrameGuideGridInfo() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  DevicePropMap map;
  {
    // The grids are copied into the map under the lock, and the camera call is made after it is
    // released, so other threads can use the working copy during the write.
    std::lock_guard<std::mutex> g(m_gridLock);
    if (!gridWorkingCopy) return false;
    map["FrameGuideGridInfo"] = *gridWorkingCopy;
  }
  camera->SetDeviceProp(&map, 1, kWriteTimeoutMs, true);
  // The window tells the user of a refused write instead of closing as if it had been taken.
  return map["FrameGuideGridInfo"].m_lStatus == 0;
}

// Compares the whole stored contents of the two grids element by element. Without a working copy
// the answer is false, not equal.
bool KVTCtrlFinderGridWindow::IsEqualFrameGuideGridInfo() {
  std::lock_guard<std::mutex> g(m_gridLock);
  return gridWorkingCopy && std::equal(std::begin(gridWorkingCopy->grid1), std::end(gridWorkingCopy->grid1),
                                       std::begin(gridWorkingCopy->grid2));
}

bool KVTCtrlFinderGridWindow::SetFrameGuideReset() {
  {
    // This scope has to end before SetCameraFrameGuideGridInfo runs: that method locks m_gridLock
    // again, and a std::mutex taken twice by one thread would deadlock.
    std::lock_guard<std::mutex> g(m_gridLock);
    if (!gridWorkingCopy) return false;
    *gridWorkingCopy = {};
  }
  return SetCameraFrameGuideGridInfo();
}

void KVTCtrlFinderGridWindow::SetForceEqualZoom(bool value, bool mode) {
  debugmsg("KVTCtrlFinderGridWindow::SetForceEqualZoom value=[%d]", value ? 1 : 0);
  if (CKVCamera* camera = CKVCamera::GetInstance()) camera->SetForceEqualZoom(value, mode);
}

// A camera with a mode dial is judged by "Mode" alone, any other by "DriveMode". With a dial, 260
// lies within 257 to 264 and gives true, 353 is accepted on its own, and 265 gives false. A failed
// read or an unexpected type counts as not movie.
bool KVTCtrlFinderGridWindow::IsCameraMovieMode() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  DevicePropValue value;
  if (camera->IsModeDialSupport() || camera->IsModeDialSupportForCommonCamera()) {
    camera->GetDeviceProp("Mode", &value, 0);
    if (value.m_lStatus != 0 || value.m_nType != kPropLong) return false;
    const long mode = value.LongValue();
    return (mode >= kMovieModeFirst && mode <= kMovieModeLast) || mode == kMovieModeExtra;
  }
  camera->GetDeviceProp("DriveMode", &value, 0);
  return value.m_lStatus == 0 && value.m_nType == kPropLong && value.LongValue() == kMovieDriveMode;
}
