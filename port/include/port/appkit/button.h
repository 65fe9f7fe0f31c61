#pragma once
// Buttons and sliders whose enabling also tells the application, so the main-menu item bound to the
// control (by its object name) follows it. Main thread only.
#include <QPushButton>
#include <QSlider>
#include <functional>

namespace port::appkit {

// Called after a Button or Slider changed its enabled state; the application installs one.
using MenuEnabledHook = std::function<void(QWidget* control, bool enabled)>;
void SetMenuEnabledHook(MenuEnabledHook hook);
void NotifyMenuEnabled(QWidget* control, bool enabled);

class Button : public QPushButton {
 public:
  explicit Button(QWidget* parent = nullptr);
  // Enables or disables the control, then tells the menu hook.
  virtual void SetEnabled(bool enabled);
};

class Slider : public QSlider {
 public:
  explicit Slider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
  virtual void SetEnabled(bool enabled);
};

}  // namespace port::appkit
