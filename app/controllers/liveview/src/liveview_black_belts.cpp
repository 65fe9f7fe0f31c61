// The live image's black belts and recording area, the scale that hides the belts, the visible
// angle, and the model-table rows that bound AF frames and zoom positions.
#include <algorithm>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
// Works out how much of the live image is picture and how much is black belt, using model-table
// rows read through the camera object. GetBlackBeltSizeProp supplies the live size and belts,
// GetFrameTransArea places the remaining picture in a view, and GetAdjustScaleInBlackBelt turns
// that area into a scale. The other methods give the visible angle and the bounds for AF frames
// and zoom positions. When data is lacking, the scale and angle methods return 1, while the bool
// methods return false.
constexpr long kSportsFinderImageSize = 7;
constexpr long kMaskBrightFrameOff = 1;
constexpr double kRatioUnit = 10000000.0;
constexpr double kAngleUnit = 1000000.0;
}  // namespace

void KVTCtrlLiveview::GetBlackBeltSizeProp(long imageSize, long liveViewSize, long* width, long* height, long* left,
                                           long* right, long* top, long* bottom) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  // The sports finder's own table row applies only at zoom 100; at other zooms the caller's image
  // size is used.
  if (camera->IsSportsFinderOn() && m_nZoomValue.load() == 100) imageSize = kSportsFinderImageSize;
  const auto row = liveview::ReadRow(*camera, "BlackBeltSize", {imageSize, liveViewSize});
  if (!row) return;
  auto put = [&](long* out, const char* column) {
    // A column missing from the row keeps the caller's value, which is read here as the fallback,
    // so outputs must be initialised before the call. Null outputs are skipped.
    if (out) *out = liveview::RowValue(*row, column, *out);
  };
  put(width, "LIVEVIEW_SIZE_H");
  put(height, "LIVEVIEW_SIZE_V");
  put(left, "BLACKBELT_LEFT");
  put(right, "BLACKBELT_RIGHT");
  put(top, "BLACKBELT_TOP");
  put(bottom, "BLACKBELT_BOTTOM");
  // With the transparent bright frame shown the picture runs to the sides.
  const auto mask = liveview::ReadLong(*camera, "MaskSetting");
  if (mask && *mask != kMaskBrightFrameOff) {
    if (left) *left = 0;
    if (right) *right = 0;
  }
}

void KVTCtrlLiveview::GetBlackBeltSizeProp(long imageSize, long liveViewSize, long* width, long* height) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  if (camera->IsSportsFinderOn() && m_nZoomValue.load() == 100) imageSize = kSportsFinderImageSize;
  const auto row = liveview::ReadRow(*camera, "BlackBeltSize", {imageSize, liveViewSize});
  if (!row) return;
  if (width) *width = liveview::RowValue(*row, "LIVEVIEW_SIZE_H", *width);
  if (height) *height = liveview::RowValue(*row, "LIVEVIEW_SIZE_V", *height);
}

bool KVTCtrlLiveview::GetFrameTransArea(float viewWidth, float viewHeight, float* x, float* y, float* width,
                                        float* height) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || x == nullptr || y == nullptr || width == nullptr || height == nullptr) return false;
  DevicePropMap map;
  // Naming a key inserts an entry, and that is what requests the property; both are then read in
  // one call, and one bad status fails the whole method.
  if (!camera->IsCommonCamera()) map["ImageSize"];
  if (!camera->IsDrisk()) map["LiveViewImageSize"];
  if (!map.empty()) {
    camera->GetDeviceProp(&map, true, kRunningNone);
    if (!map.CheckAllStatusOK()) return false;
  }
  const long imageSize = GetImageSize();
  const long liveViewSize = camera->IsDrisk() ? 0 : map["LiveViewImageSize"].LongValue();
  long h = 0, v = 0, left = 0, right = 0, top = 0, bottom = 0;
  GetBlackBeltSizeProp(imageSize, liveViewSize, &h, &v, &left, &right, &top, &bottom);
  if (h <= 0 || v <= 0) return false;  // a row without a live size cannot place the area
  const auto sideBelts = liveview::BeltsAdded(left, right), topBottomBelts = liveview::BeltsAdded(top, bottom);
  if (!sideBelts || !topBottomBelts) return false;  // a broken row places no area
  float w, hgt;
  // A 640 x 480 view with a live size of 640 x 480 gives w = 480 * 640 / 480 = 640 and hgt = 480
  // before the belts are taken off.
  if (viewWidth > viewHeight) {
    w = viewHeight * h / v;
    hgt = viewHeight;
  } else {
    w = viewHeight;
    hgt = viewHeight * v / h;
  }
  // Belts are in live-image units, so they are scaled as a share of the live size. With top and
  // bottom belts of 30 each, hgt loses 60 / 480 * 480 = 60 and becomes 420, and centring then
  // gives x = 0 and y = 30.
  w -= static_cast<float>(*sideBelts) / h * w;
  hgt -= static_cast<float>(*topBottomBelts) / v * hgt;
  *width = w;
  *height = hgt;
  *x = (viewWidth - w) / 2;
  *y = (viewHeight - hgt) / 2;
  // The outputs are already written here, so an unknown image size returns false with the four
  // values filled in.
  return imageSize != -1;
}

