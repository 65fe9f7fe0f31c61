#include "liveview/live_layer.h"

#include <QPainter>
#include <algorithm>

#include "port/appkit/geometry.h"

namespace liveview {

LiveLayer::LiveLayer(std::string identifier) : identifier_(std::move(identifier)) {}
LiveLayer::~LiveLayer() = default;

void LiveLayer::setFrame(RectD frame) {
  frame_ = frame;
  bounds_ = {frame.width, frame.height};
  setNeedsDisplay();
}

void LiveLayer::setFrameOrigin(PointD origin) {
  frame_.x = origin.x;
  frame_.y = origin.y;
  setNeedsDisplay();
}

void LiveLayer::setBoundsSize(SizeD size) {
  bounds_ = size;
  setNeedsDisplay();
}

void LiveLayer::setFrameCenterRotation(double degrees) {
  rotation_ = degrees;
  setNeedsDisplay();
}

void LiveLayer::setAlphaValue(double alpha) {
  alpha_ = std::clamp(alpha, 0.0, 1.0);
  setNeedsDisplay();
}

void LiveLayer::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  setNeedsDisplay();
}

LiveLayer* LiveLayer::addSublayer(std::unique_ptr<LiveLayer> layer) {
  layer->parent_ = this;
  LiveLayer* raw = layer.get();
  auto at = std::upper_bound(sublayers_.begin(), sublayers_.end(), layer,
                             [](const auto& a, const auto& b) { return compareViewDepth(*a, *b) < 0; });
  sublayers_.insert(at, std::move(layer));
  setNeedsDisplay();
  return raw;
}

void LiveLayer::setNeedsDisplay() {
  const LiveLayer* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->displayHook_) root->displayHook_();
}

QRectF LiveLayer::ToQt(const RectD& r) const {
  return port::appkit::FlipFrame(QRectF(r.x, r.y, r.width, r.height), bounds_.height);
}

QPointF LiveLayer::ToQt(PointD p) const { return {p.x, bounds_.height - p.y}; }

void LiveLayer::render(QPainter& painter, double parentHeight) const {
  if (hidden_ || alpha_ <= 0) return;
  const QRectF frame = port::appkit::FlipFrame(QRectF(frame_.x, frame_.y, frame_.width, frame_.height), parentHeight);
  painter.save();
  painter.setOpacity(painter.opacity() * alpha_);
  // Turned about the frame's centre; the bounds are centred there. The window's angles count
  // counter-clockwise with y up, Qt's clockwise with y down: hence the minus.
  painter.translate(frame.center());
  painter.rotate(-rotation_);
  // Bounds of another size than the frame are stretched onto it, as a view's bounds map onto its
  // frame: smaller bounds enlarge what the layer and its sublayers draw.
  if (frame_.width > 0 && frame_.height > 0 && bounds_.width > 0 && bounds_.height > 0 &&
      (frame_.width != bounds_.width || frame_.height != bounds_.height))
    painter.scale(frame_.width / bounds_.width, frame_.height / bounds_.height);
  painter.translate(-bounds_.width / 2, -bounds_.height / 2);
  if (clips_) painter.setClipRect(QRectF(0, 0, bounds_.width, bounds_.height), Qt::IntersectClip);
  draw(painter);
  for (const auto& sub : sublayers_) sub->render(painter, bounds_.height);
  painter.restore();
}

void LiveLayer::draw(QPainter&) const {}

long compareViewDepth(const LiveLayer& a, const LiveLayer& b) {
  const int c = a.identifier().compare(b.identifier());
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

}  // namespace liveview
