#include "port/appkit/view_menu_item.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace port::appkit {

ViewMenuItem::ViewMenuItem(QMenu* menu, QWidget* view) : QWidgetAction(menu), menu_(menu) {
  setDefaultWidget(view);
  menu->addAction(this);
  menu->installEventFilter(this);
}

ViewMenuItem::~ViewMenuItem() {
  if (menu_) menu_->removeEventFilter(this);
}

bool ViewMenuItem::eventFilter(QObject* watched, QEvent* event) {
  // A key the view left climbs back to the menu, which then takes it as its own.
  if (watched != menu_ || event->type() != QEvent::KeyPress || forwarding_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QWidget* view = View();
  if (key->key() == Qt::Key_Escape || !view || !view->isVisible()) return false;
  QWidget* focus = view->focusWidget();
  // The view's focused part, else the part it names as its focus proxy, else the view itself.
  QWidget* target = focus && view->isAncestorOf(focus) ? focus : view->focusProxy() ? view->focusProxy() : view;
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                 static_cast<ushort>(key->count()));
  forwarding_ = true;
  QCoreApplication::sendEvent(target, &copy);
  forwarding_ = false;
  return true;
}

}  // namespace port::appkit
