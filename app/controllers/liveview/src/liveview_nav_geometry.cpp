// The navigator's geometry: the picture's size in the sub-screen, the frame placed from the live
// view's display point and kept inside the picture, keyboard moves of the frame, and the frame's
// position handed back to the live view as fractions. A sub-screen, picture or frame of size 0
// places nothing and divides by nothing.
#include <algorithm>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"

namespace {
// One display-point step in sub-screen points while the live image is shown: a share of the
// sub-screen width, in both directions (the share as the single-precision value it always was).
constexpr float kLiveStepShare = 0.035f;

KVTCtrlLiveview& Liveview() { return *KVTCtrlLiveview::GetInstance(); }

// A whole of 0 gives a fraction of 0 instead of an infinity or NaN, so CompZoomImage can run
// before any size has been set.
double Ratio(double part, double whole) { return whole != 0 ? part / whole : 0; }

// Keeps [origin, origin + size] inside [margin, margin + extent]: pulled back first from the far
// edge, then not before the margin.
void ClampInto(double& origin, double size, double margin, double extent) {
  // With margin 10 and extent 100 the far edge is 110. An origin of 80 with size 40 is over by 10
  // and goes to 70. With size 120 it is over by 90, is pulled to -10 and ends at 10, because the
  // near margin has the last word.
  const double over = origin + size - (margin + extent);
  const double pulled = origin - std::max(over, 0.0);
  if (over > 0 || pulled < margin) origin = std::max(margin, pulled);
}

// Compared by cross products, so no division is needed: 8 x 6 counts as 4:3 because 8 * 3 equals 6
// * 4. The test on y keeps an unset 0:0 from matching every wanted ratio.
bool IsAspect(float x, float y, float wantX, float wantY) { return x * wantY == y * wantX && y != 0; }
}  // namespace

void KVTCtrlLiveviewNav::SetSubScreenSize(double width, double height) {
  subScreenWidth = width;
  subScreenHeight = height;
}

void KVTCtrlLiveviewNav::SetSubScreenImageSize(double width, double height) {
  subScreenImageWidth = width;
  subScreenImageHeight = height;
}

void KVTCtrlLiveviewNav::SetZoomValue(int percent) {
  // Values under 100 are raised to 100, so the share 100 / zoomValue stays between 0 and 1 and its
  // division has no zero. The frame's size depends on that share, so the frame is placed again at
  // once.
  zoomValue = std::max(percent, 100);
  CalcNaviSize();
}

void KVTCtrlLiveviewNav::FitStillImage(double* width, double* height, double* marginX, double* marginY) {
  const double w = subScreenWidth, h = subScreenHeight;
  // Only when both sizes are 0 does the picture count as filling the sub-screen. The fallback is
  // stored in the members, so later calls take it as the picture's size. If just one of them is 0,
  // the fitted size is 0 x 0.
  if (subScreenImageWidth == 0 && subScreenImageHeight == 0) subScreenImageWidth = w, subScreenImageHeight = h;
  double fitW = 0, fitH = 0;
  if (subScreenImageWidth > 0 && subScreenImageHeight > 0) {
    // The smaller scale shows the whole picture. A 600 x 300 picture in a 300 x 200 sub-screen has
    // scales 0.5 and 0.67; 0.5 gives 300 x 150, with margins of 0 at the sides and 25 above and
    // below.
    const double scale = std::min(w / subScreenImageWidth, h / subScreenImageHeight);
    fitW = subScreenImageWidth * scale, fitH = subScreenImageHeight * scale;
  }
  *width = fitW, *height = fitH;
  if (marginX != nullptr) *marginX = (w - fitW) / 2;
  if (marginY != nullptr) *marginY = (h - fitH) / 2;
}

// While live view runs, the size comes from the live view's own valid image area; otherwise it is
// the still picture fitted into the sub-screen.
void KVTCtrlLiveviewNav::getImageSize(double& width, double& height) {
  if (IsLiveviewRunning()) {
    Liveview().GetValidateImageArea(subScreenWidth, subScreenHeight, &width, &height, true);
    return;
  }
  FitStillImage(&width, &height, nullptr, nullptr);
}

void KVTCtrlLiveviewNav::getValidateSize(double& width, double& height) {
  double w = 0, h = 0;
  getImageSize(w, h);
  // The results start as the whole picture size, so a value the next call does not write still
  // holds a usable size.
  width = w, height = h;
  Liveview().GetValidateAFArea(w, h, &width, &height);
}

void KVTCtrlLiveviewNav::getValidateSizeForFocusPoint25X(double& width, double& height) {
  double w = 0, h = 0;
  getImageSize(w, h);
  width = w, height = h;
  Liveview().GetValidateAFAreaForFocusPoint25X(w, h, &width, &height);
}

