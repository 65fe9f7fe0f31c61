#pragma once
// The start every run makes once Qt runs, the application's and its window tests' alike: the
// tethering service (bundle, settings folder, camera object, polling threads), launching's end on the
// delegate, then the camera seam and the windows over it.
#include <memory>

#include "shell/kv_camera_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "tether/tether_task.h"
#include "tether/tether_task_service.h"

class QMenuBar;

namespace shell {

// Creates the tethering service for the delegate (null: none could be made; launching then ends).
using TetherServiceFactory = std::unique_ptr<TetherTaskService> (*)();

struct TetherRun {
  std::unique_ptr<KVCameraShellCamera> camera;  // the seam made here when the options named none
  std::unique_ptr<StatusMenuController> shell;  // null: launching ended the run
};

// The delegate's service made by factory and launching finished on it; then the windows, with the
// delegate, the main menu and (unless options name one) a seam over the process's camera object,
// which the menu follows too. The delegate's terminate road and power hooks are set before: a failed
// start runs the shut-down and asks to terminate.
TetherRun StartTetherRun(TetherTask& task, TetherServiceFactory factory, StatusMenuController::Options options,
                         QMenuBar* mainMenu);

}  // namespace shell
