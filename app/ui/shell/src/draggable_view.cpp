#include "shell/draggable_view.h"

bool DraggableView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (m_delegate != nullptr) {
        if (event->type() == QEvent::MouseButtonPress)
          m_delegate->notifyMouseDown(this, mouse);
        else if (event->type() == QEvent::MouseMove)
          m_delegate->notifyMouseDragged(this, mouse);
        else
          m_delegate->notifyMouseUp(this, mouse);
      }
      event->accept();
      return true;
    }
    default: return CButton::event(event);
  }
}
