#include "shell/tether_run_start.h"

namespace shell {

TetherRun StartTetherRun(TetherTask& task, TetherServiceFactory factory, StatusMenuController::Options options,
                         QMenuBar* mainMenu) {
  TetherRun run;
  task.setTetherService(factory ? factory() : nullptr);
  if (!task.finishLaunching()) return run;
  // Launching has finished with the service running: the status item, and in a standalone run the
  // main window.
  if (!options.camera) {
    run.camera = std::make_unique<KVCameraShellCamera>();
    task.setCameraSource(run.camera.get());
    options.camera = run.camera.get();
  }
  options.task = &task;
  options.mainMenu = mainMenu;
  run.shell = std::make_unique<StatusMenuController>(options);
  task.setShell(run.shell.get());
  task.updateMenuState();
  return run;
}

}  // namespace shell
