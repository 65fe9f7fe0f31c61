#include "shell/settings_folder_source.h"

#include <cstring>
#include <string>

#include "camera/kv_camera.h"
#include "controllers/property_register.h"

namespace shell {
namespace {

constexpr std::size_t kFolderBuffer = 261;  // 260 characters and the terminator
constexpr bool kConditionsFolder = true;

// No camera object, or none that reached its services: no folder, so nothing is read or written.
bool CameraSettingsFolders(std::string& settingsFolder, std::string& olderFolder) {
  CKVCamera* camera = CKVCamera::GetInstance();
  if (!camera || !camera->m_pCameraServices) return false;
  char settings[kFolderBuffer] = {};
  char older[kFolderBuffer] = {};
  camera->m_pCameraServices->GetDefaultFolder(settings, kConditionsFolder);
  camera->m_pCameraServices->GetUserDocumentsFolder(older, kConditionsFolder);
  settingsFolder.assign(settings, strnlen(settings, sizeof settings));
  olderFolder.assign(older, strnlen(older, sizeof older));
  return !settingsFolder.empty();
}

}  // namespace

void InstallSettingsFolderSource() { PropertyRegister::SetFolderSource(&CameraSettingsFolders); }

}  // namespace shell
