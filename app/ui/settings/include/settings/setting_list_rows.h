/*
 * Declares the widgets the settings outline is built from. A group header stores an item number
 * and a delegate, both set after construction, and SettingListHeaderDelegate takes such a number
 * to expand or collapse an item. That interface keeps the header independent of the class that
 * owns the outline.
 */
#pragma once
// The small views of the settings outline: the outline itself, its row view (grey by row kind), the
// group header (a click toggles the group), the separator and the header with a value control.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "port/appkit/outline_view.h"

// Only pointers to these classes are used here; code that calls their members must include their
// headers.
class QLabel;
class QComboBox;

namespace port::appkit {
class PopUpButton;
}

class SettingListHeaderDelegate {
 public:
  virtual ~SettingListHeaderDelegate() = default;
  virtual void expandCollapseItem(std::uint32_t item) = 0;
};

class SettingListOutlineView : public port::appkit::OutlineView {
 public:
  explicit SettingListOutlineView(QWidget* parent = nullptr);
};

class SettingListTableRowView : public port::appkit::OutlineRowView {
 public:
  explicit SettingListTableRowView(QWidget* parent = nullptr) : OutlineRowView(parent) {}
  bool isSeparator() const { return isSeparator_; }
  bool isHeader() const { return isHeader_; }

 protected:
  // The row has no setter for its kind: both flags start false and can change only inside the
  // class, and this hook is where it is given its cell.
  void didAddSubview(QWidget* cell) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool isSeparator_ = false;
  bool isHeader_ = false;
};

class SettingListSeparator : public QWidget {
 public:
  explicit SettingListSeparator(QWidget* parent = nullptr) : QWidget(parent) {}
};

class SettingListHeader : public QWidget {
 public:
  explicit SettingListHeader(QWidget* parent = nullptr);
  void setHeaderLblStr(const QString& text);
  void setHeaderName(std::uint32_t item) { headerName_ = item; }
  std::uint32_t headerName() const { return headerName_; }
  // Kept as a plain pointer that the header does not own, so the delegate must stay alive while
  // the header can use it.
  void setDelegate(SettingListHeaderDelegate* delegate) { delegate_ = delegate; }
  // The disclosure triangle follows the group's state.
  void setExpanded(bool expanded);
  bool isExpanded() const { return expanded_; }
  QLabel* headerLabel() const { return headerLabel_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Neither label pointer has an initializer, so the constructor must set both.
  QLabel* headerLabel_;
  QLabel* disclosure_;
  bool expanded_ = false;
  // 0 until setHeaderName is called, a number without any row flag.
  std::uint32_t headerName_ = 0;
  SettingListHeaderDelegate* delegate_ = nullptr;
};

class SettingListHeaderWithValue : public QWidget {
 public:
  explicit SettingListHeaderWithValue(QWidget* parent = nullptr);
  void setHeaderLabelStringValue(const QString& text);
  void setComboValues(const QStringList& values, const QString& selectItem);
  // The second list is not used.
  void setPopUpValues(const QStringList& values, const QStringList& selectItems);
  QComboBox* valueCombo() const { return valueCombo_; }
  port::appkit::PopUpButton* valuesPopUpButton() const { return valuesPopUpButton_; }

 private:
  QLabel* headerLabel_;
  QComboBox* valueCombo_;
  port::appkit::PopUpButton* valuesPopUpButton_;
};
