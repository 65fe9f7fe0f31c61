/*
 * Gathers what the live view's drawing needs from the controllers into one DisplayGeometry and
 * stores it with a single Set at the end. It starts from the cached copy, so with no camera object
 * the camera flags keep their last values. Areas are kept as shares, which fit any view size.
 */
#include "liveview/display_geometry_cache.h"

#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"

namespace liveview {

void RefreshDisplayGeometry(KVTCtrlLiveview& controller, DisplayGeometryCache& cache, SizeD imageRect) {
  DisplayGeometry g = cache.Get();
  // A representative size when the view has none yet; the shares do not depend on it.
  const double w = imageRect.width > 0 ? imageRect.width : 640, h = imageRect.height > 0 ? imageRect.height : 480;
  double vw = 0, vh = 0, aw = NAN, ah = NAN;
  if (controller.GetValidateImageArea(w, h, &vw, &vh, false) && vw > 0 && vh > 0) {
    // A valid width of 480 in 640 is stored as 0.75.
    g.validShareX = vw / w;
    g.validShareY = vh / h;
  } else {
    // Without a valid area the whole image is used, and vw and vh must still be set because the AF
    // area is measured against them.
    vw = w;
    vh = h;
    g.validShareX = g.validShareY = 1;
  }
  if (controller.GetValidateAFArea(vw, vh, &aw, &ah) && !std::isnan(aw) && !std::isnan(ah)) {
    // Relative to the valid area, not the image: 120 in 480 gives 0.25. NaN marks that there is no
    // AF area.
    g.afShareX = aw / vw;
    g.afShareY = ah / vh;
  } else {
    g.afShareX = g.afShareY = NAN;
  }
  g.sourceWidth = controller.m_dOrgImageWidth;
  g.sourceHeight = controller.m_dOrgImageHeight;
  g.liveviewRunning = controller.isLiveviewRunning();
  controller.GetCurrentLiveImageSize(&g.liveImageWidth, &g.liveImageHeight);
  g.zoomFocusPointX = controller.GetZoomFocusPointX();
  g.zoomFocusPointY = controller.GetZoomFocusPointY();
  controller.GetMovableFocusPoint(&g.movableX, &g.movableY);
  g.focusPoint13X = controller.IsLiveviewZoomingForFocusPoint13X();
  // Defaults to the ordinary movable range, replaced only in the focusPoint13X case.
  g.movable25X = g.movableX;
  g.movable25Y = g.movableY;
  if (g.focusPoint13X) controller.GetMovableLiveviewDisplayPointForFocusPoint25X(&g.movable25X, &g.movable25Y);
  const KVTCtrlLiveview::DisplayPointPair point = controller.DisplayPointNow();
  g.convertedX = point.x;
  g.convertedY = point.y;
  // Converts in place, so the raw point is copied into g first.
  controller.ConvertLiveviewDisplayPoint(&g.convertedX, &g.convertedY);
  g.visibleAngleRatio = controller.GetVisibleAngleRatio();
  // Reset on each refresh, since g starts with the divisor cached last time.
  g.teleconverterDivisor = 1;
  if (CKVCamera* camera = CKVCamera::GetInstance()) {
    if (camera->IsDigitalTeleconverterSupport() && controller.IsCameraZooming()) {
      const double tele = camera->GetDigitalTeleconverterValue();
      if (tele > 0) g.teleconverterDivisor = tele;
    }
    g.sportsFinder = camera->IsSportsFinder();
    g.sportsFinderOn = camera->IsSportsFinderOn();
    g.maskSettingSupport = camera->IsMaskSettingSupport();
    g.drisk = camera->IsDrisk();
    g.canMoveDisplayPosition = camera->CanMoveDisplayPosition();
  }
  cache.Set(g);
}

}  // namespace liveview
