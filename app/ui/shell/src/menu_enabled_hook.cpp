#include "shell/menu_enabled_hook.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QObject>
#include <QWidget>
#include <string>

#include "port/appkit/button.h"
#include "tether/menu_tables.h"
#include "tether/tether_task.h"

namespace shell {
namespace {

// The control as the delegate sees it; a child of the widget, so it goes with it (the menu item
// that represents it notices through its guard).
class WidgetControl final : public QObject, public TetherControl {
 public:
  explicit WidgetControl(QWidget* widget) : QObject(widget), widget_(widget) {}
  TetherControlKind Kind() const override {
    if (dynamic_cast<QAbstractSlider*>(widget_)) return TetherControlKind::Slider;
    if (dynamic_cast<QAbstractButton*>(widget_)) return TetherControlKind::Button;
    return TetherControlKind::Other;
  }
  std::string Identifier() const override { return widget_->objectName().toStdString(); }
  bool IsEnabled() const override { return widget_->isEnabled(); }
  bool IsHidden() const override { return widget_->isHidden(); }

 private:
  QWidget* widget_;
};

bool IsBound(const std::string& identifier) {
  for (const MenuControlRow& row : MenuButtonRows())
    if (identifier == row.identifier) return true;
  for (const MenuControlRow& row : MenuSliderRows())
    if (identifier == row.identifier) return true;
  return false;
}

WidgetControl* ControlOf(QWidget* widget) {
  for (QObject* child : widget->children())
    if (auto* control = dynamic_cast<WidgetControl*>(child)) return control;
  return new WidgetControl(widget);
}

}  // namespace

void InstallMenuEnabledHook(TetherTask& task) {
  port::appkit::SetMenuEnabledHook([&task](QWidget* control, bool enabled) {
    // Only controls a menu item is bound to: the others would cost a state read for nothing.
    if (!control || !IsBound(control->objectName().toStdString())) return;
    task.setMenuEnabled(ControlOf(control), enabled);
  });
}

void RemoveMenuEnabledHook() { port::appkit::SetMenuEnabledHook(nullptr); }

}  // namespace shell
