/*
 * Draws a thirds grid and two movable guidelines over the live picture, and turns mouse events
 * into guideline moves. The controller holds the line positions, the selection and the image
 * rectangle, while this layer keeps the colour and the hover flag. A drag runs through
 * guidelineMouseDown, guidelineMouseDragged and guidelineMouseUp. Changes made through
 * setGuidelineRect, setGuideLineColor and a drag ask for a redraw, and draw then reads the
 * positions back from the controller.
 */
#include "liveview/guideline_view.h"

#include <QPainter>
#include <QPen>

#include "controllers/liveview/kvt_ctrl_guideline_view.h"

namespace liveview {

namespace {
constexpr double kLineWidth = 1.5;
}

GuidelineView::GuidelineView() : LiveLayer("40-guideline"), controller_(new KVTCtrlGuidelineView()) {
  m_GuideLineColor = QColor::fromRgbF(1, 1, 0, 1);
  controller_->setShowCtrl(1);
  controller_->SetValidateImageRect(0, 0, 0, 0);
  controller_->SetGuidelineCenter();
}

// The layer created the controller and gives it up through Release, not delete.
GuidelineView::~GuidelineView() { controller_->Release(); }

void GuidelineView::setGuidelineRect(const RectD& rect) {
  controller_->SetValidateImageRect(rect.x, rect.y, rect.width, rect.height);
  setNeedsDisplay();
}

bool GuidelineView::checkPreviewImageSizeChanged(const RectD& rect) const {
  return controller_->CheckValidateImageRectChanged(rect.x, rect.y, rect.width, rect.height);
}

void GuidelineView::setDefaultMoveGuideline() { controller_->SetGuidelineCenter(); }

void GuidelineView::setGuideLineColor(long rgb) {
  // The value is packed as 0xRRGGBB: 0xFF8000 gives red 1, green about 0.5 and blue 0. Higher bits
  // are ignored and alpha is always 1.
  m_GuideLineColor = QColor::fromRgbF(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
  setNeedsDisplay();
}

long GuidelineView::getSelectedGuideline() const { return controller_->GetSelectedGuideline(); }

void GuidelineView::guidelineMouseDown(PointD location) { controller_->SetSelectGuideline(location.x, location.y); }

void GuidelineView::guidelineMouseDragged(double deltaX, double deltaY) {
  const PointD turned = transformedDeltaX(deltaX, deltaY);
  // Slowness is judged on the raw pointer movement, while the move itself uses the delta turned to
  // suit the layer.
  const bool slow = controller_->IsSlowMovement(deltaX, deltaY);
  controller_->MoveGuideline(turned.x, turned.y, slow);
  setNeedsDisplay();
}

void GuidelineView::guidelineMouseUp() { controller_->ClearSnapGuidelineInfo(); }

std::optional<Qt::CursorShape> GuidelineView::guidelineMouseMoved(PointD location) {
  const int hit = controller_->IsOnGuideline(location.x, location.y);
  if (hit == KVTCtrlGuidelineView::kNone) {
    m_isONGuideLine = false;
    return std::nullopt;
  }
  m_isONGuideLine = true;
  if (hit == KVTCtrlGuidelineView::kBoth) return Qt::CrossCursor;
  const bool sideways = m_Rotate == -90 || m_Rotate == -270;
  const bool horizontal = hit == KVTCtrlGuidelineView::kHorizontal;
  // A quarter turn swaps how the lines look on screen. A horizontal line normally gets the
  // vertical resize cursor, but at -90 both flags are true, so it gets the horizontal one.
  return horizontal != sideways ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

void GuidelineView::draw(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 1), kLineWidth));
  const auto& grid = controller_->GetThirdsGrid().points;
  for (int line = 0; line < 4; ++line)
    painter.drawLine(ToQt(PointD{grid[line * 4], grid[line * 4 + 1]}), ToQt(PointD{grid[line * 4 + 2], grid[line * 4 + 3]}));
  const auto& r = controller_->GetValidateImageRect();
  painter.setPen(QPen(m_GuideLineColor, kLineWidth));
  // The controller's positions are offsets within the image rectangle, so its origin is added
  // before drawing.
  const double hy = r.y + controller_->GetHorizonStartPosition();
  painter.drawLine(ToQt(PointD{r.x, hy}), ToQt(PointD{r.x + r.width, hy}));
  const double vx = r.x + controller_->GetVerticalStartPosition();
  painter.drawLine(ToQt(PointD{vx, r.y}), ToQt(PointD{vx, r.y + r.height}));
  painter.restore();
}

}  // namespace liveview
