/*
 * Lays out a navigator and its subviews from upright frames with y upwards, shown turned by
 * quarter turns. The base view owns the rotation and the box; a subview keeps only its own upright
 * frame and asks its parent for the rest. A change of the base's frame or rotation lays out the
 * base and then its direct subviews again, while a subview's own change affects that subview
 * alone. The image view turns its picture while painting, since its widget is already in turned
 * geometry.
 */
#include "liveview/navigator_base_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "port/appkit/geometry.h"

namespace {

// A point of an upright W x H box (y upwards) turned clockwise by quarter turns, in the turned box.
QPointF TurnPoint(QPointF p, QSizeF box, int turns) {
  // In a 4 x 3 box, one turn takes the top right corner (4, 3) to (3, 0), the bottom right corner
  // of the 3 x 4 turned box.
  switch (turns) {
    case 1: return {p.y(), box.width() - p.x()};
    case 2: return {box.width() - p.x(), box.height() - p.y()};
    case 3: return {box.height() - p.y(), p.x()};
    default: return p;
  }
}

QSizeF TurnedSize(QSizeF size, int turns) { return turns % 2 ? size.transposed() : size; }

}  // namespace

NavigatorSubview::NavigatorSubview(NavigatorBaseView* parent) : QWidget(parent) {}

// Null when the parent is missing or of another type; callers then use no turns and an empty size,
// and Relayout leaves the geometry alone.
NavigatorBaseView* NavigatorSubview::base() const { return dynamic_cast<NavigatorBaseView*>(parentWidget()); }

int NavigatorSubview::QuarterTurns() const { return base() ? base()->QuarterTurns() : 0; }

QSizeF NavigatorSubview::superviewSize() const { return base() ? base()->boundsSize() : QSizeF(); }

void NavigatorSubview::setFrame(const QRectF& frame) {
  frame_ = frame;
  Relayout();
}

void NavigatorSubview::Relayout() {
  // toAlignedRect rounds outwards, so a fractional frame is never cut off.
  if (NavigatorBaseView* b = base()) setGeometry(b->TurnedGeometry(frame_).toAlignedRect());
}

NavigatorBaseView::NavigatorBaseView(QWidget* parent) : QWidget(parent) {}

void NavigatorBaseView::setFrame(const QRectF& frame) {
  frame_ = frame;
  Relayout();
  for (auto* child : findChildren<NavigatorSubview*>(Qt::FindDirectChildrenOnly)) child->Relayout();
}

void NavigatorBaseView::setFrameCenterRotation(double degrees) {
  rotation_ = degrees;
  // Setting the same frame again lays out this view and its subviews with the new rotation.
  setFrame(frame_);
  QWidget::update();
}

int NavigatorBaseView::QuarterTurns() const {
  // Negative degrees are clockwise: -90 gives 1 turn. For 90 the quotient is -1, and as % keeps
  // the sign, adding 4 brings it to 3.
  const long quarter = std::lround(-rotation_ / 90.0);
  return static_cast<int>(((quarter % 4) + 4) % 4);
}

QRectF NavigatorBaseView::TurnedGeometry(const QRectF& frame) const {
  const int turns = QuarterTurns();
  const QSizeF box = frame_.size();
  // Turning can swap which corner is lower or further left, so the rectangle is normalized before
  // it is flipped.
  const QRectF turned = QRectF(TurnPoint(frame.bottomLeft(), box, turns), TurnPoint(frame.topRight(), box, turns))
                            .normalized();
  // Two opposite corners turned give the turned rectangle.
  return port::appkit::FlipFrame(turned, TurnedSize(box, turns).height());
}

void NavigatorBaseView::Relayout() {
  const int turns = QuarterTurns();
  const QSizeF shown = TurnedSize(frame_.size(), turns);
  const QPointF centre = frame_.center();
  // The turn keeps the centre: a 200 x 100 frame at (0, 0) becomes 100 x 200 at (50, -50).
  const QRectF turned(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(), shown.height());
  // QRectF::bottom() is y plus height, which is the top edge when y points upwards.
  const double parentHeight = parentWidget() ? parentWidget()->height() : frame_.bottom();
  setGeometry(port::appkit::FlipFrame(turned, parentHeight).toAlignedRect());
}

void NavigatorBaseView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  painter.fillRect(rect(), Qt::black);
}

void NavigatorImageView::setImage(const QImage& image) {
  image_ = image;
  QWidget::update();
}

void NavigatorImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  const int turns = QuarterTurns();
  const QSizeF upright = frame().size();
  // Fitted to the upright frame, not the widget's turned size, because the painter's rotation does
  // the turning. A square image in a 200 x 100 frame is drawn 100 x 100, with black at both sides.
  QSizeF drawn = QSizeF(image_.size()).scaled(upright, Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90.0 * turns);
  painter.drawImage(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height()), image_);
}
