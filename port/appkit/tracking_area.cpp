#include "port/appkit/tracking_area.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace port::appkit {

TrackingArea::TrackingArea(QWidget* owner, unsigned options)
    : QObject(owner), owner_(owner), options_(options), inside_((options & kAssumeInside) != 0) {
  if (options & kMouseMoved) owner->setMouseTracking(true);
  owner->installEventFilter(this);
}

TrackingArea::~TrackingArea() = default;

bool TrackingArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched != owner_) return false;
  const bool reportsCrossing = (options_ & kEnteredAndExited) != 0;
  switch (event->type()) {
    case QEvent::Enter:
      inside_ = true;
      if (reportsCrossing && onEntered) onEntered();
      break;
    case QEvent::Leave:
      inside_ = false;
      if (reportsCrossing && onExited) onExited();
      break;
    case QEvent::MouseMove:
      if ((options_ & kMouseMoved) && onMoved) onMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
      break;
    default:
      break;
  }
  return false;
}

}  // namespace port::appkit
