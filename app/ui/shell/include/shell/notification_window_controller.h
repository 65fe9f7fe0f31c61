#pragma once
// The small notice after a transfer: an icon, a title and a text in the top-right corner of the main
// screen's visible area, hidden again 5 seconds (on port::clock) after the last reset.
#include <QWidget>
#include <cstdint>
#include <memory>

#include "shell/screen_space.h"

class QLabel;

class NotificationWindowController {
 public:
  static constexpr std::int64_t kHideAfterMs = 5000;

  explicit NotificationWindowController(ScreenSpace screens = ScreenSpace());
  ~NotificationWindowController();
  NotificationWindowController(const NotificationWindowController&) = delete;
  NotificationWindowController& operator=(const NotificationWindowController&) = delete;

  QWidget* window() const { return window_.get(); }
  void windowDidLoad();
  void showNotify(bool show);
  void resetTimer();
  void onTimer();
  bool hasHideTimer() const { return hideTimer_ != 0; }

  QLabel* imgIcon() const { return imgIcon_; }
  QLabel* lblTitle() const { return lblTitle_; }
  QLabel* lblInformativeText() const { return lblInformativeText_; }

 private:
  ScreenSpace screens_;
  std::unique_ptr<QWidget> window_;
  QLabel* imgIcon_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblInformativeText_ = nullptr;
  // The pending timer's number, 0 for none: a timer whose number is no longer this one is cancelled.
  std::uint64_t hideTimer_ = 0;
  std::uint64_t lastTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
