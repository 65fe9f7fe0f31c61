#pragma once
// Buttons and sliders whose enabled state also tells the application, so the main-menu item bound to
// the control (by its object name) follows it: every change counts, whichever way it came (the
// control's own enabling, a parent's, a window's). Main thread only.
#include <QPushButton>
#include <QSlider>
#include <functional>

class QEvent;

namespace port::appkit {

// Called after a Button or Slider changed its enabled state; the application installs one.
using MenuEnabledHook = std::function<void(QWidget* control, bool enabled)>;
void SetMenuEnabledHook(MenuEnabledHook hook);
void NotifyMenuEnabled(QWidget* control, bool enabled);

class Button : public QPushButton {
 public:
  explicit Button(QWidget* parent = nullptr);
  // Enables or disables the control; the menu hook hears of the change.
  virtual void SetEnabled(bool enabled);

 protected:
  void changeEvent(QEvent* event) override;
};

class Slider : public QSlider {
 public:
  explicit Slider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
  virtual void SetEnabled(bool enabled);

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace port::appkit
