#pragma once
// The hand tool's snapshot: the image view's drawing of the frame area, half transparent, which
// the live hand tool moves in whole steps until the camera's display point follows on release.
#include <QImage>

#include "liveview/live_layer.h"

namespace liveview {

class HandToolImageLayer : public LiveLayer {
 public:
  HandToolImageLayer() : LiveLayer("hand-tool-image") {}
  // The snapshot and where it lies in this layer's bounds (bottom-left) at origin (0, 0).
  void setImage(QImage image, RectD area) {
    image_ = std::move(image);
    area_ = area;
    setNeedsDisplay();
  }
  void clearImage() { setImage({}, {}); }
  const QImage& image() const { return image_; }

 protected:
  void draw(QPainter& painter) const override;

 private:
  QImage image_;
  RectD area_;
};

}  // namespace liveview
