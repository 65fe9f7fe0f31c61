/*
 * Shows the colour temperatures as a one-column table with a check mark on the current value, and
 * reports choices to a delegate. Selecting a row, by key or otherwise, goes through the selection
 * change to doHoverEvent, which starts a delayed preview; a click or Enter cancels that preview
 * and hands over the row as the final choice. The preview uses TimerClass, whose single timer is
 * shared by the whole program, so a new one replaces the last. hoverIndex holds the row being
 * previewed, and currentValue decides the check mark and where the list scrolls.
 */
#include "camctl/wb_color_temp_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

#include "camctl/timer_class.h"
#include "platform/debuglog.h"

namespace {

constexpr const char* kCheckMark = "\u2713";

}  // namespace

WBColorTempListView::WBColorTempListView(const QRect& frame, std::vector<WBColorTempValueInfo> dataList, QWidget* parent)
    : QWidget(parent), WBColorTempValues(std::move(dataList)) {
  setGeometry(frame);
  setFixedSize(frame.size());
  loadNibLayout(QRect(0, 0, frame.width(), frame.height()));
}

// Builds the table with no rows; they appear once values are set and reloadData is called.
WBColorTempListView::WBColorTempListView(const QRect& frame, QWidget* parent)
    : WBColorTempListView(frame, {}, parent) {}

WBColorTempListView::~WBColorTempListView() {
  // Cleared along with the timer, so that no preview is reported for a list that is going away.
  delegate_ = nullptr;
  TimerClass::cancelTimer();
}

void WBColorTempListView::loadNibLayout(const QRect& rect) {
  // The old table goes first, together with its rows and connections, so the layout can be loaded
  // again.
  delete tableView_;
  tableView_ = new CustomTableView(this);
  tableView_->setObjectName("WBColorTempTable");
  tableView_->setGeometry(rect);
  tableView_->setColumnCount(1);
  tableView_->horizontalHeader()->hide();
  tableView_->verticalHeader()->hide();
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  tableView_->setShowGrid(false);
  tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
  tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tableView_->setTableDelegate(this);
  setFocusProxy(tableView_);  // the keys of the menu holding the list go to the table
  // The menu's dark face.
  tableView_->setStyleSheet(
      "QTableWidget { background: rgb(40,40,40); color: rgb(230,230,230); border: none; }"
      "QTableWidget::item:selected { background: rgb(17,108,214); }"
      "QLabel { color: rgb(230,230,230); background: transparent; }");
  QObject::connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   [this] { tableViewSelectionDidChange(); });
  // Pressing the mouse selects the row and may start a preview; the click follows on release, and
  // doClick then cancels that preview.
  QObject::connect(tableView_, &QTableWidget::clicked, this, [this] { doClick(); });
  reloadData();
}

// Rebuilds the rows from WBColorTempValues and must be called after that list changes. The table
// takes ownership of the items and row widgets handed to it.
void WBColorTempListView::reloadData() {
  debugmsg("item count: %ld", static_cast<long>(WBColorTempValues.size()));
  tableView_->clearContents();
  tableView_->setRowCount(numberOfRows());
  for (int row = 0; row < numberOfRows(); ++row) {
    auto* rowView = new CustomTableRowView;
    rowView->setObjectName("NSTableViewRowViewKey");
    rowView->setIndex(row);
    rowView->setDelegate(this);
    auto* layout = new QHBoxLayout(rowView);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* check = new QLabel(rowView);
    check->setObjectName("CheckMark");
    check->setFixedWidth(14);
    auto* text = new QLabel(WBColorTempValues[static_cast<std::size_t>(row)].title, rowView);
    text->setObjectName("TextArea");
    text->setTextFormat(Qt::PlainText);  // the camera's text, never markup
    layout->addWidget(check);
    layout->addWidget(text, 1);
    // The empty item lies under the row widget because scrollToItem needs an item; without it,
    // item(row, 0) would be null.
    tableView_->setItem(row, 0, new QTableWidgetItem);
    tableView_->setCellWidget(row, 0, rowView);
  }
  // The new rows have no mark yet, so the kept value is applied again.
  SetCurrentValue(currentValue);
}

// Goes through all rows, which also clears the old mark. A value not in the list leaves no row
// marked; one listed twice marks both, though checkedRow finds only the first.
void WBColorTempListView::SetCurrentValue(std::int64_t value) {
  currentValue = value;
  for (int row = 0; row < numberOfRows(); ++row) {
    CustomTableRowView* view = rowView(row);
    auto* check = view ? view->findChild<QLabel*>("CheckMark") : nullptr;
    if (!check) continue;
    const bool on = WBColorTempValues[static_cast<std::size_t>(row)].value == currentValue;
    // The mark's column keeps its width on every row, so that the temperatures line up.
    check->setText(on ? kCheckMark : "");
  }
}

void WBColorTempListView::scrollRowToVisible() {
  const int row = checkedRow();
  if (numberOfRows() == 0) return;
  // A list not shown yet has no height to scroll in: it scrolls again once shown.
  scrollOnShow_ = !isVisible();
  // With no checked row (-1) the list scrolls to its first row.
  tableView_->scrollToItem(tableView_->item(row < 0 ? 0 : row, 0), QAbstractItemView::PositionAtCenter);
}

void WBColorTempListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!scrollOnShow_) return;
  scrollOnShow_ = false;
  const int row = checkedRow();
  tableView_->scrollToItem(tableView_->item(row < 0 ? 0 : row, 0), QAbstractItemView::PositionAtCenter);
}

void WBColorTempListView::cancelTimer() {
  // Forgetting the row lets a later hover over it start a preview again; otherwise doHoverEvent
  // would take it as already done.
  hoverIndex = -1;
  TimerClass::cancelTimer();
}

void WBColorTempListView::setWBColorTempFocus() { tableView_->setFocus(Qt::OtherFocusReason); }

CustomTableRowView* WBColorTempListView::rowView(int row) const {
  return dynamic_cast<CustomTableRowView*>(tableView_->cellWidget(row, 0));
}

int WBColorTempListView::checkedRow() const {
  for (int row = 0; row < numberOfRows(); ++row)
    if (WBColorTempValues[static_cast<std::size_t>(row)].value == currentValue) return row;
  return -1;
}

int WBColorTempListView::selectedRow() const {
  const QModelIndexList rows = tableView_->selectionModel()->selectedRows();
  // Selection is limited to one row, so the first entry is the only one; -1 means none.
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Changing the selection fires selectionChanged, so a row chosen by key gets the same delayed
// preview as one under the mouse.
void WBColorTempListView::selectOnly(int row) {
  // The row becomes the current one too: a table taking the focus selects its current row.
  tableView_->selectionModel()->setCurrentIndex(tableView_->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WBColorTempListView::tableViewSelectionDidChange() {
  const int row = selectedRow();
  if (row >= 0 && row < numberOfRows()) doHoverEvent(rowView(row), row);
}

void WBColorTempListView::doHoverEvent(CustomTableRowView*, std::int64_t index) {
  if (!delegate_ || !delegate_->canHoverWBColorTempValue()) return;
  setWBColorTempFocus();
  // A pending or done preview of the same row is not started again.
  if (index == hoverIndex) return;
  hoverIndex = index;
  // Moving from row 3 to row 5 within kHoverDelay drops the timer of row 3, and only row 5 is
  // previewed.
  TimerClass::cancelTimer();
  TimerClass::asyncAfterDelay(kHoverDelay, [self = QPointer<WBColorTempListView>(this)] {
    if (!self || !self->delegate_) return;
    const std::int64_t row = self->hoverIndex;
    // The list may have been reloaded with fewer rows, or hoverIndex set back to -1, since the
    // timer was started.
    if (row < 0 || row >= self->numberOfRows()) return;
    // Taken now, not when the timer was set; a copy, as the delegate may let the list go.
    const WBColorTempValueInfo info = self->WBColorTempValues[static_cast<std::size_t>(row)];
    self->delegate_->SetWBColorTempValue(info, true);
  });
}

void WBColorTempListView::doClick() {
  const int row = selectedRow();
  // Cancelled before the choice is reported, so a waiting preview cannot arrive after it.
  TimerClass::cancelTimer();
  if (row < 0 || row >= numberOfRows() || !delegate_) return;
  const WBColorTempValueInfo info = WBColorTempValues[static_cast<std::size_t>(row)];
  // The delegate closes the menu, which may let this list go: nothing of it is used after.
  delegate_->SetWBColorTempValue(info, false);
}

void WBColorTempListView::doSelectedRow(std::int64_t index) {
  if (index >= 0 && index < numberOfRows()) selectOnly(static_cast<int>(index));
}

// Removes the selection but leaves the current index and any waiting preview as they are.
void WBColorTempListView::doDeselectRow(std::int64_t index) {
  if (index < 0 || index >= numberOfRows()) return;
  tableView_->selectionModel()->select(tableView_->model()->index(static_cast<int>(index), 0),
                                       QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void WBColorTempListView::keyDownEventDownArrow() {
  const int next = selectedRow() + 1;  // the first row when none is selected
  // Stops at the end without wrapping: with 5 rows and row 4 selected, next is 5 and nothing
  // moves.
  if (next >= numberOfRows()) return;
  selectOnly(next);
  tableView_->scrollToItem(tableView_->item(next, 0));
  isKeyDown = true;
}

void WBColorTempListView::keyDownEventUpArrow() {
  const int row = selectedRow();
  // Covers both the first row (0) and no selection (-1).
  if (row < 1) return;
  selectOnly(row - 1);
  tableView_->scrollToItem(tableView_->item(row - 1, 0));
  isKeyDown = true;
}

// After a move by arrow key, releasing the key selects the row kept in mousePositionIndex, if
// there is one. The index is then reset, so it is used once.
void WBColorTempListView::keyUpEventArrow() {
  if (isKeyDown && mousePositionIndex != -1) {
    doSelectedRow(mousePositionIndex);
    mousePositionIndex = -1;
  }
  isKeyDown = false;
}

void WBColorTempListView::keyDownEnterKey() {
  if (selectedRow() >= 0) doClick();
}
