// The AF system's geometry rules of the AF-area controller, read from the model's parameterised
// tables: frame scales and zone sizes, the position ranges, the zone fitting, the phase-detection
// area and the focus-area size limit. A row that is not valid leaves the outputs as they were.
#include <algorithm>

#include "camera/camera_state_rules.h"
#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_af_area.h"
#include "liveview_camera_access.h"

namespace {
// The tables keep scales in thousandths.
constexpr float kScaleUnit = 1000.0f;

// A table value of 1500 becomes a factor of 1.5.
float Scale(const DevicePropValue::LongMap& row, const char* column) {
  return static_cast<float>(liveview::RowValue(row, column)) / kScaleUnit;
}

// The custom zone's width and height in cells; both 1 when the camera object has none.
void CustomZoneSize(CKVCamera& camera, long zone, long* width, long* height) {
  *width = *height = 1;
  camera.GetUserFocusAreaCustom(zone, width, height);
}

// The drawn aspect as the whole numbers the tables are keyed by.
void AspectNumbers(KVTCtrlAFArea& area, long* width, long* height) {
  float w = 0, h = 0;
  // The fractions are dropped below, so the table keys hold only the whole part of each aspect
  // number.
  area.GetAsspectRatio(w, h);
  *width = static_cast<long>(w);
  *height = static_cast<long>(h);
}
}  // namespace

// Size in cells for the zones with a fixed layout; a zone not listed counts as 3 by 3. Both
// pointers are written unconditionally and must not be null.
void KVTCtrlAFArea::FixedZoneSize(long zone, long* width, long* height) {
  switch (zone) {
    case 2:
    case 18:
      *width = 5, *height = 3;
      return;
    case 3:
    case 19:
      *width = 5, *height = 5;
      return;
    case 20:
      *width = 7, *height = 7;
      return;
    default:
      *width = 3, *height = 3;
  }
}

// A false return leaves *scale as it was, so callers set their fallback before the call.
bool KVTCtrlAFArea::GetAFAreaSingleAdjustScale(long size, float* scale) {
  CKVCamera* camera = Camera();
  if (camera == nullptr || scale == nullptr) return false;
  const auto row = liveview::ReadRow(*camera, "FocusSizeSingle", {size});
  if (!row) return false;
  *scale = Scale(*row, "FOCUSSIZE_SCALE_W");
  return true;
}

// Custom zones take their scales from one table keyed by a cell count, other zones from a row
// keyed by the zone itself. Either output may be null.
bool KVTCtrlAFArea::GetAFAreaZoneAdjustScale(long zone, float* scaleWidth, float* scaleHeight) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return false;
  if (camera->IsGetAFZoneCustomSizeSupport() && camera->IsAFZoneCustom(zone)) {
    long width = 1, height = 1;
    CustomZoneSize(*camera, zone, &width, &height);
    // Width and height are looked up separately, and one valid row is enough for true. The output
    // of the other axis then keeps the caller's value, so both need a starting value.
    bool any = false;
    if (const auto row = liveview::ReadRow(*camera, "FocusSizeZoneCustom", {width})) {
      if (scaleWidth != nullptr) *scaleWidth = Scale(*row, "FOCUSSIZE_SCALE");
      any = true;
    }
    if (const auto row = liveview::ReadRow(*camera, "FocusSizeZoneCustom", {height})) {
      if (scaleHeight != nullptr) *scaleHeight = Scale(*row, "FOCUSSIZE_SCALE");
      any = true;
    }
    return any;
  }
  const auto row = liveview::ReadRow(*camera, "FocusSizeZone", {zone});
  if (!row) return false;
  if (scaleWidth != nullptr) *scaleWidth = Scale(*row, "FOCUSSIZE_SCALE_W");
  if (scaleHeight != nullptr) *scaleHeight = Scale(*row, "FOCUSSIZE_SCALE_H");
  return true;
}

