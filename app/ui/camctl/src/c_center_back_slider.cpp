/*
 * Turns the dragging of a knob into a value from 0 to 1 and springs the knob back to the middle on
 * release. The knob reports its mouse events here as to a delegate; this class moves it and then
 * tells its own delegate, which can read GetNormalizedValue.
 */
#include "camctl/c_center_back_slider.h"

CCenterBackSlider::CCenterBackSlider(QWidget* parent) : QWidget(parent), m_manipulator(new DraggableView(this)) {}

void CCenterBackSlider::initializeController() {
  m_manipulator->setButtonFileNames("zoom_lever_n_m.png", "zoom_lever_h_m.png", "zoom_lever_s_m.png",
                                    "zoom_lever_n_m.png");
  m_manipulator->setDelegate(this);
  ResetManipulator();
}

int CCenterBackSlider::Travel() const { return width() - m_manipulator->width(); }

// The knob rests on the track's bottom edge.
void CCenterBackSlider::MoveKnob(int x) { m_manipulator->move(x, height() - m_manipulator->height()); }

void CCenterBackSlider::ResetManipulator() { MoveKnob(Travel() / 2); }

double CCenterBackSlider::PointerX(QMouseEvent* event) const {
  return m_manipulator->mapToParent(event->position()).x();
}

// Keeps the grab point under the pointer: a knob at 40 grabbed at 46 stores -6, so a pointer at 60
// puts it at 54.
void CCenterBackSlider::notifyMouseDown(DraggableView*, QMouseEvent* event) {
  m_offset = static_cast<float>(m_manipulator->x() - PointerX(event));
}

void CCenterBackSlider::notifyMouseDragged(DraggableView*, QMouseEvent* event) {
  if (!m_manipulator->isEnabled()) return;
  const float wanted = static_cast<float>(PointerX(event) + m_offset);
  const int travel = Travel();
  float x = wanted;
  if (wanted < 0)
    x = 0;
  else if (wanted > travel)
    x = static_cast<float>(travel);
  MoveKnob(static_cast<int>(x));
  if (m_delegate != nullptr) m_delegate->notifyMouseDragging(this);
}

void CCenterBackSlider::notifyMouseUp(DraggableView*, QMouseEvent*) {
  ResetManipulator();
  // The knob is already centred here, so a value read in this call is the resting one.
  if (m_delegate != nullptr) m_delegate->notifyMouseUp(this);
}

double CCenterBackSlider::GetNormalizedValue() const {
  const int travel = Travel();
  // Without room to move there is no ratio to form, and the middle avoids a division by zero.
  if (travel <= 0) return 0.5;
  return static_cast<double>(m_manipulator->x()) / travel;
}

void CCenterBackSlider::SetEnabled(bool enabled) {
  if (m_manipulator->isEnabled() != enabled) m_manipulator->SetEnabled(enabled);
}
