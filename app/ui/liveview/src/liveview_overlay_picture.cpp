// The overlay picture over the live image: its host over the base view, its load, the overlay
// settings' changes, where its stored offsets place it and what a drag stores.
#include <QUrl>
#include <cmath>

#include "camera/kv_camera.h"
#include "controllers/kvt_events.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "liveview/liveview.h"
#include "liveview_interaction/property_geometry.h"
#include "port/appkit/geometry.h"

using liveview::PointD;
using liveview::RectD;
using liveview::SizeD;

namespace {

// Runs fn on the overlay settings controller when one is registered.
template <typename Fn>
void WithOverlaySetting(KVTCtrlLiveview& c, Fn fn) {
  c.m_pOverlaySetting.Call([&](KVTBase& b) {
    if (auto* overlay = dynamic_cast<KVTCtrlOverlaySetting*>(&b)) fn(*overlay);
  });
}

liveview_ui::SizeD Plain(SizeD s) { return {s.width, s.height}; }

}  // namespace

void Liveview::PlaceOverlayHost() {
  const RectD base = _liveBaseView->frame();
  overlayHost_->setGeometry(port::appkit::FlipFrame(QRectF(base.x, base.y, base.width, base.height), height()).toRect());
  // The picture keeps its share of the base view when that changes size; the first layout gives
  // it the base view's size, which the scale, zoom and ratios then multiply.
  const SizeD old = overlayContainerSize_;
  overlayContainerSize_ = {base.width, base.height};
  if (old.width == overlayContainerSize_.width && old.height == overlayContainerSize_.height) return;
  const liveview_ui::SizeD size = _overlayImageView->frameSize();
  if (old.width <= 0 || old.height <= 0 || size.width <= 0 || size.height <= 0)
    _overlayImageView->setFrameSize(Plain(overlayContainerSize_));
  else
    _overlayImageView->setFrameSize({size.width * overlayContainerSize_.width / old.width,
                                     size.height * overlayContainerSize_.height / old.height});
  updateOverlayPos();
}

RectD Liveview::overlayFrame() const {
  const RectD container = _overlayContainer->frame();
  const QRect q = _overlayImageView->geometry();
  const double hostHeight = _liveBaseView->boundsSize().height;
  return {q.x() - container.x, hostHeight - q.y() - q.height() - container.y, double(q.width()),
          double(q.height())};
}

void Liveview::SetOverlayFrameOrigin(PointD origin) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
  const RectD container = _overlayContainer->frame();
  const double hostHeight = _liveBaseView->boundsSize().height;
  const QSize size = _overlayImageView->size();
  _overlayImageView->move(static_cast<int>(std::lround(container.x + origin.x)),
                          static_cast<int>(std::lround(hostHeight - (container.y + origin.y) - size.height())));
}

SizeD Liveview::OverlayImageArea(bool forDrag) const {
  KVTCtrlLiveview* c = Controller();
  CKVCamera* camera = CKVCamera::GetInstance();
  const liveview::DisplayGeometry g = geometry_.Get();
  const SizeD bounds = _liveImageView->boundsSize();
  const liveview_ui::RectD b{0, 0, bounds.width, bounds.height};
  const double zoom = c->GetZoomValue();
  double z = zoom / 100;
  if (!forDrag) {
    const bool crop = camera != nullptr && camera->IsCropModeOn();
    z = (crop ? liveview_ui::CropCorrectedZoom(zoom) : zoom) / 100;
    if (g.liveviewRunning && camera != nullptr && c->IsCameraZooming() && camera->IsDigitalTeleconverterSupport()) {
      const double teleconverter = camera->GetDigitalTeleconverterValue();
      if (teleconverter > 0) z /= teleconverter;
    }
  }
  if (g.liveviewRunning) {
    SizeD s{bounds.width * z, bounds.height * z};
    if (!forDrag) {
      const liveview_ui::RectD fitted = liveview_ui::FitImageRect({g.liveImageWidth, g.liveImageHeight}, b);
      s = {static_cast<float>(fitted.width * z), static_cast<float>(fitted.height * z)};
    }
    // The valid area's shares the frame road keeps: the controller's own answer keeps them in its
    // members, which the frame road writes meanwhile.
    return {s.width * g.validShareX, s.height * g.validShareY};
  }
  const SizeD image = _liveImageView->imageSize();
  const liveview_ui::RectD fitted = liveview_ui::FitImageRect({image.width, image.height}, b);
  return {fitted.width * z, fitted.height * z};
}

PointD Liveview::OverlayAnchor() const {
  KVTCtrlLiveview* c = Controller();
  double x = _currentPos.x, y = _currentPos.y;
  c->ConvertLiveviewDisplayPoint(&x, &y);
  liveview_ui::OverlayAnchorInput in;
  in.rotation = c->GetRotateStat();
  const SizeD base = _liveBaseView->boundsSize();
  in.base = {0, 0, base.width, base.height};
  in.displayPoint = {x, y};
  in.offsetX = _offsetX;
  in.offsetY = _offsetY;
  in.movableWidth = _realMovable.width;
  in.movableHeight = _realMovable.height;
  in.rotateOffset = overlayRotateOffset;
  const liveview_ui::PointD a = liveview_ui::OverlayAnchor(in);
  return {a.x, a.y};
}

void Liveview::updateOverlayPos() {
  long horizontal = 0, vertical = 0;
  WithOverlaySetting(*Controller(), [&](KVTCtrlOverlaySetting& overlay) {
    horizontal = overlay.GetOverlayMoveHorizontalValue();
    vertical = overlay.GetOverlayMoveVerticalValue();
  });
  _overlayImageView->changeHorizontalVal(horizontal);
  _overlayImageView->changeVertivalVal(vertical);
}

