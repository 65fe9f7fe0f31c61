#pragma once
// The value cell of each group, made once per kind by the outline (by the kind's row identifier).
// A group whose cell is not built yet gets an empty cell of its row's height.
#include "controllers/kvt_events.h"
#include "settings/ns_table_base_cell_view.h"

NSTableBaseCellView* MakeSettingListCell(KVTKind kind, QWidget* parent);

// The cell of a group still to come: bound like any other, it shows nothing.
class SettingListPendingCell : public NSTableBaseCellView {
 public:
  SettingListPendingCell(Key key, KVTKind kind, QWidget* parent = nullptr) : NSTableBaseCellView(key, parent), kind_(kind) {}
  void initializeProperty(void* controller) override;

 protected:
  // The navigator's and the histogram's rows hear the live-view frames their cells will show.
  bool receivesLiveViewFrames() const override { return kind_ == KVTKind_LiveviewNav || kind_ == KVTKind_Histogram; }

 private:
  KVTKind kind_;
};
