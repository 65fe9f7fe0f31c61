#pragma once
// The shortcut table's key field: a click starts capturing, a key press becomes the shortcut's
// text ("⌥", "⌃", "⇧", "⌘", then the key's name) when the delegate takes it; Return, keypad Enter
// or the loss of focus ends capturing. A restricted field cannot be clicked.
#include <QLineEdit>
#include <string>

class TetherTask;
class InputKeyText;

class InputKeyTextDelegate {
 public:
  virtual ~InputKeyTextDelegate() = default;
  virtual void delegateInputKeyTextMouseDown(InputKeyText* field, int rowIndex) = 0;
  virtual void delegateInputKeyTextResignResponder(InputKeyText* field) = 0;
  // Whether the field may show text; a field without this answer always may.
  virtual bool delegateInputKeyTextChange(const std::string& text) = 0;
};

class InputKeyText : public QLineEdit {
 public:
  explicit InputKeyText(QWidget* parent = nullptr);

  void setRestriction(bool restriction);
  bool restriction() const { return restriction_; }
  bool isEditing() const { return isEditing_; }
  void setRowIndex(int row) { rowIndex_ = row; }
  int rowIndex() const { return rowIndex_; }
  void setInputKeyTextDelegate(InputKeyTextDelegate* delegate) { delegate_ = delegate; }
  InputKeyTextDelegate* inputKeyTextDelegate() const { return delegate_; }
  // The application delegate whose menus are off while a key is captured; may be null.
  void setApplicationDelegate(TetherTask* task) { task_ = task; }
  void setTextColor(const QColor& color);
  QColor textColor() const;

  void startEdit();
  void endEdit() { isEditing_ = false; }
  // A platform key press (virtual key code, modifier flags).
  void keyDown(std::uint16_t keyCode, std::uint64_t modifierFlags);

 protected:
  bool event(QEvent* event) override;  // Tab and Backtab reach keyPressEvent, not the focus chain
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void resignFirstResponder();

  bool restriction_ = false;
  bool isEditing_ = false;
  int rowIndex_ = -1;
  InputKeyTextDelegate* delegate_ = nullptr;
  TetherTask* task_ = nullptr;
};
