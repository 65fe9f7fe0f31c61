// The focus settings' frame sizes as the live view reads them, and the focus-point grids of seamless
// cameras as its tools see them: the AF area and the display range of the wide grid (25 points in a
// row), positions on the narrow grid (13), and the single-point clamp into the camera's AF-point
// range.
#include <algorithm>
#include <cstdlib>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/focus_tool_sources.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
constexpr float kWideGridAFAreaRatio = 0.8f;
}  // namespace

// Positions in the size list count from 1.
long KVTCtrlLiveview::FirstFocusAreaSize(long afMode) { return FocusAreaSizeAt(afMode, 1); }

// A count of 0 also stands for absent focus settings; SetFocusAreaForLiveview then accepts any
// size of at least 1.
long KVTCtrlLiveview::FocusAreaSizeCount(long afMode) {
  auto held = m_pFocusSetting.Hold();
  KVTFocusAreaSizeSource* sizes = held.as<KVTFocusAreaSizeSource>();
  return sizes != nullptr ? sizes->GetFocusAreaSizeNum(afMode) : 0;
}

long KVTCtrlLiveview::FocusAreaSizeAt(long afMode, long position) {
  // The held object must outlive the use of the pointer taken from it, so both stay in this scope.
  auto held = m_pFocusSetting.Hold();
  KVTFocusAreaSizeSource* sizes = held.as<KVTFocusAreaSizeSource>();
  return sizes != nullptr ? sizes->GetFocusAreaSize(afMode, position) : 1;
}

// Scales a size by the wide grid's ratios, whatever grid the user has set. On failure the outputs
// stay as they were, and either may be null. With ratios of 0.5 and 0.25, 1000 by 800 becomes 500
// by 200.
bool KVTCtrlLiveview::GetValidateAFAreaForFocusPoint25X(double width, double height, double* validWidth,
                                                        double* validHeight) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  double ratioW = kWideGridAFAreaRatio, ratioH = kWideGridAFAreaRatio;
  if (!GetValidateAFArea(static_cast<long>(m_fAsspectX), static_cast<long>(m_fAsspectY), camera->GetFocusPoint25X(),
                         &ratioW, &ratioH))
    return false;
  if (validWidth != nullptr) *validWidth = width * ratioW;
  if (validHeight != nullptr) *validHeight = height * ratioH;
  return true;
}

// Asks for the range at the present zoom with the wide grid's code instead of the user's, so
// narrow-grid callers can work in wide-grid positions. False leaves both outputs untouched.
bool KVTCtrlLiveview::GetMovableLiveviewDisplayPointForFocusPoint25X(int* x, int* y) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const long imageSize = GetImageSize();
  if (imageSize == -1) return false;
  long rangeX = 0, rangeY = 0;
  const ParamZoomAFAreaRange param{imageSize, m_nZoomValue.load(), camera->GetFocusPoint25X(),
                                   camera->m_lUserDigitalTeleconverter.load()};
  if (!GetZoomAFAreaRange(param, &rangeX, &rangeY)) return false;
  if (x != nullptr) *x = static_cast<int>(rangeX);
  if (y != nullptr) *y = static_cast<int>(rangeY);
  return true;
}

bool KVTCtrlLiveview::GetLiveviewDisplayRangeForFocusPoint25X(double* maxX, double* minX, double* maxY, double* minY) {
  int rangeX = 0, rangeY = 0;
  if (!GetMovableLiveviewDisplayPointForFocusPoint25X(&rangeX, &rangeY)) return false;
  // A broken row's negative range gives an empty range at 0, never a lower bound above the upper.
  rangeX = std::max(rangeX, 0);
  rangeY = std::max(rangeY, 0);
  // Halved as a fraction: a range of 25 gives -12.5 to 12.5, not the whole-number 12 that
  // MoveDisplayPoint uses.
  if (maxX != nullptr) *maxX = rangeX / 2.0;
  if (minX != nullptr) *minX = -rangeX / 2.0;
  if (maxY != nullptr) *maxY = rangeY / 2.0;
  if (minY != nullptr) *minY = -rangeY / 2.0;
  return true;
}

// Halves a wide-grid position and rounds away from zero, alike on both sides: 5 gives 3, -5 gives
// -3, 4 gives 2 and 0 stays 0. The outermost 12 lands on 6, the edge of a 13-point row.
int KVTCtrlLiveview::CalcLiveviewPosition13X(int x) {
  const int half = (std::abs(x) + 1) / 2;
  return x < 0 ? -half : half;
}

bool KVTCtrlLiveview::IsLiveviewZoomingForFocusPoint13X() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->m_pCameraServices == nullptr) return false;
  const bool live = camera->m_pCameraServices->IsAppStartLiveView();
  // The query also refreshes this flag, which GetValidateAFArea and GetAFDivide read to choose
  // their rules; that happens even when the answer is false.
  m_bAppLiveviewStarted.store(live);
  return live && camera->IsLiveviewSeanlessSupport() && camera->IsCameraZooming(m_nZoomValue.load()) &&
         camera->m_lUserNumberFocusPoint.load() == camera->GetFocusPoint13X();
}

void KVTCtrlLiveview::ValidateSingleaAreaSize(long& x, long& y) {
  CKVCamera* camera = CKVCamera::GetInstance();
  // Bounds of 0 remain when there is no camera or no grid row, which forces the point to the
  // centre.
  long boundX = 0, boundY = 0;
  if (camera != nullptr) {
    long aspectX = 0, aspectY = 0;
    AFGridAspect(&aspectX, &aspectY, true);
    const long mode = camera::kAFModeSinglePoint;
    if (const auto grid = liveview::AFPointGrid(*camera, camera->m_lUserNumberFocusPoint.load(), mode, aspectX,
                                                aspectY, FirstFocusAreaSize(mode))) {
      // The row must exist in both cases, but the preview takes its bounds from pixels. A live row
      // of 13 limits x to 6 either way, so 9 becomes 6; a preview 640 wide allows 320.
      if (NavLiveSelected()) {
        boundX = grid->first / 2;
        boundY = grid->second / 2;
      } else {
        boundX = std::max(m_nPreviewPixelWidth.load(), 0) / 2;
        boundY = std::max(m_nPreviewPixelHeight.load(), 0) / 2;
      }
    }
  }
  x = std::clamp(x, -std::abs(boundX), std::abs(boundX));
  y = std::clamp(y, -std::abs(boundY), std::abs(boundY));
}
