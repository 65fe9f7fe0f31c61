// The live view's steps that reach the overlay picture, the guidelines, the mask and the tools'
// views: the overlay picture's loading, and the geometry the display steps keep up to date.
#include <QPainter>
#include <QUrl>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "liveview/crop_area_frame_view.h"
#include "liveview/guideline_view.h"
#include "liveview/liveview.h"
#include "liveview/overlay_picture_layer.h"
#include "shell/ui_utility.h"

using liveview::RectD;

namespace liveview {

void OverlayPictureLayer::draw(QPainter& painter) const {
  if (image_.isNull()) return;
  const RectD r = ImageRectInView(boundsSize(), {double(image_.width()), double(image_.height())});
  if (!r.IsZero()) painter.drawImage(ToQt(r), image_);
}

}  // namespace liveview

namespace {

struct OverlaySettings {
  std::string path;
  int alpha = 0;
};

OverlaySettings ReadOverlaySettings(KVTCtrlLiveview& c) {
  OverlaySettings out;
  c.m_pOverlaySetting.Call([&](KVTBase& b) {
    if (auto* overlay = dynamic_cast<KVTCtrlOverlaySetting*>(&b)) {
      out.path = overlay->GetOverlayImagePathCopy();
      out.alpha = overlay->GetOverlayAlphaValue();
    }
  });
  return out;
}

}  // namespace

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

// Event 0x201: only a file URL names a picture; any other scheme, or a name that is no URL, loads
// nothing. An empty path forgets the picture and leaves the opacity as it is.
void Liveview::LoadOverlayImage() {
  KVTCtrlLiveview* c = Controller();
  const OverlaySettings settings = ReadOverlaySettings(*c);
  if (settings.path.empty()) {
    PostToMain([this] { overlayPicture_->setImage({}); });
    return;
  }
  const QUrl url(QString::fromStdString(settings.path), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return;
  const std::string file = url.toLocalFile().toStdString();
  QImage image;
  CKVCamera* camera = CKVCamera::GetInstance();
  if (c->IsHeifFile(file) && camera != nullptr && camera->IsUseHeifInJpeg()) {
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> jpeg = c->GetHeifInJpegData(file, &length);
    if (!jpeg || length > liveview::kMaxJpegBytes * 64) return;
    image.loadFromData(jpeg.get(), static_cast<int>(length));
  } else {
    image.load(QString::fromStdString(file));
  }
  if (image.isNull()) return;
  const int alpha = settings.alpha;
  PostToMain([this, image = std::move(image), alpha]() mutable {
    overlayPicture_->setImage(std::move(image));
    overlayPicture_->changeAlphaVal(alpha);
  });
}

void Liveview::updateImageMaskImage(bool) {}

void Liveview::updateGuideline(bool) {
  const RectD r = _liveImageView->imageRectInImageView();
  const liveview::DisplayGeometry g = geometry_.Get();
  const RectD valid = liveview::CentredIn(r, {r.width * g.validShareX, r.height * g.validShareY});
  if (_guidelineView->checkPreviewImageSizeChanged(valid)) _guidelineView->setGuidelineRect(valid);
  imageRectWidth_ = r.width;
  imageRectHeight_ = r.height;
}

void Liveview::updateOverlayPos() {
  overlayPicture_->setFrame({0, 0, _overlayContainer->boundsSize().width, _overlayContainer->boundsSize().height});
}

void Liveview::updateAFAreaRect() { PlaceAFArea(); }
void Liveview::refreshHandToolImageView() {}
void Liveview::refreshScroller() {}
void Liveview::changeProp() {}