// Where the stored offsets put the picture's origin, in the overlay container; crop mode shifts it
// by the points the zoom needs.
static liveview_ui::PointD OriginForOffsets(KVTCtrlLiveview& c, PointD anchor, SizeD area, RectD frame, long horizontal,
                                            long vertical) {
  const liveview_ui::SizeD extents = liveview_ui::ScreenExtents(c.GetRotateStat(), Plain(area));
  liveview_ui::PointD o = liveview_ui::OverlayOriginForOffsets({anchor.x, anchor.y}, extents,
                                                               {frame.width, frame.height}, horizontal, vertical);
  CKVCamera* camera = CKVCamera::GetInstance();
  if (camera != nullptr && camera->IsCropModeOn()) {
    o.x += liveview_ui::CropModeNudgeX(c.GetZoomValue());
    o.y += liveview_ui::CropModeNudgeY(c.GetZoomValue());
  }
  return o;
}

void Liveview::moveHorizontal(int percent) {
  const RectD frame = overlayFrame();
  const liveview_ui::PointD o = OriginForOffsets(*Controller(), OverlayAnchor(), OverlayImageArea(false), frame, percent, 0);
  SetOverlayFrameOrigin({o.x, frame.y});
}

// The offset counts in the vertical extent: counted in the horizontal one, a picture dragged to
// the top edge of a wide image came back far above it.
void Liveview::moveVertical(int percent) {
  const RectD frame = overlayFrame();
  const liveview_ui::PointD o = OriginForOffsets(*Controller(), OverlayAnchor(), OverlayImageArea(false), frame, 0, percent);
  SetOverlayFrameOrigin({frame.x, o.y});
}

void Liveview::notifyMoseEvent(long event) {
  if (event != 1) return;
  KVTCtrlLiveview* c = Controller();
  const liveview_ui::SizeD extents = liveview_ui::ScreenExtents(c->GetRotateStat(), Plain(OverlayImageArea(true)));
  const RectD frame = overlayFrame();
  const PointD anchor = OverlayAnchor();
  const liveview_ui::DraggedOverlay dragged = liveview_ui::ClampDraggedOverlay(
      {frame.x + frame.width / 2, frame.y + frame.height / 2}, {anchor.x, anchor.y}, extents);
  SetOverlayFrameOrigin({dragged.centre.x - frame.width / 2, dragged.centre.y - frame.height / 2});
  WithOverlaySetting(*c, [&](KVTCtrlOverlaySetting& overlay) {
    overlay.MoveOverlayImage(static_cast<int>(dragged.vertical), static_cast<int>(dragged.horizontal));
  });
}

void Liveview::ApplyOverlaySetting(long event) {
  int alpha = 0, scale = 100, rotate = 0;
  WithOverlaySetting(*Controller(), [&](KVTCtrlOverlaySetting& overlay) {
    alpha = overlay.GetOverlayAlphaValue();
    scale = overlay.GetOverlayScaleValue();
    rotate = overlay.GetOverlayRotateValue();
  });
  switch (event) {
    case KVT_EVENTTYPE_OVERLAY_ALPHA: PostToMain([this, alpha] { _overlayImageView->changeAlphaVal(alpha); }); break;
    case KVT_EVENTTYPE_OVERLAY_HIDE: _overlayImageView->setOverlayVisibility(false); break;
    case KVT_EVENTTYPE_OVERLAY_SHOW:
      _overlayImageView->setOverlayVisibility(true);
      PostToMain([this, alpha] { _overlayImageView->changeAlphaVal(alpha); });
      break;
    case KVT_EVENTTYPE_OVERLAY_SCALE: PostToMain([this, scale] { _overlayImageView->changeScaleVal(scale); }); break;
    // The offsets are read on main, where a drag writes them.
    case KVT_EVENTTYPE_OVERLAY_MOVE_V:
    case KVT_EVENTTYPE_OVERLAY_MOVE_H: PostToMain([this] { updateOverlayPos(); }); break;
    case KVT_EVENTTYPE_OVERLAY_ROTATE: PostToMain([this, rotate] { _overlayImageView->changeRotateVal(rotate); }); break;
    default: break;
  }
}

void Liveview::SyncOverlayRatios() {
  KVTCtrlLiveview* c = Controller();
  _overlayImageView->setViewAngleRatio(c->GetVisibleAngleRatio());
  _overlayImageView->setAdjustInBlackBeltRatio(c->GetAdjustScaleInBlackBelt());
}

// Event 0x201: only a file URL names a picture; any other scheme, or a name that is no URL, loads
// nothing. An empty path forgets the picture and leaves the opacity as it is.
void Liveview::LoadOverlayImage() {
  KVTCtrlLiveview* c = Controller();
  std::string path;
  int alpha = 0;
  WithOverlaySetting(*c, [&](KVTCtrlOverlaySetting& overlay) {
    path = overlay.GetOverlayImagePathCopy();
    alpha = overlay.GetOverlayAlphaValue();
  });
  if (path.empty()) {
    PostToMain([this] { _overlayImageView->setImage({}); });
    return;
  }
  const QUrl url(QString::fromStdString(path), QUrl::StrictMode);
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
  PostToMain([this, image = std::move(image), alpha]() mutable {
    _overlayImageView->setImage(image);
    _overlayImageView->changeAlphaVal(alpha);
  });
}
