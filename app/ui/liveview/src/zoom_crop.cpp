#include "liveview/zoom_crop.h"

#include <algorithm>
#include <cmath>

namespace liveview {

namespace {

struct Origin {
  double x, y;
};

// A crop of the centre, panned by the display point within the valid area.
Origin PannedCentre(const ZoomCropInput& in, double divisor, double cw, double ch) {
  const double s = std::min(in.imageViewWidth / cw, in.imageViewHeight / ch);
  double px = in.offsetX / s * in.posX;
  double py = -in.posY * in.offsetY / s;
  const double limitX = (in.validWidth - in.validWidth / divisor) / 2;
  const double limitY = (in.validHeight - in.validHeight / divisor) / 2;
  // A view of no size gives no scale: the pan is then held at the centre rather than left NaN.
  px = std::isfinite(px) ? std::clamp(px, -limitX, limitX) : 0;
  py = std::isfinite(py) ? std::clamp(py, -limitY, limitY) : 0;
  return {in.width / 2 - cw / 2 + px, in.height / 2 - ch / 2 + py};
}

// At 400 % the camera's magnified display moves in coarse steps; the last steps at the edges are
// made up by the application's crop.
Origin NudgedAt400(const ZoomCropInput& in, Origin o) {
  const int x = static_cast<int>(in.posX), y = static_cast<int>(in.posY);
  switch (x) {
    case 10: o.x += 2 * in.offsetX; break;
    case 9: o.x += in.offsetX; break;
    case -9: o.x -= in.offsetX; break;
    case -10: o.x -= 2 * in.offsetX; break;
    default: break;
  }
  const int half = in.movablePointY / 2;
  if (y == half)
    o.y -= in.offsetY;
  else if (y == -half)
    o.y += in.offsetY;
  return o;
}

PixelRect Whole(double x, double y, double cw, double ch) {
  return {static_cast<long>(x), static_cast<long>(y), static_cast<long>(cw), static_cast<long>(ch)};
}

}  // namespace

std::optional<PixelRect> ZoomCropRect(const ZoomCropInput& in) {
  if (in.throughZoom < 0) return Whole(in.zoomedX, in.zoomedY, in.zoomedWidth, in.zoomedHeight);
  if (in.appZoom == 1) return std::nullopt;
  double cw, ch;
  Origin o;
  if (in.zoom == 160 || !in.throughZoomingValue) {
    const double divisor = in.zoom == 160 ? 1.6 : in.zoom / 100.0;
    if (divisor <= 0) return std::nullopt;
    cw = in.width / divisor;
    ch = in.height / divisor;
    o = PannedCentre(in, divisor, cw, ch);
  } else {
    if (!(in.appZoom > 0)) return std::nullopt;
    cw = in.width / in.appZoom;
    ch = in.height / in.appZoom;
    o = {(in.width - cw) / 2, (in.height - ch) / 2};
    if (in.zoom == 400) o = NudgedAt400(in, o);
  }
  if (o.x + cw > in.width)
    o.x -= o.x + cw - in.width;
  else if (o.x < 0)
    o.x = 0;
  if (o.y + ch > in.height)
    o.y -= o.y + ch - in.height;
  else if (o.y < 0)
    o.y = 0;
  return Whole(o.x, o.y, cw, ch);
}

}  // namespace liveview
