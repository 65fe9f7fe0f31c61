/*
 * Draws the mask frame or the crop frame over the live image, depending on isMaskSetting_.
 * PlanFrame works out what to draw from the cached geometry and the layer's size; without a plan
 * nothing is drawn.
 */
#include "liveview/crop_area_frame_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace liveview {

namespace {
QColor ToColour(const Rgba& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }
}  // namespace

CropAreaFrameView::CropAreaFrameView(std::string identifier, const DisplayGeometryCache& geometry)
    : LiveLayer(std::move(identifier)), geometry_(geometry) {}

void CropAreaFrameView::draw(QPainter& painter) const {
  // One copy serves the whole draw, so the frame and source size belong together.
  const DisplayGeometry g = geometry_.Get();
  const std::optional<FramePlan> plan = PlanFrame(isMaskSetting_ ? g.maskFrame : g.cropFrame, isMaskSetting_,
                                                  g.maskSetting, g.sourceWidth, g.sourceHeight, boundsSize());
  if (!plan) return;
  painter.save();
  if (plan->kind == FramePlan::Kind::kShadeOutside) {
    QPainterPath path;
    // Points inside the inner rectangle lie in both rectangles, so odd-even filling leaves them
    // clear and shades only the surroundings.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(0, 0, boundsSize().width, boundsSize().height));
    path.addRect(ToQt(plan->frame));
    painter.fillPath(path, ToColour(plan->shade));
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToColour(plan->colour), plan->lineWidth));
    painter.drawRect(ToQt(plan->frame));
    // Drawn second, so the inner line lies on top.
    if (plan->inner) {
      painter.setPen(QPen(ToColour(plan->innerColour), plan->innerLineWidth));
      painter.drawRect(ToQt(*plan->inner));
    }
  }
  painter.restore();
}

}  // namespace liveview
