#pragma once
// The guidelines over the live image: the rule-of-thirds grid in black and the two movable lines in
// the chosen colour. Positions, snapping and drag rules are the guideline controller's; the view
// holds one reference on it (made here) and gives it back when destroyed.
#include <QColor>
#include <QCursor>
#include <optional>

#include "liveview/live_layer.h"

class KVTCtrlGuidelineView;

namespace liveview {

class GuidelineView : public LiveLayer {
 public:
  GuidelineView();
  ~GuidelineView() override;

  KVTCtrlGuidelineView* kvtController() const { return controller_; }

  void setGuidelineRect(const RectD& rect);
  bool checkPreviewImageSizeChanged(const RectD& rect) const;
  void changeGuidelineForValidateImageRect() { setNeedsDisplay(); }
  void setDefaultMoveGuideline();
  void setRotate(double degrees) { m_Rotate = degrees; }
  double rotate() const { return m_Rotate; }
  void setGuideLineColor(long rgb);
  QColor guideLineColor() const { return m_GuideLineColor; }
  long getSelectedGuideline() const;
  bool isOnGuideLine() const { return m_isONGuideLine; }

  // The pointer, in the view's points (origin bottom-left); a drag gives the pointer's movement.
  void guidelineMouseDown(PointD location);
  void guidelineMouseDragged(double deltaX, double deltaY);
  void guidelineMouseUp();
  // The cursor for the pointer there; none leaves it alone.
  std::optional<Qt::CursorShape> guidelineMouseMoved(PointD location);
  Qt::CursorShape guidelineMouseExited() { return Qt::ArrowCursor; }
  PointD transformedDeltaX(double dx, double dy) const { return TransformedDelta(m_Rotate, dx, dy); }

 protected:
  void draw(QPainter& painter) const override;

 private:
  KVTCtrlGuidelineView* controller_;
  double m_Rotate = 0;
  QColor m_GuideLineColor;
  bool m_isONGuideLine = false;
};

}  // namespace liveview
