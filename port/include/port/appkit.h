#pragma once
// Window behaviours the system expects of its platform's toolkit and Qt lacks, as small classes
// over Qt Widgets. Only code that runs with a Qt application includes this header.
#include <QString>
#include <memory>

class QWidget;
class QLabel;
class QPushButton;

namespace port::appkit {

// When the process has a Qt application: installs Qt's main-queue poster (port/dispatch) and
// main-loop pump (port/runloop) in the calling deliverable's copies of those modules; true then.
bool InstallQtMainQueue();
bool HasQtApplication();

// Window levels as the platform numbers them; above kNormalWindowLevel a window stays on top.
constexpr int kNormalWindowLevel = 0;

// A non-modal alert: a title, two message lines and a button that closes it. Main thread only.
class AlertWindow {
 public:
  AlertWindow();
  ~AlertWindow();
  AlertWindow(const AlertWindow&) = delete;
  AlertWindow& operator=(const AlertWindow&) = delete;

  void SetTitle(const QString& text);
  void SetMessageUpper(const QString& text);
  void SetMessageLower(const QString& text);
  void SetButtonTitle(const QString& text);
  void SetLevel(int level);
  int Level() const { return level_; }
  // Shows the window, or shows it again in front when it is already shown.
  void Show();
  // Brings the application's window to the front, as far as the window system allows.
  void Activate();
  void Close();
  bool IsVisible() const;
  QWidget* Widget() const { return window_.get(); }
  QPushButton* Button() const { return button_; }

 private:
  std::unique_ptr<QWidget> window_;
  QLabel* title_ = nullptr;
  QLabel* upper_ = nullptr;
  QLabel* lower_ = nullptr;
  QPushButton* button_ = nullptr;
  int level_ = kNormalWindowLevel;
};

}  // namespace port::appkit
