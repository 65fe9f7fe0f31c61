// Whether a click, a zoom or a display move on the live image is allowed now, the AF grids, the
// image's aspect ratio and the custom AF-zone limits. Asked on the main thread, so every answer
// comes from the cached condition: the AF/AE locks are the bits of the cached "ReleaseStatus".
#include <algorithm>
#include <optional>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "camera/live_view_geometry.h"

namespace {

// The request parameters of "AFAreaPoint": 3, zone AF, the aspect ratio, then 17.
constexpr long kAFAreaPointKind = 3;
constexpr long kAFAreaPointGrid = 17;

}  // namespace

void CKVCamera::CachedAFAELock(bool* lockFull, bool* lockAny) {
  long status = 0;
  if (!ReadCachedLong("ReleaseStatus", &status)) {
    *lockFull = *lockAny = false;  // unreadable counts as no lock, as the fresh read does
    return;
  }
  *lockFull = camera::HasAFAELock(status, true, IsMovableFocusAELSupport());
  *lockAny = camera::HasAFAELock(status, false, false);
}


std::optional<long> CKVCamera::CachedLong(const char* name) {
  long value = 0;
  if (!ReadCachedLong(name, &value)) return std::nullopt;
  return value;
}

bool CKVCamera::IsAppLiveViewRunning() {
  IKorvaneLR* services = m_pCameraServices;
  return services && services->IsAppStartLiveView();
}

bool CKVCamera::CanClickLiveviewOperation() {
  camera::LiveViewLockState lock;
  CachedAFAELock(&lock.lockFull, &lock.lockAny);
  if (lock.lockFull || !lock.lockAny) return camera::CanClickLiveview(lock, std::nullopt, std::nullopt, false, 0);
  return camera::CanClickLiveview(lock, CachedLong("NumberFocusPoint"), CachedLong("AFMode"),
                                  IsLiveviewSeanlessSupport(), GetFocusPoint25X());
}

bool CKVCamera::CanZoom() {
  if (!IsAppLiveViewRunning()) return true;
  camera::LiveViewLockState lock;
  CachedAFAELock(&lock.lockFull, &lock.lockAny);
  return camera::CanZoomLiveview(true, lock.lockAny, m_lUserAFMode.load(std::memory_order_relaxed), IsPreAFMode());
}

bool CKVCamera::CanMoveDisplayPosition() {
  if (!IsAppLiveViewRunning()) return true;
  camera::LiveViewLockState lock;
  CachedAFAELock(&lock.lockFull, &lock.lockAny);
  const std::optional<long> points = lock.lockAny && !lock.lockFull ? CachedLong("NumberFocusPoint") : std::nullopt;
  return camera::CanMoveLiveviewDisplay(true, lock, points, IsLiveviewSeanlessSupport(), GetFocusPoint25X());
}

int CKVCamera::GetFocusPoint25X() { return camera::FineGridFocusPoint(IsFocusPoints25X17()); }
int CKVCamera::GetFocusPoint13X() { return camera::CoarseGridFocusPoint(IsFocusPoints13X9()); }
int CKVCamera::GetFocusPointXFor25X() { return camera::FineGridColumns(); }
int CKVCamera::GetFocusPointYFor25X() { return camera::FineGridRows(IsFocusPoints25X17()); }

bool CKVCamera::GetAspectRatio(long* width, long* height) {
  camera::AspectRatio ratio = camera::kAspect3x2;
  bool known = true;
  if (IsAppLiveViewRunning() && IsSportsFinderOn()) {
    ratio = camera::kAspect3x2;
  } else if (IsAppLiveViewRunning() && IsTransparentBrightframeOn()) {
    ratio = camera::kAspect4x3;
  } else if (const auto size = CachedLong("ImageSize")) {
    ratio = camera::AspectRatioOfImageSize(*size);
  } else {
    known = false;
  }
  if (width) *width = ratio.width;
  if (height) *height = ratio.height;
  return known;
}

bool CKVCamera::IsAFZoneCustom(long zone) { return camera::IsAFZoneCustomSize(zone); }

bool CKVCamera::GetUserFocusAreaCustom(long zone, long* maxX, long* maxY) {
  // The custom zones 1 to 3 are the zone sizes 30, 31 and 32, in this order.
  if (!camera::IsAFZoneCustomSize(zone)) return false;
  const int k = static_cast<int>(zone - 30);
  long w, h;
  {
    KorvaneLRLockGuard guard(m_csUserAF);
    w = m_UserFocusAreaCustom.value[2 * k];
    h = m_UserFocusAreaCustom.value[2 * k + 1];
  }
  if (w <= 0 || h <= 0) return false;
  long aw = 0, ah = 0;
  if (!GetAspectRatio(&aw, &ah)) return false;
  DevicePropMap map;
  DevicePropValue& request = map["AFAreaPoint"];
  request.m_vecParam = {kAFAreaPointKind, camera::kAFModeZone, aw, ah, kAFAreaPointGrid};
  ReadPropMap(&map, true);
  DevicePropValue& v = map["AFAreaPoint"];
  if (v.m_lStatus != 0) return false;
  if (v.m_nType == kPropMapLong) {
    const auto& points = *v.MapLongValue();
    if (auto it = points.find("AFAREA_POINT_X"); maxX && it != points.end()) *maxX = std::min(it->second, w);
    if (auto it = points.find("AFAREA_POINT_Y"); maxY && it != points.end()) *maxY = std::min(it->second, h);
  }
  return true;
}
