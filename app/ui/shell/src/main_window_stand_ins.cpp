/*
 * Builds the two controllers for the main window's columns and returns them together; the settings
 * one alone receives the camera and screens.
 */
#include "shell/main_window_stand_ins.h"

#include "camctl/camera_operation_controller.h"
#include "settings/setting_list_view_controller.h"

MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens) {
  MainWindowColumns columns;
  columns.settings = std::make_unique<SettingListViewController>(camera, screens);
  columns.operation = std::make_unique<CameraOperationController>();
  return columns;
}
