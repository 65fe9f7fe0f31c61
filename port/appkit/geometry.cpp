#include "port/appkit/geometry.h"

#include <QWidget>

#include "port/appkit.h"

namespace port::appkit {

QRectF FlipFrame(const QRectF& frame, double spaceHeight) {
  return QRectF(frame.x(), spaceHeight - frame.y() - frame.height(), frame.width(), frame.height());
}

bool StaysOnTop(int level) { return level > kNormalWindowLevel && level != kModalPanelWindowLevel; }

void SetWindowLevel(QWidget* window, int level) {
  window->setProperty("windowLevel", level);
  // Changing the flag re-creates a shown window's native window: only when it really changes.
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == StaysOnTop(level)) return;
  const bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, StaysOnTop(level));
  if (visible) window->show();  // changing the flags hides a shown window
}

}  // namespace port::appkit
