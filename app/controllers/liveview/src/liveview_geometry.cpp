// Image geometry: the decoded image's aspect and zoomed rectangle, the part outside the black
// belts, the area AF frames may use, the zoom-navigation and AF grids, the display point's movable
// range, whether a focus area needs live view stopped, and the live-view image size class.
#include <algorithm>
#include <cmath>

#include "camera/camera_state_rules.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview_camera_access.h"

namespace {
// Decoded-image aspects, tried in this order.
constexpr float kOrgAspects[][2] = {{4, 3}, {3, 2}, {16, 9}, {1, 1}, {65, 24}, {5, 4}, {7, 6}};
// Allowed difference between the whole units counted across and down, which absorbs sizes that do
// not divide evenly.
constexpr double kAspectSlack = 3;
constexpr double kAFAreaFactor = 0.8;
constexpr long kCommonImageSize = 0;
constexpr long kBrightFrameImageSize = 14;
}  // namespace

// The size has to be stored before CompZoomImage, which reads it. The navigator ratios of the last
// layout are used again.
void KVTCtrlLiveview::SetOrgImageSize(double width, double height) {
  m_dOrgImageWidth = width;
  m_dOrgImageHeight = height;
  SetOrgAsspect(width, height);
  CompZoomImage(m_dNaviFrameRatioY, m_dNaviFrameRatioX);
}

// The first aspect that fits wins, and without a fit the earlier one stays. For 1616 by 1080, 4:3
// gives 404 and 360, too far apart; 3:2 gives 538 and 540, which is within the slack.
void KVTCtrlLiveview::SetOrgAsspect(double width, double height) {
  for (const auto& aspect : kOrgAspects) {
    const double across = std::trunc(width / aspect[0]);
    const double down = std::trunc(height / aspect[1]);
    if (std::fabs(across - down) <= kAspectSlack) {
      m_fOrgAsspectX = aspect[0];
      m_fOrgAsspectY = aspect[1];
      return;
    }
  }
}

// Works out the part of the image that the zoom window covers. Running live view places it by the
// navigator frame's ratios inside the image without belts; otherwise the display point places it
// in the whole image.
void KVTCtrlLiveview::CompZoomImage(double ratioY, double ratioX) {
  // The frame thread and the navigator's layout on main both come here: every value is worked out
  // in locals and stored whole, never built up in the shared fields.
  m_dNaviFrameRatioY = ratioY;
  m_dNaviFrameRatioX = ratioX;
  const int zoom = m_nZoomValue.load();
  // At 200 % the window covers 0.5 of each side; a zoom of 0 or less falls back to the whole
  // image.
  const double share = zoom > 0 ? 100.0 / zoom : 1.0;
  const double width = m_dOrgImageWidth, height = m_dOrgImageHeight;
  if (isLiveviewRunning()) {
    double validWidth = 0, validHeight = 0;
    // The result can be ignored because keep is false: a failed lookup still fills both sizes,
    // from the last good ratios.
    GetValidateImageArea(width, height, &validWidth, &validHeight, false);
    m_dZoomImageWidth = share * validWidth;
    m_dZoomImageHeight = share * validHeight;
    // Half of the belts comes first, then the frame's offset. With a width of 640, a valid width
    // of 600 and a ratio of 0.25, this is 20 + 150 = 170.
    m_dZoomImageX = (width - validWidth) / 2 + ratioX * validWidth;
    // The vertical ratio runs against the image's rows. With 480 valid rows, no belts and a share
    // of 0.5, ratio 0 gives 240 and ratio 0.5 gives 0.
    m_dZoomImageY = validHeight - ratioY * validHeight - share * validHeight + (height - validHeight) / 2;
    return;
  }
  const double zoomWidth = std::trunc(share * width), zoomHeight = std::trunc(share * height);
  double afWidth = 0, afHeight = 0;
  GetValidateAFArea(width, height, &afWidth, &afHeight);
  const int gridX = GetZoomFocusPointX(), gridY = GetZoomFocusPointY();
  // A grid of 0 (a preview of unknown size) puts the window at the centre.
  const double stepX = gridX > 0 ? afWidth / gridX : 0, stepY = gridY > 0 ? afHeight / gridY : 0;
  const DisplayPointPair point = DisplayPointNow();
  // Slides the window back without shrinking it: an origin of 900 with size 200 in a whole of 1000
  // becomes 800.
  auto keptInside = [](double origin, double size, double whole) {
    if (origin < 0) origin = 0;
    if (origin + size > whole) origin = whole - size;
    return origin;
  };
  m_dZoomImageWidth = zoomWidth;
  m_dZoomImageHeight = zoomHeight;
  m_dZoomImageX = keptInside(width / 2 - zoomWidth / 2 + point.x * stepX, zoomWidth, width);
  // The vertical offset is subtracted because display points count opposite to the image's rows.
  m_dZoomImageY = keptInside(height / 2 - zoomHeight / 2 - point.y * stepY, zoomHeight, height);
}

