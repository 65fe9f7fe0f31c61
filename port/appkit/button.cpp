#include "port/appkit/button.h"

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

void Button::SetEnabled(bool enabled) {
  QPushButton::setEnabled(enabled);
  NotifyMenuEnabled(this, enabled);
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void Slider::SetEnabled(bool enabled) {
  QSlider::setEnabled(enabled);
  NotifyMenuEnabled(this, enabled);
}

}  // namespace port::appkit