bool KVTCtrlAFArea::GetAFAreaZoneSize(long zone, long* width, long* height) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return false;
  // A custom zone's size comes from the camera object instead of the table, and this branch
  // answers true even when the size is only the 1 by 1 fallback.
  if (camera->IsGetAFZoneCustomSizeSupport() && camera->IsAFZoneCustom(zone)) {
    long w = 1, h = 1;
    CustomZoneSize(*camera, zone, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return true;
  }
  const auto row = liveview::ReadRow(*camera, "FocusSizeZone", {zone});
  if (!row) return false;
  if (width != nullptr) *width = liveview::RowValue(*row, "FOCUSSIZE_H");
  if (height != nullptr) *height = liveview::RowValue(*row, "FOCUSSIZE_V");
  return true;
}

bool KVTCtrlAFArea::GetAFAreaRange(long focusPoint, long afMode, long aspectWidth, long aspectHeight, long size,
                                   AFRangePoint* range) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return false;
  const auto row = liveview::ReadRow(*camera, "AFAreaPoint", {focusPoint, afMode, aspectWidth, aspectHeight, size});
  if (!row) return false;
  // The values are listed as max X, min X, max Y, min Y, and this order has to match the members
  // of AFRangePoint.
  if (range != nullptr)
    *range = {liveview::RowValue(*row, "AFAREA_RANGE_MAX_X"), liveview::RowValue(*row, "AFAREA_RANGE_MIN_X"),
              liveview::RowValue(*row, "AFAREA_RANGE_MAX_Y"), liveview::RowValue(*row, "AFAREA_RANGE_MIN_Y")};
  return true;
}

// Looks up the range for one cell count, which may be a zone's width or its height. Null outputs
// are skipped, so a caller can take just the axis that the count belongs to.
bool KVTCtrlAFArea::getAFAreaPointForZoneCustom(long dimension, long aspectWidth, long aspectHeight, long* maxX,
                                                long* minX, long* maxY, long* minY) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return false;
  const auto row = liveview::ReadRow(*camera, "AFAreaPointZoneCustom", {dimension, aspectWidth, aspectHeight});
  if (!row) return false;
  if (maxX != nullptr) *maxX = liveview::RowValue(*row, "AFAREA_RANGE_MAX_X");
  if (minX != nullptr) *minX = liveview::RowValue(*row, "AFAREA_RANGE_MIN_X");
  if (maxY != nullptr) *maxY = liveview::RowValue(*row, "AFAREA_RANGE_MAX_Y");
  if (minY != nullptr) *minY = liveview::RowValue(*row, "AFAREA_RANGE_MIN_Y");
  return true;
}

// Builds the range from two rows: the zone's width decides the X limits and its height the Y
// limits.
bool KVTCtrlAFArea::GetAFAreaRangeForZoneCustom(long zone, long aspectWidth, long aspectHeight, AFRangePoint* range) {
  CKVCamera* camera = Camera();
  if (range == nullptr || camera == nullptr) return false;
  long width = 0, height = 0;
  // No 1 by 1 fallback is used here: without a custom size there is no range.
  if (!camera->GetUserFocusAreaCustom(zone, &width, &height)) return false;
  const bool xValid =
      getAFAreaPointForZoneCustom(width, aspectWidth, aspectHeight, &range->maxX, &range->minX, nullptr, nullptr);
  const bool yValid =
      getAFAreaPointForZoneCustom(height, aspectWidth, aspectHeight, nullptr, nullptr, &range->maxY, &range->minY);
  // Both rows are read before this test, so a false return may leave one axis already filled in;
  // the range is usable only on true.
  return xValid && yValid;
}

// With a range of -3 to 3, an x of 5 becomes 3. The maximum is applied last, so it wins if the
// limits are ever crossed, a case std::clamp does not allow.
void KVTCtrlAFArea::FixZoneAreaSize(long& x, long& y, long, AFRangePoint range) {
  x = std::min(std::max(x, range.minX), range.maxX);
  y = std::min(std::max(y, range.minY), range.maxY);
}