// Scales a size to the part without black belts. On failure it returns false, and keep decides the
// outputs: true leaves them alone, false scales them by the last ratios that were found.
bool KVTCtrlLiveview::GetValidateImageArea(double width, double height, double* outWidth, double* outHeight,
                                           bool keep) {
  if (outWidth == nullptr || outHeight == nullptr) return false;
  CKVCamera* camera = CKVCamera::GetInstance();
  auto fail = [&] {
    if (!keep) {
      *outWidth = width * m_dValidateRatioX;
      *outHeight = height * m_dValidateRatioY;
    }
    return false;
  };
  if (camera == nullptr) return fail();
  const long imageSize = GetImageSize();
  if (imageSize == -1) return fail();
  // A Drisk camera is not asked for its live-view size; the belt lookup gets 0 for it.
  long liveViewSize = 0;
  if (!camera->IsDrisk()) {
    const auto read = liveview::ReadLong(*camera, "LiveViewImageSize");
    if (!read) return fail();
    liveViewSize = *read;
  }
  long liveWidth = liveview::kDefaultLiveWidth, liveHeight = liveview::kDefaultLiveHeight;
  long left = 0, right = 0, top = 0, bottom = 0;
  GetBlackBeltSizeProp(imageSize, liveViewSize, &liveWidth, &liveHeight, &left, &right, &top, &bottom);
  if (liveWidth <= 0 || liveHeight <= 0) return fail();  // a row without a size says nothing
  const auto validWidth = liveview::SizeWithoutBelts(liveWidth, left, right);
  const auto validHeight = liveview::SizeWithoutBelts(liveHeight, top, bottom);
  if (!validWidth || !validHeight) return fail();  // a broken row says nothing either
  // Both ratios are stored only after every check has passed, so a failure cannot mix a new one
  // with an old one. A valid 600 of 640 gives 0.9375, which then applies to an image of any size.
  m_dValidateRatioX = static_cast<double>(*validWidth) / liveWidth;
  m_dValidateRatioY = static_cast<double>(*validHeight) / liveHeight;
  *outWidth = width * m_dValidateRatioX;
  *outHeight = height * m_dValidateRatioY;
  return true;
}

// Gives the present aspect in whole numbers. With zoomRule set, the two finder modes replace it,
// but only at exactly 100 %.
void KVTCtrlLiveview::AFGridAspect(long* x, long* y, bool zoomRule) {
  *x = static_cast<long>(m_fAsspectX);
  *y = static_cast<long>(m_fAsspectY);
  CKVCamera* camera = CKVCamera::GetInstance();
  if (!zoomRule || camera == nullptr || m_nZoomValue.load() != 100) return;
  if (camera->IsSportsFinderOn()) *x = 3, *y = 2;
  if (camera->IsTransparentBrightframeOn()) *x = 4, *y = 3;  // the bright frame wins
}

// With liveRule the user's settings decide, and any AF mode but single point counts as the narrow
// grid. Without it the camera's own value is read, with the narrow grid as the fallback. No camera
// gives 0.
long KVTCtrlLiveview::AFGridFocusPointCode(bool liveRule) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return 0;
  if (liveRule)
    return camera->m_lUserAFMode.load() == camera::kAFModeSinglePoint ? camera->m_lUserNumberFocusPoint.load()
                                                                       : camera->GetFocusPoint13X();
  KorvaneLRLockGuard g(m_csValues);
  // Naming the entry first puts the key into the map that is handed to the read. Map and reference
  // are shared state, so the lock is held until the value is taken.
  DevicePropValue& points = m_mapValues["NumberFocusPoint"];
  camera->GetDeviceProp(&m_mapValues, true, kRunningNone);
  return points.m_lStatus == 0 && points.m_nType == kPropLong ? points.LongValue() : camera->GetFocusPoint13X();
}

