#include "port/appkit/button.h"

#include <QEvent>
#include <QMetaObject>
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

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  QObject::connect(this, &QSlider::sliderReleased, this, [this] { SendAction(); });
  QObject::connect(this, &QSlider::actionTriggered, this, [this](int action) {
    // A drag's moves are sent once, when it ends.
    if (action == SliderNoAction || (action == SliderMove && isSliderDown())) return;
    // The action is announced before the knob takes its new value: look once it has. A click that
    // set the knob where it landed is a drag too, sent by its release (maybe already).
    const int before = value();
    const unsigned sends = sends_;
    QMetaObject::invokeMethod(
        this,
        [this, before, sends] {
          if (value() != before && !isSliderDown() && sends == sends_) SendAction();
        },
        Qt::QueuedConnection);
  });
}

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
