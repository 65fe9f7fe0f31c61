// A click on the live image mapped to a focus area of the camera: the camera's AF grid laid over the
// zoomed image, the cell under the click, zone fitting, the rectangle the AF frame is drawn in, and
// the range check against the camera's AF-point range.
//
// The grid is never materialised (on the preview it has a cell per pixel): its cells tile the image
// without gaps, so the cell under a point and the cell of a position are computed. A grid of no
// cells, or of cells of no size, maps nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {

// One axis of the AF grid laid over the zoomed image: the edge of its first cell, the cell size and
// the number of cells.
struct GridAxis {
  double origin = 0, step = 0;
  long count = 0;

  bool Empty() const { return count <= 0 || !(step > 0) || !std::isfinite(step); }
  // The position (relative to the grid centre) of the cell holding a coordinate; none outside.
  std::optional<long> PositionAt(double at) const {
    const double offset = (at - origin) / step;
    if (!(offset >= 0)) return std::nullopt;
    const double index = std::floor(offset);
    if (index >= static_cast<double>(count)) return std::nullopt;
    return static_cast<long>(index) - count / 2;
  }
  bool Holds(long position) const {
    const long index = position + count / 2;
    return index >= 0 && index < count;
  }
  double Centre(long position) const { return origin + (static_cast<double>(position + count / 2) + 0.5) * step; }
};

// A display point pulled back inside half its movable extent.
int PullInside(int d, int extent) {
  if (extent == 0 || std::abs(d) <= extent / 2) return d;
  return d > 0 ? extent / 2 - 1 : 1 - extent / 2;
}

// The first cell's edge: the cell under the view centre starts at centreCell, and the display point
// (in grid steps) shifts the grid by that many steps from its leftmost start position.
double FirstEdge(double centreCell, long shift, long startCount, double startStep) {
  const long start = -(startCount / 2);
  return shift > start ? centreCell - static_cast<double>(shift - start) * startStep : centreCell;
}

}  // namespace

long KVTCtrlLiveview::FocusBracketingAreaSize() {
  const long count = FocusAreaSizeCount(camera::kAFModeSinglePoint);
  // A list shorter than two has no next-to-last entry: the first size is taken.
  return FocusAreaSizeAt(camera::kAFModeSinglePoint, count >= 2 ? count - 1 : 1);
}

void KVTCtrlLiveview::GetClickedFocusArea(float y, float x, SDK_FocusArea& area, bool zoomPick, bool axesSeparately,
                                          bool focusBracketing) {
  MapClick(y, x, area, zoomPick, axesSeparately, focusBracketing, true);
}

void KVTCtrlLiveview::GetClickedFocusAreaForHandTool(float y, float x, SDK_FocusArea& area, bool zoomPick,
                                                     bool axesSeparately) {
  MapClick(y, x, area, zoomPick, axesSeparately, false, false);
}