// A failed lookup is not an error here, since the factors then keep their start of 0.8, making
// 1000 by 500 into 800 by 400. They apply only while the navigator is on live view; a preview uses
// its whole size.
bool KVTCtrlLiveview::GetValidateAFArea(double width, double height, double* outWidth, double* outHeight) {
  if (outWidth == nullptr || outHeight == nullptr) return false;
  double factorX = kAFAreaFactor, factorY = kAFAreaFactor;
  // Any of the three flags selects the live rules; otherwise the decoded image's own aspect
  // replaces the one just fetched.
  const bool live = m_bAppLiveviewStarted.load() || m_bAFAreaOn.load() || m_bCWBOn.load();
  long aspectX, aspectY;
  AFGridAspect(&aspectX, &aspectY, live);
  if (!live) {
    aspectX = static_cast<long>(m_fOrgAsspectX);
    aspectY = static_cast<long>(m_fOrgAsspectY);
  }
  GetValidateAFArea(aspectX, aspectY, AFGridFocusPointCode(live), &factorX, &factorY);
  if (NavLiveSelected()) {
    *outWidth = width * factorX;
    *outHeight = height * factorY;
  } else {
    *outWidth = width;
    *outHeight = height;
  }
  return true;
}

// Callers take -1 as unknown and must not look up a row with it. The common camera is tested
// before the bright frame, so its fixed size wins.
long KVTCtrlLiveview::GetImageSize() {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return -1;
  if (camera->IsCommonCamera()) return kCommonImageSize;
  if (camera->IsTransparentBrightframeOn()) return kBrightFrameImageSize;
  return liveview::ReadLong(*camera, "ImageSize").value_or(-1);
}

// Either output may be null, and both stay unchanged when no range is found. A row is needed even
// for the preview, although the preview then reports its pixel size instead.
void KVTCtrlLiveview::GetZoomAFAreaRangeProp(long imageSize, long zoom, long* rangeX, long* rangeY) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  long x = rangeX ? *rangeX : 0, y = rangeY ? *rangeY : 0;
  const ParamZoomAFAreaRange param{imageSize, zoom, camera->m_lUserNumberFocusPoint.load(),
                                   camera->m_lUserDigitalTeleconverter.load()};
  if (!GetZoomAFAreaRange(param, &x, &y)) return;
  const bool live = NavLiveSelected();
  if (rangeX) *rangeX = live ? x : std::max(m_nPreviewPixelWidth.load(), 0);
  if (rangeY) *rangeY = live ? y : std::max(m_nPreviewPixelHeight.load(), 0);
}

// An unknown image size leaves the caller's start values, so -1 keeps meaning unknown in
// MoveDisplayPoint. Once the size is known both outputs are written, as 0 if the range lookup
// finds nothing.
void KVTCtrlLiveview::GetMovableFocusPoint(int* x, int* y) {
  if (x == nullptr || y == nullptr) return;
  const long imageSize = GetImageSize();
  if (imageSize == -1) return;
  long rangeX = 0, rangeY = 0;
  GetZoomAFAreaRangeProp(imageSize, m_nZoomValue.load(), &rangeX, &rangeY);
  *x = static_cast<int>(rangeX);
  *y = static_cast<int>(rangeY);
}

// The preview's pixels count as its grid while it is shown; after that a seamless camera follows
// the user's grid, and the rest use the stored value.
int KVTCtrlLiveview::GetZoomFocusPointX() {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool previewShown = m_nPreviewPixelWidth > 0 && (camera == nullptr || !isLiveviewRunning()) && !NavLiveSelected();
  if (previewShown) return m_nPreviewPixelWidth;
  if (camera != nullptr && camera->IsLiveviewSeanlessSupport())
    return camera->m_lUserNumberFocusPoint.load() == camera->GetFocusPoint13X() ? 13 : 25;
  int expected = 0;
  // Stores only over a 0, so the first answer is kept for later calls until the field is 0 again.
  m_nZoomFocusPointX.compare_exchange_strong(expected, camera != nullptr && camera->IsDrisk() ? 7 : 25);
  return m_nZoomFocusPointX.load();
}

