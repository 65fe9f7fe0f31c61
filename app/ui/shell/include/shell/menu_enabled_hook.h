#pragma once
// Menu items follow controls: whenever a button or slider of the application changes its enabled
// state, the delegate enables the main-menu item bound to the control's name the same way.
class TetherTask;

namespace shell {

// Installs the hook for the running application; RemoveMenuEnabledHook before task goes.
void InstallMenuEnabledHook(TetherTask& task);
void RemoveMenuEnabledHook();

}  // namespace shell