void KVTCtrlLiveview::MapClick(float y, float x, SDK_FocusArea& area, bool zoomPick, bool axesSeparately,
                               bool focusBracketing, bool fitAndDraw) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  const SDK_FocusArea user = camera->GetUserFocusArea();
  const long userAFMode = camera->m_lUserAFMode.load();
  const long userPoints = camera->m_lUserNumberFocusPoint.load();
  const bool seamless = camera->IsLiveviewSeanlessSupport();
  const long narrow = camera->GetFocusPoint13X(), wide = camera->GetFocusPoint25X();
  area.value[2] = focusBracketing ? FocusBracketingAreaSize() : user.value[2];

  const DisplayPointPair point = DisplayPointNow();
  const int dx = PullInside(point.x, m_nMovablePointX), dy = PullInside(point.y, m_nMovablePointY);
  const long imageSize = GetImageSize();
  if (imageSize == -1) return;
  const int zoom = m_nZoomValue.load();
  long rangeX = 0, rangeY = 0;
  GetZoomAFAreaRangeProp(imageSize, zoom, &rangeX, &rangeY);

  long fp = userAFMode == camera::kAFModeSinglePoint ? userPoints : narrow;
  if (focusBracketing || (zoomPick && !seamless)) fp = wide;
  long af = zoomPick ? camera::kAFModeSinglePoint : m_lAFMode.load();
  if (seamless) af = userAFMode;
  if (focusBracketing) af = camera::kAFModeSinglePoint;
  const long sizeParam = FirstFocusAreaSize(af);
  long aspectX = 0, aspectY = 0;
  AFGridAspect(&aspectX, &aspectY, true);

  const bool live = NavLiveSelected();
  long gx = GetZoomFocusPointX(), gy = GetZoomFocusPointY();
  if (const auto modelGrid = liveview::AFPointGrid(*camera, fp, af, aspectX, aspectY, sizeParam)) {
    gx = live ? modelGrid->first : std::max(m_nPreviewPixelWidth.load(), 0);
    gy = live ? modelGrid->second : std::max(m_nPreviewPixelHeight.load(), 0);
  }
  // The seamless-zoom rule: the camera magnifies, and the display point moves on the wide grid.
  std::optional<std::pair<long, long>> wideGrid;
  if (seamless && live && camera->IsCameraZooming(zoom))
    wideGrid = liveview::AFPointGrid(*camera, wide, af, aspectX, aspectY, sizeParam);
  if (wideGrid && (wideGrid->first <= 0 || wideGrid->second <= 0)) return;

  const double z = zoom / 100.0;
  const double vx = m_ValidateImageRect[0], vy = m_ValidateImageRect[1];
  const double vw = m_ValidateImageRect[2], vh = m_ValidateImageRect[3];
  const double sw = vw * z, sh = vh * z;
  const double cx = vx + vw / 2, cy = vy + vh / 2;
  GridAxis columns{0, gx > 0 ? sw / static_cast<double>(gx) : 0, gx};
  GridAxis rows{0, gy > 0 ? sh / static_cast<double>(gy) : 0, gy};
  if (columns.Empty() || rows.Empty()) return;

  long sx = dx, sy = dy;
  long startX = gx, startY = gy;
  double stepX = columns.step, stepY = rows.step;
  if (wideGrid) {
    double px = dx, py = dy;
    ConvertLiveviewDisplayPoint(&px, &py);
    sx = static_cast<long>(px), sy = static_cast<long>(py);
    startX = wideGrid->first, startY = wideGrid->second;
    stepX = sw / static_cast<double>(startX), stepY = sh / static_cast<double>(startY);
  }
  double ox = cx - stepX / 2, oy = cy - stepY / 2;
  if (!wideGrid && fp == narrow && !seamless) {
    // Two display points make one narrow cell: an odd point sits half a cell over.
    sx = dx / 2, sy = dy / 2;
    if (dx % 2 != 0) ox += dx > 0 ? -columns.step / 2 : columns.step / 2;
    if (dy % 2 != 0) oy += dy > 0 ? -rows.step / 2 : rows.step / 2;
  }
  columns.origin = FirstEdge(ox, sx, startX, stepX);
  rows.origin = FirstEdge(oy, sy, startY, stepY);

  const auto column = columns.PositionAt(x), row = rows.PositionAt(y);
  if (axesSeparately) {
    if (!column && !row) return;
    if (column) area.value[0] = *column;
    if (row) area.value[1] = *row;
  } else {
    if (!column || !row) return;
    area.value[0] = *column, area.value[1] = *row;
  }
  if (!fitAndDraw) return;
  if (!zoomPick && userAFMode == camera::kAFModeZone) ValidateZoneAreaSize(area.value[0], area.value[1], area.value[2]);
  if (!columns.Holds(area.value[0]) || !rows.Holds(area.value[1])) return;

  KVTCtrlAFArea* afArea = KVTCtrlAFArea::GetInstance();
  const double viewWidth = static_cast<double>(m_lAFAreaViewWidth);
  double frameW = 0, frameH = 0;
  if (userAFMode == camera::kAFModeZone) {
    float scaleW = 0, scaleH = 0;
    afArea->GetAFAreaZoneAdjustScale(user.value[2], &scaleW, &scaleH);
    frameW = scaleW * viewWidth, frameH = scaleH * viewWidth;
  } else {
    float scale = 0;
    if (camera->IsFocusAreaSizeLimit()) {
      LimitFocusAreaSize(*camera, area, false);
      afArea->GetAFAreaSingleAdjustScale(area.value[2], &scale);
    } else {
      afArea->GetAFAreaSingleAdjustScale(user.value[2], &scale);
    }
    frameW = frameH = scale * viewWidth;
  }
  double originX = columns.Centre(area.value[0]) - frameW / 2, originY = rows.Centre(area.value[1]) - frameH / 2;
  if (wideGrid) {
    const long scaleUp = userPoints == narrow ? 2 : 1;
    double px = static_cast<double>(std::clamp(area.value[0], -std::abs(rangeX / 2), std::abs(rangeX / 2)));
    double py = static_cast<double>(std::clamp(area.value[1], -std::abs(rangeY / 2), std::abs(rangeY / 2)));
    ConvertLiveviewDisplayPoint(&px, &py);
    originX = (static_cast<double>(area.value[0] * scaleUp) - px) * stepX + cx - frameW / 2;
    originY = (static_cast<double>(area.value[1] * scaleUp) - py) * stepY + cy - frameH / 2;
  }
  if (z != 1) {
    originX += (1 - z) * frameW / 2, originY += (1 - z) * frameH / 2;
    frameW *= z, frameH *= z;
  }
  m_FocusFrameRect[0] = static_cast<float>(originX);
  m_FocusFrameRect[1] = static_cast<float>(originY);
  m_FocusFrameRect[2] = static_cast<float>(frameW);
  m_FocusFrameRect[3] = static_cast<float>(frameH);
}