void KVTCtrlLiveview::GetCurrentLiveImageSize(double* width, double* height) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || width == nullptr || height == nullptr) return;
  const long imageSize = GetImageSize();
  if (imageSize == -1) return;
  // These defaults survive when the table has no row, since the lookup then leaves its outputs
  // alone. If the image size is unknown, the method has already returned with the caller's values
  // untouched.
  long w = liveview::kDefaultLiveWidth, h = liveview::kDefaultLiveHeight;
  GetBlackBeltSizeProp(imageSize, m_lLiveViewSizeCategory, &w, &h);
  *width = static_cast<double>(w);
  *height = static_cast<double>(h);
}

double KVTCtrlLiveview::GetAdjustScaleInBlackBelt() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->m_pCameraServices == nullptr || !isLiveviewRunning()) return 1;
  const long imageSize = GetImageSize();
  if (imageSize == -1) return 1;
  long liveViewSize = 0;
  if (!camera->IsDrisk()) {
    const auto read = liveview::ReadLong(*camera, "LiveViewImageSize");
    if (!read) return 1;
    liveViewSize = *read;
  }
  long w = liveview::kDefaultLiveWidth, h = liveview::kDefaultLiveHeight;
  GetBlackBeltSizeProp(imageSize, liveViewSize, &w, &h);
  // Guards the divisions in the return below.
  if (w <= 0 || h <= 0) return 1;
  float x = 0, y = 0, areaWidth = 0, areaHeight = 0;
  if (!GetFrameTransArea(static_cast<float>(w), static_cast<float>(h), &x, &y, &areaWidth, &areaHeight)) return 1;
  // The larger of the two remaining shares: a 640 x 480 image with 40 off each side and 30 off top
  // and bottom leaves 560 x 420, so 0.875 both ways. With belts on one axis only, the other share
  // is 1 and so is the result.
  return std::max(areaWidth / w, areaHeight / h);
}

double KVTCtrlLiveview::GetVisibleAngleRatio() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr || camera->m_pCameraServices == nullptr || !isLiveviewRunning()) return 1;
  double ratio = 100;
  {
    // The lock covers both the search and the read of the entry, so the value is copied out before
    // the map can change under it.
    KorvaneLRLockGuard g(m_csCaps);
    auto it = m_mapCaps.find("ViveAngleRatio");
    if (it != m_mapCaps.end() && it->second != nullptr && !it->second->m_vecValue.empty())
      ratio = it->second->m_vecValue.front() / kAngleUnit;
  }
  // A stored 50000000 becomes 50 percent and gives 2. A missing entry keeps 100 and gives 1, and
  // zero or negative values also give 1 instead of a division by zero.
  return ratio > 0 ? 100 / ratio : 1;
}

bool KVTCtrlLiveview::GetValidateAFArea(long aspectWidth, long aspectHeight, long focusPoint, double* ratioWidth,
                                        double* ratioHeight) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const auto row = liveview::ReadRow(*camera, "ValidateAFArea", {aspectWidth, aspectHeight, focusPoint});
  if (!row) return false;
  // Table values are in ten-millionths, so 5000000 becomes 0.5. A missing column gives 0 while the
  // method still returns true.
  if (ratioWidth) *ratioWidth = liveview::RowValue(*row, "VALIDATE_AFAREA_W") / kRatioUnit;
  if (ratioHeight) *ratioHeight = liveview::RowValue(*row, "VALIDATE_AFAREA_H") / kRatioUnit;
  return true;
}

bool KVTCtrlLiveview::GetZoomAFAreaRange(ParamZoomAFAreaRange param, long* rangeX, long* rangeY) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  std::vector<long> params = {param.imageSize, param.zoom};
  // The camera object's row takes the teleconverter value fourth, so the focus-point code precedes it.
  const bool teleconverter = camera->IsDigitalTeleconverterSupport();
  // The number of parameters depends on the model: two with neither support, three when only
  // seamless, four with a teleconverter.
  if (camera->IsLiveviewSeanlessSupport() || teleconverter) params.push_back(param.focusPoint);
  if (teleconverter) params.push_back(param.digitalTeleconverter);
  const auto row = liveview::ReadRow(*camera, "ZoomAFAreaRange", params);
  if (!row) return false;
  // A valid row without this column yields a range of 0, and the result is still true.
  if (rangeX) *rangeX = liveview::RowValue(*row, "AFAREA_RANGE_X");
  if (rangeY) *rangeY = liveview::RowValue(*row, "AFAREA_RANGE_Y");
  return true;
}
