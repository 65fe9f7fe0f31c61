#include "shell/main_window_stand_ins.h"

#include "settings/setting_list_view_controller.h"

QWidget* CameraOperationStandIn::view() {
  QWidget* view = live_.view();
  view->setObjectName("CameraOperationView");
  return view;
}

MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens) {
  MainWindowColumns columns;
  columns.settings = std::make_unique<SettingListViewController>(camera, screens);
  columns.operation = std::make_unique<CameraOperationStandIn>();
  return columns;
}
