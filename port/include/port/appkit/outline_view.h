#pragma once
// An outline of view-based rows: a data source answers the tree (items are 32-bit numbers, the root
// and "no item" are empty), each row's height and its view; expanded items show their children
// below them. Row views paint behind the cell views; a cell view is made once per identifier and
// handed out again to the next row that asks for one of that identifier while it is not shown in
// another row, so the data source rebinds it every time. Qt's item views draw delegates, not live
// widget forms of several hundred points, hence this small stack of widgets. Main thread only.
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace port::appkit {

using OutlineItem = std::optional<std::uint32_t>;

// The background of one row; the cell view lies over it.
class OutlineRowView : public QWidget {
 public:
  explicit OutlineRowView(QWidget* parent = nullptr) : QWidget(parent) {}
  // The row's cell view (not owned), or null.
  QWidget* CellView() const { return cell_.data(); }
  void SetCellView(QWidget* cell);

 protected:
  // Told once the cell view is in the row.
  virtual void didAddSubview(QWidget* cell) { (void)cell; }

 private:
  QPointer<QWidget> cell_;
};

class OutlineView;

class OutlineDataSource {
 public:
  virtual ~OutlineDataSource() = default;
  virtual int numberOfChildrenOfItem(OutlineItem item) = 0;
  virtual OutlineItem childOfItem(int index, OutlineItem item) = 0;
  virtual bool isItemExpandable(OutlineItem item) = 0;
  // The row's cell view, from makeViewWithIdentifier; null leaves the row empty.
  virtual QWidget* viewForItem(OutlineView* outline, OutlineItem item) = 0;
  // A new row view (taken over); null gives a plain one.
  virtual OutlineRowView* rowViewForItem(OutlineItem item) { (void)item; return nullptr; }
  virtual double heightOfRowByItem(OutlineItem item) = 0;
  virtual void outlineViewItemWillExpand(OutlineItem item) { (void)item; }
  virtual void outlineViewItemDidCollapse(OutlineItem item) { (void)item; }
};

class OutlineView : public QScrollArea {
 public:
  explicit OutlineView(QWidget* parent = nullptr);
  ~OutlineView() override;

  // Not owned; must outlive its use by the outline (set null before it goes).
  void SetDataSource(OutlineDataSource* source) { source_ = source; }

  // Rebuilds every row from the data source; expanded items stay expanded.
  void reloadData();
  // reloadData, then the block on the main queue.
  void reloadDataWithComplete(std::function<void()> complete);
  void expandItem(OutlineItem item);
  void collapseItem(OutlineItem item);
  bool isItemExpanded(OutlineItem item) const;
  // Asks the row's height again.
  void noteHeightOfRowWithIndexChanged(int row);

  int numberOfRows() const { return static_cast<int>(rows_.size()); }
  OutlineItem itemAtRow(int row) const;
  int rowForItem(OutlineItem item) const;
  double heightOfRow(int row) const;
  // The row's view as it is; rows never exist without one, so makeIfNecessary changes nothing.
  OutlineRowView* rowViewAtRow(int row, bool makeIfNecessary) const;

  // A view of the identifier not shown in another row, made by make (parented here) when none is free.
  QWidget* makeViewWithIdentifier(const QString& identifier, const std::function<QWidget*()>& make);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Row {
    OutlineItem item;
    int level = 0;
    QPointer<OutlineRowView> rowView;
    QPointer<QWidget> cell;
    double height = 0;
  };
  void AppendRows(OutlineItem item, int level, std::vector<Row>& out);
  Row MakeRow(OutlineItem item, int level);
  void DropRow(Row& row);
  // The row and its shown descendants, from index, counted.
  int SubtreeEnd(int index) const;
  void Layout();

  OutlineDataSource* source_ = nullptr;
  QWidget* content_;
  std::vector<Row> rows_;
  std::set<std::uint32_t> expanded_;
  std::multimap<QString, QPointer<QWidget>> pool_;
  std::set<QWidget*> inUse_;
  bool building_ = false;
  bool reloadAgain_ = false;
};

}  // namespace port::appkit
