#pragma once
// Views that report to a delegate: a table that forwards Return and the arrow keys and tells when
// the pointer moves, a row that reports hover, a text field that reports focus and enabling, a
// label that lets clicks through, and a split view with a black divider whose scroll-area panes
// keep their size.
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <cstdint>

class CustomTableViewDelegate {
 public:
  virtual ~CustomTableViewDelegate() = default;
  virtual void keyDownEventDownArrow() = 0;
  virtual void keyDownEventUpArrow() = 0;
  virtual void keyUpEventArrow() = 0;
  virtual void keyDownEnterKey() = 0;
};

class CustomTableView : public QTableWidget {
 public:
  explicit CustomTableView(QWidget* parent = nullptr);
  void setTableDelegate(CustomTableViewDelegate* delegate) { m_delegate = delegate; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CustomTableViewDelegate* m_delegate = nullptr;  // not owned
};

class CustomTableRowView;

class CustomTableRowViewDelegate {
 public:
  virtual ~CustomTableRowViewDelegate() = default;
  virtual void doHoverEvent(CustomTableRowView* row, std::int64_t index) = 0;
  virtual void doSelectedRow(std::int64_t index) = 0;
  virtual void doDeselectRow(std::int64_t index) = 0;
  virtual bool isKeyUpEventArrow() = 0;
  virtual void setMouseEnterIndex(std::int64_t index) = 0;
};

class CustomTableRowView : public QWidget {
 public:
  explicit CustomTableRowView(QWidget* parent = nullptr);
  void setDelegate(CustomTableRowViewDelegate* delegate) { m_delegate = delegate; }
  void setIndex(std::int64_t index) { m_index = index; }
  std::int64_t index() const { return m_index; }

 private:
  CustomTableRowViewDelegate* m_delegate = nullptr;  // not owned
  std::int64_t m_index = 0;
};

class CustomTextField;

class CustomTextFieldDelegate {
 public:
  virtual ~CustomTextFieldDelegate() = default;
  virtual void becomeFocusTextField(CustomTextField*) {}
  virtual void disabledTextField(CustomTextField*) {}
  virtual void enabledTextField(CustomTextField*) {}
};

class CustomTextField : public QLineEdit {
 public:
  explicit CustomTextField(QWidget* parent = nullptr);
  void setDelegateCustomTextField(CustomTextFieldDelegate* delegate) { m_delegate = delegate; }
  void SetEnabled(bool enabled);
  bool bFocus() const { return m_bFocus; }
  void setBFocus(bool focus) { m_bFocus = focus; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  CustomTextFieldDelegate* m_delegate = nullptr;  // not owned
  bool m_bFocus = false;
};

// A label that clicks pass through to the views behind it; its child widgets still take them.
class CustomExpansionText : public QLabel {
 public:
  explicit CustomExpansionText(QWidget* parent = nullptr);
};

class CustomSplitView : public QSplitter {
 public:
  explicit CustomSplitView(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

 protected:
  // Scroll-area panes keep their size when the split view is resized; the others absorb it.
  void childEvent(QChildEvent* event) override;
  QSplitterHandle* createHandle() override;

 private:
  void UpdateStretch();
};