int KVTCtrlLiveview::GetZoomFocusPointY() {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool previewShown =
      m_nPreviewPixelHeight > 0 && (camera == nullptr || !isLiveviewRunning()) && !NavLiveSelected();
  if (previewShown) return m_nPreviewPixelHeight;
  // Unlike the horizontal grid, this one is chosen anew and stored on each call that gets here. On
  // seamless cameras a narrow row of 13 pairs with 9 rows and a wide row of 25 with 17.
  int grid = 13;
  if (camera != nullptr && camera->IsDrisk())
    grid = 7;
  else if (camera != nullptr && camera->IsFocusPoints25X17())
    grid = 17;
  else if (camera != nullptr && camera->IsLiveviewSeanlessSupport())
    grid = camera->m_lUserNumberFocusPoint.load() == camera->GetFocusPoint13X() ? 9 : 17;
  m_nZoomFocusPointY.store(grid);
  return grid;
}

int KVTCtrlLiveview::GetAFAreaPointX() { return std::max(m_nPreviewPixelWidth.load(), 0); }
int KVTCtrlLiveview::GetAFAreaPointY() { return std::max(m_nPreviewPixelHeight.load(), 0); }
int KVTCtrlLiveview::GetAFAreaRangeMaxX() { return GetAFAreaPointX() / 2; }
// Negating the halved count mirrors the maximum: 641 pixels give -320 to 320.
int KVTCtrlLiveview::GetAFAreaRangeMinX() { return -(GetAFAreaPointX() / 2); }
int KVTCtrlLiveview::GetAFAreaRangeMaxY() { return GetAFAreaPointY() / 2; }
int KVTCtrlLiveview::GetAFAreaRangeMinY() { return -(GetAFAreaPointY() / 2); }

// Reads how the AF area is divided for the present grid, mode and aspect. A missing row or column
// keeps the last known division, so the outputs can come from an earlier call.
void KVTCtrlLiveview::GetAFDivide(int& x, int& y) {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool live = m_bAppLiveviewStarted.load() || m_bAFAreaOn.load();
  long aspectX, aspectY;
  AFGridAspect(&aspectX, &aspectY, live);
  if (camera != nullptr) {
    const long code = AFGridFocusPointCode(live);
    const long mode = camera->IsLiveviewSeanlessSupport() ? camera->m_lUserAFMode.load() : m_lAFMode.load();
    if (const auto row = liveview::ReadRow(*camera, "AFAreaPoint", {code, mode, aspectX, aspectY, FirstFocusAreaSize(mode)})) {
      m_nAFDivideX = static_cast<int>(liveview::RowValue(*row, "AFAREA_POINT_X", m_nAFDivideX.load()));
      m_nAFDivideY = static_cast<int>(liveview::RowValue(*row, "AFAREA_POINT_Y", m_nAFDivideY.load()));
    }
  }
  x = m_nAFDivideX;
  y = m_nAFDivideY;
}

// Always asks for the wide grid in single-point mode, and applies the finder aspects at any zoom.
// Without a camera or a row both outputs are -1.
void KVTCtrlLiveview::GetCWBAFDivide(int& x, int& y) {
  x = y = -1;
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return;
  long aspectX = static_cast<long>(m_fAsspectX), aspectY = static_cast<long>(m_fAsspectY);
  if (camera->IsSportsFinderOn())
    aspectX = 3, aspectY = 2;
  else if (camera->IsTransparentBrightframeOn())
    aspectX = 4, aspectY = 3;
  const long mode = camera::kAFModeSinglePoint;
  if (const auto row = liveview::ReadRow(
          *camera, "AFAreaPoint", {camera->GetFocusPoint25X(), mode, aspectX, aspectY, FirstFocusAreaSize(mode)})) {
    x = static_cast<int>(liveview::RowValue(*row, "AFAREA_POINT_X", -1));
    y = static_cast<int>(liveview::RowValue(*row, "AFAREA_POINT_Y", -1));
  }
}

