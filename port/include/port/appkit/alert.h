#pragma once
// A message box whose buttons answer 1000, 1001, … in the order they were added, with an optional
// accessory widget below the texts; run modally or as a sheet on a window. Tests install a responder
// that answers in place of the user, so nothing is shown.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QMessageBox;

namespace port::appkit {

constexpr long kAlertFirstButtonReturn = 1000;
constexpr long kAlertSecondButtonReturn = 1001;
constexpr long kAlertThirdButtonReturn = 1002;

class Alert {
 public:
  enum class Style { kWarning, kInformational, kCritical };
  using Responder = std::function<long(const Alert& alert)>;

  Alert();
  ~Alert();
  Alert(const Alert&) = delete;
  Alert& operator=(const Alert&) = delete;

  void SetMessageText(const QString& text) { message_ = text; }
  void SetInformativeText(const QString& text) { informative_ = text; }
  void SetAlertStyle(Style style) { style_ = style; }
  void AddButton(const QString& title) { buttons_.push_back(title); }
  // Shown below the texts; the alert does not take it over (the caller keeps it alive while running).
  void SetAccessoryView(QWidget* view) { accessory_ = view; }
  // The window a modal run belongs to: the alert stays in front of it (transient for it).
  void SetParentWindow(QWidget* window) { parent_ = window; }
  QWidget* ParentWindow() const { return parent_; }

  const QString& MessageText() const { return message_; }
  const QString& InformativeText() const { return informative_; }
  const std::vector<QString>& ButtonTitles() const { return buttons_; }
  QWidget* AccessoryView() const { return accessory_; }
  Style AlertStyle() const { return style_; }

  // Waits for the answer: 1000 + the index of the button pressed.
  long RunModal();
  // Shows the alert modal to window and returns; completion gets the answer later on the main thread.
  void BeginSheetModal(QWidget* window, std::function<void(long)> completion);
  // The box while it is shown (for tests that press its buttons), else null.
  QMessageBox* Box() const { return box_; }

  static void SetResponder(Responder responder);
  static bool HasResponder();

 private:
  QMessageBox* MakeBox(QWidget* parent);
  long ResponseOf(QMessageBox* box) const;

  QString message_;
  QString informative_;
  Style style_ = Style::kWarning;
  std::vector<QString> buttons_;
  QPointer<QWidget> accessory_;  // the caller may destroy it first
  QPointer<QWidget> parent_;
  QMessageBox* box_ = nullptr;
};

}  // namespace port::appkit
