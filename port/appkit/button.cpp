#include "port/appkit/button.h"

#include <QEvent>
#include <utility>

namespace port::appkit {
namespace {
MenuEnabledHook& Hook() {
  static MenuEnabledHook hook;
  return hook;
}
}  // namespace

void SetMenuEnabledHook(MenuEnabledHook hook) { Hook() = std::move(hook); }

void NotifyMenuEnabled(QWidget* control, bool enabled) {
  if (Hook()) Hook()(control, enabled);
}

Button::Button(QWidget* parent) : QPushButton(parent) {}

// A change reaches the hook through changeEvent; a call that changes nothing is told as well, so
// the bound item learns its control.
void Button::SetEnabled(bool enabled) {
  const bool before = isEnabled();
  QPushButton::setEnabled(enabled);
  if (isEnabled() == before) NotifyMenuEnabled(this, before);
}

void Button::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) NotifyMenuEnabled(this, isEnabled());
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void Slider::SetEnabled(bool enabled) {
  const bool before = isEnabled();
  QSlider::setEnabled(enabled);
  if (isEnabled() == before) NotifyMenuEnabled(this, before);
}

void Slider::changeEvent(QEvent* event) {
  QSlider::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) NotifyMenuEnabled(this, isEnabled());
}

}  // namespace port::appkit
