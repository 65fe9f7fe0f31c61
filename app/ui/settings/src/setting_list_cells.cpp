#include "settings/setting_list_cells.h"

NSTableBaseCellView* MakeSettingListCell(KVTKind kind, QWidget* parent) {
  switch (kind) {
    default:
      return MakeView<SettingListPendingCell>(parent);
  }
}

void SettingListPendingCell::initializeProperty(void* controller) {
  setKvtController(static_cast<KVTBase*>(controller));
  registerKVTCallBack();
}
