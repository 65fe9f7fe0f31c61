/*
 * Picks the cell widget for a settings group by its kind, and connects the generic cell, used for
 * kinds without a class of their own, to its controller.
 */
#include "settings/setting_list_cells.h"

#include "imagequality/setting_list_value_image_quality_settings.h"
#include "settings/setting_list_value_assist_tool.h"
#include "settings/setting_list_value_histogram.h"
#include "settings/setting_list_value_image_infomation.h"
#include "settings/setting_list_value_live_nav.h"
#include "settings/setting_list_value_sequential_shooting.h"
#include "settings/setting_list_value_set_up.h"
#include "settings/setting_list_value_shooting_settings.h"
#include "settings/setting_list_value_time_lapse.h"
#include "settings/setting_list_view_focus_setting.h"

NSTableBaseCellView* MakeSettingListCell(KVTKind kind, QWidget* parent) {
  switch (kind) {
    case KVTKind_ShootingSettings:
      return MakeView<SettingListValueShootingSettings>(parent);
    case KVTKind_ImageQualitySettings:
      return MakeView<SettingListValueImageQualitySettings>(parent);
    case KVTKind_FocusSetting:
      return MakeView<SettingListViewFocusSetting>(parent);
    case KVTKind_SetUp:
      return MakeView<SettingListValueSetUp>(parent);
    case KVTKind_ImageInfomation:
      return MakeView<SettingListValueImageInfomation>(parent);
    case KVTKind_SequentialShooting:
      return MakeView<SettingListValueSequentialShooting>(parent);
    case KVTKind_LiveviewNav:
      return MakeView<SettingListValueLiveNav>(parent);
    case KVTKind_Histogram:
      return MakeView<SettingListValueHistogram>(parent);
    case KVTKind_ContainerAssistTool:
      return MakeView<SettingListValueAssistTool>(parent);
    case KVTKind_Timelapse:
      return MakeView<SettingListValueTimeLapse>(parent);
    // A kind with no case above still gets a cell, never null. The kind is passed along because
    // this one class serves several of them, while the other cells are built from the parent
    // alone.
    default:
      return MakeView<SettingListPendingCell>(kind, parent);
  }
}

void SettingListPendingCell::initializeProperty(void* controller) {
  // The cast from void* is unchecked, so the caller must pass a pointer that was converted from
  // KVTBase*. The controller is stored before the callback is registered.
  setKvtController(static_cast<KVTBase*>(controller));
  registerKVTCallBack();
}
