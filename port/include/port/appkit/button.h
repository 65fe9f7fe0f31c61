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
  // The slider's action, sent as a slider that is not continuous sends it: once when a drag ends,
  // and after every click on the track, key press, wheel step or held repeat that moved the knob.
  // Values set by the program send nothing.
  void SetAction(std::function<void()> action) { action_ = std::move(action); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void SendAction() {
    ++sends_;
    if (action_) action_();
  }
  std::function<void()> action_;
  unsigned sends_ = 0;
};

}  // namespace port::appkit
