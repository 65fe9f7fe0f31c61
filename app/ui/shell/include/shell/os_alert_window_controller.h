#pragma once
// The modal warning about the operating-system version: a message and OK, centred on its screen.
// The application runs it modally; closing it ends the modal run.
#include <QDialog>
#include <memory>

#include "shell/screen_space.h"

class QLabel;
class QPushButton;
class OSAlertWindowController;

class OSAlertWindow : public QDialog {
 public:
  explicit OSAlertWindow(OSAlertWindowController* controller) : controller_(controller) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  OSAlertWindowController* controller_;
};

class OSAlertWindowController {
 public:
  explicit OSAlertWindowController(ScreenSpace screens = ScreenSpace());
  ~OSAlertWindowController();
  OSAlertWindowController(const OSAlertWindowController&) = delete;
  OSAlertWindowController& operator=(const OSAlertWindowController&) = delete;

  QDialog* window() const { return window_.get(); }
  QWidget* view() const;
  QLabel* textMessage() const { return textMessage_; }
  QPushButton* btnOK() const { return btnOK_; }

  void windowDidLoad();
  // Shows the window as the application's modal window until it closes.
  void runModal();
  void didPushOKButton();
  void windowWillClose();

 private:
  ScreenSpace screens_;
  std::unique_ptr<OSAlertWindow> window_;
  QLabel* textMessage_ = nullptr;
  QPushButton* btnOK_ = nullptr;
};
