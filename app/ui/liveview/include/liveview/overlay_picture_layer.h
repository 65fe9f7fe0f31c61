#pragma once
// The overlay picture over the live image, at the opacity the overlay settings give; its placement,
// scale and hand tool are the overlay tools' work.
#include <QImage>

#include "liveview/live_layer.h"

namespace liveview {

class OverlayPictureLayer : public LiveLayer {
 public:
  OverlayPictureLayer() : LiveLayer("overlay-picture") {}
  void setImage(QImage image) {
    image_ = std::move(image);
    setNeedsDisplay();
  }
  const QImage& image() const { return image_; }
  // Opacity in percent.
  void changeAlphaVal(int percent) { setAlphaValue(percent / 100.0); }

 protected:
  void draw(QPainter& painter) const override;

 private:
  QImage image_;
};

}  // namespace liveview
