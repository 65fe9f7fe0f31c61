// The outline of view-based rows: the tree it shows, expansion kept over reloads, one cell view per
// identifier handed out again, and a row's height asked again.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <map>
#include <vector>

#include "port/appkit/outline_view.h"

namespace {

using port::appkit::OutlineItem;
using port::appkit::OutlineView;

// Two parents (1, 2), each with children 10+parent and 20+parent; the children have no children.
struct Tree : port::appkit::OutlineDataSource {
  // An empty item stands for the invisible root, whose children are the roots. Numbers below 10
  // are parents and the rest are children, so added roots must stay below 10.
  int numberOfChildrenOfItem(OutlineItem item) override {
    if (!item) return static_cast<int>(roots.size());
    return *item < 10 ? 2 : 0;
  }
  OutlineItem childOfItem(int index, OutlineItem item) override {
    if (!item) return index < static_cast<int>(roots.size()) ? OutlineItem(roots[index]) : std::nullopt;
    // The count still says 2 while the children themselves are missing, which is the disagreement
    // the outline has to cope with. The default 0 matches no item, since the roots start at 1.
    if (*item == missingChildOf) return std::nullopt;
    return (index + 1) * 10 + *item;
  }
  bool isItemExpandable(OutlineItem item) override { return item && *item < 10; }
  QWidget* viewForItem(OutlineView* outline, OutlineItem item) override {
    // Parents share one identifier and children have one each, so a view may pass from one parent
    // to another, while child 11 gets its own.
    const QString id = *item < 10 ? "parent" : QString("child%1").arg(*item);
    // The lambda runs when the outline has no view to hand out again, so made counts new views and
    // bound counts uses. The cast holds because nothing but QLabel is made here.
    auto* label = static_cast<QLabel*>(outline->makeViewWithIdentifier(id, [this] {
      ++made;
      return new QLabel;
    }));
    label->setText(QString::number(*item));
    ++bound[*item];
    // Binding may turn the main loop, which can run another reload or expansion meanwhile.
    if (nested) {
      // Moved out and cleared before the call, because the call may come back into this method. If
      // it were still set, it would run again from inside itself.
      auto again = std::move(nested);
      nested = nullptr;
      again();
    }
    return label;
  }
  double heightOfRowByItem(OutlineItem item) override { return *item < 10 ? 30 : childHeight; }
  // Expansions are noted as positive numbers and collapses as negative ones, so one list keeps the
  // order of both.
  void outlineViewItemWillExpand(OutlineItem item) override { told.push_back(static_cast<long>(*item)); }
  void outlineViewItemDidCollapse(OutlineItem item) override { told.push_back(-static_cast<long>(*item)); }

  std::vector<std::uint32_t> roots = {1, 2};
  std::uint32_t missingChildOf = 0;
  double childHeight = 100;
  int made = 0;
  std::map<std::uint32_t, int> bound;
  std::function<void()> nested;
  std::vector<long> told;
};

std::vector<std::uint32_t> Rows(const OutlineView& outline) {
  std::vector<std::uint32_t> rows;
  // Dereferencing is sound because the index stays below numberOfRows().
  for (int i = 0; i < outline.numberOfRows(); ++i) rows.push_back(*outline.itemAtRow(i));
  return rows;
}

struct OutlineViewTest : ::testing::Test {
  void SetUp() override {
    outline.resize(300, 400);
    outline.SetDataSource(&tree);
    outline.reloadData();
  }
  // Declared before the outline and therefore destroyed after it, so the outline's data source is
  // alive as long as the outline is.
  Tree tree;
  OutlineView outline;
};

TEST_F(OutlineViewTest, ExpandingShowsTheChildrenBelowTheirParentAndCollapsingHidesThem) {
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 2}));
  outline.expandItem(2);
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 2, 12, 22}));
  outline.expandItem(1);
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 11, 21, 2, 12, 22}));
  outline.expandItem(11);  // not expandable
  outline.expandItem(1);   // already open
  outline.collapseItem(2);
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 11, 21, 2}));
  // Three entries for five calls: expanding a child that can't open and a parent that is already
  // open must not be announced.
  EXPECT_EQ(tree.told, (std::vector<long>{2, 1, -2}));
  EXPECT_TRUE(outline.isItemExpanded(1));
  EXPECT_FALSE(outline.isItemExpanded(2));
}

