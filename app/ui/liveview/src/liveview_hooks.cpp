// The live view's steps that reach the guidelines and the tools' views: the geometry the
// display steps keep up to date.
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "shell/ui_utility.h"

using liveview::RectD;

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

void Liveview::updateGuideline(bool) {
  const RectD r = _liveImageView->imageRectInImageView();
  const liveview::DisplayGeometry g = geometry_.Get();
  const RectD valid = liveview::CentredIn(r, {r.width * g.validShareX, r.height * g.validShareY});
  if (_guidelineView->checkPreviewImageSizeChanged(valid)) _guidelineView->setGuidelineRect(valid);
  imageRectWidth_ = r.width;
  imageRectHeight_ = r.height;
}

void Liveview::updateAFAreaRect() { PlaceAFArea(); }
