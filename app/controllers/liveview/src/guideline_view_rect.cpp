// The guidelines' valid image rectangle and its rule-of-thirds grid, from the window's image
// rectangle, the live-view zoom and the display point.
#include <algorithm>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace {

constexpr long kLcdAspectType1 = 1;

bool IsAspect(const KVTCtrlLiveview& liveview, float x, float y) {
  return liveview.m_fAsspectX == x && liveview.m_fAsspectY == y;
}

// A bound below 0 (a rectangle of negative size) holds the offset at 0.
double Limit(double value, double bound) {
  bound = std::max(bound, 0.0);
  return std::clamp(value, -bound, bound);
}

}  // namespace

void KVTCtrlGuidelineView::SetValidateImageRect(double x, double y, double width, double height) {
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  const bool running = liveview->isLiveviewRunning();
  const int zoom = liveview->GetZoomValue();
  double m = zoom / 100.0;
  if (m != 1 && running && m_pCamera != nullptr && m_pCamera->IsDigitalTeleconverterSupport()) {
    const double factor = m_pCamera->GetDigitalTeleconverterValue();
    if (factor > 0) m /= factor;
  }
  m_dMagnification = m;
  // A zoom of 0 or less has no scale to undo: the rectangle stays as the window gives it.
  const bool scaled = m > 0 && m != 1;
  if (scaled) {
    x -= (m - 1) * width / 2;
    y -= (m - 1) * height / 2;
    width *= m;
    height *= m;
  }

  double ox = liveview->GetDisplayPointX(), oy = liveview->GetDisplayPointY();
  liveview->ConvertLiveviewDisplayPoint(&ox, &oy);
  ox *= m_MoveMoment[0];
  oy *= m_MoveMoment[1];

  const bool teleconverter = running && m_pCamera != nullptr && m_pCamera->IsDigitalTeleconverterOn();
  if (!teleconverter) {
    const bool zoomed = m_pCamera != nullptr && m_pCamera->IsCameraZooming(zoom);
    const bool lcdType1 = m_pCamera != nullptr && m_pCamera->GetLcdAsspectType() == kLcdAspectType1;
    const bool freeX = zoomed && (IsAspect(*liveview, 1, 1) ||
                                  (lcdType1 && (IsAspect(*liveview, 4, 3) || IsAspect(*liveview, 5, 4))));
    const double scale = scaled ? m : 1;
    if (!freeX) ox = Limit(ox, (width - width / scale) / 2);
    oy = Limit(oy, (height - height / scale) / 2);
  }

  Rect& r = *m_pValidateImageRect;
  r = {x - ox, y - oy, width, height};
  const double lines[16] = {r.x + r.width / 3,     r.y, r.x + r.width / 3,     r.y + r.height,
                            r.x + 2 * r.width / 3, r.y, r.x + 2 * r.width / 3, r.y + r.height,
                            r.x, r.y + r.height / 3,     r.x + r.width, r.y + r.height / 3,
                            r.x, r.y + 2 * r.height / 3, r.x + r.width, r.y + 2 * r.height / 3};
  std::copy(std::begin(lines), std::end(lines), m_pThirdsGrid->points);
}
