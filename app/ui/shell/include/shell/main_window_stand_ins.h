#pragma once
// The main window's columns: the settings column and the camera-operation column.
#include "shell/main_window_columns.h"
#include "shell/screen_space.h"
#include "shell/shell_camera.h"

MainWindowColumns MakeMainWindowColumns(ShellCamera* camera, const ScreenSpace& screens);
