// The settings cell base: references, which events reach which cells, and a rebound or freed cell
// that hears nothing more from its earlier controller.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "settings/ns_table_base_cell_view.h"

namespace {

// A cell that records the events reaching it, driven through the controller's callback as well as
// by binding it to one controller after another. Binding sets the controller first and registers
// the callback second, because the registration takes no argument and works on the controller
// already held. Reference counts and the recorded events then show what a bound, rebound or freed
// cell leaves behind.
struct Cell : NSTableBaseCellView {
  explicit Cell(Key key, bool frames = false) : NSTableBaseCellView(key), frames_(frames) {}
  void initializeProperty(void* controller) override {
    setKvtController(static_cast<KVTBase*>(controller));
    registerKVTCallBack();
  }
  void update(long event) override {
    events.push_back(event);
    // Thrown after the event is recorded, so 999 still appears in the list.
    if (event == 999) throw std::runtime_error("bad event");
  }
  bool receivesLiveViewFrames() const override { return frames_; }
  std::vector<long> events;
  bool frames_;
};

std::unique_ptr<Cell> Make(bool frames = false) { return std::unique_ptr<Cell>(MakeView<Cell>(frames)); }

TEST(NSTableBaseCellView, LiveViewFramesReachOnlyTheCellsThatShowThem) {
  // Declared before the cells, so the cells are destroyed first, while their controllers still
  // exist.
  KVTBase plain(274), navigator(257);
  auto settings = Make();
  auto frames = Make(true);
  settings->initializeProperty(&plain);
  frames->initializeProperty(&navigator);
  // 3 and 0x102 are held back from a cell that takes no frames; the other three reach both cells.
  for (long e : {3L, 0x102L, 101L, 0x80000069L, 999L}) {
    EXPECT_EQ(plain.CallViewCallback(e), 1);
    EXPECT_EQ(navigator.CallViewCallback(e), 1);  // a throwing update still answers 1
  }
  EXPECT_EQ(settings->events, (std::vector<long>{101, 0x80000069, 999}));
  EXPECT_EQ(frames->events, (std::vector<long>{3, 0x102, 101, 0x80000069, 999}));
  EXPECT_EQ(NSTableBaseCellView::NSTableBaseCellViewCallBack(101, nullptr, 0, nullptr), 1);
}

TEST(NSTableBaseCellView, TheCellHoldsOneReferenceAndRebindingSilencesTheEarlierController) {
  auto* first = new KVTBase(274);
  auto* second = new KVTBase(274);
  {
    auto cell = Make();
    cell->initializeProperty(first);
    // One reference from new, one held by the cell.
    EXPECT_EQ(first->GetRefCount(), 2);
    cell->initializeProperty(first);  // the same controller again
    EXPECT_EQ(first->GetRefCount(), 2);
    cell->initializeProperty(second);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 2);
    EXPECT_EQ(first->CallViewCallback(101), 0);  // no callback left on it
    second->CallViewCallback(101);
    EXPECT_EQ(cell->events, std::vector<long>{101});
    // Binding null gives the reference back and leaves the cell without a controller.
    cell->initializeProperty(nullptr);
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(cell->kvtController(), nullptr);
    // Bound once more, so that the destructor has a callback and a reference to undo.
    cell->initializeProperty(second);
  }
  // The freed cell's controller has no callback and its own reference back.
  EXPECT_FALSE(second->HasCallback());
  EXPECT_EQ(second->GetRefCount(), 1);
  first->Release();
  second->Release();
}

TEST(CellLockFacts, AnIndexOutsideTheTableIsNotLockedAndTheAllLockWins) {
  CellLockFacts facts;
  facts.categoryLocked = {true, false};
  EXPECT_TRUE(facts.IsCategoryLock(0));
  EXPECT_FALSE(facts.IsCategoryLock(1));
  EXPECT_FALSE(facts.IsCategoryLock(2));
  EXPECT_FALSE(facts.IsCategoryLock(-1));
  // The answer is the argument combined with "not allLocked": true gives true here and false once
  // allLocked is set.
  EXPECT_TRUE(facts.IsAllLock(true));
  EXPECT_FALSE(facts.IsAllLock(false));
  facts.allLocked = true;
  EXPECT_FALSE(facts.IsAllLock(true));
  // Without a source the table still gets one entry for each name, set to false.
  EXPECT_EQ(ReadCellLockFacts(nullptr, {{"FunctionCategoryLock1", 0x20}}).categoryLocked, std::vector<bool>{false});
}

}  // namespace
