#pragma once
// The colour-temperature list inside the white-balance pop-up's colour-temperature submenu: a
// scrolling table of the temperatures the camera allows, a check mark on the current one. Resting the
// pointer on a row for half a second previews it on the camera (through the delegate); a click or
// Return chooses it; the arrow keys move the selection, and the pointer selects again once it moves.
// Main thread only.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <vector>

#include "shell/flat_views.h"

struct WBColorTempValueInfo {
  QString title;       // the camera's name for the temperature
  std::int64_t value;  // kelvin, as the camera's "WBColorTemp" value

  void reset() {
    title.clear();
    value = 0;
  }
};

class WBColorTempListViewDelegate {
 public:
  virtual ~WBColorTempListViewDelegate() = default;
  // hover: a preview after the pointer rested on the row; false: the user's choice.
  virtual void SetWBColorTempValue(const WBColorTempValueInfo& info, bool hover) = 0;
  // Whether previews are allowed now; asked before each preview is scheduled.
  virtual bool canHoverWBColorTempValue() = 0;
};

class WBColorTempListView final : public QWidget, public CustomTableViewDelegate, public CustomTableRowViewDelegate {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr auto kHoverDelay = std::chrono::milliseconds(500);

  WBColorTempListView(const QRect& frame, std::vector<WBColorTempValueInfo> dataList, QWidget* parent = nullptr);
  explicit WBColorTempListView(const QRect& frame, QWidget* parent = nullptr);
  ~WBColorTempListView() override;

  void loadNibLayout(const QRect& rect);
  void SetCurrentValue(std::int64_t value);
  void scrollRowToVisible();
  void cancelTimer();
  void setDelegate(WBColorTempListViewDelegate* delegate) { delegate_ = delegate; }
  void setWBColorTempFocus();

  // The table's selection changed (also by the arrow keys): previews the selected row.
  void tableViewSelectionDidChange();
  // The table's action (a click, or Return): the selected row is chosen.
  void doClick();
  int numberOfRows() const { return static_cast<int>(WBColorTempValues.size()); }

  // CustomTableRowViewDelegate
  void doHoverEvent(CustomTableRowView* row, std::int64_t index) override;
  void doSelectedRow(std::int64_t index) override;
  void doDeselectRow(std::int64_t index) override;
  bool isKeyUpEventArrow() override { return isKeyDown; }
  void setMouseEnterIndex(std::int64_t index) override { mousePositionIndex = index; }
  // CustomTableViewDelegate
  void keyDownEventDownArrow() override;
  void keyDownEventUpArrow() override;
  void keyUpEventArrow() override;
  void keyDownEnterKey() override;

  CustomTableView* tableView() const { return tableView_; }
  // The row view of a row (its "CheckMark" and "TextArea" cells inside), for the pointer.
  CustomTableRowView* rowView(int row) const;
  // The row whose check mark shows; -1 for none.
  int checkedRow() const;
  int selectedRow() const;

  std::vector<WBColorTempValueInfo> WBColorTempValues;
  std::int64_t hoverIndex = -1;
  std::int64_t mousePositionIndex = -1;
  std::int64_t currentValue = -1;
  bool isKeyDown = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void reloadData();
  void selectOnly(int row);

  WBColorTempListViewDelegate* delegate_ = nullptr;  // not owned
  CustomTableView* tableView_ = nullptr;
  bool scrollOnShow_ = false;
};
