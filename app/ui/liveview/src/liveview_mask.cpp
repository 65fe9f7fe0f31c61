// The mask bands: the background colour around the camera's picture area in the image, so that
// the parts of the frame outside what the camera records do not show. The area comes from the
// camera's properties, read off the main thread.
#include <QPainter>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview.h"
#include "liveview_interaction/property_geometry.h"
#include "port/appkit/geometry.h"
#include "port/dispatch.h"

using liveview::RectD;
using liveview::SizeD;

namespace {

// A transparent picture of a view's size; null for a size with no pixels.
QImage ClearPicture(SizeD size) {
  if (!(size.width >= 1 && size.height >= 1)) return {};
  QImage picture(static_cast<int>(size.width), static_cast<int>(size.height), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}

// A bottom-left rectangle of a picture as Qt's.
QRectF InPicture(const RectD& r, const QImage& picture) {
  return port::appkit::FlipFrame(QRectF(r.x, r.y, r.width, r.height), picture.height());
}

}  // namespace

std::optional<RectD> Liveview::FrameTransArea(SizeD view) {
  const liveview::FrameArea cached = frameArea_->Get();
  if (cached.view == view) return cached.area;
  if (frameArea_->StartRefresh()) {
    std::shared_ptr<liveview::FrameAreaCache> cache = frameArea_;
    KVTCtrlLiveview* c = Controller();
    const MainPoster post = MainQueuePoster();
    port::dispatch::GlobalQueue()->Async([this, cache, c, view, post] {
      cache->Set(liveview::ReadFrameArea(*c, view));
      cache->EndRefresh();
      post([this] { SetMaskImage(); });
    });
  }
  return std::nullopt;
}

std::optional<QImage> Liveview::CreateImageMaskImage(RectD rect) {
  const SizeD size{rect.width, rect.height};
  const std::optional<RectD> area = FrameTransArea(size);
  if (!area) return std::nullopt;
  QImage mask = ClearPicture(size);
  if (mask.isNull()) return std::nullopt;
  QPainter painter(&mask);
  for (const liveview_ui::RectD& band : liveview_ui::MaskBands({size.width, size.height}, {area->x, area->y, area->width, area->height}))
    painter.fillRect(InPicture({band.x, band.y, band.width, band.height}, mask), backgroundColor_);
  return mask;
}

// A size whose area is not known yet keeps the previous bands.
void Liveview::SetMaskImage() {
  const SizeD bounds = _liveMaskView->boundsSize();
  const RectD all{0, 0, bounds.width, bounds.height};
  if (std::optional<QImage> mask = CreateImageMaskImage(all)) _liveMaskView->setImage(std::move(*mask), all);
}

void Liveview::updateImageMaskImage(bool force) {
  SetMaskImage();
  KVTCtrlLiveview* c = Controller();
  _liveMaskView->setHidden(!((force || c->NavLiveSelected()) && c->isCameraConnect()));
}

void Liveview::fillRectImageView() {
  const SizeD bounds = _liveImageView->boundsSize();
  const std::optional<RectD> area = FrameTransArea(bounds);
  QImage picture = ClearPicture(bounds);
  if (!area || picture.isNull()) return;
  QPainter(&picture).fillRect(InPicture(*area, picture), Qt::black);
  _liveImageView->setImage(std::move(picture));
}
