// The display point (where the zoomed window sits): one-step moves, a point set at once, its write
// to the camera as the focus area while zoomed, and the navigator frame that follows it.
#include <algorithm>
#include <cmath>

#include "camera/camera_state_rules.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

using liveview::PollingSection;

namespace {
constexpr double kPreviewStep = 0.05;       // one move in preview display: 5 % of the preview
constexpr double kLiveNavigatorStep = 0.035;  // navigator step while live view runs: of the sub-screen width
constexpr long kLiveviewFocusAreaTimeoutMs = 1000;
enum Axis { kAxisX, kAxisY };
}  // namespace

// Saves the old point, moves one axis, writes the result to the camera and puts the old point back
// when the write fails. The view is told either way, so only the return value shows whether the
// move held.
bool KVTCtrlLiveview::MoveDisplayPoint(int axis, int sign, bool moveNavigator) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  const bool live = NavLiveSelected();
  const int preview = axis == kAxisX ? m_nPreviewPixelWidth.load() : m_nPreviewPixelHeight.load();
  int rangeX = -1, rangeY = -1;  // unknown: no bound
  GetMovableFocusPoint(&rangeX, &rangeY);
  const int range = axis == kAxisX ? rangeX : rangeY;
  int old = 0, point = 0;
  {
    // The pair is saved under the same lock as the store, so a rollback returns to the point that
    // stood right before this move. The lock is released before the camera is written.
    std::lock_guard<std::mutex> g(m_csDisplayPoint);
    m_SavedDisplayPoint[0] = m_nDisplayPointX.load();
    m_SavedDisplayPoint[1] = m_nDisplayPointY.load();
    std::atomic<int>& moving = axis == kAxisX ? m_nDisplayPointX : m_nDisplayPointY;
    old = moving.load();
    // Live view moves one grid position; the preview moves 5 % of its pixels, cut toward zero:
    // 1000 pixels give 50, while 19 give 0.95 and so no move.
    point = old + (live ? sign : static_cast<int>(std::trunc(sign * kPreviewStep * std::max(preview, 0))));
    // Whole-number halves keep the bounds symmetric: a range of 25 allows -12 to 12.
    if (range >= 0) point = std::clamp(point, -range / 2, range / 2);
    moving.store(point);
  }

  bool moved;
  {
    PollingSection polling(*camera, true);
    if (isLiveviewRunning() && seamless) {
      // A seamless camera takes the point whether zoomed or not; the third value is carried over
      // from the user's focus area so that only the position changes.
      const DisplayPointPair now = DisplayPointNow();
      moved = liveview::WriteFocusArea(*camera, SDK_FocusArea{{now.x, now.y, camera->GetUserFocusArea().value[2]}},
                                       liveview::kFocusAreaTimeoutMs, 1);
    } else {
      // Unzoomed, nothing is sent and the move counts as done. Zoomed, any result but 0 is a
      // failure.
      moved = !camera->IsCameraZooming(m_nZoomValue.load()) || SetFocusAreaForLiveview() == 0;
    }
    // SetFocusAreaForLiveview restores the point itself only for -1, so its other failures, such
    // as the 1 for an AF/AE lock, are undone here.
    if (!moved) RestoreSavedDisplayPoint();
  }
  if (moveNavigator) {
    // Stays 0 after a failed move, so the navigator position is shifted by nothing but still
    // refreshed.
    int steps = 0;
    if (moved) steps = axis == kAxisX ? GetLiveviewDisplayIntervalX(point, old) : GetLiveviewDisplayIntervalY(point, old);
    m_pNavLink.Call([&](KVTLiveviewNavigatorLink& nav) {
      if (axis == kAxisX) sign > 0 ? nav.IncrementPosX(steps) : nav.DecrementPosX(steps);
      else sign > 0 ? nav.IncrementPosY(steps) : nav.DecrementPosY(steps);
    });
    m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr); });
  }
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
  return moved;
}

bool KVTCtrlLiveview::IncrementDispX(bool moveNavigator) { return MoveDisplayPoint(kAxisX, 1, moveNavigator); }
bool KVTCtrlLiveview::DecrementDispX(bool moveNavigator) { return MoveDisplayPoint(kAxisX, -1, moveNavigator); }
bool KVTCtrlLiveview::IncrementDispY(bool moveNavigator) { return MoveDisplayPoint(kAxisY, 1, moveNavigator); }
bool KVTCtrlLiveview::DecrementDispY(bool moveNavigator) { return MoveDisplayPoint(kAxisY, -1, moveNavigator); }

