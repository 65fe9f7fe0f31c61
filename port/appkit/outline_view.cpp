#include "port/appkit/outline_view.h"

#include <QResizeEvent>
#include <cmath>

#include "port/dispatch.h"

namespace port::appkit {

namespace {
// A row of a fraction of a point (a separator) still shows one pixel line.
int PixelHeight(double height) { return height <= 0 ? 0 : static_cast<int>(std::ceil(height)); }
}  // namespace

void OutlineRowView::SetCellView(QWidget* cell) {
  cell_ = cell;
  if (cell) didAddSubview(cell);
}

OutlineView::OutlineView(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  setWidget(content_);
}

OutlineView::~OutlineView() { source_ = nullptr; }

OutlineView::Row OutlineView::MakeRow(OutlineItem item, int level) {
  Row row;
  row.item = item;
  row.level = level;
  OutlineRowView* rowView = source_->rowViewForItem(item);
  if (!rowView) rowView = new OutlineRowView;
  rowView->setParent(content_);
  row.rowView = rowView;
  row.height = source_->heightOfRowByItem(item);
  if (QWidget* cell = source_->viewForItem(this, item)) {
    inUse_.insert(cell);
    row.cell = cell;
    rowView->SetCellView(cell);
  }
  return row;
}

void OutlineView::DropRow(Row& row) {
  if (row.cell) {
    inUse_.erase(row.cell.data());
    row.cell->hide();
  }
  if (row.rowView) {
    row.rowView->hide();
    // It may be the row whose click is being handled.
    row.rowView->deleteLater();
  }
}

void OutlineView::AppendRows(OutlineItem item, int level, std::vector<Row>& out) {
  out.push_back(MakeRow(item, level));
  if (!item || !expanded_.count(*item) || !source_->isItemExpandable(item)) return;
  const int count = source_->numberOfChildrenOfItem(item);
  for (int i = 0; i < count; ++i)
    if (OutlineItem child = source_->childOfItem(i, item)) AppendRows(child, level + 1, out);
}

void OutlineView::reloadData() {
  // Binding a cell may turn the main loop (it waits for a camera thread's delivery), and a reload,
  // expansion or collapse posted meanwhile would change the rows being built: it is done again
  // once this one has finished.
  if (building_) {
    reloadAgain_ = true;
    return;
  }
  do {
    reloadAgain_ = false;
    building_ = true;
    for (Row& row : rows_) DropRow(row);
    rows_.clear();
    std::vector<Row> rows;
    if (source_) {
      const int count = source_->numberOfChildrenOfItem(std::nullopt);
      for (int i = 0; i < count; ++i)
        if (OutlineItem child = source_->childOfItem(i, std::nullopt)) AppendRows(child, 0, rows);
    }
    rows_ = std::move(rows);
    building_ = false;
  } while (reloadAgain_);
  Layout();
}

void OutlineView::reloadDataWithComplete(std::function<void()> complete) {
  reloadData();
  if (complete) port::dispatch::MainQueue()->Async(std::move(complete));
}

int OutlineView::rowForItem(OutlineItem item) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].item == item) return static_cast<int>(i);
  return -1;
}

int OutlineView::SubtreeEnd(int index) const {
  int end = index + 1;
  while (end < numberOfRows() && rows_[end].level > rows_[index].level) ++end;
  return end;
}

void OutlineView::expandItem(OutlineItem item) {
  if (!item || !source_ || !source_->isItemExpandable(item) || expanded_.count(*item)) return;
  source_->outlineViewItemWillExpand(item);
  expanded_.insert(*item);
  if (building_) {
    reloadAgain_ = true;
    return;
  }
  const int row = rowForItem(item);
  if (row < 0) return;
  std::vector<Row> children;
  const int level = rows_[row].level + 1;
  building_ = true;
  const int count = source_->numberOfChildrenOfItem(item);
  for (int i = 0; i < count; ++i)
    if (OutlineItem child = source_->childOfItem(i, item)) AppendRows(child, level, children);
  building_ = false;
  if (reloadAgain_) {
    // The rows changed while the children were made: build them all again.
    for (Row& child : children) DropRow(child);
    reloadData();
    return;
  }
  rows_.insert(rows_.begin() + row + 1, children.begin(), children.end());
  Layout();
}

void OutlineView::collapseItem(OutlineItem item) {
  if (!item || !expanded_.count(*item)) return;
  expanded_.erase(*item);
  const int row = building_ ? -1 : rowForItem(item);
  if (building_) reloadAgain_ = true;
  if (row >= 0) {
    const int end = SubtreeEnd(row);
    for (int i = row + 1; i < end; ++i) DropRow(rows_[i]);
    rows_.erase(rows_.begin() + row + 1, rows_.begin() + end);
    Layout();
  }
  if (source_) source_->outlineViewItemDidCollapse(item);
}

bool OutlineView::isItemExpanded(OutlineItem item) const { return item && expanded_.count(*item); }

void OutlineView::noteHeightOfRowWithIndexChanged(int row) {
  if (row < 0 || row >= numberOfRows() || !source_) return;
  rows_[row].height = source_->heightOfRowByItem(rows_[row].item);
  Layout();
}

OutlineItem OutlineView::itemAtRow(int row) const {
  if (row < 0 || row >= numberOfRows()) return std::nullopt;
  return rows_[row].item;
}

double OutlineView::heightOfRow(int row) const {
  if (row < 0 || row >= numberOfRows()) return 0;
  return rows_[row].height;
}

OutlineRowView* OutlineView::rowViewAtRow(int row, bool makeIfNecessary) const {
  (void)makeIfNecessary;
  if (row < 0 || row >= numberOfRows()) return nullptr;
  return rows_[row].rowView.data();
}

QWidget* OutlineView::makeViewWithIdentifier(const QString& identifier, const std::function<QWidget*()>& make) {
  auto [first, last] = pool_.equal_range(identifier);
  for (auto it = first; it != last; ++it)
    if (it->second && !inUse_.count(it->second.data())) return it->second.data();
  QWidget* view = make ? make() : nullptr;
  if (!view) return nullptr;
  view->setParent(content_);
  view->hide();
  pool_.emplace(identifier, view);
  return view;
}

void OutlineView::Layout() {
  const int width = viewport()->width();
  int y = 0;
  for (Row& row : rows_) {
    const QRect frame(0, y, width, PixelHeight(row.height));
    if (row.rowView) {
      row.rowView->setGeometry(frame);
      row.rowView->show();
      row.rowView->lower();
    }
    if (row.cell) {
      row.cell->setGeometry(frame);
      row.cell->show();
      row.cell->raise();
    }
    y += frame.height();
  }
  content_->resize(width, y);
}

void OutlineView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Layout();
}

}  // namespace port::appkit