// Changes the order of the roots and withholds the children of 1 at once. The item stays expanded
// without rows below it, so its children return by themselves as soon as they can be had.
TEST_F(OutlineViewTest, ReloadKeepsExpandedItemsAndSkipsMissingChildren) {
  outline.expandItem(1);
  tree.roots = {2, 1};
  tree.missingChildOf = 1;
  outline.reloadData();
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{2, 1}));
  tree.missingChildOf = 0;
  outline.reloadData();
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{2, 1, 11, 21}));
}

TEST_F(OutlineViewTest, AViewIsMadeOncePerIdentifierAndBoundAgainEachTimeItShows) {
  // Two parents shown at once need two parent views.
  EXPECT_EQ(tree.made, 2);
  outline.expandItem(1);
  outline.collapseItem(1);
  outline.expandItem(1);
  outline.reloadData();
  // The two parents' views from the start plus one each for 11 and 21. Collapsing keeps the views
  // for later use instead of deleting them.
  EXPECT_EQ(tree.made, 4);  // the two children's, once each
  // Two expansions and one reload each bind row 11; the collapse in between binds nothing.
  EXPECT_EQ(tree.bound[11], 3);
  auto* cell = outline.rowViewAtRow(1, false)->CellView();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(static_cast<QLabel*>(cell)->text(), "11");
  // The outline is never shown, so visibility is asked relative to it; isVisible() would be false
  // in any case.
  EXPECT_TRUE(cell->isVisibleTo(&outline));
  outline.collapseItem(1);
  EXPECT_FALSE(cell->isVisibleTo(&outline));
}

TEST_F(OutlineViewTest, RowsLieOneBelowTheOtherAndAChangedHeightIsAskedAgain) {
  outline.expandItem(1);
  ASSERT_EQ(outline.numberOfRows(), 4);
  EXPECT_EQ(outline.heightOfRow(1), 100);
  // A row's top is the sum of the heights above it: 30 + 100 = 130, then 130 + 100 = 230.
  EXPECT_EQ(outline.rowViewAtRow(2, false)->geometry().top(), 130);
  EXPECT_EQ(outline.rowViewAtRow(3, false)->geometry().top(), 230);
  tree.childHeight = 50;
  // Row 1 alone is asked again, so the top of row 2 moves to 30 + 50 = 80 while row 2 keeps its
  // height of 100.
  outline.noteHeightOfRowWithIndexChanged(1);
  EXPECT_EQ(outline.heightOfRow(1), 50);
  EXPECT_EQ(outline.heightOfRow(2), 100);  // not asked again
  EXPECT_EQ(outline.rowViewAtRow(2, false)->geometry().top(), 80);
  // An index past the last row gives an empty answer, so callers have to check before they
  // dereference.
  EXPECT_EQ(outline.rowViewAtRow(9, false), nullptr);
  EXPECT_EQ(outline.itemAtRow(9), std::nullopt);
}

TEST_F(OutlineViewTest, AReloadOrExpansionRunWhileRowsAreBuiltIsDoneOnceTheyAre) {
  // The nested call runs while the first row is being bound, in the middle of the outer reload.
  // The rows must come out once, as 1 and 2, and not doubled.
  tree.nested = [this] { outline.reloadData(); };
  outline.reloadData();
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 2}));
  // Opening 2 from within the opening of 1 must lose neither: both parents end up with their
  // children.
  tree.nested = [this] { outline.expandItem(2); };
  outline.expandItem(1);
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 11, 21, 2, 12, 22}));
  // A collapse from within a reload counts as well: 1 closes, while 2 keeps the expansion from the
  // step before.
  tree.nested = [this] { outline.collapseItem(1); };
  outline.reloadData();
  EXPECT_EQ(Rows(outline), (std::vector<std::uint32_t>{1, 2, 12, 22}));
}

}  // namespace