void KVTCtrlLiveviewNav::GetValidSubScreenSize(double* width, double* height) {
  double w = 0, h = 0;
  getValidateSize(w, h);
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

// Places the frame from the live view's current display point. syncNaviLocation does the same from
// the point that syncNavigation stored, and passes sync as true, which changes the teleconverter
// factor and the clamping in PlaceLiveFrame.
void KVTCtrlLiveviewNav::CalcNaviSize() {
  KVTCtrlLiveview& liveview = Liveview();
  PlaceFrame(liveview.GetDisplayPointX(), liveview.GetDisplayPointY(), false);
}

void KVTCtrlLiveviewNav::syncNaviLocation() {
  KVTCtrlLiveview& liveview = Liveview();
  PlaceFrame(liveview.m_nNavDisplayPointX, liveview.m_nNavDisplayPointY, true);
}

// dx and dy count steps from the centre of the sub-screen. On the focus grid a step is one cell: a
// valid width of 300 with 15 columns gives 20 points. A grid count of 0 gives a step of 0, which
// leaves the frame centred.
void KVTCtrlLiveviewNav::PlaceFrame(double dx, double dy, bool sync) {
  CKVCamera* camera = CKVCamera::GetInstance();
  double validW = 0, validH = 0;
  getValidateSize(validW, validH);
  const int gridX = GetZoomFocusPointX(), gridY = GetZoomFocusPointY();
  double stepX = gridX > 0 ? validW / gridX : 0, stepY = gridY > 0 ? validH / gridY : 0;
  const bool live = LiveSelected().load();
  // The live image of a camera that is not in drisk state uses one step for both axes, 14 points
  // for a sub-screen 400 wide.
  if (live && (camera == nullptr || !camera->IsDrisk()))
    stepX = stepY = static_cast<double>(kLiveStepShare) * subScreenWidth;
  // PlaceLiveFrame adds its offsets to this centre, so it must be set before the call;
  // PlaceStillFrame works out the centre itself.
  frameX = subScreenWidth / 2;
  frameY = subScreenHeight / 2;
  if (live)
    PlaceLiveFrame(dx, dy, stepX, stepY, sync);
  else
    PlaceStillFrame(dx, dy, stepX, stepY);
  CompZoomImage();
}

void KVTCtrlLiveviewNav::PlaceLiveFrame(double dx, double dy, double stepX, double stepY, bool sync) {
  KVTCtrlLiveview& liveview = Liveview();
  CKVCamera* camera = CKVCamera::GetInstance();
  // s is the part of the picture visible at the zoom: 0.5 at 200 %.
  const double w = subScreenWidth, h = subScreenHeight, s = 100.0 / zoomValue;
  double areaW = 0, areaH = 0;
  liveview.GetValidateImageArea(w, h, &areaW, &areaH, false);
  const double marginX = (w - areaW) / 2, marginY = (h - areaH) / 2;
  frameWidth = areaW * s;
  frameHeight = areaH * s;

  const bool drisk = camera != nullptr && camera->IsDrisk();
  const bool zooming = liveview.IsCameraZooming();
  const bool teleSupport = camera != nullptr && camera->IsDigitalTeleconverterSupport();
  // The camera's digital teleconverter magnifies the part shown (the bright frame shows it whole).
  const bool teleFactor = teleSupport && zooming && (sync || !camera->IsTransparentBrightframeOn());
  // The factor has to be applied before the frame is centred, since the position below subtracts
  // half of the final frame size.
  if (teleFactor) {
    const double factor = camera->GetDigitalTeleconverterValue();
    frameWidth *= factor;
    frameHeight *= factor;
  }
  liveview.ConvertLiveviewDisplayPoint(&dx, &dy);
  // The display point marks the frame's centre while frameX is its left edge: in a sub-screen 400
  // wide, dx 2, step 14 and frame width 200 give 200 + 28 - 100 = 128.
  frameX += dx * stepX - frameWidth / 2;
  frameY += dy * stepY - frameHeight / 2;

  const bool teleOn = teleSupport && camera->IsDigitalTeleconverterOn();
  // This leaves before the clamping, so the synced frame may reach outside the picture. PlaceFrame
  // still reports its position afterwards.
  if (sync && !drisk && zooming && teleOn) return;
  // A camera that zooms a square image (or, on an LCD of type 1, a 4:3 or 5:4 one) moves the frame
  // past the picture's sides.
  const float ax = liveview.m_fAsspectX, ay = liveview.m_fAsspectY;
  const bool lcdType1 = camera != nullptr && camera->GetLcdAsspectType() == 1;
  const bool freeAspect = IsAspect(ax, ay, 1, 1) || (lcdType1 && (IsAspect(ax, ay, 4, 3) || IsAspect(ax, ay, 5, 4)));
  // Only the sideways limit is dropped; the vertical one below applies in either case.
  const bool skipHorizontal = !drisk && zooming && freeAspect && !teleOn;
  if (!skipHorizontal) ClampInto(frameX, frameWidth, marginX, areaW);
  ClampInto(frameY, frameHeight, marginY, areaH);
}

void KVTCtrlLiveviewNav::PlaceStillFrame(double dx, double dy, double stepX, double stepY) {
  const double w = subScreenWidth, h = subScreenHeight, s = 100.0 / zoomValue;
  double fitW = 0, fitH = 0, marginX = 0, marginY = 0;
  FitStillImage(&fitW, &fitH, &marginX, &marginY);
  frameWidth = fitW * s;
  frameHeight = fitH * s;
  frameX = w / 2 + dx * stepX - frameWidth / 2;
  frameY = h / 2 + dy * stepY - frameHeight / 2;
  // The sideways limit is worked out in two parts, the far edge here and the left margin last, in
  // the same order of precedence as ClampInto.
  if (frameX + frameWidth > marginX + fitW) frameX -= frameX + frameWidth - (marginX + fitW);
  ClampInto(frameY, frameHeight, marginY, fitH);
  if (frameX < marginX) frameX = marginX;
}

// The vertical position comes first in the parameters. The position is taken as given, without
// clamping. A move that does not come from the live view is announced to it; one that does is not
// sent back as an event.
void KVTCtrlLiveviewNav::SetNaviLocate(double y, double x, bool fromLiveView) {
  frameY = y;
  frameX = x;
  CompZoomImage();
  if (!fromLiveView) Liveview().Update(KVT_EVENTTYPE_LIVEVIEWNAV_MOVE, nullptr);
}

// Turns an offset of the frame's centre from the sub-screen's centre into the top-left corner that
// SetNaviLocate expects.
void KVTCtrlLiveviewNav::PlaceFrameCentre(double offsetX, double offsetY, bool fromLiveView) {
  SetNaviLocate(subScreenHeight / 2 + offsetY - frameHeight / 2, subScreenWidth / 2 + offsetX - frameWidth / 2,
                fromLiveView);
}

// In the live branch the distance grows with steps: 2 steps in a sub-screen 400 wide move 28
// points. On the focus grid one call moves one cell, whatever steps is.
double KVTCtrlLiveviewNav::KeyStep(double validSize, int gridCount, int steps) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (IsLiveviewRunning() && (camera == nullptr || !camera->IsDrisk()))
    return static_cast<double>(static_cast<float>(steps) * kLiveStepShare) * subScreenWidth;
  return gridCount > 0 ? validSize / gridCount : 0;
}

