#pragma once
// A spring-back lever: a knob dragged sideways inside the track that jumps back to the middle when
// released. The camera panel reads its normalised position while it is dragged (the power-zoom
// speed) and stops on release.
#include <QWidget>

#include "shell/draggable_view.h"

class CCenterBackSlider;

class DraggableControlDelegate {
 public:
  virtual ~DraggableControlDelegate() = default;
  virtual void notifyMouseDragging(CCenterBackSlider* slider) = 0;
  virtual void notifyMouseUp(CCenterBackSlider* slider) = 0;
};

class CCenterBackSlider : public QWidget, public DraggableViewDelegate {
 public:
  explicit CCenterBackSlider(QWidget* parent = nullptr);

  // Sets the knob's pictures, takes its events and centres it.
  void initializeController();
  void ResetManipulator();
  // 0 at the left end, 0.5 in the middle, 1 at the right end; 0.5 when the knob fills the track.
  double GetNormalizedValue() const;
  // Passes the state to the knob when it differs from the knob's.
  void SetEnabled(bool enabled);

  DraggableView* manipulator() const { return m_manipulator; }
  void setManipulator(DraggableView* manipulator) { m_manipulator = manipulator; }
  DraggableControlDelegate* delegate() const { return m_delegate; }
  void setDelegate(DraggableControlDelegate* delegate) { m_delegate = delegate; }

  void notifyMouseDown(DraggableView* view, QMouseEvent* event) override;
  void notifyMouseDragged(DraggableView* view, QMouseEvent* event) override;
  void notifyMouseUp(DraggableView* view, QMouseEvent* event) override;

 private:
  // The pointer's x in the lever's coordinates.
  double PointerX(QMouseEvent* event) const;
  // The knob's room to move; 0 or less when it fills the track.
  int Travel() const;
  void MoveKnob(int x);

  DraggableView* m_manipulator;
  float m_offset = 0;
  DraggableControlDelegate* m_delegate = nullptr;  // not owned
};
