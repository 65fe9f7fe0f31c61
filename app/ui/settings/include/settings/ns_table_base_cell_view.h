#pragma once
// The base of every value cell of the settings column. The cell holds one reference to its bound
// controller; binding another (or none) first stops the earlier controller's events to this cell,
// so a freed or rebound cell never hears from it. Cells are made with MakeView<Cell>(...), whose
// final wrapper unbinds before any member of the cell's class goes.
//
// How a cell plugs in: app/ui/settings/README.md.
#include <string>
#include <vector>

#include "shell/ns_base_view.h"

class CKVCamera;

class NSTableBaseCellView : public NSBaseView {
 public:
  static constexpr float kCellAlpha = 0.9f;

  explicit NSTableBaseCellView(Key key, QWidget* parent = nullptr);

  // Takes a reference to the new controller, then lets the old one go (its events to this cell stop).
  void setKvtController(KVTBase* controller);
  void registerKVTCallBack();
  // Live-view frames (3) and navigator events (0x102) reach only the cells that show frames; every
  // other event reaches every cell, on the raising thread; always answers 1.
  static long NSTableBaseCellViewCallBack(long event, void* cell, long param, void* data);

  // The outline hands the cell its row's controller (null: the group is not active); main thread.
  virtual void initializeProperty(void* controller) { (void)controller; }
  using NSBaseView::initializeProperty;
  // Only the outline places and removes cells: this stops the tracking of the cell's menus and
  // leaves the cell where it is.
  void removeFromSuperview() { cancelMenuTracking(); }

 protected:
  // The navigator and histogram cells answer true.
  virtual bool receivesLiveViewFrames() const { return false; }
  virtual void cancelMenuTracking() {}
};

// A lock-table row: the camera property holding one category's lock bits and the bits that lock
// the cell's control.
struct Category {
  std::string name;
  unsigned mask;
};
using CategoryLockList = std::vector<Category>;

// The camera's function locks as a cell's enable rule needs them, read on a worker with each
// reload (the reads may reach the camera) and applied on the main thread.
struct CellLockFacts {
  bool allLocked = false;
  std::vector<bool> categoryLocked;  // one per row of the cell's table

  // IsAllLock: the flag, unless every function is locked.
  bool IsAllLock(bool flag) const { return flag && !allLocked; }
  // An index outside the table counts as not locked.
  bool IsCategoryLock(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < categoryLocked.size() &&
           categoryLocked[static_cast<std::size_t>(index)];
  }
};
CellLockFacts ReadCellLockFacts(CKVCamera* camera, const CategoryLockList& table);