// A -1 on either side means no aspect and changes nothing. Both fields are set before the events
// go out, so a listener that reads them gets the new pair, and an unchanged pair sends no event.
void KVTCtrlLiveview::SetAsspectRatio(float x, float y) {
  if (x == -1 || y == -1 || (x == m_fAsspectX && y == m_fAsspectY)) return;
  m_fAsspectX = x;
  m_fAsspectY = y;
  UpdateEvent(KVT_EVENTTYPE_AFAREA_ASPECT, nullptr);
  UpdateEvent(KVT_EVENTTYPE_GUIDELINE_ASPECT, nullptr);
}

bool KVTCtrlLiveview::IsSameUserSettingAFMode(long mode) {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_lUserAFMode.load() == mode;
}

bool KVTCtrlLiveview::IsSameUserSettingFocusPoint(long points) {
  CKVCamera* camera = CKVCamera::GetInstance();
  return camera != nullptr && camera->m_lUserNumberFocusPoint.load() == points;
}

bool KVTCtrlLiveview::IsSameUserSettingFocusArea(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return false;
  const SDK_FocusArea user = camera->GetUserFocusArea();
  // Every value has to match, the third as well as the position.
  return std::equal(std::begin(area.value), std::end(area.value), std::begin(user.value));
}

// True is the cautious answer, given without a camera and for modes other than manual and single
// point. Single point also has to match the user's AF mode. After that the wide grid never needs a
// stop, and other grids need one only when the area differs from the user's.
bool KVTCtrlLiveview::IsNeedStopLiveView(SDK_FocusArea& area) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera == nullptr) return true;
  // A failed read leaves the last known mode in charge.
  if (const auto mode = liveview::ReadLong(*camera, "FocusMode")) m_lFocusMode = *mode;
  const long focusMode = m_lFocusMode;
  if (focusMode != camera::kFocusManual && focusMode != camera::kAFModeSinglePoint) return true;
  if (focusMode == camera::kAFModeSinglePoint && !IsSameUserSettingAFMode(camera::kAFModeSinglePoint)) return true;
  if (IsSameUserSettingFocusPoint(camera->GetFocusPoint25X())) return false;
  return !IsSameUserSettingFocusArea(area);
}

// Smaller images have the higher number, and the limits are inclusive: 320 gives 3, 640 gives 2
// and 641 gives 1. The height plays no part.
int KVTCtrlLiveview::GetLiveViewSizecategory(unsigned long width, unsigned long) {
  return width <= 320 ? 3 : width <= 640 ? 2 : 1;
}

void KVTCtrlLiveview::SetLiveViewSize(unsigned long width, unsigned long height) {
  const long category = GetLiveViewSizecategory(width, height);
  // Resizing within one category sends nothing to the camera.
  if (category == m_lLiveViewSizeCategory) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  const long old = m_lLiveViewSizeCategory;
  m_lLiveViewSizeCategory = category;
  // Only a connected camera that is not seamless is written to; for the others the category is
  // just recorded. A refusal restores the old category, so the next call with this size tries
  // again.
  if (camera != nullptr && camera->IsCameraConnect() && !camera->IsLiveviewSeanlessSupport() &&
      camera->SetLiveViewImageSize(category, nullptr) != 0)
    m_lLiveViewSizeCategory = old;
  // Published after the rollback, so a refused category does not stay behind as the wanted one.
  if (camera != nullptr) camera->m_lWantedLiveViewImageSize.store(m_lLiveViewSizeCategory);
}

void KVTCtrlLiveview::SetValidateImageRect(float x, float y, float width, float height) {
  m_ValidateImageRect[0] = x;
  m_ValidateImageRect[1] = y;
  m_ValidateImageRect[2] = width;
  m_ValidateImageRect[3] = height;
}

void KVTCtrlLiveview::SetMovablePoint(int x, int y) {
  m_nMovablePointX = x;
  m_nMovablePointY = y;
}
