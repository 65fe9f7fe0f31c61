// The live view's steps that reach the guidelines and the tools' views: the geometry the
// display steps keep up to date.
#include "controllers/liveview/kvt_ctrl_guideline_view.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "liveview_interaction/property_geometry.h"
#include "shell/ui_utility.h"

using liveview::RectD;
using liveview::SizeD;

void Liveview::RefreshFrameRecords() {
  const liveview::FrameRecord crop = UIUtility::getCropAreaFrame().value;
  const liveview::FrameRecord mask = UIUtility::getMaskSettingFrame().value;
  const std::int64_t setting = UIUtility::getMaskSettingValue();
  geometry_.Edit([&](liveview::DisplayGeometry& g) {
    g.cropFrame = crop;
    g.maskFrame = mask;
    g.maskSetting = setting;
  });
  PostToMain([this] {
    _cropAreaFrameView->setNeedsDisplay();
    _maskSettingView->setNeedsDisplay();
  });
}

void Liveview::updateGuideline(bool isLive) {
  const RectD r = _liveImageView->imageRectInImageView();
  const liveview::DisplayGeometry g = geometry_.Get();
  // Live: the live image without its black belts; a preview: the picture shown.
  const bool liveSize = isLive && g.liveImageWidth > 0 && g.liveImageHeight > 0;
  const SizeD source = liveSize ? SizeD{g.liveImageWidth, g.liveImageHeight} : _liveImageView->imageSize();
  const SizeD bounds = _liveImageView->boundsSize();
  const liveview_ui::RectD fitted =
      liveview_ui::FitImageRect({source.width, source.height}, {0, 0, bounds.width, bounds.height});
  RectD rect{fitted.x, fitted.y, fitted.width, fitted.height};
  if (isLive) {
    // The recording area's share of the picture, widened by how much more the live image sees.
    const double ratio = _dVisibleAngleRatioLiveview.load();
    const double vw = rect.width * g.validShareX, vh = rect.height * g.validShareY;
    rect = {rect.x + (rect.width - vw) / 2 + (vw - vw * ratio) / 2, rect.y + (rect.height - vh) / 2 + (vh - vh * ratio) / 2,
            vw * ratio, vh * ratio};
  }
  // The step per display point, so that zoomed guidelines follow a pan.
  _guidelineView->kvtController()->SetMoveMoment(_offsetX, _offsetY);
  _guidelineView->setGuidelineRect(rect);
  imageRectWidth_ = r.width;
  imageRectHeight_ = r.height;
}

void Liveview::updateAFAreaRect() { PlaceAFArea(); }