void KVTCtrlLiveview::LimitFocusAreaSize(CKVCamera& camera, SDK_FocusArea& area, bool restoreOnEdge) {
  const auto limit = KVTCtrlAFArea::GetInstance()->GetFocusAreaSizeLimit();
  const bool edge = limit && limit->OnEdge(area.value[0], area.value[1]);
  if (edge && limit->size != 0 && area.value[2] > limit->size) {
    // An edge cell takes the smaller frame; the size before it comes back off the edges.
    camera.m_lRememberedZoneSize.store(area.value[2]);
    area.value[2] = limit->size;
  } else if ((restoreOnEdge || !edge) && camera.m_lRememberedZoneSize.load() > area.value[2]) {
    area.value[2] = camera.m_lRememberedZoneSize.load();
  }
}

bool KVTCtrlLiveview::CheckValidateFocusArea(SDK_FocusArea& area, bool focusBracketing) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const long userAFMode = camera->m_lUserAFMode.load();
  long fp = userAFMode == camera::kAFModeSinglePoint ? camera->m_lUserNumberFocusPoint.load() : camera->GetFocusPoint13X();
  long af = camera->IsLiveviewSeanlessSupport() ? userAFMode : m_lAFMode.load();
  if (focusBracketing) fp = camera->GetFocusPoint25X(), af = camera::kAFModeSinglePoint;
  long aspectX = 0, aspectY = 0;
  AFGridAspect(&aspectX, &aspectY, true);
  long halfX = 0, halfY = 0;
  if (const auto grid = liveview::AFPointGrid(*camera, fp, af, aspectX, aspectY, FirstFocusAreaSize(af)))
    halfX = std::abs(grid->first / 2), halfY = std::abs(grid->second / 2);
  return area.value[0] >= -halfX && area.value[0] <= halfX && area.value[1] >= -halfY && area.value[1] <= halfY;
}

void KVTCtrlLiveview::ValidateZoneAreaSize(long& x, long& y, long zone) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  KVTCtrlAFArea* afArea = KVTCtrlAFArea::GetInstance();
  AFRangePoint range{};
  if (NavLiveSelected()) {
    float aspectW = -1, aspectH = -1;
    afArea->GetAsspectRatio(aspectW, aspectH);
    long aspectX = static_cast<long>(aspectW), aspectY = static_cast<long>(aspectH);
    if (m_nZoomValue.load() == 100) {
      if (camera->IsSportsFinderOn()) aspectX = 3, aspectY = 2;
      if (camera->IsTransparentBrightframeOn()) aspectX = 4, aspectY = 3;
    }
    const bool valid = camera->IsGetAFZoneCustomSizeSupport() && camera->IsAFZoneCustom(zone)
                           ? afArea->GetAFAreaRangeForZoneCustom(zone, aspectX, aspectY, &range)
                           : afArea->GetAFAreaRange(camera->GetFocusPoint13X(), camera::kAFModeZone, aspectX, aspectY,
                                                    zone, &range);
    if (!valid) return;
  } else {
    const long halfW = std::max(m_nPreviewPixelWidth.load(), 0) / 2, halfH = std::max(m_nPreviewPixelHeight.load(), 0) / 2;
    range = AFRangePoint{halfW, -halfW, halfH, -halfH};
  }
  afArea->FixZoneAreaSize(x, y, zone, range);
}
