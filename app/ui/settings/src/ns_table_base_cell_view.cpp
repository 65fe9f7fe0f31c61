/*
 * Ties a settings cell to its controller and passes the controller's events to the cell's
 * update(). The cell holds a reference on the controller and registers a static callback with
 * itself as the context. A separate reader collects the camera's lock state for a cell's table of
 * categories.
 */
#include "settings/ns_table_base_cell_view.h"

#include <QGraphicsOpacityEffect>

#include "camera/kv_camera.h"
#include "platform/debuglog.h"

NSTableBaseCellView::NSTableBaseCellView(Key key, QWidget* parent) : NSBaseView(key, parent) {
  // Every cell is drawn at nine tenths: the row's grey shows faintly through.
  auto* alpha = new QGraphicsOpacityEffect(this);
  alpha->setOpacity(kCellAlpha);
  setGraphicsEffect(alpha);
}

void NSTableBaseCellView::setKvtController(KVTBase* controller) {
  // Taking the new reference first keeps a controller alive when the cell is given the one it
  // already holds.
  if (controller) controller->AddRef();
  // Clears the earlier controller's callback for this cell before its reference goes.
  releaseController();
  NSBaseView::setKvtController(controller);
}

void NSTableBaseCellView::registerKVTCallBack() {
  // The callback casts the void pointer back to NSBaseView first, so exactly that pointer type
  // must go in.
  if (kvtController()) kvtController()->SetCallback(&NSTableBaseCellViewCallBack, static_cast<NSBaseView*>(this));
}

long NSTableBaseCellView::NSTableBaseCellViewCallBack(long event, void* cell, long param, void* data) {
  (void)param;
  (void)data;
  if (!cell) return 1;
  auto* view = static_cast<NSTableBaseCellView*>(static_cast<NSBaseView*>(cell));
  if ((event == KVT_EVENTTYPE_LIVEVIEW_IMAGE || event == KVT_EVENTTYPE_LIVEVIEWNAV_RESIZE) &&
      !view->receivesLiveViewFrames())
    return 1;
  try {
    view->update(event);
  } catch (const std::exception& e) {
    debugmsg("settings cell: event %ld failed: %s", event, e.what());
  } catch (...) {
    debugmsg("settings cell: event %ld failed", event);
  }
  return 1;
}

CellLockFacts ReadCellLockFacts(CKVCamera* camera, const CategoryLockList& table) {
  CellLockFacts facts;
  // One entry per table row, so a table index stays valid without a camera and reads as unlocked.
  facts.categoryLocked.assign(table.size(), false);
  if (!camera) return facts;
  facts.allLocked = camera->IsFunctionAllLock();
  for (std::size_t i = 0; i < table.size(); ++i)
    facts.categoryLocked[i] = camera->IsFunctionCategoryLock(table[i].name, static_cast<int>(table[i].mask));
  return facts;
}