// Pulls a zone position back into its permitted range by one of three rule sets, chosen by the
// camera. Without a camera the position is unchanged.
void KVTCtrlAFArea::ValidateZoneAreaSize(long& x, long& y, long zone) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return;
  // These cameras use fixed limits and never reach the tables: zone 3 is limited in y only, zone 2
  // in x only, and other zones pass as they are.
  if (camera->IsDrisk()) {
    if (zone == 3) y = std::clamp(y, -3L, 3L);
    if (zone == 2) x = std::clamp(x, -3L, 3L);
    return;
  }
  long aspectWidth = 0, aspectHeight = 0;
  AspectNumbers(*this, &aspectWidth, &aspectHeight);
  if (camera->IsGetAFZoneCustomSizeSupport()) {
    // These display modes replace the drawn aspect as the table key. The bright frame is tested
    // second, so 4:3 wins when both are on.
    if (camera->IsSportsFinderOn()) aspectWidth = 3, aspectHeight = 2;
    if (camera->IsTransparentBrightframeOn()) aspectWidth = 4, aspectHeight = 3;
    AFRangePoint range{};
    const bool valid =
        camera->IsAFZoneCustom(zone)
            ? GetAFAreaRangeForZoneCustom(zone, aspectWidth, aspectHeight, &range)
            : GetAFAreaRange(camera->GetFocusPoint13X(), camera::kAFModeZone, aspectWidth, aspectHeight, zone, &range);
    // Without a valid range the position stays as asked; clamping to the zeroed range would force
    // it to 0, 0.
    if (valid) FixZoneAreaSize(x, y, zone, range);
    return;
  }
  // Cameras without custom zone sizes use built-in limits, tighter in x for a square picture. Only
  // zones 19 and 20 are limited here.
  const bool square = aspectWidth == 1 && aspectHeight == 1;
  if (zone == 20) {
    const long limit = square ? 1 : 3;
    x = std::clamp(x, -limit, limit);
    // Zone 20 moves sideways only, so any vertical offset is dropped.
    y = 0;
  } else if (zone == 19) {
    // For example x 6, y -2 becomes 4, -1 at 3:2 and 2, -1 at 1:1.
    const long limit = square ? 2 : 4;
    x = std::clamp(x, -limit, limit);
    y = std::clamp(y, -1L, 1L);
  }
}

// Nothing reports a failed lookup: without a camera or a valid row both outputs keep the caller's
// values, so they need to be set beforehand.
void KVTCtrlAFArea::GetDiffrencePoint(long focusPoint, long afMode, long* vertical, long* horizontal) {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return;
  const auto row = liveview::ReadRow(*camera, "PhaseDiffrenceSize", {focusPoint, afMode});
  if (!row) return;
  if (vertical != nullptr) *vertical = liveview::RowValue(*row, "PHASE_DIFFRENCE_SIZE_V");
  if (horizontal != nullptr) *horizontal = liveview::RowValue(*row, "PHASE_DIFFRENCE_SIZE_H");
}

// Looks up the limit for the camera's current focus point number and AF mode. An empty result
// means no camera or no valid row, which keeps it distinct from a limit made of zeros.
std::optional<FocusAreaSizeLimit> KVTCtrlAFArea::GetFocusAreaSizeLimit() {
  CKVCamera* camera = Camera();
  if (camera == nullptr) return std::nullopt;
  const auto row = liveview::ReadRow(*camera, "FocusAreaSizeLimit",
                                     {camera->m_lUserNumberFocusPoint.load(), camera->m_lUserAFMode.load()});
  if (!row) return std::nullopt;
  return FocusAreaSizeLimit{liveview::RowValue(*row, "FOCUS_AREA_SIZE_LIMIT_MAX_X"),
                            liveview::RowValue(*row, "FOCUS_AREA_SIZE_LIMIT_MIN_X"),
                            liveview::RowValue(*row, "FOCUS_AREA_SIZE_LIMIT_MAX_Y"),
                            liveview::RowValue(*row, "FOCUS_AREA_SIZE_LIMIT_MIN_Y"),
                            liveview::RowValue(*row, "FOCUS_AREA_SIZE_LIMIT_SIZE")};
}
