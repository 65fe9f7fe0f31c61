/*
 * Paints the layer's image scaled to its area, or nothing while the image is null.
 */
#include "liveview/picture_layer.h"

#include <QPainter>

namespace liveview {

void PictureLayer::draw(QPainter& painter) const {
  if (!image_.isNull()) painter.drawImage(ToQt(area_), image_);
}

}  // namespace liveview
