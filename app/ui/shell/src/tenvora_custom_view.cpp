/*
 * Paints the compact window's rounded grey body and lets the user drag the window by it.
 * Left-button presses and moves are turned into bottom-left window coordinates and handed to the
 * controller, which moves the window; other mouse input goes to QWidget.
 */
#include "shell/tenvora_custom_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "shell/tenvora_camera_status.h"

Tenvora_CustomView::Tenvora_CustomView(Tenvora_CameraStatus* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName("customView");
}

QSize Tenvora_CustomView::sizeHint() const {
  return QSize(Tenvora_CameraStatus::kWidth, Tenvora_CameraStatus::kHeight);
}

void Tenvora_CustomView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Source mode replaces pixels instead of blending, so the transparent fill really clears the
  // corners.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(rect(), Qt::transparent);
  QPainterPath body;
  body.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  p.setClipPath(body);
  p.fillPath(body, QColor(kBodyGrey, kBodyGrey, kBodyGrey));
}

QPointF Tenvora_CustomView::LocationInWindow(const QMouseEvent* event) const {
  const QPointF inWindow = mapTo(window(), event->position());
  // Qt counts y downward: in a 168-high window, y = 10 becomes 158.
  return QPointF(inWindow.x(), window()->height() - inWindow.y());
}

void Tenvora_CustomView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  controller_->mouseDown(LocationInWindow(event));
}

void Tenvora_CustomView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  controller_->mouseDragged(LocationInWindow(event));
}
