#pragma once
// A layer that shows a picture over an area of its bounds (bottom-left points): the hand tool's
// snapshot, the mask bands around the camera's picture area.
#include <QImage>

#include "liveview/live_layer.h"

namespace liveview {

class PictureLayer : public LiveLayer {
 public:
  using LiveLayer::LiveLayer;
  void setImage(QImage image, RectD area) {
    image_ = std::move(image);
    area_ = area;
    setNeedsDisplay();
  }
  void clearImage() { setImage({}, {}); }
  const QImage& image() const { return image_; }
  RectD area() const { return area_; }

 protected:
  void draw(QPainter& painter) const override;

 private:
  QImage image_;
  RectD area_;
};

}  // namespace liveview
