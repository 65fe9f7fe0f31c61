#pragma once
// An image button whose mouse down, drag and up go to its delegate with the event, and nothing else:
// the button's own tracking does not run. It hears them while disabled too, as the delegate decides
// what a disabled control does with them.
#include <QMouseEvent>

#include "shell/c_button.h"

class DraggableView;

class DraggableViewDelegate {
 public:
  virtual ~DraggableViewDelegate() = default;
  virtual void notifyMouseDown(DraggableView* view, QMouseEvent* event) = 0;
  virtual void notifyMouseDragged(DraggableView* view, QMouseEvent* event) = 0;
  virtual void notifyMouseUp(DraggableView* view, QMouseEvent* event) = 0;
};

class DraggableView : public CButton {
 public:
  using CButton::CButton;
  void setDelegate(DraggableViewDelegate* delegate) { m_delegate = delegate; }
  DraggableViewDelegate* delegate() const { return m_delegate; }

 protected:
  bool event(QEvent* event) override;

 private:
  DraggableViewDelegate* m_delegate = nullptr;  // not owned
};
