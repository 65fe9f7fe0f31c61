/*
 * A controller owns the window and keeps plain pointers to the widgets in it, while the window
 * points back to the controller so its close event can reach it.
 */
#pragma once
// The About box: the application's name and version, its copyright and licence, a close button.
// Closing it, by the button or the window, tells the delegate once.
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class AboutBox;

class AboutBoxDelegate {
 public:
  virtual ~AboutBoxDelegate() = default;
  virtual void close_AboutBox() = 0;
};

class AboutBoxWindow : public QWidget {
 public:
  // The controller is not owned and must outlive this window, which holds when the window lives in
  // that controller's window_.
  explicit AboutBoxWindow(AboutBox* controller) : controller_(controller) {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AboutBox* controller_;
};

class AboutBox {
 public:
  AboutBox();
  ~AboutBox();
  // Not copyable: the window is singly owned and points back to one particular controller.
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  // The delegate is not owned, so it must stay alive for as long as it is set here.
  void setDelegate(AboutBoxDelegate* delegate) { delegate_ = delegate; }
  AboutBoxDelegate* delegate() const { return delegate_; }
  QWidget* window() const { return window_.get(); }

  void windowDidLoad();
  void onClose();
  void windowWillClose();

  QLabel* lblVersion() const { return lblVersion_; }
  QLabel* lblCopyright() const { return lblCopyright_; }
  QPlainTextEdit* txvLicence() const { return txvLicence_; }
  QPushButton* btnClose() const { return btnClose_; }
  QLabel* lblStartingMode() const { return lblStartingMode_; }

 private:
  AboutBoxDelegate* delegate_ = nullptr;
  bool closed_ = false;
  std::unique_ptr<AboutBoxWindow> window_;
  // These widget pointers start null, so the accessors return null until they are assigned.
  QLabel* lblVersion_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
  QPlainTextEdit* txvLicence_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QLabel* lblStartingMode_ = nullptr;
};
