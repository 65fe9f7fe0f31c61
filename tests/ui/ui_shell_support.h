#pragma once
// Helpers of the shell tests: the Qt main queue installed once, and running what it holds.
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QStringList>

#include "port/appkit.h"
#include "port/appkit/pop_up_button.h"

inline void UseQtMainQueue() {
  static const bool installed = port::appkit::InstallQtMainQueue();
  (void)installed;
}

inline void RunMainQueue() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

inline QStringList Titles(const port::appkit::PopUpItems& popUp) {
  QStringList titles;
  for (int i = 0; i < popUp.NumberOfItems(); ++i) titles << popUp.TitleOfItem(i);
  return titles;
}

// A pointer crossing as the window system sends it.
inline void Enter(QWidget* w) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(w, &e);
}

inline void Leave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}
