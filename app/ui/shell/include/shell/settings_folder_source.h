#pragma once
// Where the controllers and windows keep their settings file: the camera object's settings folder,
// with the older folder the file may still be in. Installed once where the application starts.
namespace shell {

void InstallSettingsFolderSource();

}  // namespace shell
