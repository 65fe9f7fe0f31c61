/*
 * Paints three layers of the live picture: the camera image, the bands around the picture area and
 * the guide lines. Each setter here stores its data and asks for a redraw, and draw then works
 * from the stored data and, for image and lines, the bounds of that moment.
 */
#include "frameguide/finder_grid_layers.h"

#include <QPainter>
#include <QPen>

#include "ui/images.h"

namespace frameguide {

using liveview::RectD;
using liveview::SizeD;

FinderGridLiveImageView::FinderGridLiveImageView()
    : LiveLayer("a_liveImageView"), image_(ui::Image("InitliveViewImage").toImage()) {}

void FinderGridLiveImageView::setImage(QImage image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

double FinderGridLiveImageView::imageScale() const {
  return liveview::ImageScale(boundsSize(), {double(image_.width()), double(image_.height())});
}

// Without an image the rectangle is zero, which draw takes as nothing to paint.
RectD FinderGridLiveImageView::imageRectInImageView() const {
  if (image_.isNull()) return {};
  return liveview::ImageRectInView(boundsSize(), {double(image_.width()), double(image_.height())});
}

void FinderGridLiveImageView::draw(QPainter& painter) const {
  const RectD r = imageRectInImageView();
  if (r.IsZero()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(ToQt(r), image_);
}

// The bands fit only the bounds they were worked out for, so whoever changes the bounds must set
// them again.
void FinderGridMaskView::setBands(std::vector<RectD> bands, QColor colour) {
  bands_ = std::move(bands);
  colour_ = colour;
  setNeedsDisplay();
}

void FinderGridMaskView::draw(QPainter& painter) const {
  for (const RectD& band : bands_) painter.fillRect(ToQt(band), colour_);
}

void FinderGridPreview::draw(QPainter& painter) const {
  // The saved state keeps the line pen from reaching whatever is painted next with the same
  // painter.
  painter.save();
  painter.setPen(QPen(lineColor(), 1));
  for (const GuideLine& line : PreviewLines(state_, boundsSize())) painter.drawLine(ToQt(line.from), ToQt(line.to));
  painter.restore();
}

}  // namespace frameguide