// Returns -1 without a camera or when the seamless write fails, 0 when there is nothing to write,
// and otherwise what SetFocusAreaForLiveview returns. The method applies no range clamp of its
// own, unlike MoveDisplayPoint.
long KVTCtrlLiveview::SetDisplayPoint(int x, int y, bool moveNavigator, bool bracket) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  // Decided once and kept, so the blocked message is always paired with an allowed one even if the
  // zoom or the selection changes in between.
  const bool bracketed = bracket && camera->IsCameraZooming(m_nZoomValue.load()) && NavLiveSelected();
  if (bracketed) camera->SendCallbackMessage(kEventControlsBlocked);
  StoreDisplayPoint({x, y}, true);
  long result = 0;
  if (isLiveviewRunning() && camera->IsLiveviewSeanlessSupport()) {
    if (!liveview::WriteFocusArea(*camera, SDK_FocusArea{{x, y, camera->GetUserFocusArea().value[2]}},
                                  liveview::kFocusAreaTimeoutMs, 1)) {
      RestoreSavedDisplayPoint();
      result = -1;
    }
  } else if (camera->IsCameraZooming(m_nZoomValue.load())) {
    // No rollback is needed here: SetFocusAreaForLiveview does it for -1.
    result = SetFocusAreaForLiveview();
  }
  if (moveNavigator) {
    calcNaviSize();
    m_pLiveviewNav.Call([](KVTBase& nav) { nav.Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr); });
  }
  UpdateEvent(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
  if (bracketed) camera->SendCallbackMessage(kEventControlsAllowed);
  return result;
}

// Sends the stored display point as the focus area, then repairs the camera's zoom. A Drisk camera
// or a navigator not on live view needs no write and gives 0.
long KVTCtrlLiveview::SetFocusAreaForLiveview() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  if (camera->IsDrisk() || !NavLiveSelected()) return 0;
  const auto current = liveview::ReadFocusArea(*camera);
  // A failed read counts as size 0. With a first size of 1 and a count of 3, a size of 2 is kept,
  // while 0 or 5 is replaced by 1.
  const long size = current ? current->value[2] : 0;
  const long first = FirstFocusAreaSize(camera::kAFModeSinglePoint);
  const long count = FocusAreaSizeCount(camera::kAFModeSinglePoint);
  // Without the focus settings' list any real size is kept.
  const bool sizeKept = count > 0 ? first <= size && size <= count : size >= 1;
  const DisplayPointPair point = DisplayPointNow();
  SDK_FocusArea area{{point.x, point.y, sizeKept ? size : 1}};

  // The through-image zoom the camera may have dropped to 1 while the area changed is put back. Inside
  // a zoom step the percentage is still the one before, so an unzoomed one leaves the camera to the
  // step; and live view is stopped for it only while it runs: a zoom step has stopped it already, and
  // the camera refuses a stop of a stopped live view (retried, it would hold everything 10 s).
  auto reapplyZoom = [&](bool fallBack) {
    long through = 1;
    // A failed read is treated like a dropped zoom, so the wanted zoom is sent again rather than
    // assumed to be there.
    if (camera->GetThroughImageZoom(&through) != 0) through = 1;
    if (through != 1) return;
    long wanted = 1;
    if (!ConvertZoomValue(m_nZoomValue.load(), &wanted, nullptr) || wanted == 1) return;
    if (camera->SetThroughImageZoom(wanted, isLiveviewRunning(), false, liveview::kZoomTimeoutMs, kRunningNone) == -1 &&
        fallBack) {
      // When the camera refuses the zoom, both sides go to unzoomed, so the stored percentage and
      // the camera do not disagree.
      SetZoomValue(100, true, true, true, kRunningNone);
      camera->SetThroughImageZoom(1, false, false, liveview::kZoomTimeoutMs, kRunningNone);
    }
  };

  long result;
  if (camera->IsCurrentAngleSupport()) {
    if (camera->IsAFAELock(false)) {
      // Under an AF/AE lock no area is sent and the result is still a success; the zoom check
      // below runs all the same.
      result = 0;
    } else {
      result = camera->SetUniformedFocusArea(area, camera->IsCantSetFocusAreaInLiveview());
    }
    reapplyZoom(true);
  } else {
    DevicePropMap map;
    map["FocusArea"] = area;
    if (camera->IsCantSetFocusAreaInLiveview())
      camera->SetDeviceProp(&map, 0, kLiveviewFocusAreaTimeoutMs, true);
    else
      camera->SetDevicePropCommon(&map, 0, kLiveviewFocusAreaTimeoutMs);
    reapplyZoom(false);
    // The write leaves its outcome in the map entry, which is why the status is read from there. A
    // lock overrides it with 1, which does not trigger the rollback below.
    result = camera->IsAFAELock(false) ? 1 : static_cast<long>(map["FocusArea"].m_lStatus);
  }
  if (result == -1) RestoreSavedDisplayPoint();
  return result;
}

