#pragma once
// A menu item whose face is a view (a list in a submenu, say). The pointer reaches the view as any
// widget under it; while the menu that holds the item is open, the keys it would take for its own
// navigation (arrows, Return, letters) go to the view first (its focused part, or its focus proxy),
// and only what the view leaves goes on to the menu. Escape always closes the menu. Main thread only.
#include <QPointer>
#include <QWidgetAction>

class QMenu;

namespace port::appkit {

class ViewMenuItem final : public QWidgetAction {
 public:
  // Adds itself to menu, which owns it; the item owns the view.
  ViewMenuItem(QMenu* menu, QWidget* view);
  ~ViewMenuItem() override;

  QWidget* View() const { return defaultWidget(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Held as a QObject: the item goes while the menu is being destroyed, when it is no longer a QMenu.
  QPointer<QObject> menu_;
  bool forwarding_ = false;
};

}  // namespace port::appkit
