#pragma once
// A warning shown on a window with one OK button, one at a time: asked again while it is still
// shown, it stays as it is (a run of failures gives the photographer one box to close, not a pile).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "port/appkit/alert.h"

class WindowNotice {
 public:
  WindowNotice() = default;
  WindowNotice(const WindowNotice&) = delete;
  WindowNotice& operator=(const WindowNotice&) = delete;

  // Main thread. The notice goes once its box has closed.
  void Show(QWidget* window, const QString& message, const QString& informative = {});
  bool IsShown() const { return alert_ != nullptr; }

 private:
  std::unique_ptr<port::appkit::Alert> alert_;
  // The owner may go while its box is shown: the box's answer then finds no one.
  std::shared_ptr<WindowNotice*> self_ = std::make_shared<WindowNotice*>(this);
};