namespace {
// 2 when the move stays inside the 2.5x grid's range on the side it moves to, else 1.
int DisplayInterval(int moved, int old, int range) {
  // Only the bound on the side of the move counts. With a range of 25 the half is 12: from 3 to 4
  // gives 2, from 12 to 13 gives 1, and no movement gives 1.
  const int half = range / 2;
  return (-half <= moved && moved < old) || (old < moved && moved <= half) ? 2 : 1;
}
}  // namespace

// A step on the narrow grid spans two on the wide one, matching the doubling in
// ConvertLiveviewDisplayPoint; outside that zoomed live view the interval stays 1.
int KVTCtrlLiveview::GetLiveviewDisplayIntervalX(int newX, int oldX) {
  int rangeX = 0, rangeY = 0;
  if (!IsLiveviewZoomingForFocusPoint13X() || !GetMovableLiveviewDisplayPointForFocusPoint25X(&rangeX, &rangeY)) return 1;
  return DisplayInterval(newX, oldX, rangeX);
}

int KVTCtrlLiveview::GetLiveviewDisplayIntervalY(int newY, int oldY) {
  int rangeX = 0, rangeY = 0;
  if (!IsLiveviewZoomingForFocusPoint13X() || !GetMovableLiveviewDisplayPointForFocusPoint25X(&rangeX, &rangeY)) return 1;
  return DisplayInterval(newY, oldY, rangeY);
}

// Turns a narrow-grid position into a wide-grid one in place, and leaves it untouched when a
// condition or the range lookup fails. With a range of 25, 5 becomes 10, and 7 becomes 14, then
// 12.5.
void KVTCtrlLiveview::ConvertLiveviewDisplayPoint(double* x, double* y) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (x == nullptr || y == nullptr || camera == nullptr) return;
  if (!NavLiveSelected() || !camera->IsCameraZooming(m_nZoomValue.load()) || !camera->IsLiveviewSeanlessSupport() ||
      camera->m_lUserNumberFocusPoint.load() != camera->GetFocusPoint13X())
    return;
  double maxX = 0, minX = 0, maxY = 0, minY = 0;
  if (!GetLiveviewDisplayRangeForFocusPoint25X(&maxX, &minX, &maxY, &minY)) return;
  *x = std::clamp(*x * 2, minX, maxX);
  *y = std::clamp(*y * 2, minY, maxY);
}

void KVTCtrlLiveview::updateNaviOffSet(bool fromLive) {
  auto nav = m_pNavLink.Hold();
  if (!nav) return;
  double validWidth = 0, validHeight = 0;
  nav->GetValidSubScreenSize(&validWidth, &validHeight);
  const int gridX = GetZoomFocusPointX(), gridY = GetZoomFocusPointY();
  double stepX = gridX > 0 ? validWidth / gridX : 0;
  double stepY = gridY > 0 ? validHeight / gridY : 0;
  // Running live view replaces both grid steps, and the width serves for the vertical step too. A
  // sub-screen 200 wide gives 7, so point 3 lies 21 from the centre, or 42 once doubled for the
  // narrow grid.
  if (isLiveviewRunning()) stepX = stepY = kLiveNavigatorStep * nav->GetSubScreenWidth();
  const DisplayPointPair point = DisplayPointNow();
  double x = point.x, y = point.y;
  ConvertLiveviewDisplayPoint(&x, &y);
  nav->PlaceFrameCentre(x * stepX, y * stepY, fromLive);
}