void KVTCtrlLiveviewNav::IncrementPosX(int steps) {
  double validW = 0, validH = 0;
  getValidateSize(validW, validH);
  // While live view runs, the right limit is the far edge of the centred valid area: 50 + 300 =
  // 350 for a valid width of 300 in 400. Otherwise it is the sub-screen's edge.
  const double limit = IsLiveviewRunning() ? (subScreenWidth - validW) / 2 + validW : subScreenWidth;
  frameX += KeyStep(validW, GetZoomFocusPointX(), steps);
  // Only the overshoot is taken back, so the frame stops exactly at the limit instead of refusing
  // the move.
  if (frameX + frameWidth > limit) frameX -= frameX + frameWidth - limit;
  CompZoomImage();
}

void KVTCtrlLiveviewNav::DecrementPosX(int steps) {
  double validW = 0, validH = 0;
  getValidateSize(validW, validH);
  frameX = std::max(0.0, frameX - KeyStep(validW, GetZoomFocusPointX(), steps));
  CompZoomImage();
}

void KVTCtrlLiveviewNav::IncrementPosY(int steps) {
  double validW = 0, validH = 0;
  getValidateSize(validW, validH);
  const double limit = IsLiveviewRunning() ? (subScreenHeight - validH) / 2 + validH : subScreenHeight;
  frameY += KeyStep(validH, GetZoomFocusPointY(), steps);
  if (frameY + frameHeight > limit) frameY -= frameY + frameHeight - limit;
  CompZoomImage();
}

void KVTCtrlLiveviewNav::DecrementPosY(int steps) {
  double validW = 0, validH = 0;
  getValidateSize(validW, validH);
  frameY = std::max(0.0, frameY - KeyStep(validH, GetZoomFocusPointY(), steps));
  CompZoomImage();
}

// Each method that moves the frame ends here, after its last change to frameX and frameY, because
// the live view gets its position from these fractions.
long KVTCtrlLiveviewNav::CompZoomImage() {
  double vertical = 0, horizontal = 0;
  if (IsLiveviewRunning()) {
    // Zoom times frame gives back the full picture size, and half the rest is its margin. In a
    // sub-screen 400 wide at 200 %, a frame of 150 stands for a picture of 300 with margin 50, so
    // frameX 125 gives 75 / 300 = 0.25.
    const double z = zoomValue / 100.0;
    vertical = Ratio(frameY - (subScreenHeight - z * frameHeight) / 2, z * frameHeight);
    horizontal = Ratio(frameX - (subScreenWidth - z * frameWidth) / 2, z * frameWidth);
  } else {
    // For a still image the fraction is of the whole sub-screen, margins included.
    vertical = Ratio(frameY, subScreenHeight);
    horizontal = Ratio(frameX, subScreenWidth);
  }
  Liveview().CompZoomImage(vertical, horizontal);
  return 0;
}
