/*
 * Passes wheel, press and release events from a scroll area and its scroll bars to a delegate.
 * Wheel events are accepted even with no delegate set, so they do not travel on to the parent
 * widget.
 */
#include "liveview_interaction/liveview_scroll_view.h"

#include <QMouseEvent>
#include <QWheelEvent>

LiveviewScrollView::LiveviewScrollView(QWidget* parent) : QScrollArea(parent) {}

void LiveviewScrollView::wheelEvent(QWheelEvent* event) {
  // One axis whose policy is not AlwaysOff is enough to forward the wheel; with both off the event
  // is swallowed.
  const bool hasScroller = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
                           verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  if (hasScroller && m_delegate != nullptr) m_delegate->notifyScrollWheel(event, this);
  event->accept();  // never scrolled here
}

LiveviewScroller::LiveviewScroller(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void LiveviewScroller::wheelEvent(QWheelEvent* event) {
  if (m_delegate != nullptr) m_delegate->notifyScrollWheel(event, this);
  event->accept();
}

void LiveviewScroller::mousePressEvent(QMouseEvent* event) {
  // The start notice precedes QScrollBar's own press handling and the end notice follows its
  // release handling, so value changes made by either fall between the two.
  if (m_delegate != nullptr && isEnabled()) m_delegate->notifyScrollStart();
  QScrollBar::mousePressEvent(event);
}

void LiveviewScroller::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  if (m_delegate != nullptr && isEnabled()) m_delegate->notifyScrollEnd();
}
