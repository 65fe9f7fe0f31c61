/*
 * Lets a slider be moved by mouse or arrow keys and reports to its owner through one action
 * callback. A value changed by mouse or by code runs the action at once, while an arrow press
 * moves the value silently and the action runs when the key is released. The key delegate is told
 * when such a key operation starts and ends, the end coming before the action.
 */
#include "settings/custom_slider.h"

#include <QKeyEvent>
#include <algorithm>

#include "port/appkit/key_equivalent.h"

namespace {
// The step as the slider's integer value.
constexpr int kStep = static_cast<int>(CustomSlider::NORMAL_INCREMENT);

// Left and up give -1 and lower the value, right and down give 1; 0 sends the key on to the base
// class.
int ArrowDirection(const QKeyEvent& event) {
  const auto key = port::appkit::KeyEquivalentOf(event);
  if (!key) return 0;
  switch (key->keyCode) {
    case CustomSlider::LEFT_ARROW_KEY:
    case CustomSlider::UP_ARROW_KEY: return -1;
    case CustomSlider::RIGHT_ARROW_KEY:
    case CustomSlider::DOWN_ARROW_KEY: return 1;
    default: return 0;
  }
}
}  // namespace

CustomSlider::CustomSlider(QWidget* parent) : Slider(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractSlider::valueChanged, this, [this] {
    if (!settingByKey_) SendAction();
  });
}

void CustomSlider::SendAction() {
  if (action_) action_(this);
}

void CustomSlider::setFocus() {
  if (window()) QWidget::setFocus(Qt::OtherFocusReason);
}

void CustomSlider::keyPressEvent(QKeyEvent* event) {
  const int direction = ArrowDirection(*event);
  if (direction == 0) {
    Slider::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!event->isAutoRepeat() && keyDelegate_) keyDelegate_->startKeyOperationWithSender(this);
  // setValue emits valueChanged before it returns, so the flag must be set around it, or each
  // repeat of a held key would run the action.
  settingByKey_ = true;
  setValue(direction < 0 ? std::max(minimum(), value() - kStep) : std::min(maximum(), value() + kStep));
  settingByKey_ = false;
}

void CustomSlider::keyReleaseEvent(QKeyEvent* event) {
  // Qt reports each repeat as a release and a press; only the real release ends the operation.
  if (ArrowDirection(*event) != 0 && !event->isAutoRepeat()) {
    if (keyDelegate_) keyDelegate_->finishKeyOperationWithSender(this);
    SendAction();
  }
  Slider::keyReleaseEvent(event);
}

void CustomSlider::mousePressEvent(QMouseEvent* event) {
  QWidget::setFocus(Qt::MouseFocusReason);
  Slider::mousePressEvent(event);
}

void CustomSlider::focusInEvent(QFocusEvent* event) {
  Slider::focusInEvent(event);
  update();
}

void CustomSlider::focusOutEvent(QFocusEvent* event) {
  Slider::focusOutEvent(event);
  update();
}
